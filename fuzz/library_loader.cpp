// Fuzzes the loading of the library files: arbitrary bytes become a tone file and a
// timbre file, which the start-up routines open and load into their name lists; every
// invariant of the lists is then checked against the bytes of the files.
//
// A fatal error of the store (a record cut short at the end of a file) goes through the
// store's reporting hook, which here throws instead of ending the process. So the files
// hold the input's bytes as they stand, and the load must fail exactly when a file is not
// a whole number of records, with that file's message and reason.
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

bool starts_with(const std::string& s, const std::string& start) { return s.rfind(start, 0) == 0; }
bool ends_with(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The message of a file that ends in a record cut short.
void check_cut(const std::string& fatal, const std::string& message) {
  CHECK(starts_with(fatal, message));
  CHECK(ends_with(fatal, ": the last record is cut short"));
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
  // The tones are loaded first: a tone file cut short stops the load before the timbres.
  const bool tones_whole = tone_size % TS == 0, timbres_whole = timbre_size % BS == 0;
  if (!tones_whole)
    check_cut(fatal, "PTKINIT 1 - Read error for tone db: " + dir + "/PATCHKIT.TON");
  if (tones_whole && !timbres_whole)
    check_cut(fatal, "PTKINIT 2 - Read error for timbre db: " + dir + "/PATCHKIT.TIM");
  if (tones_whole)
    check_list(TONE_M, TONE_COUNT, tones, tone_size, TS, offsetof(T_TONE_RECORD, NAME),
               offsetof(T_TONE_RECORD, FLAG));
  if (tones_whole && timbres_whole) {
    CHECK(fatal.empty());
    check_list(TIMBRE_M, TIMBRE_COUNT, timbres, timbre_size, BS,
               offsetof(T_TIMBRE_RECORD, NAME), offsetof(T_TIMBRE_RECORD, FLAG));
  }
  PTKINIT_CLOSE_FILES();
  PTKMISC_FREE(TONE_M);
  PTKMISC_FREE(TIMBRE_M);
  TONE_COUNT = TIMBRE_COUNT = 0;
  return 0;
}
