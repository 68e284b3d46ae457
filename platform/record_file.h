// Files of fixed-size records on the host file system, and the few file-name and
// directory services the library needs. The program's modules reach the library files
// only through here.
//
// A record file has a position (a record number) that reads and writes move on by one.
// Reads take a whole record or fail; a record cut short at the end of the file does not
// read. `record_file_write` puts a whole record at the position, checks that all of it
// went out and flushes it to the disk before it returns, so a failed or interrupted
// write never leaves part of a record behind (an append that fails is cut back off the
// file). `record_file_write_buffered` is the fast path for
// building a new file front to back: it keeps records in memory until `record_file_sync`,
// the close or any other use of the file writes them out (the sync and the close also
// flush them to the disk). It writes them in large pieces, and while it goes on, what is
// written already is flushed to the disk beside it, so that the flush at the end has
// little left to wait for; only that final flush says the records are on the disk.
// A buffered write over a record already in the file goes through the file's journal
// (platform/record_journal.h) once one is set, so that a kill never leaves that record
// part old and part new; without a journal it is written in place.
// Only regular files open as record files.
//
// Every service here that fails leaves the reason in `file_error` (platform/byte_file.h),
// in the system's words ("No space left on device", "Permission denied") or as what was
// found ("is not a regular file (a directory)", "the last record is cut short").
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_file.h"

namespace pc {

struct RecordFile;

// What is at `path`: nothing of that name, a regular file (or a link to one), or anything
// else, which `what` then names ("a directory", "a FIFO", "a device", "a socket", "a
// broken symbolic link").
enum class FileKind { NONE, REGULAR, OTHER };
FileKind file_kind(const std::string& path, std::string* what = nullptr);
// The size in bytes of the file at `path` (a link followed); -1 when there is none.
int64_t file_size(const std::string& path);

// Opens `path` for reading and writing with records of `record_size` bytes; with
// `create` the file is made empty, replacing any file of that name. nullptr on failure.
RecordFile* record_file_open(const std::string& path, size_t record_size, bool create);
// Opens `path` as record_file_open does, making it empty when no file has that name; a
// file already there is opened as it is, never cut.
RecordFile* record_file_make(const std::string& path, size_t record_size);
// Writes what is still pending, flushes it and closes; the handle is freed and set to
// nullptr either way. False when anything of that failed.
bool record_file_close(RecordFile*& f);

const std::string& record_file_path(const RecordFile* f);
size_t record_file_record_size(const RecordFile* f);
int64_t record_file_count(RecordFile* f);   // whole records in the file; -1 on failure
bool record_file_whole(const RecordFile* f);   // no record cut short at the end
int64_t record_file_pos(const RecordFile* f);
// False for a negative number or one beyond the end (the end itself is a position).
bool record_file_seek(RecordFile* f, int64_t recno);
bool record_file_eof(RecordFile* f);        // no byte of the file at the position
bool record_file_read(RecordFile* f, void* record);
// The next record in place, without a copy: valid until the next call on the file;
// nullptr where record_file_read fails.
const void* record_file_next(RecordFile* f);
bool record_file_write(RecordFile* f, const void* record);
bool record_file_write_buffered(RecordFile* f, const void* record);
bool record_file_sync(RecordFile* f);
// The records buffered writes have put in the file since it was opened (those pending
// are not counted, nor those of a piece that failed).
int64_t record_file_written(const RecordFile* f);

// Sets the journal of the file's buffered overwrites, and first finishes the one a run
// cut short left at `path`: a whole one is written over the file again and flushed
// (`applied` its records), then removed; one cut short, or one left beside an empty file
// (by a file of that name it replaced), is removed. False when it cannot be read, written
// or removed, when it changes records the file does not have, or when something that is
// not a journal is at `path` (it is left alone).
bool record_file_set_journal(RecordFile* f, const std::string& path, int64_t& applied);

// The bytes after the last whole record (a record cut short at the end), and cutting
// them off the file (flushed to the disk): the file is whole then.
bool record_file_read_tail(RecordFile* f, std::vector<uint8_t>& tail);
bool record_file_cut_tail(RecordFile* f);

// The directory (with its final "/"), the name without its extension, and the
// extension (with its dot) of a path, host rules: dir + name + ext is the path.
struct PathParts {
  std::string dir, name, ext;
};
PathParts split_path(const std::string& path);

// Removes `path` when it is a regular file (a link is not followed); false otherwise.
bool remove_regular_file(const std::string& path);

// True when both names exist and name the same file.
bool same_file(const std::string& a, const std::string& b);

// The path with every symbolic link followed (the path itself when it cannot be).
std::string resolved_path(const std::string& path);

// Gives the file `from` the name `to` in one step, with the access rights `to` had,
// replacing a file of that name (nothing is erased first), then flushes the directory so
// the new name survives a crash. False when the rights cannot be given (nothing is
// renamed then: a program file must not lose the right to be run) or the rename failed;
// `synced` false when only the flush failed.
bool replace_file(const std::string& from, const std::string& to, bool& synced);

}  // namespace pc
