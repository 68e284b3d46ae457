// Exclusive locks on directories, which keep two programs off one library: a lock is
// held by this process from `lock_directory` until `unlock_directory` or the end of the
// process, however it ends (the system drops it with the process). It is on the directory
// itself, so it holds while the files in it are replaced, and it needs no file of its
// own and no right to write. A second lock on a directory already locked, by this process
// or another, is refused at once: nothing waits.
#pragma once
#include <string>

namespace pc {

struct DirectoryLock;

enum class LockResult {
  LOCKED,    // `lock` holds the directory
  IN_USE,    // another holder has it
  FAILED,    // the directory cannot be opened or locked: `reason` says why
};

LockResult lock_directory(const std::string& dir, DirectoryLock*& lock, std::string& reason);
void unlock_directory(DirectoryLock*& lock);   // frees the lock and sets it to nullptr

}  // namespace pc
