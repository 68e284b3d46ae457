// The library files at start-up and in use: making sure both exist (building them, or
// looking for them in another directory, when both are missing), opening them, loading
// the name lists from them, and reading and writing single records by number. Every
// failure is fatal and reported through the error window.
#include "store/library.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "dialogs/ptkcom.h"
#include "platform/halt.h"
#include "platform/kit/edit.h"
#include "platform/kit/menu.h"
#include "platform/kit/text.h"
#include "platform/kit/window.h"
#include "shell/ptkinit.h"
#include "platform/record_file.h"
#include "store/settings.h"

namespace ptk {

RecordFile* TONE_DB = nullptr;
RecordFile* TIMBRE_DB = nullptr;

namespace {

constexpr size_t TONE_SIZE = sizeof(T_TONE_RECORD);
constexpr size_t TIMBRE_SIZE = sizeof(T_TIMBRE_RECORD);

std::string tone_name() { return SETTINGS.NAME_TONE.str(); }
std::string timbre_name() { return SETTINGS.NAME_TIMBRE.str(); }

// The error window ends the run; should it ever come back, the run ends all the same.
[[noreturn]] void fatal(const std::string& message) {
  PTKCOM_ERROR(message, true);
  pc::halt(EXIT_ABORTED);
}

// The keys of the menu of missing files.
constexpr long KEY_BUILD = 60, KEY_CHANGE = 61, KEY_ABORT = 62;

// The menu of missing files, made for one choice and thrown away. Esc asks again.
long missing_files_choice() {
  kit::MenuPtr m = kit::NEWMENU("", nullptr);
  kit::SUBMENU(m, 25, 2, 25, kit::Vertical, MENU_FRAME1, SETTINGS.COLOR_MENU1,
               "PATCHKIT files missing");
  kit::MENUITEM(m, "Build files", 1, 1, KEY_BUILD, "Build the PATCHKIT files.");
  kit::MENUITEM(m, "Change directories    ", 2, 1, KEY_CHANGE,
                "Look for files in another directory.");
  kit::MENUITEM(m, "Abort run", 3, 1, KEY_ABORT, "Abort the run of PATCHKIT");
  kit::POPSUBLEVEL(m);
  long key;
  char ch;
  do {
    key = kit::MENUCHOICE(m, ch);
  } while (ch == 27);
  kit::ERASEMENU(m, false);
  kit::DISPOSEMENU(m);
  return key;
}

// `dir` as typed, then "/" unless it is empty or ends in one, then the file's own name.
void move_into(PStr80& name, const std::string& dir) {
  std::string d = dir;
  if (!d.empty() && d.back() != '/') d += '/';
  name.set(d + kit::JUSTFILENAME(name.str()));
}

void read_db(RecordFile* f, void* record, int32_t recno, const std::string& message) {
  if (!record_file_seek(f, recno) || !record_file_read(f, record)) fatal(message);
}

void write_db(RecordFile* f, const void* record, int32_t& recno, const std::string& message) {
  if (recno < 0) {
    int64_t next = record_file_count(f);
    if (next < 0 || next > INT32_MAX) fatal(message);
    recno = int32_t(next);
  }
  if (!record_file_seek(f, recno) || !record_file_write(f, record)) fatal(message);
}

// The message is made only when it is needed: an import appends tens of thousands.
void append_db(RecordFile* f, const void* record, int32_t& recno, const char* message,
               std::string (*file_name)()) {
  const int64_t next = record_file_count(f);
  if (next < 0 || next > INT32_MAX || !record_file_seek(f, next) ||
      !record_file_write_buffered(f, record))
    fatal(message + file_name());
  recno = int32_t(next);
}

void open_db(RecordFile*& f, const std::string& name, size_t size, bool create,
             const std::string& message) {
  if (f) record_file_close(f);
  f = pc::record_file_open(name, size, create);
  if (!f) fatal(message + name);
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

void PTKINIT_FILES() {
  for (;;) {
    bool tim = kit::EXISTFILE(timbre_name());
    bool ton = kit::EXISTFILE(tone_name());
    if (tim != ton)
      fatal("PTKINIT 5 - The following files must either all be present or absent: \"" +
            timbre_name() + "\", and \"" + tone_name() + "\".");
    if (tim) {
      PTKINIT_OPEN_FILES(false);
      break;
    }
    long key = missing_files_choice();
    if (key == KEY_ABORT) pc::halt(EXIT_USER_ABORT);
    if (key == KEY_CHANGE) PTKINIT_CHANGE_PATH();
    if (key == KEY_BUILD) {
      PTKINIT_OPEN_FILES(true);
      break;
    }
  }
  PTKINIT_READ_TONES();
  PTKINIT_READ_TIMBRES();
}

void PTKINIT_OPEN_FILES(bool NEW) {
  open_db(TIMBRE_DB, timbre_name(), TIMBRE_SIZE, NEW, "PTKINIT 3 - Open error for timbre db: ");
  open_db(TONE_DB, tone_name(), TONE_SIZE, NEW, "PTKINIT 4 - Open error for tone db: ");
}

void PTKINIT_CHANGE_PATH() {
  const uint8_t body = SETTINGS.COLOR_QUESTION_WINDOW, frame = SETTINGS.COLOR_QUESTION_FRAME;
  bool shadow = kit::SHADOW;
  uint8_t shadow_attr = kit::SHADOWATTR;
  kit::SHADOW = true;
  kit::SHADOWATTR = SETTINGS.COLOR_ERROR_SHADOW;
  kit::WindowPtr w = nullptr;
  if (!kit::MAKEWINDOW(w, 10, 10, 70, 13, true, true, true, body, frame, frame, "") ||
      !kit::DISPLAYWINDOW(w))
    pc::halt(EXIT_WINDOW);
  kit::FASTWRITEWINDOW(kit::CENTER("Enter new path", 58), 1, 1, body);
  std::string path = kit::JUSTPATHNAME(SETTINGS.NAME_PATCH.str());
  bool escaped = false;
  kit::READSTRING("", 12, 11, 58, body, body, body, escaped, path);
  kit::SHADOW = shadow;
  kit::SHADOWATTR = shadow_attr;
  kit::KILLWINDOW(w);
  if (escaped) return;
  // The directory is taken as typed: host names are not cut to fit an old file system.
  move_into(SETTINGS.NAME_PATCH, path);
  move_into(SETTINGS.NAME_TIMBRE, path);
  move_into(SETTINGS.NAME_TONE, path);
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
    fatal("PTKINIT 1 - Read error for tone db: " + tone_name());
  if (TONE_M) PTKCOM_SORT_NAMES(TONE_M, TONE_COUNT);
}

void PTKINIT_READ_TIMBRES() {
  PTKMISC_FREE(TIMBRE_M);
  TIMBRE_COUNT = 0;
  if (!load_name_list(TIMBRE_DB, offsetof(T_TIMBRE_RECORD, NAME),
                      offsetof(T_TIMBRE_RECORD, FLAG), TIMBRE_M, TIMBRE_COUNT))
    fatal("PTKINIT 2 - Read error for timbre db: " + timbre_name());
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

void PTKCOM_TONE_APPEND_DB(const T_TONE_RECORD& TONE, int32_t& RECNO) {
  append_db(TONE_DB, &TONE, RECNO, "PTKCOM 2 - write error for tone db: ", tone_name);
}

void PTKCOM_TIMBRE_APPEND_DB(const T_TIMBRE_RECORD& TIMBRE, int32_t& RECNO) {
  append_db(TIMBRE_DB, &TIMBRE, RECNO, "PTKCOM 5 - write error for timbre db: ", timbre_name);
}

void PTKCOM_SYNC_DB() {
  if (!record_file_sync(TONE_DB)) fatal("PTKCOM 2 - write error for tone db: " + tone_name());
  if (!record_file_sync(TIMBRE_DB)) fatal("PTKCOM 5 - write error for timbre db: " + timbre_name());
}

}  // namespace ptk
