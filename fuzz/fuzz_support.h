// What the fuzzers share: a check that aborts (the fuzzer takes it for a crash), a
// scratch directory of the run's own (in memory where there is one, removed at the end),
// and the invariants of a name list against the bytes of its library file.
#pragma once
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "store/namelist.h"

namespace fuzzsupport {

using namespace ptk;

#define CHECK(cond)                                                          \
  do {                                                                       \
    if (!(cond)) {                                                           \
      std::fprintf(stderr, "check failed: %s (line %d)\n", #cond, __LINE__); \
      std::abort();                                                          \
    }                                                                        \
  } while (0)

// A directory of the run's own in memory where there is one, removed at the end.
inline const std::string& work_dir() {
  static std::string dir = [] {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string tmpl = std::string(base) + "/patchkit-fuzz-XXXXXX";
    CHECK(mkdtemp(tmpl.data()) != nullptr);
    return tmpl;
  }();
  static bool cleanup = [] {
    std::atexit([] { std::filesystem::remove_all(work_dir()); });
    return true;
  }();
  (void)cleanup;
  return dir;
}

// A command line from the fuzzer's bytes: NUL bytes split them into arguments (at most 64).
inline std::vector<std::string> split_arguments(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  const std::string all(reinterpret_cast<const char*>(data), size);
  for (size_t at = 0; at <= all.size() && args.size() < 64;) {
    const size_t end = std::min(all.find('\0', at), all.size());
    args.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  return args;
}

inline void put_file(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  CHECK(f != nullptr);
  CHECK(size == 0 || std::fwrite(data, 1, size, f) == size);
  CHECK(std::fclose(f) == 0);
}

// Sorted, counted, linked both ways; each node is a live record of `file` by that name;
// and every live record has its node.
inline void check_list(P_TONE_M_RECORD head, int32_t count, const uint8_t* file, size_t size,
                size_t rs, size_t name_at, size_t flag_at) {
  int32_t n = 0;
  P_TONE_M_RECORD prev = nullptr;
  for (auto x = head; x; prev = x, x = x->NEXT, ++n) {
    CHECK(x->PREV == prev);
    CHECK(x->NAME.size() == 10);
    if (prev) CHECK(prev->NAME <= x->NAME);
    CHECK(x->RECNO >= 0 && (size_t(x->RECNO) + 1) * rs <= size);
    const uint8_t* rec = file + size_t(x->RECNO) * rs;
    CHECK(rec[flag_at] == 0);
    CHECK(std::memcmp(rec + name_at, x->NAME.data(), 10) == 0);
  }
  CHECK(n == count);
  int32_t live = 0;
  for (size_t i = 0; i + rs <= size; i += rs) live += file[i + flag_at] == 0;
  CHECK(live == count);
}

}  // namespace fuzzsupport
