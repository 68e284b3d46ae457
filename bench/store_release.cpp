// Misc > Release of a library of 30,000 tones and 30,000 timbres, half of each deleted
// (copies flushed to the disk, renamed over the library files, both reopened and both
// name lists rebuilt), against `cp` copying the same two files. Prints the times and
// their ratio (goal: at most 2), and for comparison `cp` with its copies flushed to the
// disk, as a replacement that survives a crash must be.
#include "store_bench.h"
#include "store/namelist.h"

using namespace storebench;

int main() {
  const std::string dir = scratch_dir("release");
  const std::string ton = dir + "/PATCHKIT.TON", tim = dir + "/PATCHKIT.TIM";
  const std::string tones = make_tones(30000, 2, 1), timbres = make_timbres(30000, 2, 2);
  const std::string copies = dir + "/copies";
  fs::create_directories(copies);
  ptk::SETTINGS.NAME_TONE.set(ton);
  ptk::SETTINGS.NAME_TIMBRE.set(tim);

  auto fresh_library = [&] {
    put(ton, tones);
    put(tim, timbres);
    ptk::PTKINIT_OPEN_FILES(false);
    ptk::PTKINIT_READ_TONES();
    ptk::PTKINIT_READ_TIMBRES();
  };
  auto fresh_files = [&] {
    put(ton, tones);
    put(tim, timbres);
    fs::remove(copies + "/PATCHKIT.TON");
    fs::remove(copies + "/PATCHKIT.TIM");
  };
  double cp = best_ms(9, fresh_files, [&] { run_program({"cp", ton, tim, copies + "/"}); });
  double cp_sync = best_ms(9, fresh_files, [&] {
    run_program({"cp", ton, tim, copies + "/"});
    flush_to_disk(copies + "/PATCHKIT.TON");
    flush_to_disk(copies + "/PATCHKIT.TIM");
    flush_to_disk(copies);
  });
  double release = best_ms(9, fresh_library, [] {
    ptk::PTKMISC_RELEASE();
  });
  std::printf("library: %zu bytes before, %zu after; %d tones, %d timbres left\n",
              tones.size() + timbres.size(), size_t(fs::file_size(ton) + fs::file_size(tim)),
              ptk::TONE_COUNT, ptk::TIMBRE_COUNT);
  report("Release (copy, flush, rename, reopen, rebuild lists)", release,
         "cp of both files", cp, 2);
  std::printf("%-52s %9.2f ms (for comparison: the flushes Release must do)\n",
              "cp of both files, then flushed to the disk", cp_sync);
  ptk::PTKINIT_CLOSE_FILES();
  ptk::PTKMISC_FREE(ptk::TONE_M);
  ptk::PTKMISC_FREE(ptk::TIMBRE_M);
  fs::remove_all(dir);
  return 0;
}
