// Faults at a chosen system call for whole runs: a command-line prefix (for
// testsupport::run_program) that runs the program under strace with one injection rule,
// such as "rename:signal=SIGKILL" (the program killed as it makes that call) or
// "chmod:error=EPERM" (the call fails with that error). With `path`, only the calls on
// that file count. Leak checking of a sanitizer build is off in the traced program (it
// cannot work under a tracer); its other checks stay.
#pragma once
#include <cstdlib>
#include <string>

namespace testsupport {

inline std::string injecting(const std::string& rule, const std::string& path = "") {
  const std::string call = rule.substr(0, rule.find(':'));
  std::string prefix = "env ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" strace -f -o /dev/null";
  if (!path.empty()) prefix += " -P '" + path + "' -e trace=" + call;
  return prefix + " -e inject=" + rule;
}

// Whether strace can trace a program here (it is installed, and tracing is allowed).
inline bool can_inject() { return std::system("strace -f -o /dev/null true >/dev/null 2>&1") == 0; }

}  // namespace testsupport
