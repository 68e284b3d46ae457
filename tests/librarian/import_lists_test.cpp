// The name lists after an import into a library that has sounds: the new names merged
// in order among the old ones (a name twice in the library included), each node naming
// its record, exactly the lists the next start-up loads from the files.
#include <gtest/gtest.h>

#include <utility>

#include "librarian/syx_import.h"
#include "platform/midi/roland.h"
#include "store/store_fixture.h"

namespace {
using namespace storetest;
using Bytes = std::vector<uint8_t>;
using Entries = std::vector<std::pair<std::string, int32_t>>;

Entries entries(P_TONE_M_RECORD head) {
  Entries out;
  for (auto x = head; x; x = x->NEXT) out.emplace_back(x->NAME, x->RECNO);
  return out;
}

void add(Bytes& file, uint32_t addr, const Bytes& data) {
  Bytes m = pc::roland_data_set(0x10, addr, data.data(), data.size());
  file.insert(file.end(), m.begin(), m.end());
}

// Internal tones under these names, then internal timbres A- 1 to A- 4 twice.
Bytes bank(const std::vector<std::string>& tone_names) {
  Bytes file;
  for (size_t k = 0; k < tone_names.size(); ++k) {
    Bytes tone(246, 0x11);
    std::string n = padded(tone_names[k]);
    std::copy(n.begin(), n.end(), tone.begin());
    add(file, pc::roland_address(8, uint8_t(2 * k), 0), tone);
  }
  for (int twice = 0; twice < 2; ++twice) add(file, pc::roland_address(5, 0, 0), Bytes(32, 0x05));
  return file;
}

class ImportLists : public LibraryTest {};

TEST_F(ImportLists, NewNamesAreMergedAmongTheOldAsTheNextStartUpLoadsThem) {
  const Bytes file = bank({"PIANO", "BBB", "A", "ZZZZ", "MIDDLE", "0DIGIT", "BBB"});
  for (OnDuplicate how : {OnDuplicate::SKIP, OnDuplicate::REPLACE, OnDuplicate::RENAME}) {
    SCOPED_TRACE(int(how));
    open_library({tone("MIDDLE"), tone("AAA"), tone("GONE", 1), tone("ZZZ"), tone("MIDDLE"),
                  tone("PIANO")},
                 {timbre("Int A- 2"), timbre("Temp 1"), timbre("Int A- 2 2")});
    PTKLIB_IMPORT_SYX(file, how);
    expect_list_invariants(TONE_M, TONE_COUNT, tone_path(), sizeof(T_TONE_RECORD),
                           offsetof(T_TONE_RECORD, NAME), offsetof(T_TONE_RECORD, FLAG));
    expect_list_invariants(TIMBRE_M, TIMBRE_COUNT, timbre_path(), sizeof(T_TIMBRE_RECORD),
                           offsetof(T_TIMBRE_RECORD, NAME), offsetof(T_TIMBRE_RECORD, FLAG));
    const Entries tones = entries(TONE_M), timbres = entries(TIMBRE_M);
    PTKINIT_CLOSE_FILES();
    PTKINIT_OPEN_FILES(false);
    PTKINIT_READ_TONES();
    PTKINIT_READ_TIMBRES();
    EXPECT_EQ(tones, entries(TONE_M));
    EXPECT_EQ(timbres, entries(TIMBRE_M));
    PTKINIT_CLOSE_FILES();
  }
}

}  // namespace
