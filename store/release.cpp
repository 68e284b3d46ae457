// Misc > Release: compacts both library files. Each is copied without its deleted
// records into a temporary file beside it (".TIX" for the timbre file, ".TOX" for the
// tone file), which is flushed to the disk and then renamed over the library file in one
// step. At every moment, and after a crash at any moment, the library file's name holds
// either the old file or the whole new one: the old file is never erased first. Then
// both files are opened again and the name lists rebuilt with the new record numbers.
// Every failure is fatal, with the system's reason; whatever is on disk at that moment is
// left as it is, and a copy left behind is removed at the next start (library.h).
#include <cstddef>
#include <string>
#include <vector>

#include "platform/record_file.h"
#include "store/library.h"
#include "store/library_repair.h"
#include "store/namelist.h"
#include "store/report.h"
#include "store/settings.h"

namespace ptk {

namespace {

struct LibraryFile {
  RecordFile*& db;
  const PStr80& name;
  size_t record_size;
  size_t flag_offset;
  const char* temp_ext;   // ".TIX"
  const char* temp_tag;   // "TIX"
  const char* tag;        // "TIM"
};

// A library file that is a symbolic link is compacted where the link points, so that
// the link stays a link and the file it names gets the compacted copy.
std::string compacted_name(const LibraryFile& lib) { return pc::resolved_path(lib.name.str()); }

std::string temp_name_of(const LibraryFile& lib) {
  pc::PathParts parts = pc::split_path(compacted_name(lib));
  return parts.dir + parts.name + lib.temp_ext;
}

void compact(const LibraryFile& lib) {
  const std::string name = compacted_name(lib);
  const std::string tag = lib.tag;
  const std::string temp_name = temp_name_of(lib);

  if (names_a_library_file(temp_name))
    STORE_FATAL(std::string("PTKMISC - 1 Error opening ") + lib.temp_tag + ": " + temp_name +
                " is a library file");
  RecordFile* temp = pc::record_file_open(temp_name, lib.record_size, true);
  if (!temp)
    STORE_FILE_FATAL(std::string("PTKMISC - 1 Error opening ") + lib.temp_tag + ": " + temp_name);
  if (!record_file_seek(lib.db, 0)) STORE_FILE_FATAL("PTKMISC - 2 seek error for " + tag);

  std::vector<uint8_t> rec(lib.record_size);
  while (!record_file_eof(lib.db)) {
    if (!record_file_read(lib.db, rec.data()))
      STORE_FILE_FATAL("PTKMISC - 3 copy error for " + tag);
    if (rec[lib.flag_offset] == 0 && !record_file_write_buffered(temp, rec.data()))
      STORE_FILE_FATAL("PTKMISC - 3 copy error for " + tag + ": " + temp_name);
  }
  // The whole copy is on the disk before it takes the library's name.
  if (!record_file_sync(temp))
    STORE_FILE_FATAL("PTKMISC - 3 copy error for " + tag + ": " + temp_name);

  bool db_closed = record_file_close(lib.db);
  bool temp_closed = record_file_close(temp);
  if (!db_closed || !temp_closed) STORE_FILE_FATAL("PTKMISC - 4 close error for " + tag);

  // Once the rename is done the library file is the compacted copy, whole: a directory
  // that cannot be flushed (one without read access, a file system that refuses it) leaves
  // only the order of the two renames after a crash to chance, not a sound, so the
  // command goes on.
  bool synced = false;
  if (!pc::replace_file(temp_name, name, synced))
    STORE_FILE_FATAL("PTKMISC - 6 rename error for " + tag);
}

void reopen(const LibraryFile& lib) {
  const std::string error = std::string("PTKMISC - 7 reopen error for ") + lib.tag;
  lib.db = pc::record_file_open(lib.name.str(), lib.record_size, false);
  if (!lib.db) STORE_FILE_FATAL(error);
  repair_library_file(lib.db, lib.name.str(), error + ": ");
}

LibraryFile timbre_file() {
  return {TIMBRE_DB, SETTINGS.NAME_TIMBRE, sizeof(T_TIMBRE_RECORD),
          offsetof(T_TIMBRE_RECORD, FLAG), ".TIX", "TIX", "TIM"};
}
LibraryFile tone_file() {
  return {TONE_DB, SETTINGS.NAME_TONE, sizeof(T_TONE_RECORD), offsetof(T_TONE_RECORD, FLAG),
          ".TOX", "TOX", "TON"};
}

}  // namespace

bool names_a_library_file(const std::string& path) {
  return pc::same_file(path, SETTINGS.NAME_TIMBRE.str()) || pc::same_file(path, SETTINGS.NAME_TONE.str());
}

void PTKMISC_REMOVE_LEFTOVERS() {
  for (const LibraryFile& lib : {timbre_file(), tone_file()}) {
    const std::string temp = temp_name_of(lib);
    // A copy that cannot be removed does no harm: the library file holds every sound.
    if (record_file_whole(lib.db) && pc::file_kind(temp) == pc::FileKind::REGULAR &&
        !names_a_library_file(temp))
      pc::remove_regular_file(temp);
  }
}

void PTKMISC_RELEASE() {
  PTKMISC_FREE(TIMBRE_M);
  PTKMISC_FREE(TONE_M);
  compact(timbre_file());
  compact(tone_file());
  reopen(timbre_file());
  reopen(tone_file());
  PTKINIT_READ_TIMBRES();
  PTKINIT_READ_TONES();
}

}  // namespace ptk
