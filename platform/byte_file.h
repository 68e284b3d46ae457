// Files of single bytes on the host file system, the running program's own file, and the
// copy-beside service that lets a file be changed without ever being half written: copy
// it beside itself, change the copy, then put the copy in its place with replace_file
// (platform/record_file.h). The program's modules reach such files only through here.
//
// Every call that fails leaves the system's reason for the failure in file_error().
//
// Whole files at once, for the .syx files: reading one (a regular file, up to a limit)
// and writing one whole or not at all (a new file beside it, flushed, then renamed over
// it). Their `error` is "PATH: reason".
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct ByteFile;

// Opens a regular file for reading, or for reading and writing; nullptr on failure.
ByteFile* byte_file_open(const std::string& path, bool writable);
// Closes the file (the handle is freed and set to nullptr either way); false when the
// close reported a failure.
bool byte_file_close(ByteFile*& f);
int64_t byte_file_size(ByteFile* f);                 // -1 on failure
bool byte_file_seek(ByteFile* f, int64_t pos);       // false for a negative position
// Reads up to `n` bytes at the position and moves on by what was read: the count read
// (short at the end of the file), -1 on failure.
int64_t byte_file_read(ByteFile* f, void* buf, size_t n);
// Writes `n` bytes at the position and moves on: the count written, -1 on failure.
int64_t byte_file_write(ByteFile* f, const void* buf, size_t n);
bool byte_file_sync(ByteFile* f);                    // flushes the file to the disk

// A new file beside `path` (same directory, a name of its own that no other file has)
// holding the same bytes, flushed to the disk; its name, or "" on failure (nothing is
// left behind then). Its access rights are the owner's until replace_file gives it those
// of the file it replaces.
//
// Every new file that a service here makes beside a target (this copy, and the new file
// of write_whole_file and write_byte_file_whole) is named "." + the target's name + "."
// + six letters or digits, and is locked (flock) by this process from its making until
// it takes the target's name or is erased. Before it makes one, the service removes the
// files of exactly that pattern for that target that are this user's and that no process
// holds locked: those a run left that was killed before its rename. A file another run
// is writing is locked, and stays.
std::string copy_beside(const std::string& path);
bool erase_file(const std::string& path);
// The end of the lock of a new file beside a target, once it is renamed or erased
// (replace_file and erase_file call it; a name not locked here is ignored).
void release_beside(const std::string& name);

// Whether the copy-beside service can replace `path`: the file can be read and a file
// can be made in its directory (by this process, with its effective rights). False with
// the reason in file_error().
bool can_replace(const std::string& path);

// The user's configuration directory: $XDG_CONFIG_HOME when it is an absolute path,
// otherwise $HOME/.config; "" when neither is known.
std::string user_config_dir();

// Makes `path` hold exactly these `n` bytes without ever being half written: a new file
// beside it (its missing directories are made, with the owner's rights only) is written,
// flushed, and renamed over it. False on failure, with nothing left behind but the
// directories.
bool write_whole_file(const std::string& path, const void* data, size_t n);

// The file the running program was started from, as the operating system knows it
// (not a name in the current directory); "" when the system cannot tell.
std::string own_program_file();

// The system's reason for the last failure of a call of this service.
const std::string& file_error();

// For the other file services of the platform: records `err` (or a reason in words of
// the service's own, such as "the last record is cut short") as the last failure.
void note_file_error(int err);
void note_file_error(const std::string& reason);

// Flushes the directory that holds `path`, so that a name made, renamed or removed there
// is on the disk; false when that could not be done.
bool sync_directory_of(const std::string& path);

// The limit of the inputs the command line names (--script, --sim-load, d10sim --load):
// far beyond any script or a dump of the D10's whole memory (about 20 KiB).
constexpr size_t INPUT_FILE_LIMIT = size_t(4) << 20;

bool read_byte_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                    size_t limit = size_t(1) << 30);
bool write_byte_file_whole(const std::string& path, const std::vector<uint8_t>& bytes,
                           std::string& error);

// Tests: the n-th byte_file_write from now (1 = the next) fails; 0 = never.
void test_fail_byte_file_write(int nth);

}  // namespace pc
