// Start-up load of a library of 30,000 tones and 30,000 timbres (opening both files and
// building both sorted name lists), against `cat` reading the same two files. The files
// are in the page cache for both. Prints the times and their ratio (goal: at most 2).
#include "store_bench.h"
#include "store/namelist.h"

using namespace storebench;

int main() {
  const std::string dir = scratch_dir("load");
  const std::string ton = dir + "/PATCHKIT.TON", tim = dir + "/PATCHKIT.TIM";
  put(ton, make_tones(30000, 0, 1));
  put(tim, make_timbres(30000, 0, 2));
  ptk::SETTINGS.NAME_TONE.set(ton);
  ptk::SETTINGS.NAME_TIMBRE.set(tim);
  auto nothing = [] {};
  auto no_lists = [] {   // start-up begins without lists
    ptk::PTKMISC_FREE(ptk::TONE_M);
    ptk::PTKMISC_FREE(ptk::TIMBRE_M);
  };

  double cat = best_ms(15, nothing, [&] { run_program({"cat", ton, tim}); });
  double load = best_ms(15, no_lists, [] {
    ptk::PTKINIT_OPEN_FILES(false);
    ptk::PTKINIT_READ_TONES();
    ptk::PTKINIT_READ_TIMBRES();
    ptk::PTKINIT_CLOSE_FILES();
  });
  std::printf("library: %d tones, %d timbres, %zu bytes\n", ptk::TONE_COUNT, ptk::TIMBRE_COUNT,
              size_t(fs::file_size(ton) + fs::file_size(tim)));
  report("open files, load and sort both name lists", load, "cat of both files", cat, 2);
  ptk::PTKMISC_FREE(ptk::TONE_M);
  ptk::PTKMISC_FREE(ptk::TIMBRE_M);
  fs::remove_all(dir);
  return 0;
}
