// The library files in use: opening them, loading the name lists from them, and reading
// and writing single records by number. Every failure is fatal and reported through the
// store's reporting hook.
#include "store/library.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "platform/halt.h"
#include "platform/record_file.h"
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
  if (!record_file_seek(f, recno) || !record_file_read(f, record)) STORE_FATAL(message);
}

void write_db(RecordFile* f, const void* record, int32_t& recno, const std::string& message) {
  if (recno < 0) {
    int64_t next = record_file_count(f);
    if (next < 0 || next > INT32_MAX) STORE_FATAL(message);
    recno = int32_t(next);
  }
  if (!record_file_seek(f, recno) || !record_file_write(f, record)) STORE_FATAL(message);
}

// The message is made only when it is needed: an import writes tens of thousands.
void put_db(RecordFile* f, const void* record, int32_t& recno, const char* message,
            std::string (*file_name)()) {
  const int64_t at = recno < 0 ? record_file_count(f) : recno;
  if (at < 0 || at > INT32_MAX || !record_file_seek(f, at) ||
      !record_file_write_buffered(f, record))
    STORE_FATAL(message + file_name());
  recno = int32_t(at);
}

void open_db(RecordFile*& f, const std::string& name, size_t size, bool create,
             const std::string& message) {
  if (f) record_file_close(f);
  f = pc::record_file_open(name, size, create);
  if (!f) STORE_FATAL(message + name);
}

// A failed close at shutdown stops the run with the system's error number.
void close_db(RecordFile*& f) {
  if (!f) return;
  std::string name = record_file_path(f);
  errno = 0;
  if (record_file_close(f)) return;
  int code = errno > 0 && errno < 256 ? errno : 1;
  std::fprintf(stderr, "Runtime error %d: closing %s failed\n", code, name.c_str());
  pc::halt(code);
}

}  // namespace

void PTKINIT_OPEN_FILES(bool NEW) {
  open_db(TIMBRE_DB, timbre_name(), TIMBRE_SIZE, NEW, "PTKINIT 3 - Open error for timbre db: ");
  open_db(TONE_DB, tone_name(), TONE_SIZE, NEW, "PTKINIT 4 - Open error for tone db: ");
}

bool load_name_list(RecordFile* f, size_t name_offset, size_t flag_offset,
                    P_TONE_M_RECORD& list, int32_t& count) {
  if (!f) return false;
  const size_t size = record_file_record_size(f);
  if (size < name_offset + sizeof(T_BYTE_NAME) || size <= flag_offset) return false;
  while (!record_file_eof(f)) {
    int64_t n = record_file_pos(f);
    const auto* rec = static_cast<const uint8_t*>(n > INT32_MAX ? nullptr : record_file_next(f));
    if (!rec) return false;
    if (rec[flag_offset] != 0) continue;
    auto* node = new T_TONE_M_RECORD;
    node->NAME = PTKCOM_NAME_STR(*reinterpret_cast<const T_BYTE_NAME*>(rec + name_offset));
    node->RECNO = int32_t(n);
    node->NEXT = list;
    if (list) list->PREV = node;
    list = node;
    ++count;
  }
  return true;
}

void PTKINIT_READ_TONES() {
  PTKMISC_FREE(TONE_M);
  TONE_COUNT = 0;
  if (!load_name_list(TONE_DB, offsetof(T_TONE_RECORD, NAME), offsetof(T_TONE_RECORD, FLAG),
                      TONE_M, TONE_COUNT))
    STORE_FATAL("PTKINIT 1 - Read error for tone db: " + tone_name());
  if (TONE_M) PTKCOM_SORT_NAMES(TONE_M, TONE_COUNT);
}

void PTKINIT_READ_TIMBRES() {
  PTKMISC_FREE(TIMBRE_M);
  TIMBRE_COUNT = 0;
  if (!load_name_list(TIMBRE_DB, offsetof(T_TIMBRE_RECORD, NAME),
                      offsetof(T_TIMBRE_RECORD, FLAG), TIMBRE_M, TIMBRE_COUNT))
    STORE_FATAL("PTKINIT 2 - Read error for timbre db: " + timbre_name());
  if (TIMBRE_M) PTKCOM_SORT_NAMES(TIMBRE_M, TIMBRE_COUNT);
}

void PTKINIT_CLOSE_FILES() {
  close_db(TIMBRE_DB);
  close_db(TONE_DB);
}

void PTKCOM_TONE_READ_DB(T_TONE_RECORD& R_TONE, int32_t RECNO) {
  read_db(TONE_DB, &R_TONE, RECNO, "PTKCOM 1 - read error for tone db: " + tone_name());
}

void PTKCOM_TONE_WRITE_DB(T_TONE_RECORD TONE, int32_t& RECNO) {
  write_db(TONE_DB, &TONE, RECNO, "PTKCOM 2 - write error for tone db: " + tone_name());
}

void PTKCOM_TIMBRE_READ_DB(T_TIMBRE_RECORD& R_TIMBRE, int32_t RECNO) {
  read_db(TIMBRE_DB, &R_TIMBRE, RECNO, "PTKCOM 6 - read error for timbre db: " + timbre_name());
}

void PTKCOM_TIMBRE_WRITE_DB(T_TIMBRE_RECORD TIMBRE, int32_t& RECNO) {
  write_db(TIMBRE_DB, &TIMBRE, RECNO, "PTKCOM 5 - write error for timbre db: " + timbre_name());
}

void PTKCOM_TONE_PUT_DB(const T_TONE_RECORD& TONE, int32_t& RECNO) {
  put_db(TONE_DB, &TONE, RECNO, "PTKCOM 2 - write error for tone db: ", tone_name);
}

void PTKCOM_TIMBRE_PUT_DB(const T_TIMBRE_RECORD& TIMBRE, int32_t& RECNO) {
  put_db(TIMBRE_DB, &TIMBRE, RECNO, "PTKCOM 5 - write error for timbre db: ", timbre_name);
}

void PTKCOM_SYNC_DB() {
  if (!record_file_sync(TONE_DB)) STORE_FATAL("PTKCOM 2 - write error for tone db: " + tone_name());
  if (!record_file_sync(TIMBRE_DB)) STORE_FATAL("PTKCOM 5 - write error for timbre db: " + timbre_name());
}

}  // namespace ptk
