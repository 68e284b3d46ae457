// patchkit --import of a file of 30,000 tones and 30,000 timbres into an empty library
// (the file split into messages, the sounds put together, named, stored and both name
// lists sorted), against the start-up load of the library it makes (opening both files
// and building both sorted name lists). The files are in the page cache for both. Prints
// the times and their ratio (goal: at most 3), on the disk and again in memory (tmpfs),
// where the flush to the disk at the end of the import costs nothing.
//
// The tones have names of their own; the timbres get the names of their memories, so
// they are stored with --on-duplicate rename ("Int A- 1 2", ...).
#include <random>

#include "librarian/syx_import.h"
#include "platform/byte_file.h"
#include "platform/midi/roland.h"
#include "store_bench.h"
#include "store/namelist.h"

using namespace storebench;

namespace {
constexpr int SOUNDS = 30000;

// Tone k into internal tone memory k mod 64, timbres sixteen to a data set.
std::vector<uint8_t> make_file() {
  std::mt19937 rng(7);
  std::vector<uint8_t> file;
  auto add = [&file](uint32_t addr, const uint8_t* data, size_t n) {
    std::vector<uint8_t> m = pc::roland_data_set(0x10, addr, data, n);
    file.insert(file.end(), m.begin(), m.end());
  };
  uint8_t tone[246];
  for (int k = 0; k < SOUNDS; ++k) {
    for (uint8_t& b : tone) b = uint8_t(rng() % 101);
    for (int i = 0; i < 10; ++i) tone[i] = uint8_t("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"[rng() % 36]);
    add(pc::roland_address(8, uint8_t(2 * (k % 64)), 0), tone, sizeof tone);
  }
  uint8_t timbres[128];
  for (int k = 0; k < SOUNDS; k += 16) {
    for (uint8_t& b : timbres) b = uint8_t(rng() % 64);
    add(pc::roland_address(5, 0, 0) + uint32_t(k % 128) * 8, timbres, sizeof timbres);
  }
  return file;
}

// The import and the load of a library in a scratch directory under `in`.
void measure(const fs::path& in, const std::vector<uint8_t>& file, const char* where) {
  const std::string dir = scratch_dir("import", in);
  const std::string ton = dir + "/PATCHKIT.TON", tim = dir + "/PATCHKIT.TIM";
  ptk::SETTINGS.NAME_TONE.set(ton);
  ptk::SETTINGS.NAME_TIMBRE.set(tim);
  std::string error;
  pc::write_byte_file_whole(dir + "/bank.syx", file, error);
  auto no_lists = [] {
    ptk::PTKMISC_FREE(ptk::TONE_M);
    ptk::PTKMISC_FREE(ptk::TIMBRE_M);
    ptk::TONE_COUNT = ptk::TIMBRE_COUNT = 0;
  };
  auto empty_library = [&] {
    no_lists();
    pc::remove_regular_file(ton);   // "Build files" makes only the files that are missing
    pc::remove_regular_file(tim);
    ptk::PTKINIT_OPEN_FILES(true);
    ptk::PTKINIT_CLOSE_FILES();
  };

  ptk::ImportSummary summary;
  double import = best_ms(7, empty_library, [&] {
    std::vector<uint8_t> bytes;
    pc::read_byte_file(dir + "/bank.syx", bytes, error);
    ptk::PTKINIT_OPEN_FILES(false);
    ptk::PTKINIT_READ_TONES();
    ptk::PTKINIT_READ_TIMBRES();
    summary = ptk::PTKLIB_IMPORT_SYX(bytes, ptk::OnDuplicate::RENAME);
    ptk::PTKINIT_CLOSE_FILES();
  });
  flush_to_disk(ton);
  flush_to_disk(tim);
  double load = best_ms(15, no_lists, [] {
    ptk::PTKINIT_OPEN_FILES(false);
    ptk::PTKINIT_READ_TONES();
    ptk::PTKINIT_READ_TIMBRES();
    ptk::PTKINIT_CLOSE_FILES();
  });
  std::printf("\n%s (%s)\nstored %u tones (%u renamed), %u timbres (%u renamed)\n", where,
              dir.c_str(), summary.tones.stored, summary.tones.renamed, summary.timbres.stored,
              summary.timbres.renamed);
  report("import the file into an empty library", import, "start-up load of that library", load, 3);
  no_lists();
  fs::remove_all(dir);
}
}  // namespace

// On the disk the import's flush at the end waits for the disk; in memory (tmpfs, where a
// flush has nothing to do) the figure is the import's own work.
int main() {
  const std::vector<uint8_t> file = make_file();
  std::printf("file: %zu bytes\n", file.size());
  measure(fs::temp_directory_path(), file, "on the disk, with the flush at the end");
  if (fs::is_directory("/dev/shm")) measure("/dev/shm", file, "in memory, the flush costs nothing");
  return 0;
}
