// Directory locks: one holder at a time, and the lock goes with the process that held it.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_lock.h"
#include "support/support.h"

namespace fs = std::filesystem;

// A forked child takes the lock and reports through a pipe, so the parent first tries the
// directory while another process surely holds it. The parent then kills the child and takes the
// lock itself.
TEST(DirectoryLock, GoesWithTheProcessThatHeldIt) {
  const std::string dir = testsupport::make_temp_dir("lockdeath");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  if (pid == 0) {
    pc::DirectoryLock* lock = nullptr;
    std::string reason;
    char ok = pc::lock_directory(dir, lock, reason) == pc::LockResult::LOCKED ? 'y' : 'n';
    (void)!write(ready[1], &ok, 1);
    pause();   // killed here, the lock held
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  pc::DirectoryLock* lock = nullptr;
  std::string reason;
  EXPECT_EQ(pc::lock_directory(dir, lock, reason), pc::LockResult::IN_USE);
  kill(pid, SIGKILL);
  // SIGKILL lets the child run no cleanup of its own. Reaping it here makes sure the process is
  // gone before the next attempt.
  waitpid(pid, nullptr, 0);
  EXPECT_EQ(pc::lock_directory(dir, lock, reason), pc::LockResult::LOCKED) << reason;
  pc::unlock_directory(lock);
  // After the unlock, a missing directory must give FAILED with the system's text, not IN_USE.
  EXPECT_EQ(pc::lock_directory(dir + "/none", lock, reason), pc::LockResult::FAILED);
  EXPECT_EQ(reason, "No such file or directory");
  close(ready[0]);
  close(ready[1]);
  fs::remove_all(dir);
}
