// Fuzzes the loading of the library files: arbitrary bytes become a tone file and a
// timbre file, which the start-up routines open and load into their name lists; every
// invariant of the lists is then checked against the bytes of the files.
//
// A file that is not a whole number of records ends in a record cut short: the opening
// keeps its whole records and moves the bytes after them to NAME.CUT beside it, and says
// so (a report that does not end the run); nothing is fatal. The store's reporting hook
// here throws on a fatal report instead of ending the process, so that one would be seen.
//
// Input: two bytes give the share of the tone file, the rest is split accordingly.
#include "fuzz_support.h"
#include "store/library.h"
#include "store/namelist.h"
#include "store/report.h"
#include "store/settings.h"

using namespace ptk;
using namespace fuzzsupport;

namespace {

// A fatal report of the store ends only the load in hand.
struct FatalReport {
  std::string message;
};
void throw_fatal(const std::string& message, bool abort, int) {
  if (abort) throw FatalReport{message};
}

std::string contents(const std::string& path) {
  std::string s;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    std::fclose(f);
  }
  return s;
}

// The file holds its whole records and NAME.CUT the rest, when there is a rest.
void check_repaired(const std::string& path, const uint8_t* bytes, size_t size, size_t rs) {
  const size_t whole = size - size % rs;
  CHECK(contents(path) == std::string(reinterpret_cast<const char*>(bytes), whole));
  CHECK(std::filesystem::exists(path + ".CUT") == (whole < size));
  CHECK(contents(path + ".CUT") == std::string(reinterpret_cast<const char*>(bytes) + whole, size - whole));
  std::filesystem::remove(path + ".CUT");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const bool hooked = (set_store_reporter(throw_fatal), true);
  (void)hooked;
  const size_t share = size_t(data[0]) << 8 | data[1];
  data += 2;
  size -= 2;
  const size_t tone_size = size * share / 0xFFFF;
  const uint8_t* tones = data;
  const uint8_t* timbres = data + tone_size;
  const size_t timbre_size = size - tone_size;
  constexpr size_t TS = sizeof(T_TONE_RECORD), BS = sizeof(T_TIMBRE_RECORD);

  const std::string& dir = work_dir();
  put_file(dir + "/PATCHKIT.TON", tones, tone_size);
  put_file(dir + "/PATCHKIT.TIM", timbres, timbre_size);
  SETTINGS.NAME_TONE.set(dir + "/PATCHKIT.TON");
  SETTINGS.NAME_TIMBRE.set(dir + "/PATCHKIT.TIM");

  std::string fatal;
  try {
    PTKINIT_OPEN_FILES(false);
    PTKINIT_READ_TONES();
    PTKINIT_READ_TIMBRES();
  } catch (const FatalReport& r) {
    fatal = r.message;
  }
  CHECK(fatal.empty());
  check_repaired(dir + "/PATCHKIT.TON", tones, tone_size, TS);
  check_repaired(dir + "/PATCHKIT.TIM", timbres, timbre_size, BS);
  check_list(TONE_M, TONE_COUNT, tones, tone_size - tone_size % TS, TS,
             offsetof(T_TONE_RECORD, NAME), offsetof(T_TONE_RECORD, FLAG));
  check_list(TIMBRE_M, TIMBRE_COUNT, timbres, timbre_size - timbre_size % BS, BS,
             offsetof(T_TIMBRE_RECORD, NAME), offsetof(T_TIMBRE_RECORD, FLAG));
  PTKINIT_CLOSE_FILES();
  PTKMISC_FREE(TONE_M);
  PTKMISC_FREE(TIMBRE_M);
  TONE_COUNT = TIMBRE_COUNT = 0;
  return 0;
}
