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
}  // namespace

void at_halt(std::function<void()> hook) { hooks().push_back(std::move(hook)); }

void halt(int code) {
  auto h = std::move(hooks());
  hooks().clear();
  for (auto it = h.rbegin(); it != h.rend(); ++it) (*it)();
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(code);
}

}  // namespace pc
