// Fuzzes the loading of the library files: arbitrary bytes become a tone file and a
// timbre file, which the start-up routines open and load into their name lists; every
// invariant of the lists is then checked against the bytes of the files.
//
// A record cut short at the end of a file is a fatal error at start-up, and a fatal
// error ends the process, which the fuzzer would take for a crash. So the files given to
// the start-up routines hold the whole records of the input only, and the input's bytes
// as they are (cut record included) go through the loader's own entry point,
// `load_name_list`, which reports the cut record instead of ending the run.
//
// Input: two bytes give the share of the tone file, the rest is split accordingly.
#include "fuzz_support.h"
#include "store/library.h"
#include "store/namelist.h"
#include "platform/record_file.h"
#include "store/settings.h"

using namespace ptk;
using namespace fuzzsupport;

namespace {

// The loader on the bytes as they are: a cut record is reported, whole ones are loaded.
void check_raw(const std::string& path, const uint8_t* data, size_t size, size_t rs,
               size_t name_at, size_t flag_at) {
  put_file(path, data, size);
  RecordFile* f = pc::record_file_open(path, rs, false);
  CHECK(f != nullptr);
  P_TONE_M_RECORD list = nullptr;
  int32_t count = 0;
  bool whole = load_name_list(f, name_at, flag_at, list, count);
  CHECK(whole == (size % rs == 0));
  int32_t n = 0;
  for (auto x = list; x; x = x->NEXT) ++n;
  CHECK(n == count);
  PTKMISC_FREE(list);
  CHECK(record_file_close(f));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t share = size_t(data[0]) << 8 | data[1];
  data += 2;
  size -= 2;
  const size_t tone_size = size * share / 0xFFFF;
  const uint8_t* tones = data;
  const uint8_t* timbres = data + tone_size;
  const size_t timbre_size = size - tone_size;
  constexpr size_t TS = sizeof(T_TONE_RECORD), BS = sizeof(T_TIMBRE_RECORD);
  const size_t tone_whole = tone_size / TS * TS, timbre_whole = timbre_size / BS * BS;

  const std::string& dir = work_dir();
  put_file(dir + "/PATCHKIT.TON", tones, tone_whole);
  put_file(dir + "/PATCHKIT.TIM", timbres, timbre_whole);
  SETTINGS.NAME_TONE.set(dir + "/PATCHKIT.TON");
  SETTINGS.NAME_TIMBRE.set(dir + "/PATCHKIT.TIM");

  PTKINIT_OPEN_FILES(false);
  PTKINIT_READ_TONES();
  PTKINIT_READ_TIMBRES();
  check_list(TONE_M, TONE_COUNT, tones, tone_whole, TS, offsetof(T_TONE_RECORD, NAME),
             offsetof(T_TONE_RECORD, FLAG));
  check_list(TIMBRE_M, TIMBRE_COUNT, timbres, timbre_whole, BS, offsetof(T_TIMBRE_RECORD, NAME),
             offsetof(T_TIMBRE_RECORD, FLAG));
  PTKINIT_CLOSE_FILES();
  PTKMISC_FREE(TONE_M);
  PTKMISC_FREE(TIMBRE_M);
  TONE_COUNT = TIMBRE_COUNT = 0;

  check_raw(dir + "/CUT.TON", tones, tone_size, TS, offsetof(T_TONE_RECORD, NAME),
            offsetof(T_TONE_RECORD, FLAG));
  check_raw(dir + "/CUT.TIM", timbres, timbre_size, BS, offsetof(T_TIMBRE_RECORD, NAME),
            offsetof(T_TIMBRE_RECORD, FLAG));
  return 0;
}
