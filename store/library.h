// The library files: PATCHKIT.TON (247-byte tone records) and PATCHKIT.TIM (38-byte timbre
// records), no header, records numbered from 0, deleted records marked in place, new
// records appended. Both are open from start-up to shutdown. Paths follow the host.
#pragma once
#include <cstdint>
#include <string>

#include "platform/record_file.h"
#include "store/namelist.h"
#include "store/records.h"

namespace ptk {

// A file of fixed-size records, open for reading and writing.
using pc::RecordFile;
extern RecordFile* TONE_DB;
extern RecordFile* TIMBRE_DB;

// Locks the library (a second program on it stops here, EXIT_LIBRARY_IN_USE: the lock
// is taken before the files are looked for and held to the end of the run, so nothing
// another program makes meanwhile is mistaken for missing), then says whether each
// library file is there. One file alone that is empty is taken for missing, as its pair
// is: a run ended between the making of the two leaves that, and nothing is in it. A
// directory, FIFO, device or broken link in place of one is fatal, reported as that
// file's open error saying what it is.
void PTKINIT_FIND_FILES(bool& TIM, bool& TON);
// Locks the library as PTKINIT_FIND_FILES does (the lock held already is kept), then
// opens both files; with NEW each missing one is made empty (one that is there, records
// and all, is opened as it is). Opening existing files removes Release's leftovers;
// then what a run cut short left in either file is put right (store/library_repair.h).
void PTKINIT_OPEN_FILES(bool NEW);
void PTKINIT_READ_TONES();
void PTKINIT_READ_TIMBRES();
void PTKINIT_CLOSE_FILES();   // shutdown: the timbre file, then the tone file; the lock goes

void PTKCOM_TONE_READ_DB(T_TONE_RECORD& R_TONE, int32_t RECNO);
void PTKCOM_TONE_WRITE_DB(T_TONE_RECORD TONE, int32_t& RECNO);
void PTKCOM_TIMBRE_READ_DB(T_TIMBRE_RECORD& R_TIMBRE, int32_t RECNO);
void PTKCOM_TIMBRE_WRITE_DB(T_TIMBRE_RECORD TIMBRE, int32_t& RECNO);

// The fast path of a bulk import: writes the record as PTKCOM_TONE_WRITE_DB does (a
// negative RECNO appends it and is set to its number) but with the file's buffered
// write, without a flush to the disk for each record; PTKCOM_SYNC_DB writes out what is
// pending and flushes both files. A failure is fatal, as in PTKCOM_TONE_WRITE_DB.
void PTKCOM_TONE_PUT_DB(const T_TONE_RECORD& TONE, int32_t& RECNO);
void PTKCOM_TIMBRE_PUT_DB(const T_TIMBRE_RECORD& TIMBRE, int32_t& RECNO);
void PTKCOM_SYNC_DB();

// Misc > Release: compacts both files and rebuilds the name lists.
void PTKMISC_RELEASE();
// The temporary copies a Release that was cut short left (PATCHKIT.TIX, PATCHKIT.TOX) are
// removed where the library file beside each is open and whole: it holds every sound then,
// and the copy could only be mistaken for a library. A copy beside a library file cut
// short stays.
void PTKMISC_REMOVE_LEFTOVERS();
// Whether `path` names one of the library files (their names are settings): a file of the
// program's own beside them (a copy, a journal) may not be one of them.
bool names_a_library_file(const std::string& path);

}  // namespace ptk
