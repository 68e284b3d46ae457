/*
 * Collects exit hooks and the first non-zero failure code until `halt` uses both to end the
 * process.
 */
#include "platform/halt.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace pc {

namespace {
std::vector<std::function<void()>>& hooks() {
  static std::vector<std::function<void()>> h;
  return h;
}
int g_failure = 0;
}  // namespace

void fail_at_exit(int code) {
  if (g_failure == 0) g_failure = code;
}

void at_halt(std::function<void()> hook) { hooks().push_back(std::move(hook)); }

void halt(int code) {
  // Taken out first, so a hook that itself calls `halt` finds an empty list and repeats none.
  auto h = std::move(hooks());
  hooks().clear();
  for (auto it = h.rbegin(); it != h.rend(); ++it) (*it)();
  if (code == 0) code = g_failure;
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(code);
}

}  // namespace pc
