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
constexpr uint32_t MAX_RENAME_NUMBER = 99999999;

std::string padded(const std::string& s) { return kit::PAD(s.substr(0, NAME_LEN), NAME_LEN); }

// One name list while a file is imported into it: its names for the duplicate check
// (the first node of each name, as the duplicate question finds it), and the next
// number to try for each renamed name. New nodes go to the head; the list is sorted
// once, at the end.
class Shelf {
 public:
  Shelf(P_TONE_M_RECORD& list, int32_t& count, ImportCounts& counts, OnDuplicate how)
      : list_(list), count_(count), counts_(counts), how_(how) {
    by_name_.reserve(size_t(std::max(count, 0)) + 1024);
    for (P_TONE_M_RECORD x = list; x; x = x->NEXT) by_name_.emplace(x->NAME, x);
  }
  ~Shelf() {
    if (added_ && list_) PTKCOM_SORT_NAMES(list_, count_);
  }

  // `write(recno, name, append)` writes the sound under `name`: appended (recno set) or
  // over record `recno`.
  template <class Write>
  void store(std::string name, Write write) {
    auto it = by_name_.find(name);
    if (it != by_name_.end()) {
      if (how_ == OnDuplicate::SKIP) {
        ++counts_.duplicates;
        return;
      }
      if (how_ == OnDuplicate::REPLACE) {
        write(it->second->RECNO, name, false);
        ++counts_.replaced;
        return;
      }
      uint32_t& next = rename_from_.try_emplace(name, 2).first->second;
      name = first_free_name(name, next, [this](const std::string& n) { return by_name_.count(n) > 0; });
      if (name.empty()) {
        ++counts_.duplicates;
        return;
      }
      ++counts_.renamed;
    }
    auto* node = new T_TONE_M_RECORD;
    node->NAME = name;
    write(node->RECNO, name, true);
    node->NEXT = list_;
    if (list_) list_->PREV = node;
    list_ = node;
    ++count_;
    by_name_.emplace(name, node);
    ++counts_.stored;
    added_ = true;
  }

 private:
  P_TONE_M_RECORD& list_;
  int32_t& count_;
  ImportCounts& counts_;
  OnDuplicate how_;
  std::unordered_map<std::string, P_TONE_M_RECORD> by_name_;
  std::unordered_map<std::string, uint32_t> rename_from_;
  bool added_ = false;
};

void store_tone(Shelf& shelf, const SyxSound& s) {
  T_TONE_RECORD rec{};
  std::memcpy(&rec, s.data, offsetof(T_TONE_RECORD, FLAG));
  rec.FLAG = 0;
  shelf.store(PTKCOM_NAME_STR(rec.NAME), [&rec](int32_t& recno, const std::string& name, bool append) {
    PTKCOM_STR_NAME(name, rec.NAME);
    if (append) PTKCOM_TONE_APPEND_DB(rec, recno);
    else PTKCOM_TONE_WRITE_DB(rec, recno);
  });
}

// The timbre as Timbres > Read names and stores it.
void store_timbre(Shelf& shelf, const SyxSound& s) {
  T_TIMBRE_RECORD rec{};
  std::memcpy(&rec, s.data, s.size);
  std::string name;
  if (s.area == SyxArea::TEMP_TIMBRE) {
    name = "Temp " + PTKTIMBR_TEMP_LIT(uint16_t(s.index + 1));
  } else {
    name = "Int " + PTKTIMBR_INTERNAL_LIT(uint16_t(s.index + 1));
    rec.OUTPUT_LEVEL = INT_OUTPUT_LEVEL;
    rec.PANPOT = INT_PANPOT;
  }
  rec.FLAG = 0;
  rec.FLAG1 = 0;
  std::memcpy(rec.TONE_NAME, NONE, sizeof NONE);
  shelf.store(padded(name), [&rec](int32_t& recno, const std::string& n, bool append) {
    PTKCOM_STR_NAME(n, rec.NAME);
    if (append) PTKCOM_TIMBRE_APPEND_DB(rec, recno);
    else PTKCOM_TIMBRE_WRITE_DB(rec, recno);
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

std::string first_free_name(const std::string& name, uint32_t& first,
                            const std::function<bool(const std::string&)>& taken) {
  std::string base = name.substr(0, NAME_LEN);
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (uint32_t n = std::max<uint32_t>(first, 2); n <= MAX_RENAME_NUMBER; ++n) {
    const std::string suffix = " " + std::to_string(n);
    const std::string candidate = padded(base.substr(0, NAME_LEN - suffix.size()) + suffix);
    if (!taken(candidate)) {
      first = n + 1;
      return candidate;
    }
  }
  first = MAX_RENAME_NUMBER + 1;
  return "";
}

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
