// The library files in use: locking and opening them, loading the name lists from them,
// and reading and writing single records by number. Every failure is fatal and reported
// through the store's reporting hook, with the system's reason after the file's name.
//
// One program per library: before a library file is looked for, opened or made, the
// directory of each library file is locked for the rest of the run. A second program on
// the same library stops there, before it changes anything; the lock is on the
// directory, so it holds while Release replaces the files, and the system drops it when
// the process ends.
#include "store/library.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "platform/exit_codes.h"
#include "platform/file_lock.h"
#include "platform/halt.h"
#include "platform/record_file.h"
#include "store/library_repair.h"
#include "store/report.h"
#include "store/settings.h"

namespace ptk {

RecordFile* TONE_DB = nullptr;
RecordFile* TIMBRE_DB = nullptr;

namespace {

constexpr size_t TONE_SIZE = sizeof(T_TONE_RECORD);
constexpr size_t TIMBRE_SIZE = sizeof(T_TIMBRE_RECORD);

std::string tone_name() { return SETTINGS.NAME_TONE.str(); }
std::string timbre_name() { return SETTINGS.NAME_TIMBRE.str(); }

void read_db(RecordFile* f, void* record, int32_t recno, const std::string& message) {
  if (!record_file_seek(f, recno) || !record_file_read(f, record)) STORE_FILE_FATAL(message);
}

void write_db(RecordFile* f, const void* record, int32_t& recno, const std::string& message) {
  if (recno < 0) {
    int64_t next = record_file_count(f);
    if (next > INT32_MAX) STORE_FATAL(message + ": more records than a record number can count");
    if (next < 0) STORE_FILE_FATAL(message);
    recno = int32_t(next);
  }
  if (!record_file_seek(f, recno) || !record_file_write(f, record)) STORE_FILE_FATAL(message);
}

// The message is made only when it is needed: an import writes tens of thousands.
void put_db(RecordFile* f, const void* record, int32_t& recno, const char* message,
            std::string (*file_name)()) {
  const int64_t at = recno < 0 ? record_file_count(f) : recno;
  if (at > INT32_MAX)
    STORE_FATAL(message + file_name() + ": more records than a record number can count");
  if (at < 0 || !record_file_seek(f, at) || !record_file_write_buffered(f, record))
    STORE_FILE_FATAL(message + file_name());
  recno = int32_t(at);
}

void open_db(RecordFile*& f, const std::string& name, size_t size, bool create,
             const std::string& message) {
  if (f) record_file_close(f);
  f = create ? pc::record_file_make(name, size) : pc::record_file_open(name, size, false);
  if (!f) STORE_FILE_FATAL(message + name);
}

// The locks this run holds: one for each directory of the library files.
struct HeldLock {
  std::string dir;
  pc::DirectoryLock* lock = nullptr;
};
HeldLock g_locks[2];

// The directory a library file is in (a link followed), absolute.
std::string library_dir(const std::string& name) {
  const std::string dir = pc::split_path(pc::resolved_path(name)).dir;
  return pc::resolved_path(dir.empty() ? "." : dir);
}

void unlock_library() {
  for (HeldLock& h : g_locks) {
    pc::unlock_directory(h.lock);
    h.dir.clear();
  }
}

void lock_library() {
  std::string dirs[2] = {library_dir(timbre_name()), library_dir(tone_name())};
  if (dirs[1] == dirs[0] || pc::same_file(dirs[0], dirs[1])) dirs[1].clear();
  if (g_locks[0].dir == dirs[0] && g_locks[1].dir == dirs[1]) return;   // held already
  unlock_library();
  for (int i = 0; i < 2; ++i) {
    if (dirs[i].empty()) continue;
    std::string reason;
    switch (pc::lock_directory(dirs[i], g_locks[i].lock, reason)) {
      case pc::LockResult::LOCKED:
        g_locks[i].dir = dirs[i];
        break;
      case pc::LockResult::IN_USE:
        STORE_FATAL("PTKINIT 8 - Library in use by another program: " + dirs[i],
                    EXIT_LIBRARY_IN_USE);
      case pc::LockResult::FAILED:
        // No such directory: nothing there can change, and the open that follows says why.
        if (pc::file_kind(dirs[i]) == pc::FileKind::NONE) break;
        STORE_FATAL("PTKINIT 9 - Library lock error: " + dirs[i] + ": " + reason);
    }
  }
}

const char* const TIMBRE_OPEN_ERROR = "PTKINIT 3 - Open error for timbre db: ";
const char* const TONE_OPEN_ERROR = "PTKINIT 4 - Open error for tone db: ";
const char* const TONE_READ_ERROR = "PTKINIT 1 - Read error for tone db: ";
const char* const TIMBRE_READ_ERROR = "PTKINIT 2 - Read error for timbre db: ";
const char* const TONE_WRITE_ERROR = "PTKCOM 2 - write error for tone db: ";
const char* const TIMBRE_WRITE_ERROR = "PTKCOM 5 - write error for timbre db: ";

// A failed close at shutdown stops the run with the system's error number.
void close_db(RecordFile*& f) {
  if (!f) return;
  std::string name = record_file_path(f);
  errno = 0;
  if (record_file_close(f)) return;
  int code = errno > 0 && errno < 256 ? errno : 1;
  std::fprintf(stderr, "Runtime error %d: closing %s failed: %s\n", code, name.c_str(),
               pc::file_error().c_str());
  pc::halt(code);
}

bool present(const std::string& name, const std::string& open_message) {
  std::string what;
  switch (pc::file_kind(name, &what)) {
    case pc::FileKind::NONE: return false;
    case pc::FileKind::REGULAR: return true;
    case pc::FileKind::OTHER: break;
  }
  STORE_FATAL(open_message + name + ": is not a regular file (" + what + ")");
}

// The heart of PTKINIT_READ_TONES/TIMBRES: reads every record of `f` from its position
// to its end and puts a node for each live one (the byte at `flag_offset` 0; the name at
// `name_offset`) at the head of `list`, counting it in `count`. False, with the nodes
// made so far still in the list, when a record cannot be read whole.
bool load_name_list(RecordFile* f, size_t name_offset, size_t flag_offset,
                    P_TONE_M_RECORD& list, int32_t& count) {
  if (!f) {
    pc::note_file_error("the file is not open");
    return false;
  }
  const size_t size = record_file_record_size(f);
  if (size < name_offset + sizeof(T_BYTE_NAME) || size <= flag_offset) return false;
  while (!record_file_eof(f)) {
    int64_t n = record_file_pos(f);
    if (n > INT32_MAX) {
      pc::note_file_error("more records than a record number can count");
      return false;
    }
    const auto* rec = static_cast<const uint8_t*>(record_file_next(f));
    if (!rec) return false;
    if (rec[flag_offset] != 0) continue;
    // The name is made in the node itself, not copied into it.
    auto* node = new T_TONE_M_RECORD{
        PTKCOM_NAME_STR(*reinterpret_cast<const T_BYTE_NAME*>(rec + name_offset)), int32_t(n),
        list, nullptr};
    if (list) list->PREV = node;
    list = node;
    ++count;
  }
  return true;
}

}  // namespace

void PTKINIT_FIND_FILES(bool& TIM, bool& TON) {
  lock_library();
  TIM = present(timbre_name(), TIMBRE_OPEN_ERROR);
  TON = present(tone_name(), TONE_OPEN_ERROR);
  if (TIM != TON && pc::file_size(TIM ? timbre_name() : tone_name()) == 0) TIM = TON = false;
}

void PTKINIT_OPEN_FILES(bool NEW) {
  lock_library();
  open_db(TIMBRE_DB, timbre_name(), TIMBRE_SIZE, NEW, TIMBRE_OPEN_ERROR);
  open_db(TONE_DB, tone_name(), TONE_SIZE, NEW, TONE_OPEN_ERROR);
  if (!NEW) PTKMISC_REMOVE_LEFTOVERS();   // before the repair: a copy beside a cut file stays
  repair_library_file(TIMBRE_DB, timbre_name(), TIMBRE_READ_ERROR);
  repair_library_file(TONE_DB, tone_name(), TONE_READ_ERROR);
}

void PTKINIT_READ_TONES() {
  PTKMISC_FREE(TONE_M);
  TONE_COUNT = 0;
  if (!load_name_list(TONE_DB, offsetof(T_TONE_RECORD, NAME), offsetof(T_TONE_RECORD, FLAG),
                      TONE_M, TONE_COUNT))
    STORE_FILE_FATAL(TONE_READ_ERROR + tone_name());
  if (TONE_M) PTKCOM_SORT_NAMES(TONE_M, TONE_COUNT);
}

void PTKINIT_READ_TIMBRES() {
  PTKMISC_FREE(TIMBRE_M);
  TIMBRE_COUNT = 0;
  if (!load_name_list(TIMBRE_DB, offsetof(T_TIMBRE_RECORD, NAME),
                      offsetof(T_TIMBRE_RECORD, FLAG), TIMBRE_M, TIMBRE_COUNT))
    STORE_FILE_FATAL(TIMBRE_READ_ERROR + timbre_name());
  if (TIMBRE_M) PTKCOM_SORT_NAMES(TIMBRE_M, TIMBRE_COUNT);
}

void PTKINIT_CLOSE_FILES() {
  close_db(TIMBRE_DB);
  close_db(TONE_DB);
  unlock_library();
}

void PTKCOM_TONE_READ_DB(T_TONE_RECORD& R_TONE, int32_t RECNO) {
  read_db(TONE_DB, &R_TONE, RECNO, "PTKCOM 1 - read error for tone db: " + tone_name());
}

void PTKCOM_TONE_WRITE_DB(T_TONE_RECORD TONE, int32_t& RECNO) {
  write_db(TONE_DB, &TONE, RECNO, TONE_WRITE_ERROR + tone_name());
}

void PTKCOM_TIMBRE_READ_DB(T_TIMBRE_RECORD& R_TIMBRE, int32_t RECNO) {
  read_db(TIMBRE_DB, &R_TIMBRE, RECNO, "PTKCOM 6 - read error for timbre db: " + timbre_name());
}

void PTKCOM_TIMBRE_WRITE_DB(T_TIMBRE_RECORD TIMBRE, int32_t& RECNO) {
  write_db(TIMBRE_DB, &TIMBRE, RECNO, TIMBRE_WRITE_ERROR + timbre_name());
}

void PTKCOM_TONE_PUT_DB(const T_TONE_RECORD& TONE, int32_t& RECNO) {
  put_db(TONE_DB, &TONE, RECNO, TONE_WRITE_ERROR, tone_name);
}

void PTKCOM_TIMBRE_PUT_DB(const T_TIMBRE_RECORD& TIMBRE, int32_t& RECNO) {
  put_db(TIMBRE_DB, &TIMBRE, RECNO, TIMBRE_WRITE_ERROR, timbre_name);
}

void PTKCOM_SYNC_DB() {
  if (!record_file_sync(TONE_DB)) STORE_FILE_FATAL(TONE_WRITE_ERROR + tone_name());
  if (!record_file_sync(TIMBRE_DB)) STORE_FILE_FATAL(TIMBRE_WRITE_ERROR + timbre_name());
}

}  // namespace ptk
