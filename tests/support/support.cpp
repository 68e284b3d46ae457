/*
 * Runs the program under test through a shell, with a scratch directory as its working directory,
 * and hands back what it left there. The script, the two output streams and the exit screen all
 * pass through fixed file names in that directory, so two runs must not share one at the same
 * time. Strings go into the command line unescaped, so a directory path must hold no single quote.
 */
#include "support/support.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {

std::string make_temp_dir(const std::string& tag) {
  // The process id separates test processes and the counter separates calls within one: tag x in
  // process 71 gives patchkit-test-x-71-1, then patchkit-test-x-71-2.
  static int counter = 0;
  fs::path p = fs::temp_directory_path() /
               ("patchkit-test-" + tag + "-" + std::to_string(getpid()) + "-" +
                std::to_string(++counter));
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string();
}

std::string make_library_dir(const std::string& tag) {
  std::string dir = make_temp_dir(tag);
  write_file(dir + "/PATCHKIT.TIM", "");
  write_file(dir + "/PATCHKIT.TON", "");
  return dir;
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f << bytes;
}

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

namespace {
// Runs `command` in `dir` with its output kept and no input.
RunResult run_in(const std::string& dir, const std::string& command) {
  std::string cmd = "cd '" + dir + "' && " + command + " >stdout.txt 2>stderr.txt </dev/null";
  // Without this, a run that writes no exit screen would return the previous run's; a missing file
  // reads as an empty string.
  fs::remove(dir + "/exit.txt");
  int status = std::system(cmd.c_str());
  RunResult r;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.screen = read_file(dir + "/exit.txt");
  r.err = read_file(dir + "/stderr.txt");
  r.out = read_file(dir + "/stdout.txt");
  return r;
}
}  // namespace

RunResult run_patchkit(const std::string& dir, const std::string& script,
                       const std::string& extra_args) {
  return run_program(PATCHKIT_EXE, dir, script, extra_args);
}

RunResult run_program(const std::string& exe, const std::string& dir, const std::string& script,
                      const std::string& extra_args, const std::string& prefix) {
  write_file(dir + "/run.script", script);
  return run_in(dir, prefix + " '" + exe + "' --headless --script run.script --exit-screen exit.txt " +
                         extra_args);
}

RunResult run_patchkit_with(const std::string& dir, const std::string& args) {
  return run_in(dir, "'" + std::string(PATCHKIT_EXE) + "' " + args);
}

int run_killed_after(const std::function<void()>& child, int delay_us) {
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    child();
    // Ends without the exit handlers and stdio flushing inherited from the test process, which
    // would otherwise happen twice.
    _exit(0);
  }
  if (delay_us >= 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
    // A child that has already ended stays a zombie until waitpid, so its pid still belongs to it
    // here.
    kill(pid, SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return int(std::chrono::duration_cast<std::chrono::microseconds>(
                 std::chrono::steady_clock::now() - t0).count());
}

bool strace_works() { return std::system("strace -f -o /dev/null true >/dev/null 2>&1") == 0; }

std::string under_strace(const std::string& options) {
  // The shell expands the caller's ASAN_OPTIONS; detect_leaks=0 comes after them because a later
  // setting wins.
  return "env ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" strace -f -qq " + options;
}

std::string copy_of_program(const std::string& dir) {
  const fs::path built = PATCHKIT_EXE;
  const std::string exe = dir + "/" + built.filename().string();
  fs::copy_file(built, exe, fs::copy_options::overwrite_existing);
  fs::copy_file(built.parent_path() / "PATCHKIT.HLP", dir + "/PATCHKIT.HLP",
                fs::copy_options::overwrite_existing);
  return exe;
}

std::string screen_line(const std::string& screen, int row) {
  std::istringstream in(screen);
  std::string line;
  // Rows count from 1, so row 0 or one past the last line gives an empty string.
  for (int i = 1; std::getline(in, line); ++i)
    if (i == row) return line;
  return "";
}

}  // namespace testsupport
