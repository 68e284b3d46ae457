#include "librarian/syx_import.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "librarian/ptklib.h"
#include "platform/kit/text.h"
#include "store/library.h"
#include "store/namelist.h"

namespace ptk {

namespace {
constexpr size_t NAME_LEN = 10;
constexpr uint8_t INT_OUTPUT_LEVEL = 50, INT_PANPOT = 7;

std::string padded(const std::string& s) { return kit::PAD(s.substr(0, NAME_LEN), NAME_LEN); }

// The names of a list and the first node of each: an open-addressing table of 10-byte
// names (a library holds tens of thousands, and an import looks up every sound).
class NameIndex {
 public:
  explicit NameIndex(size_t expected) { grow(expected * 2 + 64); }
  // The node stored for `name`, or the empty place where it goes.
  P_TONE_M_RECORD& at(const std::string& name) {
    if (2 * (used_ + 1) > slots_.size()) grow(slots_.size() * 2);
    Slot& s = find(name);
    if (!s.node) {
      std::memcpy(s.name, name.data(), NAME_LEN);
      ++used_;
    }
    return s.node;
  }
  bool contains(const std::string& name) { return find(name).node != nullptr; }

 private:
  struct Slot {
    char name[NAME_LEN];
    P_TONE_M_RECORD node = nullptr;
  };
  // Every bit of the name reaches the low bits the table uses (names often differ only
  // in a byte or two).
  static size_t hash(const char* n) {
    uint64_t a = 0;
    uint16_t b = 0;
    std::memcpy(&a, n, 8);
    std::memcpy(&b, n + 8, 2);
    uint64_t x = a ^ (uint64_t(b) << 48 | uint64_t(b));
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return size_t(x ^ (x >> 31));
  }
  Slot& find(const std::string& name) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash(name.data()) & mask;; i = (i + 1) & mask)
      if (!slots_[i].node || std::memcmp(slots_[i].name, name.data(), NAME_LEN) == 0) return slots_[i];
  }
  void grow(size_t at_least) {
    size_t n = 64;
    while (n < at_least) n *= 2;
    std::vector<Slot> old(n);
    old.swap(slots_);
    const size_t mask = n - 1;
    for (const Slot& s : old)
      if (s.node) {
        size_t i = hash(s.name) & mask;
        while (slots_[i].node) i = (i + 1) & mask;
        slots_[i] = s;
      }
  }
  std::vector<Slot> slots_;
  size_t used_ = 0;
};

// One name list while a file is imported into it: its names for the duplicate check
// (the first node of each name, as the duplicate question finds it), and the next
// number to try for each stem of a renamed name. New nodes go to the head; the list is
// sorted once, at the end.
class Shelf {
 public:
  Shelf(P_TONE_M_RECORD& list, int32_t& count, ImportCounts& counts, OnDuplicate how)
      : list_(list), count_(count), counts_(counts), how_(how),
        by_name_(size_t(std::max(count, 0)) + 1024) {
    for (P_TONE_M_RECORD x = list; x; x = x->NEXT) {
      P_TONE_M_RECORD& first = by_name_.at(x->NAME);
      if (!first) first = x;
    }
  }
  ~Shelf() {
    if (added_ && list_) PTKCOM_SORT_NAMES(list_, count_);
  }

  // `write(recno, name)` writes the sound under `name`: over record `recno`, or appended
  // when it is negative (recno set).
  template <class Write>
  void store(std::string name, Write write) {
    name.resize(NAME_LEN, ' ');
    P_TONE_M_RECORD* place = &by_name_.at(name);
    if (*place) {
      if (how_ == OnDuplicate::SKIP) {
        ++counts_.duplicates;
        return;
      }
      if (how_ == OnDuplicate::REPLACE) {
        write((*place)->RECNO, name);
        ++counts_.replaced;
        return;
      }
      name = first_free_name(name, hints_, [this](const std::string& n) { return by_name_.contains(n); });
      if (name.empty()) {
        ++counts_.duplicates;
        return;
      }
      ++counts_.renamed;
      place = &by_name_.at(name);
    }
    auto* node = new T_TONE_M_RECORD;
    node->NAME = name;
    write(node->RECNO, name);
    node->NEXT = list_;
    if (list_) list_->PREV = node;
    list_ = node;
    ++count_;
    *place = node;
    ++counts_.stored;
    added_ = true;
  }

 private:
  P_TONE_M_RECORD& list_;
  int32_t& count_;
  ImportCounts& counts_;
  OnDuplicate how_;
  NameIndex by_name_;
  RenameHints hints_;
  bool added_ = false;
};

void store_tone(Shelf& shelf, const SyxSound& s) {
  T_TONE_RECORD rec{};
  std::memcpy(&rec, s.data, offsetof(T_TONE_RECORD, FLAG));
  rec.FLAG = 0;
  shelf.store(PTKCOM_NAME_STR(rec.NAME), [&rec](int32_t& recno, const std::string& name) {
    PTKCOM_STR_NAME(name, rec.NAME);
    PTKCOM_TONE_PUT_DB(rec, recno);
  });
}

// The names Timbres > Read gives: "Temp 1" ... "Temp 8", then "Int A- 1" ... "Int B-64".
const std::string& timbre_name(const SyxSound& s) {
  static const std::vector<std::string> NAMES = [] {
    std::vector<std::string> n;
    for (uint16_t p = 1; p <= 8; ++p) n.push_back(padded("Temp " + PTKTIMBR_TEMP_LIT(p)));
    for (uint16_t t = 1; t <= 128; ++t) n.push_back(padded("Int " + PTKTIMBR_INTERNAL_LIT(t)));
    return n;
  }();
  return NAMES[s.area == SyxArea::TEMP_TIMBRE ? s.index : 8 + s.index];
}

// The timbre as Timbres > Read names and stores it.
void store_timbre(Shelf& shelf, const SyxSound& s) {
  T_TIMBRE_RECORD rec{};
  std::memcpy(&rec, s.data, s.size);
  if (s.area == SyxArea::INT_TIMBRE) {   // internal memory keeps no level or pan
    rec.OUTPUT_LEVEL = INT_OUTPUT_LEVEL;
    rec.PANPOT = INT_PANPOT;
  }
  rec.FLAG = 0;
  rec.FLAG1 = 0;
  std::memcpy(rec.TONE_NAME, NONE, sizeof NONE);
  shelf.store(timbre_name(s), [&rec](int32_t& recno, const std::string& n) {
    PTKCOM_STR_NAME(n, rec.NAME);
    PTKCOM_TIMBRE_PUT_DB(rec, recno);
  });
}

std::string line(const std::string& what, uint32_t tones, uint32_t timbres,
                 const std::string& why = "") {
  return "  " + what + std::to_string(tones) + " tones, " + std::to_string(timbres) + " timbres" +
         why + "\n";
}

std::string line(const std::string& what, uint32_t n) {
  return "  skipped:  " + std::to_string(n) + " " + what + "\n";
}
}  // namespace

ImportSummary PTKLIB_IMPORT_SYX(const std::vector<uint8_t>& bytes, OnDuplicate on_duplicate) {
  ImportSummary summary;
  {
    Shelf tones(TONE_M, TONE_COUNT, summary.tones, on_duplicate);
    Shelf timbres(TIMBRE_M, TIMBRE_COUNT, summary.timbres, on_duplicate);
    summary.file = split_syx_sounds(bytes.data(), bytes.size(), [&](const SyxSound& s) {
      if (s.area == SyxArea::TEMP_TONE || s.area == SyxArea::INT_TONE)
        store_tone(tones, s);
      else
        store_timbre(timbres, s);
    });
  }
  PTKCOM_SYNC_DB();
  return summary;
}

std::string import_summary_text(const std::string& file, const ImportSummary& s) {
  const SyxCounts& f = s.file;
  return "Imported " + file + ":\n" +
         line("stored:   ", s.tones.stored, s.timbres.stored) +
         line("renamed:  ", s.tones.renamed, s.timbres.renamed, " (stored under a new name)") +
         line("replaced: ", s.tones.replaced, s.timbres.replaced) +
         line("skipped:  ", s.tones.duplicates, s.timbres.duplicates,
              " whose name is in the library") +
         line("sounds the file holds only in part", f.partial) +
         line("sounds touched by a data set with a wrong checksum", f.spoiled) +
         line("data sets with a wrong checksum", f.bad_checksums) +
         line("data sets cut short", f.cut_short) +
         line("messages that are not D10 data sets", f.other_messages);
}

}  // namespace ptk
