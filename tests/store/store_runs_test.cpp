// Whole headless runs: the library files at start-up (missing, half there, elsewhere)
// and Misc > Release from the menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "store_fixture.h"

using namespace storetest;
using testsupport::make_temp_dir;
using testsupport::read_file;
using testsupport::run_patchkit;
using testsupport::screen_line;
using testsupport::write_file;
namespace fs = std::filesystem;

// An empty script makes the run end with code 70 as soon as the menu waits for a key, so the exit
// screen still shows the menu.
TEST(StoreRuns, TheMenuOfMissingFilesThenBuildFiles) {
  std::string dir = make_temp_dir("missing");
  auto shown = run_patchkit(dir, "");   // the script ends while the menu waits
  EXPECT_EQ(shown.exit_code, 70);
  // The frame's corner at column 25, row 2 (24 blanks before it on each line).
  EXPECT_EQ(screen_line(shown.screen, 2).find("╔═PATCHKIT files missing═╗"), 24u) << shown.screen;
  // find() counts bytes, not columns; the two agree here only because the 24 blanks to the left
  // are one byte each, unlike the frame characters.
  EXPECT_EQ(screen_line(shown.screen, 3).find("║ Build files "), 24u);
  EXPECT_EQ(screen_line(shown.screen, 4).find("║ Change directories     ║"), 24u);
  EXPECT_EQ(screen_line(shown.screen, 5).find("║ Abort run "), 24u);
  EXPECT_EQ(screen_line(shown.screen, 25).find("Build the PATCHKIT files."), 0u);

  // The first Esc must leave the menu standing, since the Enter after it still has to pick Build
  // files, the entry the menu opens on. The last Esc ends the program from the menu bar.
  auto built = run_patchkit(dir, "key Esc\nkey Enter\nkey Esc\n");
  EXPECT_EQ(built.exit_code, 0) << built.err;
  // file_size() throws for a file that does not exist, so these lines also check that both files
  // were made.
  EXPECT_EQ(fs::file_size(dir + "/PATCHKIT.TON"), 0u);
  EXPECT_EQ(fs::file_size(dir + "/PATCHKIT.TIM"), 0u);
  fs::remove_all(dir);
}

TEST(StoreRuns, AbortRunEndsWithCode3AndBuildsNothing) {
  std::string dir = make_temp_dir("abort");
  // Two Downs go from Build files past Change directories to Abort run.
  auto r = run_patchkit(dir, "key Down\nkey Down\nkey Enter\n");
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_FALSE(fs::exists(dir + "/PATCHKIT.TON"));
  EXPECT_FALSE(fs::exists(dir + "/PATCHKIT.TIM"));
  fs::remove_all(dir);
}

TEST(StoreRuns, HalfALibraryIsAFatalError) {
  std::string dir = make_temp_dir("half");
  // A tone file with a record in it is a library that lost its timbre file. An empty timbre file
  // alone counts as no library and brings up the menu instead.
  write_file(dir + "/PATCHKIT.TON", std::string(247, '\0'));   // one tone
  auto r = run_patchkit(dir, "");
  EXPECT_EQ(r.exit_code, 2);
  // The message is too long for one row of 80 columns, so its parts are looked for separately.
  EXPECT_NE(r.screen.find("PTKINIT 5 - The following files must either all be present or"),
            std::string::npos)
      << r.screen;
  EXPECT_NE(r.screen.find("\"PATCHKIT.TIM\", and \"PATCHKIT.TON\"."), std::string::npos)
      << r.screen;
  EXPECT_NE(r.screen.find("Run aborted"), std::string::npos);
  fs::remove_all(dir);
}

TEST(StoreRuns, ChangeDirectoriesFindsTheLibraryInTheTypedDirectory) {
  std::string dir = make_temp_dir("change");
  fs::create_directories(dir + "/my sounds");
  write_file(dir + "/my sounds/PATCHKIT.TON", "");
  write_file(dir + "/my sounds/PATCHKIT.TIM", "");
  // End comes first because Backspace removes only what is left of the cursor; the 60 Backspaces
  // then empty a field of up to 60 characters.
  std::string script = "key Down\nkey Enter\nkey End\n";
  for (int i = 0; i < 60; ++i) script += "key Backspace\n";
  script += "type \"my sounds\"\nkey Enter\nkey Esc\n";
  auto r = run_patchkit(dir, script);
  EXPECT_EQ(r.exit_code, 0) << r.screen;   // found there: no menu of missing files again
  EXPECT_FALSE(fs::exists(dir + "/PATCHKIT.TON"));
  fs::remove_all(dir);
}

TEST(StoreRuns, ReleaseFromTheMiscMenu) {
  std::string dir = make_temp_dir("release");
  // FLAG 1 marks a deleted record. The different fill bytes make a mixed-up or partly copied
  // record show in the comparison.
  std::vector<T_TONE_RECORD> tones = {tone("ONE", 0, 1), tone("TWO", 1, 2), tone("THREE", 0, 3)};
  std::vector<T_TIMBRE_RECORD> timbres = {timbre("GONE", 1), timbre("KEPT", 0, 4)};
  write_file(dir + "/PATCHKIT.TON", bytes_of(tones));
  write_file(dir + "/PATCHKIT.TIM", bytes_of(timbres));
  auto r = run_patchkit(dir, "key m\nkey Enter\nkey Esc\nkey Esc\n");   // Misc > Release
  EXPECT_EQ(r.exit_code, 0) << r.err << r.screen;
  // The live records keep their order and close the gap: ONE and THREE remain, 2 x 247 = 494 bytes
  // of the former 741.
  EXPECT_EQ(read_file(dir + "/PATCHKIT.TON"), bytes_of(std::vector{tones[0], tones[2]}));
  EXPECT_EQ(read_file(dir + "/PATCHKIT.TIM"), bytes_of(std::vector{timbres[1]}));
  EXPECT_FALSE(fs::exists(dir + "/PATCHKIT.TOX"));
  EXPECT_FALSE(fs::exists(dir + "/PATCHKIT.TIX"));
  fs::remove_all(dir);
}

TEST(StoreRuns, TheCopiesOfAReleaseCutShortGoAtTheNextStart) {
  std::string dir = make_temp_dir("leftover");
  std::vector<T_TONE_RECORD> tones = {tone("ONE"), tone("TWO")};
  write_file(dir + "/PATCHKIT.TON", bytes_of(tones));
  write_file(dir + "/PATCHKIT.TIM", "");
  // The copy lacks TWO, so a start that took it for the library would fail the comparison of
  // PATCHKIT.TON below.
  write_file(dir + "/PATCHKIT.TOX", bytes_of(std::vector{tones[0]}));   // cut off mid-copy
  write_file(dir + "/PATCHKIT.TIX", "");
  auto r = run_patchkit(dir, "key e\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(fs::exists(dir + "/PATCHKIT.TOX"));
  EXPECT_FALSE(fs::exists(dir + "/PATCHKIT.TIX"));
  EXPECT_EQ(read_file(dir + "/PATCHKIT.TON"), bytes_of(tones));
  fs::remove_all(dir);
}

// A killed run left the tone file ending in part of a record: the start says in the error
// window what was done, N goes on with the whole records, Y ends the run.
TEST(StoreRuns, ARecordCutShortIsRepairedAndToldAtStartUp) {
  for (const char* answer : {"n", "y"}) {
    SCOPED_TRACE(answer);
    // Each answer needs a fresh directory, because the first start already repairs the file and a
    // second would have nothing to tell.
    std::string dir = make_temp_dir("cut");
    const std::string tones = bytes_of(std::vector{tone("A"), tone("B")});
    // 2 x 247 + 100 = 594 bytes: two whole records and a rest of 100, the numbers the window must
    // name.
    write_file(dir + "/PATCHKIT.TON", tones + std::string(100, 'x'));
    write_file(dir + "/PATCHKIT.TIM", "");
    // The screen step saves the window before the answer closes it; after Y the run is over and
    // the remaining steps go unused.
    auto r = run_patchkit(dir, std::string("wait 10\nscreen told.txt\nkey ") + answer +
                                   "\nwait 6000\nkey Esc\n");
    EXPECT_EQ(r.exit_code, *answer == 'n' ? 0 : 3) << r.err << r.screen;
    const std::string told = read_file(dir + "/told.txt");
    EXPECT_EQ(screen_line(told, 11), "    ║The last record of PATCHKIT.TON was cut short: its 100 bytes were     ║    ");
    EXPECT_EQ(screen_line(told, 12), "    ║moved to PATCHKIT.TON.CUT, and the 2 whole records before it stay in  ║    ");
    EXPECT_EQ(screen_line(told, 13), "    ║the library.                                                          ║    ");
    // Checked for both answers: the repair comes before the question, so Y does not undo it.
    EXPECT_EQ(read_file(dir + "/PATCHKIT.TON"), tones);
    EXPECT_EQ(read_file(dir + "/PATCHKIT.TON.CUT"), std::string(100, 'x'));
    fs::remove_all(dir);
  }
}
