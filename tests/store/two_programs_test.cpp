// Two programs on one library at once. The first is held at a point of its script: a
// `screen` step into a FIFO waits until the test opens the FIFO to read it. The second,
// started meanwhile, must stop at start-up and change nothing; the first goes on, and the
// library holds exactly what a run of the first alone stores.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store_fixture.h"
#include "support/inject.h"

using namespace storetest;
using namespace testsupport;
namespace fs = std::filesystem;

namespace {

const std::string RELEASE = "key m\nkey Enter\nkey Esc\n";   // Misc > Release
const std::string HOLD = "screen ready.fifo\nscreen hold.fifo\n";

std::string empty_library(const std::string& tag) {
  std::string dir = make_temp_dir(tag);
  write_file(dir + "/PATCHKIT.TON", "");
  write_file(dir + "/PATCHKIT.TIM", "");
  return dir;
}

// The first program, started in `dir` with the script and left running.
pid_t start_first(const std::string& dir, const std::string& script) {
  write_file(dir + "/first.script", script);
  EXPECT_EQ(mkfifo((dir + "/ready.fifo").c_str(), 0600), 0);
  EXPECT_EQ(mkfifo((dir + "/hold.fifo").c_str(), 0600), 0);
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    int out = open("first.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 2);
    execl(PATCHKIT_EXE, "patchkit", "--headless", "--script", "first.script", "--exit-screen",
          "first.txt", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Reads what the program writes into the FIFO, which lets it go on: true once it has
// written and closed it, false when it ends or a minute passes first.
bool take_page(const std::string& fifo, pid_t pid) {
  int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  pollfd p{fd, POLLIN, 0};
  bool got = false;
  while (!got && std::chrono::steady_clock::now() < until) {
    got = poll(&p, 1, 100) > 0 && (p.revents & POLLIN);
    if (!got && waitpid(pid, nullptr, WNOHANG) == pid) break;
  }
  if (got) {
    fcntl(fd, F_SETFL, 0);
    char buf[4096];
    while (read(fd, buf, sizeof buf) > 0) {}
  }
  close(fd);
  return got;
}

int exit_code_of(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TwoPrograms, TheSecondStopsAndTheFirstStoresEverySound) {
  const struct {
    const char* what;
    std::string before_hold;
  } cases[] = {
      {"reading", read_tones_steps(1, 3)},
      {"after a Release", read_tones_steps(1, 3) + RELEASE},   // the files replaced, the lock held
  };
  for (const auto& c : cases) {
    const std::string after_hold = read_tones_steps(4, 5) + "key Esc\n";
    const std::string alone = empty_library("alone");
    ASSERT_EQ(run_patchkit(alone, c.before_hold + after_hold, "--sim-dump bank.syx").exit_code, 0)
        << c.what;

    const std::string dir = empty_library("shared");
    const pid_t first = start_first(dir, c.before_hold + HOLD + after_hold);
    ASSERT_TRUE(take_page(dir + "/ready.fifo", first)) << c.what << read_file(dir + "/first.err");
    const std::string tones_then = read_file(dir + "/PATCHKIT.TON");
    auto second = run_patchkit(dir, read_tones_steps(7, 9) + "key Esc\n");
    EXPECT_EQ(second.exit_code, 76) << c.what << second.err;
    EXPECT_NE(second.err.find("PTKINIT 8 - Library in use by another program: " +
                              fs::canonical(dir).string() + "\n"),
              std::string::npos)
        << second.err;
    // An import goes through the same start-up of the library files.
    auto import = run_patchkit(dir, "", "--import '" + alone + "/bank.syx'");
    EXPECT_EQ(import.exit_code, 76) << c.what << import.err;
    EXPECT_TRUE(read_file(dir + "/PATCHKIT.TON") == tones_then) << c.what;
    ASSERT_TRUE(take_page(dir + "/hold.fifo", first)) << c.what;
    EXPECT_EQ(exit_code_of(first), 0) << c.what << read_file(dir + "/first.err");

    EXPECT_EQ(read_file(dir + "/PATCHKIT.TON").size(), 5u * 247) << c.what;
    EXPECT_TRUE(read_file(dir + "/PATCHKIT.TON") == read_file(alone + "/PATCHKIT.TON")) << c.what;
    EXPECT_TRUE(read_file(dir + "/PATCHKIT.TIM") == read_file(alone + "/PATCHKIT.TIM")) << c.what;
    fs::remove_all(dir);
    fs::remove_all(alone);
  }
}

TEST(TwoPrograms, TheUsageNamesTheExitCodeOfALibraryInUse) {
  const std::string dir = make_temp_dir("usage");
  auto r = run_patchkit(dir, "", "--help");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find("76 the library is in use by another program"), std::string::npos) << r.out;
  fs::remove_all(dir);
}

TEST(TwoPrograms, AKilledProgramLeavesTheLibraryFree) {
  const std::string dir = empty_library("killed");
  const pid_t first = start_first(dir, read_tones_steps(1, 2) + HOLD + "key Esc\n");
  ASSERT_TRUE(take_page(dir + "/ready.fifo", first)) << read_file(dir + "/first.err");
  kill(first, SIGKILL);
  exit_code_of(first);
  auto next = run_patchkit(dir, read_tones_steps(3, 3) + "key Esc\n");
  EXPECT_EQ(next.exit_code, 0) << next.err;
  EXPECT_EQ(read_file(dir + "/PATCHKIT.TON").size(), 3u * 247);
  fs::remove_all(dir);
}

// The first program shows the menu of missing files and holds the library from before
// it looked for them: a second program and an import stop at once and make nothing, and
// "Build files" then opens what another program (one that took no lock) put there
// meanwhile, records and all, instead of emptying it. A timbre file alone and empty (a
// run killed between the making of the two files) is the same as none.
TEST(TwoPrograms, TheMenuOfMissingFilesHoldsTheLibraryAndBuildFilesEmptiesNothing) {
  const std::string source = make_temp_dir("bank");
  write_file(source + "/PATCHKIT.TON", "");
  write_file(source + "/PATCHKIT.TIM", "");
  ASSERT_EQ(run_patchkit(source, "key Esc\n", "--sim-dump bank.syx").exit_code, 0);
  const std::string tones = bytes_of(std::vector<T_TONE_RECORD>{tone("FIRST"), tone("SECOND")});
  const std::string timbres = bytes_of(std::vector<T_TIMBRE_RECORD>{timbre("ONLY")});
  for (bool lone_timbre_file : {false, true}) {
    SCOPED_TRACE(lone_timbre_file ? "an empty timbre file alone" : "no library files");
    const std::string dir = make_temp_dir("menu");
    if (lone_timbre_file) write_file(dir + "/PATCHKIT.TIM", "");
    const pid_t first = start_first(dir, HOLD + "key Enter\nkey Esc\n");   // then Build files
    ASSERT_TRUE(take_page(dir + "/ready.fifo", first)) << read_file(dir + "/first.err");

    auto second = run_patchkit(dir, "key Enter\nkey Esc\n");
    EXPECT_EQ(second.exit_code, 76) << second.err;
    EXPECT_NE(second.err.find("PTKINIT 8 - Library in use by another program: " +
                              fs::canonical(dir).string() + "\n"),
              std::string::npos)
        << second.err;
    auto import = run_patchkit(dir, "", "--import '" + source + "/bank.syx'");
    EXPECT_EQ(import.exit_code, 76) << import.err;
    EXPECT_FALSE(fs::exists(dir + "/PATCHKIT.TON"));
    EXPECT_EQ(fs::exists(dir + "/PATCHKIT.TIM"), lone_timbre_file);

    write_file(dir + "/PATCHKIT.TON", tones);
    write_file(dir + "/PATCHKIT.TIM", timbres);
    ASSERT_TRUE(take_page(dir + "/hold.fifo", first));
    EXPECT_EQ(exit_code_of(first), 0) << read_file(dir + "/first.err");
    EXPECT_TRUE(read_file(dir + "/PATCHKIT.TON") == tones);
    EXPECT_TRUE(read_file(dir + "/PATCHKIT.TIM") == timbres);
    fs::remove_all(dir);
  }
  fs::remove_all(source);
}

// Killed between the making of the timbre file and of the tone file, a run leaves the
// timbre file alone and empty; the next import builds the library all the same.
TEST(TwoPrograms, AKillBetweenTheMakingOfTheTwoFilesLosesNothing) {
  if (!can_inject()) GTEST_SKIP() << "strace cannot trace programs here";
  const std::string source = make_temp_dir("bank");
  write_file(source + "/PATCHKIT.TON", "");
  write_file(source + "/PATCHKIT.TIM", "");
  ASSERT_EQ(run_patchkit(source, "key Esc\n", "--sim-dump bank.syx").exit_code, 0);
  const std::string dir = make_temp_dir("kill-make");
  const std::string import_args = "--import '" + source + "/bank.syx'";
  auto killed = run_program(PATCHKIT_EXE, dir, "", import_args,
                            injecting("openat:signal=SIGKILL", "PATCHKIT.TON"));
  EXPECT_NE(killed.exit_code, 0);
  EXPECT_FALSE(fs::exists(dir + "/PATCHKIT.TON"));
  EXPECT_EQ(read_file(dir + "/PATCHKIT.TIM"), "");

  auto next = run_patchkit(dir, "", import_args);
  EXPECT_EQ(next.exit_code, 0) << next.err;
  const std::string alone = make_temp_dir("import-alone");
  ASSERT_EQ(run_patchkit(alone, "", import_args).exit_code, 0);
  EXPECT_GT(read_file(dir + "/PATCHKIT.TON").size(), 0u);
  EXPECT_TRUE(read_file(dir + "/PATCHKIT.TON") == read_file(alone + "/PATCHKIT.TON"));
  EXPECT_TRUE(read_file(dir + "/PATCHKIT.TIM") == read_file(alone + "/PATCHKIT.TIM"));
  for (const std::string& d : {dir, alone, source}) fs::remove_all(d);
}

}  // namespace
