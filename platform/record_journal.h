// The journal through which a record file's buffered overwrites go, so that a run killed
// at any moment leaves each record wholly old or wholly new: the new records are first
// written, with their numbers, into the journal beside the file and flushed to the disk;
// only then are they written over the old ones in the file, which is flushed; then the
// journal goes. The next open of the file finishes what a journal left there says.
//
// A journal file: "PTKJRNL1", the record size and the count of records (32 bits each,
// least significant byte first), then for each record its number (64 bits) and its bytes,
// then a check sum of all that (FNV-1a, 64 bits). It is whole when its length fits its
// count and the check sum is right; a journal cut short was being written when the run
// ended, and nothing of it has been written over the file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// The overwrites of one journal, in the order they were made: each its record number
// and its record.
struct JournalEntries {
  size_t record_size = 0;
  std::vector<uint8_t> bytes;   // 8 bytes of the number, then the record, for each
  size_t count = 0;
  void add(int64_t recno, const void* record);
  int64_t recno(size_t i) const;
  const uint8_t* record(size_t i) const;
  void clear() { bytes.clear(), count = 0; }
};

// Writes the journal `path` and flushes it and its directory; false, with the reason in
// file_error() and nothing left behind, on failure.
bool journal_write(const std::string& path, const JournalEntries& entries);

enum class JournalFound {
  NONE,      // no file of that name
  WHOLE,     // `entries` holds its overwrites
  CUT_SHORT, // the start of a journal, or an empty file
  FOREIGN,   // a file that is not a journal (left alone), or one of another record size
  FAILED,    // it cannot be read: the reason is in file_error()
};
JournalFound journal_read(const std::string& path, size_t record_size, JournalEntries& entries);

// Removes the journal and flushes its directory, so that it does not come back.
bool journal_remove(const std::string& path);

}  // namespace pc
