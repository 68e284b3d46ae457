// What the store benchmarks share: a library of generated sounds in a scratch directory,
// a clock, and the time another program takes over the same files.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "store/library.h"
#include "store/records.h"
#include "store/settings.h"

extern char** environ;

namespace storebench {

namespace fs = std::filesystem;

inline std::string scratch_dir(const char* tag, const fs::path& in = fs::temp_directory_path()) {
  fs::path p = in / (std::string("patchkit-bench-") + tag + "-" + std::to_string(getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string();
}

inline void flush_to_disk(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

// `count` sounds with random names of capitals and digits; every `deleted_every`-th
// (from the second on) is a deleted record when that is not 0.
inline std::string make_tones(int count, int deleted_every, uint32_t seed) {
  std::mt19937 rng(seed);
  std::string out(size_t(count) * sizeof(ptk::T_TONE_RECORD), '\0');
  for (int i = 0; i < count; ++i) {
    auto* r = reinterpret_cast<ptk::T_TONE_RECORD*>(&out[size_t(i) * sizeof(ptk::T_TONE_RECORD)]);
    for (auto& b : *reinterpret_cast<uint8_t(*)[sizeof *r]>(r)) b = uint8_t(rng() % 101);
    for (auto& c : r->NAME) c = uint8_t("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 "[rng() % 37]);
    r->FLAG = deleted_every && i % deleted_every == 1 ? 1 : 0;
  }
  return out;
}

inline std::string make_timbres(int count, int deleted_every, uint32_t seed) {
  std::mt19937 rng(seed);
  std::string out(size_t(count) * sizeof(ptk::T_TIMBRE_RECORD), '\0');
  for (int i = 0; i < count; ++i) {
    auto* r =
        reinterpret_cast<ptk::T_TIMBRE_RECORD*>(&out[size_t(i) * sizeof(ptk::T_TIMBRE_RECORD)]);
    for (auto& b : *reinterpret_cast<uint8_t(*)[sizeof *r]>(r)) b = uint8_t(rng() % 101);
    for (auto& c : r->NAME) c = uint8_t("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 "[rng() % 37]);
    std::memcpy(r->TONE_NAME, ptk::NONE, 10);
    r->FLAG = deleted_every && i % deleted_every == 1 ? 1 : 0;
  }
  return out;
}

// Writes a file and flushes it to the disk, so that no timing pays for it later.
inline void put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  flush_to_disk(path);
}

inline double now_ms() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The best of `runs` timings of `body`, each after `prepare` (not timed).
inline double best_ms(int runs, const std::function<void()>& prepare,
                      const std::function<void()>& body) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    prepare();
    double t0 = now_ms();
    body();
    best = std::min(best, now_ms() - t0);
  }
  return best;
}

// Runs a program (no shell in between) with its output thrown away; its wall time.
inline void run_program(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) {
    std::perror(argv[0]);
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&fa);
  int status;
  waitpid(pid, &status, 0);
}

inline void report(const char* what, double ours, const char* other, double theirs,
                   double goal) {
  std::printf("%-52s %9.2f ms\n", what, ours);
  std::printf("%-52s %9.2f ms\n", other, theirs);
  const double ratio = ours / theirs;
  std::printf("ratio %.2f (goal: at most %.0f): %s\n", ratio, goal,
              ratio <= goal ? "met" : "NOT met");
}

}  // namespace storebench
