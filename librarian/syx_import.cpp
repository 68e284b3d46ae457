#include "librarian/syx_import.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "librarian/ptklib.h"
#include "librarian/read_screen.h"
#include "platform/kit/text.h"
#include "platform/record_file.h"
#include "platform/signals.h"
#include "store/library.h"
#include "store/namelist.h"
#include "store/report.h"

namespace ptk {

namespace {
constexpr size_t NAME_LEN = 10;
constexpr uint8_t INT_OUTPUT_LEVEL = 50, INT_PANPOT = 7;

std::string padded(const std::string& s) { return kit::PAD(s.substr(0, NAME_LEN), NAME_LEN); }

// One name list while a file is imported into it: its names for the duplicate check
// (the first node of each name, as the duplicate question finds it), and the next
// number to try for each stem of a renamed name. The list is sorted, as start-up leaves
// it; new nodes go to its head, and at the end the new names, which differ from each
// other and from the list's, are sorted and merged with the list's into its nodes.
class Shelf {
 public:
  // `expected`: about how many new names will come.
  Shelf(P_TONE_M_RECORD& list, int32_t& count, ImportCounts& counts, OnDuplicate how,
        size_t expected)
      : list_(list), old_(list), count_(count), counts_(counts), how_(how),
        by_name_(size_t(std::max(count, 0)) + expected) {
    for (P_TONE_M_RECORD x = list; x; x = x->NEXT) {
      P_TONE_M_RECORD& first = by_name_.at(x->NAME.data());
      if (!first) first = x;
    }
  }
  ~Shelf() {
    if (!added_.empty()) merge_new();
  }

  // `write(recno, name)` writes the sound under `name`: over record `recno`, or appended
  // when it is negative (recno set).
  template <class Write>
  void store(std::string name, Write write) {
    name.resize(NAME_LEN, ' ');
    P_TONE_M_RECORD* place = &by_name_.at(name.data());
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
      name = first_free_name(name, hints_, [this](const std::string& n) { return by_name_.contains(n.data()); });
      if (name.empty()) {
        ++counts_.duplicates;
        return;
      }
      ++counts_.renamed;
      place = &by_name_.at(name.data());
    }
    auto* node = new T_TONE_M_RECORD;
    node->NAME = name;
    write(node->RECNO, name);
    node->NEXT = list_;
    if (list_) list_->PREV = node;
    list_ = node;
    ++count_;
    *place = node;
    added_.push_back(entry(node));
    ++counts_.stored;
  }

 private:
  // What a node holds, as the sort moves it about.
  struct Entry {
    char name[NAME_LEN];
    int32_t recno;
  };
  static Entry entry(P_TONE_M_RECORD x) {
    Entry e{};
    x->NAME.copy(e.name, NAME_LEN);
    e.recno = x->RECNO;
    return e;
  }

  // A radix sort of the new names, one byte a pass from the last to the first (a pass
  // where all have the same byte is skipped): comparisons of names that are alike in
  // their first bytes would take many times as long. The counts of every pass are
  // made in one go.
  void sort_new() {
    std::vector<std::array<size_t, 256>> at(NAME_LEN);
    for (const Entry& e : added_)
      for (size_t b = 0; b < NAME_LEN; ++b) ++at[b][uint8_t(e.name[b])];
    std::vector<Entry> to(added_.size());
    for (size_t b = NAME_LEN; b-- > 0;) {
      auto& c = at[b];
      if (std::find(c.begin(), c.end(), added_.size()) != c.end()) continue;
      size_t start = 0;
      for (size_t& x : c) start += std::exchange(x, start);
      for (const Entry& e : added_) to[c[uint8_t(e.name[b])]++] = e;
      added_.swap(to);
    }
  }

  // The nodes keep their links and take the names in order, front to back (names compare
  // byte by byte as unsigned codes, as memcmp does).
  void merge_new() {
    sort_new();
    std::vector<Entry> old;
    for (P_TONE_M_RECORD x = old_; x; x = x->NEXT) old.push_back(entry(x));
    size_t i = 0, j = 0;
    for (P_TONE_M_RECORD x = list_; x; x = x->NEXT) {
      const bool take_new =
          j == old.size() || (i < added_.size() && std::memcmp(added_[i].name, old[j].name, NAME_LEN) < 0);
      const Entry& e = take_new ? added_[i++] : old[j++];
      x->NAME.assign(e.name, NAME_LEN);
      x->RECNO = e.recno;
    }
  }

  P_TONE_M_RECORD& list_;
  const P_TONE_M_RECORD old_;   // the first node that was in the list before
  int32_t& count_;
  ImportCounts& counts_;
  OnDuplicate how_;
  NameTable<P_TONE_M_RECORD> by_name_;   // the first node of each name
  RenameHints hints_;
  std::vector<Entry> added_;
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

// While it lives, a fatal error ends with the sounds of the file that are in the library
// files: the records the import's buffered writes have put there (not those still
// pending, nor those of a piece that failed).
class FileStored {
 public:
  FileStored()
      : tones_(pc::record_file_written(TONE_DB)), timbres_(pc::record_file_written(TIMBRE_DB)) {
    STORE_FATAL_NOTE = [this] {
      return stored_before_it({{uint32_t(pc::record_file_written(TONE_DB) - tones_), "tone"},
                               {uint32_t(pc::record_file_written(TIMBRE_DB) - timbres_), "timbre"}},
                              "the file");
    };
  }
  ~FileStored() { STORE_FATAL_NOTE = nullptr; }
  FileStored(const FileStored&) = delete;
  FileStored& operator=(const FileStored&) = delete;

 private:
  int64_t tones_, timbres_;
};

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
  FileStored stored;
  {
    // A bulk dump holds a tone and about as many timbres in every 256 bytes or so.
    const size_t expected = bytes.size() / 256 + 1024;
    Shelf tones(TONE_M, TONE_COUNT, summary.tones, on_duplicate, expected);
    Shelf timbres(TIMBRE_M, TIMBRE_COUNT, summary.timbres, on_duplicate, expected);
    summary.file = split_syx_sounds(bytes.data(), bytes.size(), [&](const SyxSound& s) {
      if (!summary.stopped_by) summary.stopped_by = pc::stop_signal();
      if (summary.stopped_by)
        ++summary.not_stored;
      else if (s.area == SyxArea::TEMP_TONE || s.area == SyxArea::INT_TONE)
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
