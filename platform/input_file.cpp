/*
 * Loads a file into a string under a size limit. The type and size are checked on the open
 * descriptor, so they describe the very file that is then read, and `ok` carries the first refusal
 * past the remaining steps to the common close.
 */
#include "platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pc {

namespace {
bool refuse(std::string& error, const std::string& path, const std::string& why) {
  error = path + ": " + why;
  return false;
}
std::string too_large(size_t limit) {
  constexpr size_t MIB = 1u << 20;
  // 4194304 gives "4 MiB", 1000 gives "1000 bytes".
  return "larger than " +
         (limit % MIB == 0 ? std::to_string(limit / MIB) + " MiB"
                           : std::to_string(limit) + " bytes");
}
}  // namespace

bool read_input_file(const std::string& path, size_t limit, std::string& bytes,
                     std::string& error) {
  bytes.clear();
  // O_NONBLOCK: opening a FIFO must not wait for a writer before it can be refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return refuse(error, path, std::strerror(errno));
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) refuse(error, path, std::strerror(errno));
  else if (!S_ISREG(st.st_mode)) ok = refuse(error, path, "not a regular file");
  else if (uint64_t(st.st_size) > limit)
    ok = refuse(error, path, too_large(limit));
  char chunk[65536];
  while (ok) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = refuse(error, path, std::strerror(errno));
    // Zero is end of file and leaves `ok` true.
    if (n <= 0) break;
    // Tested before appending, so `bytes` never outgrows the limit even when the file has grown
    // since `fstat`.
    if (bytes.size() + size_t(n) > limit)
      ok = refuse(error, path, too_large(limit));
    else
      bytes.append(chunk, size_t(n));
  }
  ::close(fd);
  if (!ok) bytes.clear();
  return ok;
}

}  // namespace pc
