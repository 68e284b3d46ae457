// Directory locks over flock(2): the lock belongs to the open directory, which is not
// passed on to programs this one starts.
#include "platform/file_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pc {

struct DirectoryLock {
  int fd = -1;
};

LockResult lock_directory(const std::string& dir, DirectoryLock*& lock, std::string& reason) {
  lock = nullptr;
  int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return LockResult::FAILED;
  }
  int r;
  do {
    r = flock(fd, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r != 0) {
    const bool in_use = errno == EWOULDBLOCK;
    reason = std::strerror(errno);
    close(fd);
    return in_use ? LockResult::IN_USE : LockResult::FAILED;
  }
  lock = new DirectoryLock{fd};
  return LockResult::LOCKED;
}

void unlock_directory(DirectoryLock*& lock) {
  if (!lock) return;
  close(lock->fd);   // the lock goes with the last descriptor of the open directory
  delete lock;
  lock = nullptr;
}

}  // namespace pc
