// Fuzzes the .syx import: arbitrary bytes are split into the sounds they hold, and then
// imported into a fresh library (the first byte chooses skip, replace or rename for
// duplicates). Checked: every sound handed on has its area's size and a memory that
// exists; every data set is counted once as good, cut short, wrong checksum or not a data
// set; the import stores exactly the sounds found, less the skipped duplicates; and the
// name lists are sorted, counted and agree with the library files afterwards.
//
// With the top bit of the first byte set, the rest describes data sets instead of being
// the file: records of a high address byte (one of the sound areas), two more address
// bytes, a length and a flag byte (bit 0: spoil the checksum, bit 1: cut the message
// short), then the data. So the fuzzer reaches whole sounds, which random bytes with a
// right checksum seldom make.
#include <algorithm>
#include <map>
#include <vector>

#include "fuzz_support.h"
#include "librarian/syx_import.h"
#include "platform/byte_file.h"
#include "platform/midi/roland.h"
#include "store/library.h"
#include "store/settings.h"

using namespace ptk;
using namespace fuzzsupport;

namespace {
const std::map<SyxArea, std::pair<size_t, unsigned>> AREAS = {   // bytes, items
    {SyxArea::TEMP_TIMBRE, {16, 8}},
    {SyxArea::TEMP_TONE, {246, 8}},
    {SyxArea::INT_TIMBRE, {8, 128}},
    {SyxArea::INT_TONE, {246, 64}}};

std::vector<uint8_t> file_bytes(const std::string& path) {
  std::vector<uint8_t> out;
  std::string error;
  CHECK(pc::read_byte_file(path, out, error));
  return out;
}

std::vector<uint8_t> data_sets_from(const uint8_t* p, size_t n) {
  static const uint8_t HIGH[] = {3, 4, 5, 8, 0x20, 9};
  std::vector<uint8_t> file;
  for (size_t i = 0; i + 5 <= n;) {
    const uint32_t addr = pc::roland_address(HIGH[p[i] % std::size(HIGH)], p[i + 1] & 0x7F, p[i + 2] & 0x7F);
    const size_t len = std::min<size_t>(size_t(p[i + 3]) + 1, n - (i + 5));
    const uint8_t flags = p[i + 4];
    i += 5;
    std::vector<uint8_t> data(p + i, p + i + len);
    for (uint8_t& b : data) b &= 0x7F;
    i += len;
    std::vector<uint8_t> m = pc::roland_data_set(0x10, addr, data.data(), data.size());
    if (flags & 1) m[m.size() - 2] ^= 1;
    if (flags & 2) m.resize(m.size() - 2);
    file.insert(file.end(), m.begin(), m.end());
  }
  return file;
}

void check_library() {
  const std::string& dir = work_dir();
  std::vector<uint8_t> tones = file_bytes(dir + "/PATCHKIT.TON");
  std::vector<uint8_t> timbres = file_bytes(dir + "/PATCHKIT.TIM");
  check_list(TONE_M, TONE_COUNT, tones.data(), tones.size(), sizeof(T_TONE_RECORD),
             offsetof(T_TONE_RECORD, NAME), offsetof(T_TONE_RECORD, FLAG));
  check_list(TIMBRE_M, TIMBRE_COUNT, timbres.data(), timbres.size(), sizeof(T_TIMBRE_RECORD),
             offsetof(T_TIMBRE_RECORD, NAME), offsetof(T_TIMBRE_RECORD, FLAG));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const OnDuplicate how = OnDuplicate(data[0] % 3);
  const std::vector<uint8_t> bytes = data[0] & 0x80 ? data_sets_from(data + 1, size - 1)
                                                    : std::vector<uint8_t>(data + 1, data + size);

  uint32_t tones = 0, timbres = 0;
  const SyxCounts counts = split_syx_sounds(bytes.data(), bytes.size(), [&](const SyxSound& s) {
    const auto& [bytes_of, items] = AREAS.at(s.area);
    CHECK(s.size == bytes_of);
    CHECK(s.index < items);
    for (size_t i = 0; i < s.size; ++i) CHECK(s.data[i] < 0x80);
    ++(s.area == SyxArea::TEMP_TONE || s.area == SyxArea::INT_TONE ? tones : timbres);
  });
  size_t starts = 0;   // exclusive messages can be no more than their F0 bytes, plus pieces
  for (uint8_t b : bytes) starts += b == 0xF0;
  CHECK(counts.data_sets + counts.cut_short + counts.bad_checksums <= starts);
  CHECK(counts.data_sets || (tones == 0 && timbres == 0));

  const std::string& dir = work_dir();
  SETTINGS.NAME_TONE.set(dir + "/PATCHKIT.TON");
  SETTINGS.NAME_TIMBRE.set(dir + "/PATCHKIT.TIM");
  pc::remove_regular_file(dir + "/PATCHKIT.TON");   // a fresh library: "Build files" makes
  pc::remove_regular_file(dir + "/PATCHKIT.TIM");   // only the files that are missing
  PTKINIT_OPEN_FILES(true);
  PTKINIT_READ_TONES();
  PTKINIT_READ_TIMBRES();
  const ImportSummary s = PTKLIB_IMPORT_SYX(bytes, how);
  CHECK(s.tones.stored + s.tones.replaced + s.tones.duplicates == tones);
  CHECK(s.timbres.stored + s.timbres.replaced + s.timbres.duplicates == timbres);
  CHECK(s.tones.renamed <= s.tones.stored && s.timbres.renamed <= s.timbres.stored);
  CHECK(int32_t(s.tones.stored) == TONE_COUNT && int32_t(s.timbres.stored) == TIMBRE_COUNT);
  CHECK(s.file.data_sets == counts.data_sets && s.file.partial == counts.partial);
  check_library();
  PTKINIT_CLOSE_FILES();
  PTKMISC_FREE(TONE_M);
  PTKMISC_FREE(TIMBRE_M);
  TONE_COUNT = TIMBRE_COUNT = 0;
  return 0;
}
