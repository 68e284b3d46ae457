// patchkit --import FILE.syx: stores the sounds of a .syx file in the library that
// start-up opened. Tones (internal and the parts' temporary ones) keep their own names;
// timbres get the names Timbres > Read gives them ("Temp 1", "Int A- 1"), FLAG 0, no
// library tone (TONE_NAME "NONE"), and an internal timbre, which holds no level or pan,
// gets output level 50 and pan 7 (its DUMMY2 bytes are 0). A name already in the library
// (or stored earlier from the same file) is skipped, replaces the first sound of that
// name, or is stored under the first free name of the form "NAME 2", "NAME 3", ... cut
// to 10 characters (OnDuplicate). New records are appended with buffered writes and
// flushed to the disk at the end; the new names are sorted once, at the end, and merged
// into the name lists, which start-up left sorted.
#pragma once
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "librarian/name_table.h"
#include "librarian/syx_sounds.h"

namespace ptk {

enum class OnDuplicate : uint8_t { SKIP, REPLACE, RENAME };

struct ImportCounts {
  uint32_t stored = 0;       // under a new name, renamed ones included
  uint32_t renamed = 0;
  uint32_t replaced = 0;
  uint32_t duplicates = 0;   // skipped: the name is taken
};

struct ImportSummary {
  ImportCounts tones, timbres;
  SyxCounts file;
  int stopped_by = 0;        // the signal that stopped the import before the file's end
  uint32_t not_stored = 0;   // ... and the whole sounds of the file that came after it
};

// Imports `bytes` into the library files and name lists. A signal that pc::StopSignals
// notes stops it before the next sound: what was stored is flushed to the disk and the
// summary says where it stopped. While it runs, a fatal error (a write that fails) ends
// with what is in the library files of it: "2 tones and no timbre of the file were
// stored before it."
ImportSummary PTKLIB_IMPORT_SYX(const std::vector<uint8_t>& bytes, OnDuplicate on_duplicate);

// The summary as printed on standard output, one item a line.
std::string import_summary_text(const std::string& file, const ImportSummary& s);

// The first name of the form "NAME N" (N from 2 on, NAME cut so that it fits in 10
// characters) for which `taken(name)` is false; empty when N would need more than 8
// digits. `hints` remembers, for each cut stem and number of digits, the number below
// which all are taken, and for each name the number of digits below which all are:
// names are only ever added while a file is imported, so each stem's numbers are tried
// once.
struct RenameHints {
  NameTable<uint32_t> next;    // by the stem (8 bytes at most), its length, the digits
  NameTable<uint8_t> digits;   // by the name, blank-padded
};
template <class Taken>
std::string first_free_name(const std::string& name, RenameHints& hints, Taken taken) {
  constexpr size_t LEN = 10;
  size_t base = std::min(name.size(), LEN);
  while (base > 0 && name[base - 1] == ' ') --base;
  std::string candidate(LEN, ' ');
  name.copy(candidate.data(), base);
  uint8_t& from = hints.digits.at(candidate.data());
  if (from == 0) from = 1;
  uint32_t low = 2, high = 10;
  for (size_t digits = 1; digits < from; ++digits) low = high, high *= 10;
  for (size_t digits = from; digits <= 8; ++digits, low = high, high *= 10) {
    const size_t stem = std::min(base, LEN - 1 - digits);   // at most 8 characters
    char key[LEN] = {};
    name.copy(key, stem);
    key[8] = char(stem);
    key[9] = char(digits);
    uint32_t& next = hints.next.at(key);
    if (next == 0) next = low;
    std::fill(candidate.begin() + stem, candidate.end(), ' ');
    for (; next < high; ++next) {
      std::to_chars(candidate.data() + stem + 1, candidate.data() + LEN, next);
      if (!taken(candidate)) {
        ++next;
        return candidate;
      }
    }
    from = uint8_t(digits + 1);
  }
  return "";
}

}  // namespace ptk
