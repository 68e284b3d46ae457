/*
 * Packs a batch of record overwrites into one journal file and unpacks it again. JournalEntries
 * keeps numbers and records in the very layout the file uses, so writing wraps those bytes in a
 * head and a check sum, and reading checks both before lifting the bytes out. The caller writes
 * the journal, then changes its records, then removes the journal.
 */
#include "platform/record_journal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/byte_file.h"
#include "platform/record_file.h"

namespace pc {

namespace {
constexpr char MAGIC[8] = {'P', 'T', 'K', 'J', 'R', 'N', 'L', '1'};
constexpr size_t HEAD = sizeof MAGIC + 4 + 4, SUM = 8, NUMBER = 8;

void put_le(std::vector<uint8_t>& out, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
uint64_t get_le(const uint8_t* p, int n) {
  uint64_t v = 0;
  for (int i = n; i-- > 0;) v = v << 8 | p[i];
  return v;
}

uint64_t fnv1a(const uint8_t* p, size_t n) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}

}  // namespace

void JournalEntries::add(int64_t recno, const void* record) {
  put_le(bytes, uint64_t(recno), NUMBER);
  const auto* p = static_cast<const uint8_t*>(record);
  bytes.insert(bytes.end(), p, p + record_size);
  ++count;
}
// Entries have one fixed stride: with records of 100 bytes, entry 2 starts at byte 216 and its
// record at 224. The index is not checked against count.
int64_t JournalEntries::recno(size_t i) const {
  return int64_t(get_le(bytes.data() + i * (NUMBER + record_size), NUMBER));
}
const uint8_t* JournalEntries::record(size_t i) const {
  return bytes.data() + i * (NUMBER + record_size) + NUMBER;
}

bool journal_write(const std::string& path, const JournalEntries& entries) {
  std::vector<uint8_t> out(MAGIC, MAGIC + sizeof MAGIC);
  put_le(out, entries.record_size, 4);
  put_le(out, entries.count, 4);
  out.insert(out.end(), entries.bytes.begin(), entries.bytes.end());
  // The sum is worked out before its own bytes are appended, so it covers the magic, the sizes and
  // the entries.
  put_le(out, fnv1a(out.data(), out.size()), SUM);
  // Whole or not there, its name on the disk before any record changes.
  return write_whole_file(path, out.data(), out.size());
}

JournalFound journal_read(const std::string& path, size_t record_size, JournalEntries& entries) {
  entries.record_size = record_size;
  entries.clear();
  switch (file_kind(path)) {
    case FileKind::NONE: return JournalFound::NONE;
    case FileKind::OTHER: return JournalFound::FOREIGN;
    case FileKind::REGULAR: break;
  }
  std::vector<uint8_t> in;
  std::string error;
  if (!read_byte_file(path, in, error, size_t(1) << 30)) {
    note_file_error(error);
    return JournalFound::FAILED;
  }
  // Compares just the bytes present: a file holding "PTK" passes here and counts as cut short
  // below, as an empty one does.
  if (!in.empty() && std::memcmp(in.data(), MAGIC, std::min(in.size(), sizeof MAGIC)) != 0)
    return JournalFound::FOREIGN;
  // Head (16 bytes) and sum (8) are the least a journal has; past this test the reads and
  // subtractions below stay in bounds.
  if (in.size() < HEAD + SUM) return JournalFound::CUT_SHORT;
  if (get_le(in.data() + sizeof MAGIC, 4) != record_size) return JournalFound::FOREIGN;
  const uint64_t count = get_le(in.data() + sizeof MAGIC + 4, 4);
  if (in.size() != HEAD + count * (NUMBER + record_size) + SUM ||
      get_le(in.data() + in.size() - SUM, SUM) != fnv1a(in.data(), in.size() - SUM))
    return JournalFound::CUT_SHORT;
  entries.bytes.assign(in.begin() + HEAD, in.end() - SUM);
  entries.count = size_t(count);
  return JournalFound::WHOLE;
}

bool journal_remove(const std::string& path) {
  // A journal already gone counts as removed.
  if (unlink(path.c_str()) != 0 && errno != ENOENT) {
    note_file_error(errno);
    return false;
  }
  sync_directory_of(path);
  return true;
}

}  // namespace pc
