// The library files at start-up (found, built, looked for elsewhere, refused) and the
// record routines (numbering, appends, reads past the end, writes that fail).
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/record_journal.h"
#include "platform/signals.h"
#include "shell/ptkinit.h"
#include "store_fixture.h"

using namespace storetest;
namespace fs = std::filesystem;

namespace {

// Adds nothing to LibraryTest; it only gathers the start-up and record tests under one suite name.
class LibraryFiles : public LibraryTest {};

// The list checker is given a path and a record size, not a record type, so it needs these offsets
// too. Taking them from the structs keeps them right if a field moves: a tone has its name at 0
// and its flag at 246, a timbre its flag at 16 and its name at 17.
constexpr size_t TONE_NAME_AT = offsetof(T_TONE_RECORD, NAME);
constexpr size_t TONE_FLAG_AT = offsetof(T_TONE_RECORD, FLAG);
constexpr size_t TIMBRE_NAME_AT = offsetof(T_TIMBRE_RECORD, NAME);
constexpr size_t TIMBRE_FLAG_AT = offsetof(T_TIMBRE_RECORD, FLAG);

}  // namespace

// Any flag other than 0 keeps a record out of the list: flags 1, 2 and 7 are tried here, so three
// of the five tones and two of the three timbres remain.
TEST_F(LibraryFiles, BothPresentLoadSortedListsOfTheLiveRecords) {
  write_library({tone("ZITHER"), tone("BASS", 1), tone("ACCORDION"), tone("BRASS", 2),
                 tone("ACCORDION")},
                {timbre("STRINGS"), timbre("PAD", 7), timbre("BELLS")});
  PTKINIT_FILES();   // no menu: no keys are given
  EXPECT_EQ(names(TONE_M), (std::vector<std::string>{"ACCORDION", "ACCORDION", "ZITHER"}));
  // ZITHER sorts last but was written first, so its node must still carry record number 0: the
  // number is the place in the file, not in the list.
  EXPECT_EQ(TONE_M->NEXT->NEXT->RECNO, 0);
  EXPECT_EQ(names(TIMBRE_M), (std::vector<std::string>{"BELLS", "STRINGS"}));
  // BELLS is the third record. The flagged PAD before it still counts, so numbers do not close up
  // over deleted records.
  EXPECT_EQ(TIMBRE_M->RECNO, 2);
  expect_list_invariants(TONE_M, TONE_COUNT, tone_path(), 247, TONE_NAME_AT, TONE_FLAG_AT);
  expect_list_invariants(TIMBRE_M, TIMBRE_COUNT, timbre_path(), 38, TIMBRE_NAME_AT,
                         TIMBRE_FLAG_AT);
}

TEST_F(LibraryFiles, OneFileWithoutTheOtherEndsTheRun) {
  const std::string message =
      "PATCHKIT: PTKINIT 5 - The following files must either all be present or absent: \"" +
      timbre_path() + "\", and \"" + tone_path() + "\".";
  for (bool tone_only : {true, false}) {
    fs::remove(tone_path());
    fs::remove(timbre_path());
    // One record in it (an empty file alone is taken for missing, with its pair).
    testsupport::write_file(tone_only ? tone_path() : timbre_path(),
                            std::string(tone_only ? 247 : 38, '\0'));
    EXPECT_EXIT(PTKINIT_FILES(), ::testing::ExitedWithCode(2), re(message))
        << (tone_only ? "tone file only" : "timbre file only");
  }
}

// A run ended between the making of the two files leaves one of them, empty: nothing is
// in it, so both are missing, and "Build files" makes the other beside it.
TEST_F(LibraryFiles, OneEmptyFileAloneIsTakenForTwoMissingFiles) {
  for (bool tone_only : {true, false}) {
    SCOPED_TRACE(tone_only ? "tone file only" : "timbre file only");
    PTKINIT_CLOSE_FILES();
    fs::remove(tone_path());
    fs::remove(timbre_path());
    testsupport::write_file(tone_only ? tone_path() : timbre_path(), "");
    bool tim = true, ton = true;
    PTKINIT_FIND_FILES(tim, ton);
    EXPECT_FALSE(tim);
    EXPECT_FALSE(ton);
    key(pc::keys::ENTER);   // "Build files"
    PTKINIT_FILES();
    EXPECT_EQ(fs::file_size(tone_path()), 0u);
    EXPECT_EQ(fs::file_size(timbre_path()), 0u);
    EXPECT_EQ(TONE_COUNT, 0);
    EXPECT_EQ(TIMBRE_COUNT, 0);
  }
}

// With neither file present the menu opens. Its keys must be queued before the call, which does
// not return until the files are settled.
TEST_F(LibraryFiles, BuildFilesMakesTwoEmptyFilesAndEmptyLists) {
  key(pc::keys::ESC);     // ignored: the menu asks again
  key(pc::keys::ENTER);   // "Build files" is highlighted
  PTKINIT_FILES();
  EXPECT_TRUE(fs::exists(tone_path()));
  EXPECT_TRUE(fs::exists(timbre_path()));
  // An empty library is a file of 0 bytes: there is no header, and record n starts at n times the
  // record size.
  EXPECT_EQ(fs::file_size(tone_path()), 0u);
  EXPECT_EQ(fs::file_size(timbre_path()), 0u);
  EXPECT_EQ(TONE_M, nullptr);
  EXPECT_EQ(TIMBRE_M, nullptr);
  EXPECT_EQ(TONE_COUNT + TIMBRE_COUNT, 0);
  EXPECT_NE(TONE_DB, nullptr);
  EXPECT_NE(TIMBRE_DB, nullptr);
  // An empty queue shows that the menu took exactly the Esc and the Enter; a key left over would
  // mean it had opened once too seldom.
  EXPECT_EQ(pc::keys_waiting(), 0u);
}

// Two steps down from "Build files" pass "Change directories" and reach the third entry. Code 3
// tells this chosen end from the errors, which end with 2; the empty pattern accepts any message.
TEST_F(LibraryFiles, AbortRunEndsWithCode3) {
  key(pc::keys::DOWN);
  key(pc::keys::DOWN);
  key(pc::keys::ENTER);
  EXPECT_EXIT(PTKINIT_FILES(), ::testing::ExitedWithCode(3), "");
}

// "Change directories", then the answer typed into the cleared field.
struct ChangeCase {
  const char* typed;   // relative to the test directory ("" : the field left empty)
  const char* expect_dir;   // where the names point afterwards, relative likewise
};

// Only the tone and timbre files are made in the target. The patch name has to move there as well,
// though no such file exists.
TEST_F(LibraryFiles, ChangeDirectoriesPointsAllThreeNamesIntoTheTypedDirectory) {
  const ChangeCase cases[] = {
      {"/sounds", "/sounds/"},
      {"/sounds/", "/sounds/"},               // no second separator
      {"/LIBRARIES/D10", "/LIBRARIES/D10/"},  // no component is cut
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string target = dir + c.expect_dir;
    fs::create_directories(target);
    testsupport::write_file(target + "PATCHKIT.TON", bytes_of(std::vector{tone("ORGAN")}));
    testsupport::write_file(target + "PATCHKIT.TIM", "");
    // The pass before left the names pointing into its own target. Unless they are set back, the
    // files are found at once, no menu opens and the keys stay in the queue.
    SETTINGS.NAME_PATCH.set(dir + "/PATCHKIT.PAT");
    SETTINGS.NAME_TIMBRE.set(dir + "/PATCHKIT.TIM");
    SETTINGS.NAME_TONE.set(dir + "/PATCHKIT.TON");
    key(pc::keys::DOWN);
    key(pc::keys::ENTER);
    // The field opens with a directory already in it, so it is emptied before the new one is
    // typed.
    clear_field();
    type_text(dir + c.typed);
    key(pc::keys::ENTER);
    PTKINIT_FILES();   // found there: no second menu
    EXPECT_EQ(SETTINGS.NAME_PATCH.str(), target + "PATCHKIT.PAT");
    EXPECT_EQ(SETTINGS.NAME_TIMBRE.str(), target + "PATCHKIT.TIM");
    EXPECT_EQ(SETTINGS.NAME_TONE.str(), target + "PATCHKIT.TON");
    EXPECT_EQ(names(TONE_M), std::vector<std::string>{"ORGAN"});
    EXPECT_EQ(pc::keys_waiting(), 0u);
    // Each pass opens the library anew, so the files are closed and the tone list freed here. The
    // timbre file is empty and leaves no list to free.
    record_file_close(TONE_DB);
    record_file_close(TIMBRE_DB);
    PTKMISC_FREE(TONE_M);
  }
}

// Only the patch name points into "sounds"; the other two still name the fixture's directory,
// where nothing exists. The menu therefore opens, and accepting the offered answer succeeds only
// if it was taken from the patch name.
TEST_F(LibraryFiles, ChangeDirectoriesStartsFromThePatchFilesDirectory) {
  SETTINGS.NAME_PATCH.set(dir + "/sounds/PATCHKIT.PAT");
  fs::create_directories(dir + "/sounds");
  testsupport::write_file(dir + "/sounds/PATCHKIT.TON", "");
  testsupport::write_file(dir + "/sounds/PATCHKIT.TIM", "");
  key(pc::keys::DOWN);
  key(pc::keys::ENTER);
  key(pc::keys::ENTER);   // the answer as offered
  PTKINIT_FILES();
  EXPECT_EQ(SETTINGS.NAME_TONE.str(), dir + "/sounds/PATCHKIT.TON");
}

TEST_F(LibraryFiles, AnEmptyAnswerGivesTheBareNames) {
  const fs::path before = fs::current_path();
  // Bare names are looked up in the current directory, so the test has to stand in the one where
  // it puts the files.
  fs::current_path(dir);
  testsupport::write_file("PATCHKIT.TON", "");
  testsupport::write_file("PATCHKIT.TIM", "");
  // These names lead to a directory that does not exist, so the first search fails and the menu
  // opens.
  SETTINGS.NAME_PATCH.set(dir + "/elsewhere/PATCHKIT.PAT");
  SETTINGS.NAME_TIMBRE.set(dir + "/elsewhere/PATCHKIT.TIM");
  SETTINGS.NAME_TONE.set(dir + "/elsewhere/PATCHKIT.TON");
  key(pc::keys::DOWN);
  key(pc::keys::ENTER);
  clear_field();
  key(pc::keys::ENTER);
  PTKINIT_FILES();
  // Put back before the checks, so that whatever runs next does not start inside the test's
  // directory.
  fs::current_path(before);
  EXPECT_EQ(SETTINGS.NAME_PATCH.str(), "PATCHKIT.PAT");
  EXPECT_EQ(SETTINGS.NAME_TIMBRE.str(), "PATCHKIT.TIM");
  EXPECT_EQ(SETTINGS.NAME_TONE.str(), "PATCHKIT.TON");
}

TEST_F(LibraryFiles, EscInTheDirectoryPromptChangesNothingAndTheMenuComesBack) {
  key(pc::keys::DOWN);
  key(pc::keys::ENTER);
  // Typed without clearing the field, since Esc must throw the whole answer away.
  type_text("/nowhere");
  key(pc::keys::ESC);
  key(pc::keys::ENTER);   // the menu again, on "Build files"
  PTKINIT_FILES();
  EXPECT_EQ(SETTINGS.NAME_PATCH.str(), dir + "/PATCHKIT.PAT");
  EXPECT_EQ(SETTINGS.NAME_TONE.str(), tone_path());
  EXPECT_TRUE(fs::exists(tone_path()));
  EXPECT_TRUE(fs::exists(timbre_path()));
}

// A run killed while it appended leaves whole records and a piece of the next: the piece
// is moved beside the file (NAME.CUT, then NAME.CUT2 when that is taken) and said, and
// the whole records are the library.
TEST_F(LibraryFiles, ARecordCutShortAtTheEndIsMovedBesideTheFileAtStartUp) {
  const std::string tones = bytes_of(std::vector{tone("A"), tone("B"), tone("C")});
  const std::string timbres = bytes_of(std::vector{timbre("T")});
  for (const char* cut : {".CUT", ".CUT2"}) {
    testsupport::write_file(tone_path(), tones + std::string(100, 'x'));
    testsupport::write_file(timbre_path(), timbres + "y");
    ::testing::internal::CaptureStderr();
    PTKINIT_FILES();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "PATCHKIT: The last record of " + timbre_path() + " was cut short: its 1 byte was "
                   "moved to " + timbre_path() + cut + ", and the 1 whole record before it "
                   "stays in the library.\n"
                   "PATCHKIT: The last record of " + tone_path() + " was cut short: its 100 bytes "
                   "were moved to " + tone_path() + cut + ", and the 3 whole records before it "
                   "stay in the library.\n");
    EXPECT_EQ(testsupport::read_file(tone_path()), tones);
    EXPECT_EQ(testsupport::read_file(tone_path() + cut), std::string(100, 'x'));
    EXPECT_EQ(testsupport::read_file(timbre_path()), timbres);
    EXPECT_EQ(testsupport::read_file(timbre_path() + cut), "y");
    EXPECT_EQ(names(TONE_M), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(TIMBRE_COUNT, 1);
    PTKINIT_CLOSE_FILES();
  }
}

// An import killed while it wrote its duplicates over their old records left their
// journal: start-up finishes it, so that a record torn part old, part new is the new one.
TEST_F(LibraryFiles, TheJournalOfAnImportCutShortIsFinishedAtStartUp) {
  const T_TONE_RECORD a = tone("A", 0, 1), b = tone("B", 0, 2), b_new = tone("B", 0, 3);
  std::string torn = bytes_of(std::vector{a, b});
  torn.replace(247 + 100, 147, bytes_of(std::vector{b_new}).substr(100));
  testsupport::write_file(tone_path(), torn);
  testsupport::write_file(timbre_path(), "");
  pc::JournalEntries e;
  e.record_size = sizeof(T_TONE_RECORD);
  e.add(1, &b_new);
  ASSERT_TRUE(pc::journal_write(tone_path() + ".JNL", e));
  PTKINIT_FILES();
  EXPECT_EQ(testsupport::read_file(tone_path()), bytes_of(std::vector{a, b_new}));
  EXPECT_FALSE(fs::exists(tone_path() + ".JNL"));
  EXPECT_EQ(names(TONE_M), (std::vector<std::string>{"A", "B"}));
}

// The settings may name the tone file as the timbre file's journal would be named: the
// journal may not be that file, and the run ends before anything is written.
TEST_F(LibraryFiles, AJournalThatWouldBeALibraryFileEndsTheRun) {
  SETTINGS.NAME_TONE.set(timbre_path() + ".JNL");
  testsupport::write_file(timbre_path(), "");
  testsupport::write_file(timbre_path() + ".JNL", "");
  EXPECT_EXIT(PTKINIT_FILES(), ::testing::ExitedWithCode(2),
              re("PATCHKIT: PTKINIT 2 - Read error for timbre db: " + timbre_path() +
                 ": its journal " + timbre_path() + ".JNL would be a library file\n"));
  EXPECT_TRUE(fs::exists(timbre_path() + ".JNL"));
}

// Where the piece cannot be kept, the file stays as it is and the run ends as before. (The
// limit holds for the test's capture of the message too, which is shorter.)
void open_with_no_room_for_the_cut() {
  pc::set_up_signals();
  const rlimit lim{240, 240};
  setrlimit(RLIMIT_FSIZE, &lim);
  PTKINIT_FILES();
}

TEST_F(LibraryFiles, ARecordCutShortThatCannotBeMovedFailsToReadAtStartUp) {
  const std::string tones = bytes_of(std::vector{tone("A"), tone("B")}) + std::string(246, 'x');
  testsupport::write_file(tone_path(), tones);
  testsupport::write_file(timbre_path(), "");
  EXPECT_EXIT(open_with_no_room_for_the_cut(), ::testing::ExitedWithCode(2),
              re("PATCHKIT: PTKINIT 1 - Read error for tone db: " + tone_path() +
                 ": the last record is cut short, and its bytes cannot be kept in " +
                 tone_path() + ".CUT: File too large\n"));
  EXPECT_EQ(testsupport::read_file(tone_path()), tones);
  EXPECT_FALSE(fs::exists(tone_path() + ".CUT"));
}

TEST_F(LibraryFiles, AFileThatCannotBeMadeEndsTheRun) {
  const struct {
    bool timbre_elsewhere;
    const char* message;
  } cases[] = {{true, "PTKINIT 3 - Open error for timbre db: "},
               {false, "PTKINIT 4 - Open error for tone db: "}};
  for (const auto& c : cases) {
    // One name is led astray while the other keeps its place. Neither file exists, so the menu
    // opens instead of the "all present or absent" error.
    PStr80& moved = c.timbre_elsewhere ? SETTINGS.NAME_TIMBRE : SETTINGS.NAME_TONE;
    moved.set(dir + "/missing/PATCHKIT.XXX");
    key(pc::keys::ENTER);   // build: the directory does not exist
    EXPECT_EXIT(PTKINIT_FILES(), ::testing::ExitedWithCode(2),
                re(std::string("PATCHKIT: ") + c.message + dir +
                   "/missing/PATCHKIT.XXX: No such file or directory\n"));
    // The child process took its own copy of the Enter; the one queued here is still waiting and
    // would be left for the next pass.
    pc::clear_keys();
    SETTINGS.NAME_TIMBRE.set(timbre_path());
    SETTINGS.NAME_TONE.set(tone_path());
  }
}

TEST_F(LibraryFiles, ANewSoundIsAppendedAfterDeletedRecords) {
  open_library({tone("A", 1), tone("B", 1), tone("C", 1), tone("D", 1), tone("E", 1)}, {});
  EXPECT_EQ(TONE_M, nullptr);
  T_TONE_RECORD fresh = tone("NEW", 0, 0x5A);
  int32_t recno = -1;
  // A record number of -1 asks for an append, and the call puts the new number into the variable.
  // The answer is 5 although records 0 to 4 are all deleted: their places are not used again.
  PTKCOM_TONE_WRITE_DB(fresh, recno);
  EXPECT_EQ(recno, 5);
  std::string bytes = testsupport::read_file(tone_path());
  ASSERT_EQ(bytes.size(), 6u * 247);
  // The new record starts at byte 5 * 247 = 1235 and runs to the end of the file at 1482.
  EXPECT_EQ(bytes.substr(5 * 247), bytes_of(std::vector{fresh}));

  T_TIMBRE_RECORD t = timbre("T1");
  int32_t first = -1, second = -1;
  PTKCOM_TIMBRE_WRITE_DB(t, first);
  // The same timbre written twice gives two records: nothing at this level looks for duplicates.
  PTKCOM_TIMBRE_WRITE_DB(t, second);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(LibraryFiles, RecordsAreReadAndRewrittenByNumber) {
  open_library({tone("A"), tone("B"), tone("C")}, {timbre("X"), timbre("Y")});
  T_TONE_RECORD changed = tone("B2", 0, 0x11);
  int32_t recno = 1;
  // A number that exists rewrites that record in place: the number stays 1, record 2 is untouched
  // and the file keeps its 3 * 247 = 741 bytes.
  PTKCOM_TONE_WRITE_DB(changed, recno);
  EXPECT_EQ(recno, 1);
  T_TONE_RECORD back;
  PTKCOM_TONE_READ_DB(back, 1);
  EXPECT_EQ(std::memcmp(&back, &changed, sizeof back), 0);
  PTKCOM_TONE_READ_DB(back, 2);
  EXPECT_EQ(PTKCOM_NAME_STR(back.NAME), padded("C"));
  EXPECT_EQ(fs::file_size(tone_path()), 3u * 247);

  T_TIMBRE_RECORD tb;
  PTKCOM_TIMBRE_READ_DB(tb, 1);
  EXPECT_EQ(PTKCOM_NAME_STR(tb.NAME), padded("Y"));
}

// Records count from 0, so in a file of two the number 2 is the first one past the end. The number
// -1, an append to the write routines, is refused by a read.
TEST_F(LibraryFiles, AReadAtOrBeyondTheEndEndsTheRun) {
  open_library({tone("A"), tone("B")}, {timbre("X")});
  T_TONE_RECORD r;
  T_TIMBRE_RECORD t;
  const std::string tone_msg = re("PATCHKIT: PTKCOM 1 - read error for tone db: " + tone_path());
  EXPECT_EXIT(PTKCOM_TONE_READ_DB(r, 2), ::testing::ExitedWithCode(2),
              tone_msg + re(": no record 2 in a file of 2 records\n"));
  EXPECT_EXIT(PTKCOM_TONE_READ_DB(r, 1000), ::testing::ExitedWithCode(2), tone_msg);
  EXPECT_EXIT(PTKCOM_TONE_READ_DB(r, -1), ::testing::ExitedWithCode(2), tone_msg);
  EXPECT_EXIT(PTKCOM_TIMBRE_READ_DB(t, 1), ::testing::ExitedWithCode(2),
              re("PATCHKIT: PTKCOM 6 - read error for timbre db: " + timbre_path()));
}

// A file that may not grow any more: the write fails part way, as on a full disk. (The
// limit holds for every file of the process, the test's capture of its messages too, so
// it is kept above their length.)
// `buffered`: the way an import writes, records gathered and flushed to the disk at the end.
void write_with_little_room(bool tone_file, off_t room, bool buffered) {
  pc::set_up_signals();   // as the program does at its start
  rlimit lim{};
  lim.rlim_cur = lim.rlim_max = rlim_t(room);
  setrlimit(RLIMIT_FSIZE, &lim);
  int32_t recno = -1;
  if (buffered) {
    if (tone_file)
      PTKCOM_TONE_PUT_DB(tone("FULL"), recno);
    else
      PTKCOM_TIMBRE_PUT_DB(timbre("FULL"), recno);
    PTKCOM_SYNC_DB();
  } else if (tone_file) {
    PTKCOM_TONE_WRITE_DB(tone("FULL"), recno);
  } else {
    PTKCOM_TIMBRE_WRITE_DB(timbre("FULL"), recno);
  }
}

TEST_F(LibraryFiles, AFailedWriteEndsTheRunWithItsReasonAndLeavesNoPartOfTheRecord) {
  // Ten timbres put the timbre limit at 390 bytes. With a single one it would be 48, less than the
  // length of the captured message.
  open_library({tone("A"), tone("B")}, std::vector<T_TIMBRE_RECORD>(10, timbre("X")));
  for (bool buffered : {false, true}) {
    SCOPED_TRACE(buffered ? "buffered" : "one record");
    // The limit of 594 bytes holds the two records (494) and 100 bytes of a third, so the write
    // fails in the middle of a record.
    EXPECT_EXIT(write_with_little_room(true, 2 * 247 + 100, buffered),
                ::testing::ExitedWithCode(2),
                re("PATCHKIT: PTKCOM 2 - write error for tone db: " + tone_path() +
                   ": File too large\n"));
    // The 100 bytes must be gone again, back to 494. Left in place, they would make the next
    // start-up refuse the file as cut short.
    EXPECT_EQ(fs::file_size(tone_path()), 2u * 247);
    EXPECT_EXIT(write_with_little_room(false, 10 * 38 + 10, buffered),
                ::testing::ExitedWithCode(2),
                re("PATCHKIT: PTKCOM 5 - write error for timbre db: " + timbre_path() +
                   ": File too large\n"));
    EXPECT_EQ(fs::file_size(timbre_path()), 10u * 38);
  }
}

TEST(PathParts, SplitAtTheLastSlashAndTheLastDotOfTheName) {
  const struct {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
  } cases[] = {
      {"PATCHKIT.TIM", "", "PATCHKIT", ".TIM"},
      {"/home/me/sounds/PATCHKIT.TON", "/home/me/sounds/", "PATCHKIT", ".TON"},
      {"lib.v2/PATCHKIT", "lib.v2/", "PATCHKIT", ""},
      {"/a/b.c.TIM", "/a/", "b.c", ".TIM"},
  };
  for (const auto& c : cases) {
    // The directory keeps its slash and the extension its dot, so the three parts joined give the
    // path back. The dot in "lib.v2/" lies before the last slash and starts no extension.
    pc::PathParts p = pc::split_path(c.path);
    EXPECT_EQ(p.dir, c.dir) << c.path;
    EXPECT_EQ(p.name, c.name) << c.path;
    EXPECT_EQ(p.ext, c.ext) << c.path;
  }
}
