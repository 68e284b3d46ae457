#include "store/report.h"

#include <cstdio>

#include "platform/exit_codes.h"
#include "platform/halt.h"

namespace ptk {

namespace {
void to_stderr(const std::string& message, bool abort) {
  std::fprintf(stderr, "PATCHKIT: %s\n", message.c_str());
  if (!abort) return;
  std::fprintf(stderr, "Run aborted\n");
  pc::halt(EXIT_ABORTED);
}
StoreReporter g_reporter = &to_stderr;
}  // namespace

void set_store_reporter(StoreReporter reporter) { g_reporter = reporter ? reporter : &to_stderr; }

void STORE_REPORT(const std::string& message, bool abort) { g_reporter(message, abort); }

void STORE_FATAL(const std::string& message) {
  g_reporter(message, true);
  pc::halt(EXIT_ABORTED);
}

}  // namespace ptk
