// Helpers shared by the tests: running the program headless with a script, and small
// file fixtures.
#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct RunResult {
  int exit_code = -1;
  std::string screen;   // the text page at the end of the run (--exit-screen)
  std::string err;      // standard error
  std::string out;      // standard output
};

// A fresh empty directory under the build's temporary folder.
std::string make_temp_dir(const std::string& tag);
// A fresh directory holding an empty library (PATCHKIT.TON and PATCHKIT.TIM).
std::string make_library_dir(const std::string& tag);
void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);

// The whole records of a library file (a cut record at its end is left out).
template <class Rec>
std::vector<Rec> records(const std::string& path) {
  std::string bytes = read_file(path);
  std::vector<Rec> out(bytes.size() / sizeof(Rec));
  if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(Rec));   // an empty vector's data() may be null
  return out;
}

// Runs `patchkit --headless --script <script> --exit-screen <file> <extra_args>` in `dir`.
RunResult run_patchkit(const std::string& dir, const std::string& script,
                       const std::string& extra_args = "");
// The same with another executable (a copy of patchkit), its command line preceded by
// `prefix` (for instance a command that runs it as another user).
RunResult run_program(const std::string& exe, const std::string& dir, const std::string& script,
                      const std::string& extra_args = "", const std::string& prefix = "");

// Runs `child` in a process of its own (it ends there with 0), killed with SIGKILL after
// `delay_us` when that is not negative; the microseconds until the process had ended.
int run_killed_after(const std::function<void()>& child, int delay_us);

// Whether strace may trace a program here, and the start of a command line that runs the
// program under strace with these options (the leak checker of a sanitizer build, which
// cannot work under a tracer, off).
bool strace_works();
std::string under_strace(const std::string& options);

// A copy of the built program (with its help file beside it) in `dir`: its path. Runs that
// may reach Options > Save use one, as Save rewrites the program it runs from.
std::string copy_of_program(const std::string& dir);

// Runs `patchkit <args>` in `dir` (the exit screen is read from exit.txt if there is one).
RunResult run_patchkit_with(const std::string& dir, const std::string& args);

// Line `row` (1..25) of a screen text.
std::string screen_line(const std::string& screen, int row);

}  // namespace testsupport
