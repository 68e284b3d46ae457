// Record files over POSIX file descriptors. Reads that follow each other are served from
// a read-ahead buffer; a read elsewhere takes one record. Buffered writes collect in
// memory and go out in large pieces. The size of the file is kept here, so that the end
// can be found without asking the system at every record.
#include "platform/record_file.h"

#include "platform/byte_file.h"
#include "platform/record_journal.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pc {

namespace {
constexpr size_t READ_AHEAD = 256 * 1024;
constexpr size_t WRITE_BEHIND = 1024 * 1024;   // and an early flush after each piece
}  // namespace

struct RecordFile {
  int fd = -1;
  std::string path;
  size_t rs = 1;              // record size
  int64_t pos = 0;            // record number
  int64_t size = 0;           // bytes, pending writes included
  std::vector<uint8_t> rbuf;  // read-ahead: bytes from rbuf_off on
  int64_t rbuf_off = 0;
  int64_t last_read_end = -1;
  std::vector<uint8_t> wbuf;  // buffered writes: bytes from wbuf_off on
  int64_t wbuf_off = 0;
  bool unsynced = false;      // written since the last flush to the disk
  // While buffered writes go on, what they wrote so far is flushed to the disk beside
  // them, so that the flush at the end has little left to do; a failure of it fails
  // every later flush of the file.
  std::future<int> early_flush;   // its error number, 0 when it went well
  int early_error = 0;
  std::string journal;            // where buffered overwrites go first; "": none
  JournalEntries overwrites;      // buffered overwrites of records in the file
  int64_t written = 0;            // records buffered writes have put in the file
};

namespace {

bool fail(const std::string& reason) {
  note_file_error(reason);
  return false;
}
bool fail_errno() {
  note_file_error(errno);
  return false;
}

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a file";
}

// Writes all of `len` bytes at `off`; false on any failure (a short write included), with
// the reason the system gives for the part that did not go out.
bool write_all(int fd, const uint8_t* p, size_t len, int64_t off) {
  while (len > 0) {
    ssize_t n = pwrite(fd, p, len, off);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail_errno();
    if (n == 0) return fail("nothing could be written");
    p += n;
    len -= size_t(n);
    off += n;
  }
  return true;
}

// Reads up to `len` bytes at `off`; the count read, -1 on failure.
ssize_t read_some(int fd, uint8_t* p, size_t len, int64_t off) {
  size_t got = 0;
  while (got < len) {
    ssize_t n = pread(fd, p + got, len - got, off + int64_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      fail_errno();
      return -1;
    }
    if (n == 0) break;
    got += size_t(n);
  }
  return ssize_t(got);
}

// Writes out the buffered records. A failed piece at the end of the file is cut off
// again, back to the size the file had before it.
bool write_appends(RecordFile* f) {
  if (f->wbuf.empty()) return true;
  int64_t end_before = f->wbuf_off;
  struct stat st;
  if (fstat(f->fd, &st) == 0) end_before = st.st_size;
  bool ok = write_all(f->fd, f->wbuf.data(), f->wbuf.size(), f->wbuf_off);
  if (!ok && f->wbuf_off >= end_before) {
    // Nothing of the failed piece may stay behind as a record cut short.
    if (ftruncate(f->fd, end_before) == 0) f->size = end_before;
  }
  if (ok) f->written += int64_t(f->wbuf.size() / f->rs);
  f->wbuf.clear();
  f->rbuf.clear();
  f->unsynced = true;
  return ok;
}

// Writes records over the file where they stand and flushes them to the disk.
bool write_records(RecordFile* f, const JournalEntries& e) {
  f->rbuf.clear();
  for (size_t i = 0; i < e.count; ++i)
    if (!write_all(f->fd, e.record(i), f->rs, e.recno(i) * int64_t(f->rs))) return false;
  return e.count == 0 || fdatasync(f->fd) == 0 || fail_errno();
}

// The buffered overwrites, through the journal: it is written whole and flushed before
// the first record changes, and goes once every record is on the disk. A journal that
// stays after a failure is finished at the next open.
bool write_overwrites(RecordFile* f) {
  if (f->overwrites.count == 0) return true;
  const bool ok = journal_write(f->journal, f->overwrites) && write_records(f, f->overwrites) &&
                  journal_remove(f->journal);
  if (ok) f->written += int64_t(f->overwrites.count);
  f->overwrites.clear();
  return ok;
}

// Writes out everything that is buffered.
bool flush_pending(RecordFile* f) {
  const bool appended = write_appends(f);
  return write_overwrites(f) && appended;
}

// Waits for the early flush, if one is under way.
void finish_early_flush(RecordFile* f) {
  if (!f->early_flush.valid()) return;
  const int err = f->early_flush.get();
  if (err && !f->early_error) f->early_error = err;
}

// Starts an early flush of what is written, unless one is still under way.
void start_early_flush(RecordFile* f) {
  using namespace std::chrono_literals;
  if (f->early_flush.valid() && f->early_flush.wait_for(0s) != std::future_status::ready) return;
  finish_early_flush(f);
  const int fd = f->fd;
  try {
    f->early_flush = std::async(std::launch::async, [fd] { return fdatasync(fd) == 0 ? 0 : errno; });
  } catch (const std::system_error&) {   // no thread: the flush at the end does it all
  }
}

// The flush to the disk at the end: the early one finished, then all the rest.
bool sync_all(RecordFile* f) {
  finish_early_flush(f);
  if (f->early_error) {
    note_file_error(f->early_error);
    return false;
  }
  return !f->unsynced || fdatasync(f->fd) == 0 || fail_errno();
}

bool not_regular(const std::string& what) { return fail("is not a regular file (" + what + ")"); }

}  // namespace

FileKind file_kind(const std::string& path, std::string* what) {
  struct stat st;
  if (path.empty() || lstat(path.c_str(), &st) != 0) return FileKind::NONE;
  const bool link = S_ISLNK(st.st_mode);
  if (link && stat(path.c_str(), &st) != 0) {
    if (what) *what = "a broken symbolic link";
    return FileKind::OTHER;
  }
  if (S_ISREG(st.st_mode)) return FileKind::REGULAR;
  if (what) *what = std::string(link ? "a link to " : "") + kind_of(st.st_mode);
  return FileKind::OTHER;
}

int64_t file_size(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 ? int64_t(st.st_size) : -1;
}

namespace {
RecordFile* open_record_file(const std::string& path, size_t record_size, int create_flags) {
  if (record_size == 0 || path.empty()) {
    fail("no file name");
    return nullptr;
  }
  // Nothing but a regular file is opened: a device or a FIFO is not even touched.
  std::string what;
  if (file_kind(path, &what) == FileKind::OTHER) {
    not_regular(what);
    return nullptr;
  }
  int flags = O_RDWR | O_CLOEXEC | O_NOCTTY | create_flags;
  int fd = open(path.c_str(), flags, 0666);
  if (fd < 0) {
    fail_errno();
    return nullptr;
  }
  struct stat st;
  const bool known = fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    if (known) not_regular(kind_of(st.st_mode)); else fail_errno();
    close(fd);
    return nullptr;
  }
  auto* f = new RecordFile;
  f->fd = fd;
  f->path = path;
  f->rs = record_size;
  f->size = st.st_size;
  // A file made here goes to the disk at its close at the latest.
  f->unsynced = (create_flags & O_TRUNC) || ((create_flags & O_CREAT) && st.st_size == 0);
  return f;
}
}  // namespace

RecordFile* record_file_open(const std::string& path, size_t record_size, bool create) {
  return open_record_file(path, record_size, create ? O_CREAT | O_TRUNC : 0);
}

RecordFile* record_file_make(const std::string& path, size_t record_size) {
  return open_record_file(path, record_size, O_CREAT);
}

bool record_file_close(RecordFile*& f) {
  if (!f) return false;
  bool ok = flush_pending(f);
  if (!sync_all(f)) ok = false;
  if (close(f->fd) != 0) ok = fail_errno();
  delete f;
  f = nullptr;
  return ok;
}

const std::string& record_file_path(const RecordFile* f) { return f->path; }
size_t record_file_record_size(const RecordFile* f) { return f->rs; }
int64_t record_file_count(RecordFile* f) { return f ? f->size / int64_t(f->rs) : -1; }
bool record_file_whole(const RecordFile* f) { return f && f->size % int64_t(f->rs) == 0; }
int64_t record_file_pos(const RecordFile* f) { return f->pos; }

bool record_file_seek(RecordFile* f, int64_t recno) {
  if (!f) return fail("the file is not open");
  if (recno < 0 || recno > record_file_count(f))
    return fail("no record " + std::to_string(recno) + " in a file of " +
                std::to_string(record_file_count(f)) + " records");
  f->pos = recno;
  return true;
}

bool record_file_eof(RecordFile* f) { return !f || f->pos * int64_t(f->rs) >= f->size; }

const void* record_file_next(RecordFile* f) {
  if (!f) {
    fail("the file is not open");
    return nullptr;
  }
  if (!flush_pending(f)) return nullptr;
  int64_t off = f->pos * int64_t(f->rs);
  int64_t in_buf = off - f->rbuf_off;
  if (f->rbuf.empty() || in_buf < 0 || in_buf + int64_t(f->rs) > int64_t(f->rbuf.size())) {
    // A read that follows the last one reads ahead; any other takes just its record.
    size_t want = off == f->last_read_end ? std::max(READ_AHEAD, f->rs) : f->rs;
    f->rbuf.resize(want);
    ssize_t got = read_some(f->fd, f->rbuf.data(), want, off);
    if (got < 0) {
      f->rbuf.clear();
      return nullptr;
    }
    f->rbuf.resize(size_t(got));
    f->rbuf_off = off;
    in_buf = 0;
    if (size_t(got) < f->rs) {
      fail(got > 0 ? "the last record is cut short"
                   : "no record " + std::to_string(f->pos) + " in a file of " +
                         std::to_string(record_file_count(f)) + " records");
      return nullptr;
    }
  }
  f->last_read_end = off + int64_t(f->rs);
  ++f->pos;
  return f->rbuf.data() + in_buf;
}

bool record_file_read(RecordFile* f, void* record) {
  const void* r = record_file_next(f);
  if (!r) return false;
  std::memcpy(record, r, f->rs);
  return true;
}

bool record_file_write(RecordFile* f, const void* record) {
  if (!f) return fail("the file is not open");
  if (!flush_pending(f)) return false;
  f->rbuf.clear();
  int64_t off = f->pos * int64_t(f->rs);
  int64_t size_before = f->size;
  if (!write_all(f->fd, static_cast<const uint8_t*>(record), f->rs, off)) {
    // The record did not go out whole: an append is cut back off the file.
    if (off + int64_t(f->rs) > size_before) (void)!ftruncate(f->fd, size_before);
    return false;
  }
  if (fdatasync(f->fd) != 0) return fail_errno();
  f->size = std::max(f->size, off + int64_t(f->rs));
  ++f->pos;
  return true;
}

bool record_file_write_buffered(RecordFile* f, const void* record) {
  if (!f) return fail("the file is not open");
  int64_t off = f->pos * int64_t(f->rs);
  const auto* p = static_cast<const uint8_t*>(record);
  const int64_t wbuf_end = f->wbuf_off + int64_t(f->wbuf.size());
  if (!f->wbuf.empty() && off >= f->wbuf_off && off < wbuf_end) {   // a record still pending
    std::memcpy(f->wbuf.data() + (off - f->wbuf_off), p, f->rs);
    ++f->pos;
    return true;
  }
  const int64_t in_file = f->wbuf.empty() ? f->size : f->wbuf_off;
  if (!f->journal.empty() && off < in_file) {
    f->overwrites.record_size = f->rs;
    f->overwrites.add(f->pos++, record);
    return f->overwrites.bytes.size() < WRITE_BEHIND || write_overwrites(f);
  }
  if (!f->wbuf.empty() && off != wbuf_end && !flush_pending(f)) return false;
  if (f->wbuf.empty()) f->wbuf_off = off;
  f->wbuf.insert(f->wbuf.end(), p, p + f->rs);
  f->size = std::max(f->size, off + int64_t(f->rs));
  ++f->pos;
  if (f->wbuf.size() < WRITE_BEHIND) return true;
  if (!write_appends(f)) return false;
  start_early_flush(f);
  return true;
}

bool record_file_sync(RecordFile* f) {
  if (!f) return fail("the file is not open");
  const bool ok = flush_pending(f) && sync_all(f);
  if (ok) f->unsynced = false;
  return ok;
}

int64_t record_file_written(const RecordFile* f) { return f ? f->written : 0; }

bool record_file_set_journal(RecordFile* f, const std::string& path, int64_t& applied) {
  applied = 0;
  if (!f) return fail("the file is not open");
  if (!flush_pending(f)) return false;
  f->journal = path;
  JournalEntries e;
  switch (journal_read(path, f->rs, e)) {
    case JournalFound::NONE: return true;
    case JournalFound::FAILED: return false;
    case JournalFound::FOREIGN: return fail(path + " is in the place of its journal");
    case JournalFound::CUT_SHORT: return journal_remove(path);
    case JournalFound::WHOLE: break;
  }
  if (f->size == 0) return journal_remove(path);   // left by a file this one replaced
  for (size_t i = 0; i < e.count; ++i)
    if (e.recno(i) < 0 || e.recno(i) >= record_file_count(f))
      return fail("its journal " + path + " changes record " + std::to_string(e.recno(i)) +
                  ", which it does not have");
  if (!write_records(f, e) || !journal_remove(path)) return false;
  applied = int64_t(e.count);
  return true;
}

bool record_file_read_tail(RecordFile* f, std::vector<uint8_t>& tail) {
  tail.clear();
  if (!f) return fail("the file is not open");
  if (!flush_pending(f)) return false;
  const int64_t whole = record_file_count(f) * int64_t(f->rs);
  tail.resize(size_t(f->size - whole));
  const ssize_t got = read_some(f->fd, tail.data(), tail.size(), whole);
  if (got < 0) return false;
  tail.resize(size_t(got));
  return true;
}

bool record_file_cut_tail(RecordFile* f) {
  if (!f) return fail("the file is not open");
  const int64_t whole = record_file_count(f) * int64_t(f->rs);
  if (ftruncate(f->fd, whole) != 0 || fdatasync(f->fd) != 0) return fail_errno();
  f->size = whole;
  f->rbuf.clear();
  return true;
}

PathParts split_path(const std::string& path) {
  PathParts p;
  size_t slash = path.rfind('/');
  size_t base = slash == std::string::npos ? 0 : slash + 1;
  p.dir = path.substr(0, base);
  std::string file = path.substr(base);
  size_t dot = file.rfind('.');
  if (dot == std::string::npos) dot = file.size();
  p.name = file.substr(0, dot);
  p.ext = file.substr(dot);
  return p;
}

bool remove_regular_file(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return fail_errno();
  if (!S_ISREG(st.st_mode)) return not_regular(kind_of(st.st_mode));
  return erase_file(path);
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::string resolved_path(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string r = real;
  std::free(real);
  return r;
}

namespace {
// Gives `from` the access rights `to` has; false when they cannot be given (a file that
// has them already needs no change: a file system that keeps no rights refuses every
// change but has every file alike).
bool take_rights_of(const std::string& from, const std::string& to) {
  struct stat want, have;
  if (stat(to.c_str(), &want) != 0 || chmod(from.c_str(), want.st_mode & 07777) == 0) return true;
  const int err = errno;
  if (stat(from.c_str(), &have) == 0 && (have.st_mode & 07777) == (want.st_mode & 07777)) return true;
  errno = err;
  return fail_errno();
}
}  // namespace

bool replace_file(const std::string& from, const std::string& to, bool& synced) {
  synced = false;
  if (!take_rights_of(from, to)) return false;
  if (std::rename(from.c_str(), to.c_str()) != 0) return fail_errno();
  release_beside(from);
  synced = sync_directory_of(to);
  return true;
}

}  // namespace pc
