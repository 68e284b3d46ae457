#include "platform/byte_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {

namespace {
bool fail(std::string& error, const std::string& path, const std::string& why) {
  error = path + ": " + why;
  return false;
}

bool write_all(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= size_t(w);
  }
  return true;
}
}  // namespace

bool read_byte_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                    size_t limit) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(error, path, std::strerror(errno));
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0;
  if (ok && !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(error, path, "not a regular file");
  }
  if (ok && size_t(st.st_size) > limit) {
    ::close(fd);
    return fail(error, path, "larger than " + std::to_string(limit) + " bytes");
  }
  if (ok) bytes.resize(size_t(st.st_size));
  size_t got = 0;
  while (ok && got < bytes.size()) {
    ssize_t r = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) ok = false;
    if (r <= 0) break;
    got += size_t(r);
  }
  const int why = errno;
  ::close(fd);
  if (!ok) return fail(error, path, std::strerror(why));
  bytes.resize(got);   // a file that shrank meanwhile
  return true;
}

bool write_byte_file_whole(const std::string& path, const std::vector<uint8_t>& bytes,
                           std::string& error) {
  std::string tmp = path + ".XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return fail(error, path, std::strerror(errno));
  // A new file gets the rights an ordinary one would (mkstemp makes it private).
  bool ok = ::fchmod(fd, 0644) == 0 && write_all(fd, bytes.data(), bytes.size()) &&
            ::fsync(fd) == 0;
  int why = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = errno;
  }
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    why = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return fail(error, path, std::strerror(why));
  }
  return true;
}

}  // namespace pc
