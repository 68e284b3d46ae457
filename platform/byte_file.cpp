// Byte files over POSIX file descriptors, the copy-beside service and the program's own
// file (the link /proc/self/exe, which names the file the program was started from).
#include "platform/byte_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/record_file.h"

namespace pc {

// Reads and writes files at explicit offsets through a handle that pairs a descriptor with its own
// position. Open, seek, read or write, then close work on that handle. Reading a whole file builds
// on it, while writing one fills a temporary file in the target's directory and then puts it in
// place. Failed system calls go through fail(), which leaves the reason in the shared g_error
// until a later failure overwrites it.
struct ByteFile {
  int fd = -1;
  int64_t pos = 0;
};

namespace {
std::string g_error;
// Countdown of byte_file_write calls, shared by all handles: set to 3, it lets two through and
// fails the third, then rests at 0.
int g_fail_write_in = 0;

// Returns false so that a check can end in `|| fail(errno)`; callers with another failure value
// add it after a comma. An err of 0 is recorded as EIO.
bool fail(int err) {
  g_error = std::strerror(err ? err : EIO);
  return false;
}

// All of `len` bytes to `fd` at `off`; false on any failure, a short write included.
bool write_all(int fd, const uint8_t* p, size_t len, int64_t off) {
  while (len > 0) {
    // One pwrite may take only part of the bytes: if it stores 60 of 100, the next round sends 40
    // at off + 60. A count of 0 is reported as a full disk, since repeating it might never end.
    ssize_t n = pwrite(fd, p, len, off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
    p += n;
    len -= size_t(n);
    off += n;
  }
  return true;
}

// O_NONBLOCK: a FIFO must not hold the open until a writer comes before it is refused
// (on a regular file the flag changes nothing).
int open_regular(const std::string& path, int flags) {
  int fd = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    fail(errno);
    return -1;
  }
  struct stat st;
  // fstat asks about the file already open, so what is checked is what gets used, even if the path
  // is renamed meanwhile.
  int err = fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR
                                          : !S_ISREG(st.st_mode) ? EINVAL : 0;
  if (err) {
    fail(err);
    if (err == EINVAL) g_error = "not a regular file";
    close(fd);
    return -1;
  }
  return fd;
}

// The new files beside a target (see copy_beside): the descriptor that holds the lock
// of each, by its name.
std::map<std::string, int> g_beside_locks;

constexpr size_t UNIQUE_LETTERS = 6;   // mkostemp's "XXXXXX"

// ".NAME.EXT." for the target `path`, with the target's directory before it.
std::string beside_prefix(const std::string& path) {
  const PathParts parts = split_path(path);
  return parts.dir + "." + parts.name + parts.ext + ".";
}

// Whether `s` is six letters or digits and nothing more, as mkostemp makes them.
bool unique_part(const char* s) {
  for (size_t i = 0; i < UNIQUE_LETTERS; ++i) {
    const char c = s[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return s[UNIQUE_LETTERS] == '\0';
}

bool same_inode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes `path` when it is a regular file of this user (nothing else is even opened)
// that no process holds locked, and the name still names the file that was locked.
void remove_if_left_over(const std::string& path) {
  struct stat seen, st, now;
  if (lstat(path.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_uid != geteuid()) return;
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  if (fstat(fd, &st) == 0 && same_inode(st, seen) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      lstat(path.c_str(), &now) == 0 && same_inode(st, now))
    unlink(path.c_str());
  close(fd);
}

// The leftovers of killed runs beside `path` (see copy_beside).
void remove_leftovers_beside(const std::string& path) {
  const std::string dir = split_path(path).dir;
  const std::string own = beside_prefix(path).substr(dir.size());   // ".NAME.EXT."
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return;
  std::vector<std::string> found;
  while (const dirent* e = readdir(d))
    if (std::strncmp(e->d_name, own.c_str(), own.size()) == 0 && unique_part(e->d_name + own.size()))
      found.push_back(dir + e->d_name);
  closedir(d);
  for (const std::string& f : found) remove_if_left_over(f);
}

// A new empty file beside `path`, of the owner's rights only, locked and its lock kept
// under its name: its descriptor (with `name` set), or -1. Another run's removal of
// leftovers may take a file in the moment between its making and its lock; it is then
// made again under another name. On a file system without locks the file goes unlocked
// (no removal of leftovers can lock it either, so none takes it).
int make_beside(const std::string& path, std::string& name) {
  remove_leftovers_beside(path);
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string templ = beside_prefix(path) + std::string(UNIQUE_LETTERS, 'X');
    const int fd = mkostemp(templ.data(), O_CLOEXEC);
    if (fd < 0) return fail(errno), -1;
    const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!locked && errno != EWOULDBLOCK) {
      name = templ;
      return fd;
    }
    struct stat st, now;
    const bool ours = locked && fstat(fd, &st) == 0 && lstat(templ.c_str(), &now) == 0 &&
                      same_inode(st, now);
    const int lock = ours ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    if (lock >= 0) {
      name = templ;
      g_beside_locks[name] = lock;
      return fd;
    }
    const int err = ours ? errno : 0;
    if (ours) unlink(templ.c_str());
    close(fd);
    if (err) return fail(err), -1;
  }
  return fail(EEXIST), -1;
}

// Erases a new file beside a target that is not to be used, keeping the reason of the
// failure that stopped it.
void discard_beside(const std::string& name) {
  const std::string reason = g_error;
  erase_file(name);
  g_error = reason;
}

// Copies the whole of `from` into `to`; false on any failure.
bool copy_bytes(int from, int to) {
  std::vector<uint8_t> buf(256 * 1024);
  int64_t off = 0;
  for (;;) {
    ssize_t n = pread(from, buf.data(), buf.size(), off);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    if (n == 0) return true;
    if (!write_all(to, buf.data(), size_t(n), off)) return false;
    off += n;
  }
}
}  // namespace

ByteFile* byte_file_open(const std::string& path, bool writable) {
  int fd = open_regular(path, writable ? O_RDWR : O_RDONLY);
  if (fd < 0) return nullptr;
  auto* f = new ByteFile;
  f->fd = fd;
  return f;
}

bool byte_file_close(ByteFile*& f) {
  if (!f) return false;
  bool ok = close(f->fd) == 0 || fail(errno);
  delete f;
  f = nullptr;
  return ok;
}

int64_t byte_file_size(ByteFile* f) {
  struct stat st;
  if (!f) return -1;
  if (fstat(f->fd, &st) != 0) return fail(errno), -1;
  return int64_t(st.st_size);
}

bool byte_file_seek(ByteFile* f, int64_t pos) {
  if (!f || pos < 0) return fail(EINVAL);
  // A position past the end is accepted: a read there returns 0, and a write there leaves a gap
  // that reads as zeros.
  f->pos = pos;
  return true;
}

int64_t byte_file_read(ByteFile* f, void* buf, size_t n) {
  if (!f) return fail(EBADF), -1;
  size_t got = 0;
  auto* p = static_cast<uint8_t*>(buf);
  // At position 90 of a 100-byte file, a request for 20 gets 10, then 0, and returns 10 with the
  // position at 100. After an error the position stays put, even if some bytes had arrived.
  while (got < n) {
    ssize_t r = pread(f->fd, p + got, n - got, f->pos + int64_t(got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return fail(errno), -1;
    if (r == 0) break;
    got += size_t(r);
  }
  f->pos += int64_t(got);
  return int64_t(got);
}

int64_t byte_file_write(ByteFile* f, const void* buf, size_t n) {
  if (!f) return fail(EBADF), -1;
  if (g_fail_write_in > 0 && --g_fail_write_in == 0) return fail(EIO), -1;
  if (!write_all(f->fd, static_cast<const uint8_t*>(buf), n, f->pos)) return -1;
  f->pos += int64_t(n);
  return int64_t(n);
}

bool byte_file_sync(ByteFile* f) { return f && (fsync(f->fd) == 0 || fail(errno)); }

std::string copy_beside(const std::string& path) {
  int from = open_regular(path, O_RDONLY);
  if (from < 0) return "";
  std::string copy;
  const int to = make_beside(path, copy);
  if (to < 0) {
    close(from);
    return "";
  }
  bool ok = copy_bytes(from, to) && (fsync(to) == 0 || fail(errno));
  close(from);
  if (close(to) != 0 && ok) ok = fail(errno);
  if (!ok) {
    discard_beside(copy);
    return "";
  }
  return copy;
}

void release_beside(const std::string& name) {
  const auto held = g_beside_locks.find(name);
  if (held == g_beside_locks.end()) return;
  close(held->second);
  g_beside_locks.erase(held);
}

bool can_replace(const std::string& path) {
  const std::string dir = split_path(path).dir;
  if (faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0) return fail(errno);
  // Replacing a file changes its directory, so write and search rights are needed there, while the
  // file itself need only be readable.
  if (faccessat(AT_FDCWD, dir.empty() ? "." : dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return fail(errno);
  return true;
}

std::string user_config_dir() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.config";
  return "";
}

bool write_whole_file(const std::string& path, const void* data, size_t n) {
  const std::string dir = split_path(path).dir;
  for (size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1))
    if (mkdir(dir.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return fail(errno);
  std::string name;
  const int fd = make_beside(path, name);
  if (fd < 0) return false;
  bool ok = write_all(fd, static_cast<const uint8_t*>(data), n, 0) && (fsync(fd) == 0 || fail(errno));
  if (close(fd) != 0 && ok) ok = fail(errno);
  if (ok && rename(name.c_str(), path.c_str()) != 0) ok = fail(errno);
  if (!ok) {
    discard_beside(name);
    return false;
  }
  release_beside(name);
  sync_directory_of(path);
  return true;
}

bool sync_directory_of(const std::string& path) {
  const std::string dir = split_path(path).dir;
  const int d = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d < 0) return false;
  const bool synced = fsync(d) == 0;
  close(d);
  return synced;
}

bool erase_file(const std::string& path) {
  const bool ok = unlink(path.c_str()) == 0 || fail(errno);
  release_beside(path);
  return ok;
}

std::string own_program_file() {
  std::vector<char> buf(PATH_MAX + 1);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n < 0) return fail(errno), "";
  // readlink cuts a long name short without an error, so a result that fills all the room offered
  // is taken as cut and refused.
  if (size_t(n) >= buf.size() - 1) return fail(ENAMETOOLONG), "";
  std::string path(buf.data(), size_t(n));
  // Once the file has been replaced (by an earlier save of this run), the link names
  // the old file as "PATH (deleted)"; the program's file is what now has that name.
  const std::string deleted = " (deleted)";
  // The suffix is dropped only when no file has the full name, so a program really called "x
  // (deleted)" keeps its name.
  if (path.size() > deleted.size() &&
      path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0 &&
      access(path.c_str(), F_OK) != 0)
    path.resize(path.size() - deleted.size());
  return path;
}

bool read_byte_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                    size_t limit) {
  bytes.clear();
  ByteFile* f = byte_file_open(path, false);
  const int64_t size = f ? byte_file_size(f) : -1;
  // The size is checked before the buffer is made, so a file found over the limit is not loaded;
  // one of exactly `limit` bytes passes. A failed open also arrives here as -1.
  bool ok = size >= 0 && size_t(size) <= limit;
  if (ok) {
    bytes.resize(size_t(size));
    const int64_t got = byte_file_read(f, bytes.data(), bytes.size());
    ok = got >= 0;
    bytes.resize(ok ? size_t(got) : 0);   // a file that shrank meanwhile
  }
  if (size > 0 && size_t(size) > limit) g_error = "larger than " + std::to_string(limit) + " bytes";
  if (f) byte_file_close(f);
  if (!ok) error = path + ": " + g_error;
  return ok;
}

bool write_byte_file_whole(const std::string& path, const std::vector<uint8_t>& bytes,
                           std::string& error) {
  std::string name;
  const int fd = make_beside(path, name);
  bool ok = fd >= 0;
  // A new file gets the rights an ordinary one would (mkostemp makes it the owner's).
  ok = ok && (fchmod(fd, 0644) == 0 || fail(errno)) && write_all(fd, bytes.data(), bytes.size(), 0) &&
       (fsync(fd) == 0 || fail(errno));
  if (fd >= 0 && close(fd) != 0 && ok) ok = fail(errno);
  bool synced = false;
  ok = ok && replace_file(name, path, synced);
  if (!ok) {
    error = path + ": " + g_error;
    if (fd >= 0) discard_beside(name);
  }
  return ok;
}

const std::string& file_error() { return g_error; }

void note_file_error(int err) { fail(err); }
void note_file_error(const std::string& reason) { g_error = reason; }

void test_fail_byte_file_write(int nth) { g_fail_write_in = nth; }

}  // namespace pc
