// Whole runs where the library's files fail, each reported with the system's reason: a
// full file system during a range read, read-only library files at start-up, and things
// that are not files in place of the library files. The full and the read-only file
// systems are small tmpfs mounts of the test's own, in a mount namespace private to the
// test process (they vanish with it); the library files are links into them, so that the
// run's own files (script, screen, output) are written elsewhere. The full disk is also
// played by a limit on the size of files, which needs no mount.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store_fixture.h"

using namespace storetest;
using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// A tmpfs of `kib` KiB on `dir`; false, with the reason, where this process may not mount.
bool mount_tmpfs(const std::string& dir, int kib, std::string& why) {
  static bool private_namespace = unshare(CLONE_NEWNS) == 0 &&
                                  mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  const std::string size = "size=" + std::to_string(kib) + "k";
  if (private_namespace && mount("tmpfs", dir.c_str(), "tmpfs", 0, size.c_str()) == 0) return true;
  why = std::string("no file system of the test's own can be mounted here: ") +
        std::strerror(errno);
  return false;
}

bool remount_read_only(const std::string& dir) {
  return mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Fills the file system `dir` is on to its last byte.
void fill_up(const std::string& dir) {
  int fd = open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const std::string block(4096, 'f');
  while (write(fd, block.data(), block.size()) > 0) {}
  while (write(fd, block.data(), 1) > 0) {}
  close(fd);
}

// `dir` for the run's files, with PATCHKIT.TON and PATCHKIT.TIM linked to `lib_dir`.
void link_library(const std::string& dir, const std::string& lib_dir) {
  for (const char* name : {"/PATCHKIT.TON", "/PATCHKIT.TIM"})
    fs::create_symlink(lib_dir + name, dir + name);
}

// Room for 4096 bytes of the tone file, as a full disk leaves it (a tmpfs filled up
// around the file's first page) or as a limit on the size of the run's files does where
// no file system can be mounted. 14 tones take 3458 bytes: two more fit, the third not.
TEST(FailureRuns, AFullDiskStopsARangeReadSayingWhyAndHowManyWereStored) {
  for (bool mounted : {true, false}) {
    const std::string dir = make_temp_dir("full"), lib = mounted ? dir + "/fs" : dir;
    std::string why;
    if (mounted && !(fs::create_directory(lib) && mount_tmpfs(lib, 256, why))) {
      std::printf("full file system not tried: %s\n", why.c_str());
      continue;
    }
    std::vector<T_TONE_RECORD> tones;
    for (int i = 1; i <= 14; ++i) tones.push_back(tone("OLD " + std::to_string(i)));
    write_file(lib + "/PATCHKIT.TON", bytes_of(tones));
    write_file(lib + "/PATCHKIT.TIM", "");
    if (mounted) {
      fill_up(lib);
      link_library(dir, lib);
    }
    auto r = run_program(PATCHKIT_EXE, dir, read_tones_steps(1, 5) + "key Esc\n", "",
                         mounted ? "" : "ulimit -f 8 &&");   // 8 blocks of 512 bytes
    EXPECT_EQ(r.exit_code, 2) << mounted;
    const std::string reason = mounted ? "No space left on device" : "File too large";
    EXPECT_NE(r.err.find("PTKCOM 2 - write error for tone db: PATCHKIT.TON: " + reason +
                         ". 2 tones of the range were stored before it.\n"),
              std::string::npos)
        << r.err;
    const std::string after = read_file(lib + "/PATCHKIT.TON");
    ASSERT_EQ(after.size(), 16u * 247) << mounted;   // the tone that did not fit left no part
    EXPECT_EQ(after.substr(14 * 247, 10), "Usr Bass 1");
    EXPECT_EQ(after.substr(15 * 247, 10), "Usr Bass 2");
    if (mounted) umount(lib.c_str());
    fs::remove_all(dir);
  }
}

TEST(FailureRuns, ReadOnlyLibraryFilesAreReportedWithTheirReasonAtStartUp) {
  const std::string timbre_error = "PTKINIT 3 - Open error for timbre db: PATCHKIT.TIM: ";
  {  // On a read-only file system.
    const std::string dir = make_temp_dir("rofs"), lib = dir + "/fs";
    fs::create_directory(lib);
    std::string why;
    if (mount_tmpfs(lib, 64, why)) {
      write_file(lib + "/PATCHKIT.TON", "");
      write_file(lib + "/PATCHKIT.TIM", "");
      ASSERT_TRUE(remount_read_only(lib));
      link_library(dir, lib);
      auto r = run_patchkit(dir, "key e\n");
      EXPECT_EQ(r.exit_code, 2);
      EXPECT_NE(r.err.find(timbre_error + "Read-only file system\n"), std::string::npos) << r.err;
      umount(lib.c_str());
    } else {
      std::printf("read-only file system not tried: %s\n", why.c_str());
    }
    fs::remove_all(dir);
  }
  {  // Files without the right to write, for a user that is not root.
    const std::string dir = make_temp_dir("rofile");
    write_file(dir + "/PATCHKIT.TON", "");
    write_file(dir + "/PATCHKIT.TIM", "");
    chmod((dir + "/PATCHKIT.TIM").c_str(), 0444);
    chmod(dir.c_str(), 0777);   // the run's own files are written by that user
    const bool root = geteuid() == 0;
    if (root && system("command -v setpriv >/dev/null") != 0)
      GTEST_SKIP() << "no setpriv to leave root";
    const char* as_nobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    // A copy of the program beside the files: that user may not reach the build's.
    auto r = run_program(copy_of_program(dir), dir, "key e\n", "", root ? as_nobody : "");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find(timbre_error + "Permission denied\n"), std::string::npos) << r.err;
    fs::remove_all(dir);
  }
}

TEST(FailureRuns, WhatIsNotAFileInPlaceOfALibraryFileIsReportedAsWhatItIs) {
  const struct {
    const char* file;
    void (*make)(const std::string& path);
    const char* message;
  } cases[] = {
      {"PATCHKIT.TON", [](const std::string& p) { fs::create_directory(p); },
       "PTKINIT 4 - Open error for tone db: PATCHKIT.TON: is not a regular file (a directory)"},
      {"PATCHKIT.TIM", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       "PTKINIT 3 - Open error for timbre db: PATCHKIT.TIM: is not a regular file (a FIFO)"},
      {"PATCHKIT.TON", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
       "PTKINIT 4 - Open error for tone db: PATCHKIT.TON: is not a regular file (a link to a "
       "device)"},
      {"PATCHKIT.TIM", [](const std::string& p) { fs::create_symlink("NOWHERE.TIM", p); },
       "PTKINIT 3 - Open error for timbre db: PATCHKIT.TIM: is not a regular file (a broken "
       "symbolic link)"},
  };
  for (const auto& c : cases) {
    for (bool other_there : {true, false}) {   // not a half library, nor a missing one
      const std::string dir = make_temp_dir("notafile");
      const bool tone = std::string(c.file) == "PATCHKIT.TON";
      const std::string other = tone ? "PATCHKIT.TIM" : "PATCHKIT.TON";
      if (other_there) write_file(dir + "/" + other, "");
      c.make(dir + "/" + c.file);
      auto r = run_patchkit(dir, "key Enter\nkey e\n");   // "Build files", were the menu shown
      EXPECT_EQ(r.exit_code, 2) << c.message;
      EXPECT_NE(r.err.find(std::string(c.message) + "\n"), std::string::npos) << r.err;
      EXPECT_EQ(fs::exists(dir + "/NOWHERE.TIM"), false);
      fs::remove_all(dir);
    }
  }
}

}  // namespace
