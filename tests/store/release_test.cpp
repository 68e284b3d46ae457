// Misc > Release: the compacted files, the rebuilt lists, the temporary files, the
// failures, and a library that is whole however the command is interrupted.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/signals.h"
#include "store_fixture.h"

using namespace storetest;
namespace fs = std::filesystem;

namespace {

// A Release writes its copies beside the library files under the extensions TIX for timbres and
// TOX for tones; the tests look for these names to see whether a copy was left behind.
class Release : public LibraryTest {
 protected:
  std::string tix() const { return dir + "/PATCHKIT.TIX"; }
  std::string tox() const { return dir + "/PATCHKIT.TOX"; }
};

// Gives the expected file contents: the live records in file order. Any flag other than 0 counts
// as deleted, so 2 and 3 go just like 1.
template <typename R>
std::vector<R> only_live(const std::vector<R>& recs) {
  std::vector<R> out;
  for (const auto& r : recs)
    if (r.FLAG == 0) out.push_back(r);
  return out;
}

std::vector<int32_t> recnos(P_TONE_M_RECORD head) {
  std::vector<int32_t> out;
  for (auto x = head; x; x = x->NEXT) out.push_back(x->RECNO);
  return out;
}

}  // namespace

// The tone names run backwards so that list order and file order differ. E, C and A survive as
// records 0, 1 and 2, so the list sorted by name, A, C, E, must hold 2, 1, 0. The timbres V, X, Z
// are already in order and give 0, 1, 2.
TEST_F(Release, DeletedRecordsGoAndTheListsCarryTheNewNumbers) {
  // Records 0 to 4, 1 and 3 deleted (3 with a flag other than 1).
  std::vector<T_TONE_RECORD> tones = {tone("E", 0, 1), tone("D", 1, 2), tone("C", 0, 3),
                                      tone("B", 3, 4), tone("A", 0, 5)};
  std::vector<T_TIMBRE_RECORD> timbres = {timbre("V", 0, 1), timbre("W", 1, 2),
                                          timbre("X", 0, 3), timbre("Y", 2, 4),
                                          timbre("Z", 0, 5)};
  open_library(tones, timbres);
  PTKMISC_RELEASE();
  EXPECT_EQ(testsupport::read_file(tone_path()), bytes_of(only_live(tones)));
  EXPECT_EQ(testsupport::read_file(timbre_path()), bytes_of(only_live(timbres)));
  EXPECT_EQ(names(TONE_M), (std::vector<std::string>{"A", "C", "E"}));
  EXPECT_EQ(recnos(TONE_M), (std::vector<int32_t>{2, 1, 0}));
  EXPECT_EQ(recnos(TIMBRE_M), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(TONE_COUNT, 3);
  EXPECT_EQ(TIMBRE_COUNT, 3);
  EXPECT_FALSE(fs::exists(tix()));
  EXPECT_FALSE(fs::exists(tox()));
  // The files are open again: a new sound is appended after the live ones.
  int32_t recno = -1;
  // The live records hold numbers 0 to 2, so the next one is 3; a file still of its old length
  // would give 5.
  PTKCOM_TONE_WRITE_DB(tone("NEW"), recno);
  EXPECT_EQ(recno, 3);
}

TEST_F(Release, AFileWithoutDeletedRecordsStaysAsItWas) {
  std::vector<T_TONE_RECORD> tones = {tone("B", 0, 7), tone("A", 0, 8), tone("C", 0, 9)};
  std::vector<T_TIMBRE_RECORD> timbres = {timbre("T", 0, 3)};
  open_library(tones, timbres);
  // Sorted by name the list is A, B, C, so it holds 1, 0, 2.
  std::vector<int32_t> before = recnos(TONE_M);
  PTKMISC_RELEASE();
  EXPECT_EQ(testsupport::read_file(tone_path()), bytes_of(tones));
  EXPECT_EQ(testsupport::read_file(timbre_path()), bytes_of(timbres));
  EXPECT_EQ(recnos(TONE_M), before);
}

TEST_F(Release, FilesOfDeletedRecordsOnlyBecomeEmpty) {
  open_library({tone("A", 1), tone("B", 1)}, {timbre("T", 1)});
  PTKMISC_RELEASE();
  // file_size throws for a missing file, so this also proves that the emptied file is still there.
  EXPECT_EQ(fs::file_size(tone_path()), 0u);
  EXPECT_EQ(fs::file_size(timbre_path()), 0u);
  EXPECT_EQ(TONE_M, nullptr);
  EXPECT_EQ(TIMBRE_M, nullptr);
  EXPECT_EQ(TONE_COUNT + TIMBRE_COUNT, 0);
}

TEST_F(Release, AnOldTemporaryFileIsOverwrittenAndTheWorkingRecordsAreLeftAlone) {
  std::vector<T_TONE_RECORD> tones = {tone("A", 1), tone("B")};
  open_library(tones, {timbre("T")});
  // The one live tone takes 247 bytes; if the old 5000 were not cut off first, the excess would
  // end up in the library file.
  testsupport::write_file(tox(), std::string(5000, 'j'));
  testsupport::write_file(tix(), std::string(77, 'j'));
  // The fill bytes make both global working records recognisable, so a Release that read library
  // records through them would fail the memcmp below.
  TONE = tone("WORKING", 0, 0x42);
  TIMBRE = timbre("WORKING", 0, 0x43);
  const T_TONE_RECORD tone_before = TONE;
  const T_TIMBRE_RECORD timbre_before = TIMBRE;
  PTKMISC_RELEASE();
  EXPECT_EQ(testsupport::read_file(tone_path()), bytes_of(only_live(tones)));
  EXPECT_EQ(testsupport::read_file(timbre_path()), bytes_of(std::vector{timbre("T")}));
  EXPECT_FALSE(fs::exists(tix()));
  EXPECT_FALSE(fs::exists(tox()));
  EXPECT_EQ(std::memcmp(&TONE, &tone_before, sizeof TONE), 0);
  EXPECT_EQ(std::memcmp(&TIMBRE, &timbre_before, sizeof TIMBRE), 0);
}

TEST_F(Release, ATemporaryFileThatCannotBeMadeEndsTheRunWithTheLibraryWhole) {
  std::vector<T_TONE_RECORD> tones = {tone("A", 1), tone("B")};
  std::vector<T_TIMBRE_RECORD> timbres = {timbre("T", 1), timbre("U")};
  open_library(tones, timbres);
  fs::create_directory(tox());   // in the way of the tone file's copy
  // EXPECT_EXIT runs the statement in a child process: changes to the files stay on disk, while
  // this process keeps its own lists and counts. The timbre file goes first, so it is already
  // compacted when the tone copy fails.
  EXPECT_EXIT(PTKMISC_RELEASE(), ::testing::ExitedWithCode(2),
              re("PATCHKIT: PTKMISC - 1 Error opening TOX: " + tox() +
                 ": is not a regular file (a directory)\n"));
  EXPECT_EQ(testsupport::read_file(tone_path()), bytes_of(tones));
  EXPECT_EQ(testsupport::read_file(timbre_path()), bytes_of(only_live(timbres)));
}

TEST_F(Release, ATemporaryNameThatIsALibraryFileIsRefused) {
  // A timbre file whose own extension is the copy's: the copy may not empty it.
  SETTINGS.NAME_TIMBRE.set(dir + "/LIB.TIX");
  std::vector<T_TIMBRE_RECORD> timbres = {timbre("T", 1), timbre("U")};
  testsupport::write_file(dir + "/LIB.TIX", bytes_of(timbres));
  // Start-up ends the run when one library file is present without the other, so an empty tone
  // file is needed here.
  testsupport::write_file(tone_path(), "");
  PTKINIT_OPEN_FILES(false);
  EXPECT_EXIT(PTKMISC_RELEASE(), ::testing::ExitedWithCode(2),
              re("PATCHKIT: PTKMISC - 1 Error opening TIX: " + dir +
                 "/LIB.TIX is a library file\n"));
  EXPECT_EQ(testsupport::read_file(dir + "/LIB.TIX"), bytes_of(timbres));
}

// The copy cannot grow beyond `room` bytes, as on a full disk. (The limit holds for the
// test's capture of messages too, so it stays above their length.)
void release_with_little_room(off_t room) {
  pc::set_up_signals();   // as the program does at its start
  rlimit lim{};
  lim.rlim_cur = lim.rlim_max = rlim_t(room);
  setrlimit(RLIMIT_FSIZE, &lim);
  PTKMISC_RELEASE();
}

TEST_F(Release, ACopyThatFailsEndsTheRunWithTheLibraryWhole) {
  std::vector<T_TONE_RECORD> tones(40, tone("T"));
  tones[0].FLAG = 1;
  std::vector<T_TIMBRE_RECORD> timbres(40, timbre("X"));
  timbres[3].FLAG = 1;
  open_library(tones, timbres);
  // The limit is 4940 bytes. The 39 live tones need 9633, so their copy breaks off, while the 39
  // live timbres must fit, as their file is expected to be compacted.
  EXPECT_EXIT(release_with_little_room(20 * 247), ::testing::ExitedWithCode(2),
              re("PATCHKIT: PTKMISC - 3 copy error for TON: " + tox() + ": File too large\n"));
  EXPECT_EQ(testsupport::read_file(tone_path()), bytes_of(tones));
  EXPECT_EQ(testsupport::read_file(timbre_path()), bytes_of(only_live(timbres)));
}

// Both files exist on disk but were never opened; the message names TIM because the timbre file is
// handled first.
TEST_F(Release, NeedsOpenFiles) {
  write_library({tone("A")}, {timbre("T")});
  EXPECT_EXIT(PTKMISC_RELEASE(), ::testing::ExitedWithCode(2),
              "PATCHKIT: PTKMISC - 2 seek error for TIM: the file is not open\n");
}

// The command killed at moments spread over its run: each library file is always either
// the old file or the whole new one, never missing, empty or cut short.
TEST_F(Release, AKilledReleaseLeavesEachFileOldOrNewAndWhole) {
  std::vector<T_TONE_RECORD> tones;
  std::vector<T_TIMBRE_RECORD> timbres;
  for (int i = 0; i < 20000; ++i) {
    tones.push_back(tone("T" + std::to_string(i), i % 2, uint8_t(i)));
    timbres.push_back(timbre("B" + std::to_string(i), i % 3 == 0, uint8_t(i)));
  }
  const std::string old_tones = bytes_of(tones), new_tones = bytes_of(only_live(tones));
  const std::string old_timbres = bytes_of(timbres), new_timbres = bytes_of(only_live(timbres));

  auto run_once = [&](int delay_us) {
    write_library(tones, timbres);
    fs::remove(tix());
    fs::remove(tox());
    const int us = testsupport::run_killed_after(
        [] {
          PTKINIT_OPEN_FILES(false);
          PTKMISC_RELEASE();
        },
        delay_us);
    std::string ton = testsupport::read_file(tone_path());
    std::string tim = testsupport::read_file(timbre_path());
    EXPECT_TRUE(ton == old_tones || ton == new_tones) << "after " << delay_us << " us";
    EXPECT_TRUE(tim == old_timbres || tim == new_timbres) << "after " << delay_us << " us";
    if (tim == old_timbres) {
      EXPECT_EQ(ton, old_tones) << "the timbre file goes first";
    }
    return us;
  };
  const int whole = run_once(-1);   // uninterrupted: both new
  EXPECT_EQ(testsupport::read_file(tone_path()), new_tones);
  for (int i = 0; i < 24; ++i) run_once(whole * i / 20);
}

// A library kept elsewhere behind a symbolic link, readable by its owner only: the link
// stays a link, the file it names is compacted, and its access rights stay.
TEST_F(Release, ALinkedPrivateLibraryStaysLinkedAndPrivate) {
  const std::string real_dir = testsupport::make_temp_dir("linked");
  std::vector<T_TONE_RECORD> tones = {tone("A", 0, 1), tone("B", 1, 2)};
  write_library(tones, {timbre("V", 0, 1)});
  fs::rename(tone_path(), real_dir + "/REAL.TON");
  fs::create_symlink(real_dir + "/REAL.TON", tone_path());
  fs::permissions(real_dir + "/REAL.TON", fs::perms::owner_read | fs::perms::owner_write);
  PTKINIT_OPEN_FILES(false);
  PTKINIT_READ_TONES();
  PTKINIT_READ_TIMBRES();
  PTKMISC_RELEASE();
  // A copy renamed onto the link's own path would replace the link with a plain file and leave
  // REAL.TON uncompacted.
  EXPECT_TRUE(fs::is_symlink(tone_path()));
  EXPECT_EQ(testsupport::read_file(real_dir + "/REAL.TON"), bytes_of(only_live(tones)));
  EXPECT_EQ(fs::status(real_dir + "/REAL.TON").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists(real_dir + "/REAL.TOX"));
  EXPECT_EQ(TONE_COUNT, 1);
}
