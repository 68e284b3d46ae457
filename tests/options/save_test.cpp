// Options > Save: the settings header searched for in a program file, the 315 bytes
// written into a copy that replaces the file, and every failure leaving the file as it
// was with its message. The whole runs work on a copy of the built executable in a
// temporary directory, never on the build's own program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "options/ptkcolor_save.h"
#include "platform/byte_file.h"
#include "store/settings.h"
#include "support/beside_files.h"
#include "support/inject.h"
#include "support/png_reader.h"
#include "support/support.h"

namespace fs = std::filesystem;
using testsupport::make_temp_dir;
using testsupport::read_file;
using testsupport::write_file;

namespace {

// The header takes 14 bytes, a length byte and 13 characters, and the 315 bytes written follow it,
// 329 in all. Offsets such as 272 in the tests below count from the first header byte.
constexpr size_t HEAD = ptk::SETTINGS_HEAD_SIZE, WRITTEN = ptk::SETTINGS_WRITTEN_SIZE;

// The length is passed explicitly, so the string holds all 14 bytes whatever their values.
std::string header() { return std::string(reinterpret_cast<const char*>(ptk::SETTINGS.HEAD), HEAD); }
// Starts behind the header, so block offset k is found here at index k - 14.
std::string settings_bytes() {
  return std::string(reinterpret_cast<const char*>(&ptk::SETTINGS) + HEAD, WRITTEN);
}

// `size` bytes of noise with the header at `at` and 0xEE after it.
std::string program_image(size_t size, size_t at, const std::string& head = header()) {
  std::string s(size, '\0');
  uint32_t x = 12345;
  // The generator has a fixed seed, so the noise is the same in every run and a failure can be
  // repeated. The top byte of each state is used, since the low bits of such a generator repeat
  // quickly.
  for (char& c : s) c = char((x = x * 1103515245 + 12345) >> 24);
  s.replace(at, head.size(), head);
  // The fill stops at the end of the image, so a header close to the end does not make it write
  // past the string.
  for (size_t i = at + HEAD; i < std::min(size, at + HEAD + WRITTEN); ++i) s[i] = char(0xEE);
  return s;
}

std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted before tests compare
  // them with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// Runs the search alone, apart from the save. A read error is reported through io_error and not
// through the position, so it is checked separately.
int64_t find_header_in(const std::string& path) {
  pc::ByteFile* f = pc::byte_file_open(path, false);
  bool io_error = false;
  int64_t at = ptk::PTKCOLOR_FIND_HEADER(f, io_error);
  pc::byte_file_close(f);
  EXPECT_FALSE(io_error);
  return at;
}

}  // namespace

TEST(SaveSettings, WritesTheSettingsAfterTheHeaderAndNothingElse) {
  const std::string dir = make_temp_dir("save-example");
  const std::string path = dir + "/PATCHKIT";
  const std::string before = program_image(10000, 8500);
  write_file(path, before);
  // Saving puts a new file in place of the old one, and a new file would get its rights from the
  // process. The mode is set here so that the check below can see it carried over.
  fs::permissions(path, fs::perms(0750));
  EXPECT_EQ(find_header_in(path), 8500);
  const ptk::SaveOutcome out = ptk::PTKCOLOR_SAVE_FILE(path);
  EXPECT_EQ(out.result, ptk::SaveResult::SAVED) << out.reason;
  const std::string after = read_file(path);
  ASSERT_EQ(after.size(), before.size());
  // The header at 8500 ends before 8514, and 8514 + 315 = 8829. The three pieces compared here
  // cover the whole file without a gap.
  EXPECT_EQ(after.substr(0, 8514), before.substr(0, 8514));     // the header included
  EXPECT_EQ(after.substr(8514, 315), settings_bytes());          // bytes 8514 to 8828
  EXPECT_EQ(after.substr(8829), before.substr(8829));            // the marker and on
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0750));    // its access rights kept
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"PATCHKIT"}); // no copy left behind
  fs::remove_all(dir);
}

TEST(SaveSettings, TheHeaderIsFoundWhereverItLies) {
  struct Case { size_t size, at; const char* where; };
  // The offsets aim at the seams of 1024-byte blocks counted back from the end, 1011 apart. That
  // is 1024 - 13, so neighbours share 13 bytes and a 14-byte header cut by one block lies whole in
  // the next. In the first case the last block starts at 8976 and the header at 8969, with 7 bytes
  // on either side of the seam.
  const Case cases[] = {
      {10000, 10000 - 1024 - 7, "across the first two blocks"},
      {10000, 10000 - 2 * 1011 - 1024 - 5, "across the second and third blocks"},
      {10000, 3, "in the start of the file that no whole block reaches"},
      {10000, 0, "at the very start"},
      {600, 100, "in a file shorter than a block"},
      {2048, 1024 - 7, "across the boundary of two whole blocks"},
  };
  const std::string dir = make_temp_dir("save-where");
  for (const Case& c : cases) {
    const std::string path = dir + "/PATCHKIT";
    const std::string before = program_image(c.size, c.at);
    write_file(path, before);
    EXPECT_EQ(find_header_in(path), int64_t(c.at)) << c.where;
    EXPECT_EQ(ptk::PTKCOLOR_SAVE_FILE(path).result, ptk::SaveResult::SAVED) << c.where;
    EXPECT_EQ(read_file(path).substr(c.at + HEAD, WRITTEN), settings_bytes()) << c.where;
  }
  fs::remove_all(dir);
}

TEST(SaveSettings, EveryFailureLeavesTheFileAsItWasAndSaysWhy) {
  const std::string dir = make_temp_dir("save-fail");
  const std::string path = dir + "/PATCHKIT";
  std::string other_version = header();
  // Only the last of the 14 bytes differs, so a search that stops comparing early would accept
  // this header. The changed length byte below tests the other end in the same way.
  other_version.back() = '1';                       // "PATCHKIT V0.1"
  std::string other_length = header();
  other_length[0] = 12;
  struct Case {
    const char* what;
    std::string image;                              // "" for no file at all
    // Passed to the byte file layer: 0 lets writes through, 1 makes the save meet a failing write.
    int fail_write;
    ptk::SaveResult result;
    std::string message;
  };
  const Case cases[] = {
      {"no file", "", 0, ptk::SaveResult::NOT_OPENED,
       "PTKCOLOR 1 - The program file could not be copied: " + path +
           " (No such file or directory). Nothing was saved."},
      {"no header", program_image(5000, 100, std::string(HEAD, 'x')), 0,
       ptk::SaveResult::NO_HEADER,
       "PTKCOLOR 2 - The settings were not found in the program file: " + path +
           ". Nothing was saved."},
      {"another version", program_image(5000, 100, other_version), 0, ptk::SaveResult::NO_HEADER, ""},
      {"another length byte", program_image(5000, 100, other_length), 0, ptk::SaveResult::NO_HEADER, ""},
      {"write fails", program_image(5000, 100), 1, ptk::SaveResult::NOT_WRITTEN,
       "PTKCOLOR 3 - The settings could not be written into the program file: " + path +
           " (Input/output error). Nothing was saved."},
  };
  for (const Case& c : cases) {
    // The path is shared by all cases, so the file of the case before must go first, or the case
    // without a file would find one.
    fs::remove(path);
    if (!c.image.empty()) write_file(path, c.image);
    pc::test_fail_byte_file_write(c.fail_write);
    const ptk::SaveOutcome out = ptk::PTKCOLOR_SAVE_FILE(path);
    // The failure switch is global to the process, so it is turned off again at once, before a
    // later case or test writes anything.
    pc::test_fail_byte_file_write(0);
    EXPECT_EQ(out.result, c.result) << c.what;
    if (!c.message.empty()) {
      EXPECT_EQ(ptk::PTKCOLOR_SAVE_MESSAGE(path, out), c.message) << c.what;
    }
    if (c.image.empty()) {
      // A failed save must not create the program file or leave a working copy behind, so the
      // directory has to be empty.
      EXPECT_TRUE(names_in(dir).empty()) << c.what;
    } else {
      EXPECT_EQ(read_file(path), c.image) << c.what;
      EXPECT_EQ(names_in(dir), std::vector<std::string>{"PATCHKIT"}) << c.what;
    }
  }
  fs::remove_all(dir);
}

// Whole runs of a copy of the built program.
namespace {

struct ProgramCopy {
  std::string dir, exe, work;
  int64_t head = -1;   // where its settings header lies
  ProgramCopy() {
    dir = make_temp_dir("save-exe");
    work = make_temp_dir("save-work");
    exe = testsupport::copy_of_program(dir);
    write_file(work + "/PATCHKIT.TON", "");
    write_file(work + "/PATCHKIT.TIM", "");
    head = int64_t(read_file(exe).rfind(header()));
  }
  ~ProgramCopy() {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
    fs::remove_all(work);
  }
  testsupport::RunResult run(const std::string& script, const std::string& in = "",
                             const std::string& prefix = "") const {
    return testsupport::run_program(exe, in.empty() ? work : in, script, "", prefix);
  }
  uint8_t byte(const std::string& image, size_t offset) const {
    return uint8_t(image[size_t(head) + offset]);
  }
  // The text of the window from row 11 to its bottom frame, its frame and blanks taken out.
  std::string message(const std::string& screen_file) const {
    const std::string shown = read_file(work + "/" + screen_file);
    std::string text;
    for (int row = 11; row <= 25; ++row) {
      std::string line = testsupport::screen_line(shown, row);
      if (line.find("╚") != std::string::npos) break;
      for (const char* frame : {"║", " "})
        for (size_t at; (at = line.find(frame)) != std::string::npos;) line.erase(at, std::strlen(frame));
      text += line;
    }
    return text;
  }
};

std::string squeezed(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

// Menu 1 > Body, one step right (1B to 1C), Enter; then Options > Save and the end.
const char* const CHANGE_BODY_AND_SAVE =
    "key o\nkey c\nkey 1\nkey b\nkey Right\nkey Enter\n"
    "key Esc\nkey Esc\nkey s\nkey Esc\nkey Esc\n";
const char* const SAVE = "key o\nkey s\nkey Esc\nkey Esc\n";

}  // namespace

TEST(SaveRuns, OneChangedColourIsOneChangedByteAndASecondSaveChangesNothing) {
  ProgramCopy p;
  ASSERT_GT(p.head, 0);
  const std::string original = read_file(p.exe);
  fs::permissions(p.exe, fs::perms(0555));   // a program file nobody may write is replaced
  const auto rights = fs::status(p.exe).permissions();
  // An empty settings directory of its own keeps the run away from the user's real one and shows
  // whether the program wrote there.
  const std::string config = make_temp_dir("save-no-config");
  auto r = p.run(CHANGE_BODY_AND_SAVE, "", "env XDG_CONFIG_HOME='" + config + "'");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  EXPECT_TRUE(fs::is_empty(config));   // no settings file beside a program file saved into
  fs::remove_all(config);
  const std::string saved = read_file(p.exe);
  ASSERT_EQ(saved.size(), original.size());
  // Collects the positions and not just a count, so a failure names the bytes that changed.
  std::vector<size_t> differ;
  for (size_t i = 0; i < saved.size(); ++i)
    if (saved[i] != original[i]) differ.push_back(i);
  EXPECT_EQ(differ, std::vector<size_t>{size_t(p.head) + 272});   // COLOR_MENU1 body
  EXPECT_EQ(p.byte(saved, 272), 0x1C);
  EXPECT_EQ(fs::status(p.exe).permissions(), rights);
  // Capitals sort before small letters, hence this order. A third name would be a working copy
  // left behind by the save.
  EXPECT_EQ(names_in(p.dir), (std::vector<std::string>{"PATCHKIT.HLP", "patchkit"}));

  // The second run loads what the first one saved. Identical files show that loading and saving
  // lose nothing on the way.
  r = p.run(SAVE);   // the saved program runs, and saves the same bytes again
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  EXPECT_EQ(read_file(p.exe), saved);
}

TEST(SaveRuns, TheSavedProgramStartsWithItsColoursLibraryPathsAndVelocity) {
  ProgramCopy p;
  ASSERT_GT(p.head, 0);
  {  // the note velocity, set in the program's settings block
    std::string image = read_file(p.exe);
    image[size_t(p.head) + 268] = char(99);
    write_file(p.exe, image);
  }
  // Starting without a library brings up the choice whose second entry changes the directories, so
  // the new paths enter the settings the way a user would enter them.
  const std::string lost = make_temp_dir("save-lost");    // no library here
  std::string script = "key Down\nkey Enter\nkey End\n";   // Change directories
  // Clears the field from its end, up to 60 characters. A longer text would leave its beginning in
  // front of the typed path.
  for (int i = 0; i < 60; ++i) script += "key Backspace\n";
  script += "type \"" + p.work + "\"\nkey Enter\n";
  script += "key o\nkey c\nkey 1\nkey f\nkey Down\nkey Enter\n";   // Menu 1 frame 1E to 3E
  script += "key Esc\nkey Esc\nkey s\nkey Esc\nkey Esc\n";
  auto r = p.run(script, lost);
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  const std::string saved = read_file(p.exe);
  // The 99 was put into the file before the run. Finding it after the save shows that the program
  // started from its own block and not from built-in values.
  EXPECT_EQ(p.byte(saved, 268), 99);
  EXPECT_EQ(p.byte(saved, 270), 0x3E);
  const std::string tone = p.work + "/PATCHKIT.TON";
  // A path is stored as a length byte followed by its characters: /tmp/x/PATCHKIT.TON would be the
  // byte 19 and then 19 characters.
  EXPECT_EQ(saved.substr(size_t(p.head) + 178, 1 + tone.size()), char(tone.size()) + tone);

  // Started elsewhere, it opens the library at its saved paths and shows its colours.
  const std::string elsewhere = make_temp_dir("save-elsewhere");
  // There is no library in this directory. A single Right reaches the menu only because the saved
  // paths are used and no question about directories comes up.
  r = p.run("key Right\nshot menu.png\nkey Esc\n", elsewhere);
  EXPECT_EQ(r.exit_code, 0) << r.err << r.screen;
  const testsupport::Png shot = testsupport::read_png(elsewhere + "/menu.png");
  ASSERT_TRUE(shot.ok);
  // A text cell is 14 pixels high and 8 wide, so row 3, column 12 starts at pixel row 28, column
  // 88. That corner pixel lies outside the frame's lines and shows the background: 3 from
  // attribute 3E.
  EXPECT_EQ(shot.rows[2 * 14][11 * 8], 3);   // the bar's frame (row 3, column 12) on cyan
  EXPECT_EQ(shot.rows[3 * 14][11 * 8], 1);   // below it the bar's body, still on blue
  fs::remove_all(lost);
  fs::remove_all(elsewhere);
}

// The settings file of a program file that cannot be replaced: whole files are taken,
// any other is refused and leaves the settings as they were.
TEST(SettingsFile, OnlyAWholeSettingsFileIsRead) {
  const std::string dir = make_temp_dir("settings-read");
  const std::string path = dir + "/settings";
  const ptk::SettingsBlock saved = ptk::SETTINGS;
  std::string whole = header() + settings_bytes();
  // Differs from the body colour in memory, so a file that was really read can be told from one
  // that was ignored.
  whole[272] = char(0x2C);                                   // COLOR_MENU1 body
  // Works on a fresh copy with one byte changed, so each refusal below has a single cause.
  auto with = [&](size_t offset, char value) {
    std::string s = whole;
    s[offset] = value;
    return s;
  };
  struct Case { const char* what; std::string bytes; ptk::SettingsFileResult result; const char* fault; };
  // A whole file is 14 + 315 = 329 bytes, and one byte more is refused just as a short file is.
  // Byte 178 is the length byte of a file name, so 81 there is one more than the 80 allowed.
  const Case cases[] = {
      {"whole", whole, ptk::SettingsFileResult::READ, ""},
      {"short", whole.substr(0, 200), ptk::SettingsFileResult::DAMAGED, "it holds 200 bytes, not 329"},
      {"empty", "", ptk::SettingsFileResult::DAMAGED, "it holds 0 bytes, not 329"},
      {"long", whole + '\0', ptk::SettingsFileResult::DAMAGED, "it holds 330 bytes, not 329"},
      {"another version", with(13, '1'), ptk::SettingsFileResult::DAMAGED,
       "it is not a settings file of this program"},
      {"a name of 81", with(178, char(81)), ptk::SettingsFileResult::DAMAGED,
       "a file name in it is longer than 80 characters"},
      {"a switch of 2", with(298, 2), ptk::SettingsFileResult::DAMAGED,
       "a switch in it is neither on nor off"},
      {"a mouse speed of 0", with(264, 0), ptk::SettingsFileResult::DAMAGED,
       "a mouse speed in it is not above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(path, c.bytes);
    std::string fault;
    EXPECT_EQ(ptk::PTKCOLOR_READ_SETTINGS_FILE(path, fault), c.result);
    EXPECT_EQ(fault, c.fault);
    const bool read = c.result == ptk::SettingsFileResult::READ;
    EXPECT_EQ(ptk::SETTINGS.COLOR_MENU1[2], read ? 0x2C : saved.COLOR_MENU1[2]);
    // Compares all 329 bytes: a refused file must not have changed even the fields that come
    // before the faulty one.
    EXPECT_EQ(std::memcmp(&ptk::SETTINGS, read ? whole.data() : reinterpret_cast<const char*>(&saved),
                          HEAD + WRITTEN), 0);
    ptk::SETTINGS = saved;
  }
  std::string fault;
  // A missing file is an ordinary case with a result of its own and no fault text, unlike a
  // damaged one.
  EXPECT_EQ(ptk::PTKCOLOR_READ_SETTINGS_FILE(dir + "/none", fault), ptk::SettingsFileResult::NONE);
  EXPECT_EQ(fault, "");
  fs::remove_all(dir);
}

TEST(SettingsFile, ItIsTheBlockWithItsHeaderAndItsDirectoriesAreMade) {
  const std::string dir = make_temp_dir("settings-write");
  const std::string path = dir + "/config/patchkit/settings";
  // Neither config nor patchkit exists yet, so the write has to make both levels before it can
  // create the file.
  ASSERT_TRUE(ptk::PTKCOLOR_WRITE_SETTINGS_FILE(path)) << pc::file_error();
  EXPECT_EQ(read_file(path), header() + settings_bytes());
  EXPECT_EQ(names_in(dir + "/config/patchkit"), std::vector<std::string>{"settings"});
  EXPECT_FALSE(ptk::PTKCOLOR_WRITE_SETTINGS_FILE(""));
  const char* home = std::getenv("HOME");
  // The value is copied because setenv may invalidate the pointer that getenv returned, and HOME
  // is put back from this copy at the end.
  const std::string old_home = home ? home : "";
  setenv("XDG_CONFIG_HOME", "relative", 1);   // not absolute: ignored, HOME is used
  setenv("HOME", dir.c_str(), 1);
  EXPECT_EQ(ptk::PTKCOLOR_SETTINGS_FILE(), dir + "/.config/patchkit/settings");
  setenv("XDG_CONFIG_HOME", (dir + "/xdg").c_str(), 1);
  EXPECT_EQ(ptk::PTKCOLOR_SETTINGS_FILE(), dir + "/xdg/patchkit/settings");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", old_home.c_str(), 1);
  fs::remove_all(dir);
}

// A program in a directory this user cannot write, as an installed one: run as nobody
// when the tests run as the superuser (who may write anywhere).
namespace {
struct InstalledCopy : ProgramCopy {
  std::string config = make_temp_dir("save-config");
  std::string settings = config + "/patchkit/settings";
  InstalledCopy() {
    fs::permissions(dir, fs::perms(0555));
    for (const std::string& f : {work, work + "/PATCHKIT.TON", work + "/PATCHKIT.TIM", config})
      fs::permissions(f, fs::perms::all);
  }
  ~InstalledCopy() { fs::remove_all(config); }
  testsupport::RunResult run_as_user(const std::string& script) const {
    const std::string as_nobody =
        geteuid() == 0 ? " setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    return run(script, "", "env XDG_CONFIG_HOME='" + config + "'" + as_nobody);
  }
};
// Menu 1 > Frame, one row down (1E to 3E: cyan behind the frame of the bar).
const char* const CHANGE_FRAME = "key o\nkey c\nkey 1\nkey f\nkey Down\nkey Enter\nkey Esc\nkey Esc\n";
const char* const MENU_SHOT = "key Right\nshot menu.png\nkey Esc\n";
int frame_colour(const std::string& dir) {
  const testsupport::Png shot = testsupport::read_png(dir + "/menu.png");
  return shot.ok ? shot.rows[2 * 14][11 * 8] : -1;   // row 3, column 12
}
}  // namespace

TEST(SaveRuns, AProgramThatCannotBeReplacedSavesIntoTheSettingsFileAndStartsWithIt) {
  InstalledCopy p;
  const std::string before = read_file(p.exe);
  // The change ends back in the Options menu, so the next key can be s for Save. The message is
  // taken down before Enter closes it.
  auto r = p.run_as_user(std::string(CHANGE_FRAME) +
                         "key s\nscreen message.txt\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_EQ(r.exit_code, 0) << r.err << r.screen;
  EXPECT_EQ(p.message("message.txt"),
            squeezed("PTKCOLOR 1 - The program file could not be copied: " + p.exe +
                     " (Permission denied). The settings were saved in " + p.settings + "."));
  EXPECT_EQ(read_file(p.exe), before);
  EXPECT_EQ(names_in(p.dir), (std::vector<std::string>{"PATCHKIT.HLP", "patchkit"}));
  // This process's own block with the changed frame colour stands for what the run should have
  // saved, so any other difference in the file shows up as well.
  std::string expected = header() + settings_bytes();
  expected[270] = char(0x3E);
  EXPECT_EQ(read_file(p.settings), expected);

  r = p.run_as_user(MENU_SHOT);   // the next start takes the settings file's colours
  EXPECT_EQ(r.exit_code, 0) << r.err << r.screen;
  EXPECT_EQ(frame_colour(p.work), 3);

  // A program file that can be replaced keeps its own settings.
  fs::permissions(p.dir, fs::perms(0777));
  // The settings file still holds 3E, but the directory can now be written. Blue, 1 from the
  // program file's 1E, shows that the settings file is no longer consulted.
  r = p.run_as_user(MENU_SHOT);
  EXPECT_EQ(r.exit_code, 0) << r.err << r.screen;
  EXPECT_EQ(frame_colour(p.work), 1);
}

TEST(SaveRuns, ADamagedSettingsFileIsIgnoredWithAMessage) {
  InstalledCopy p;
  fs::create_directories(p.config + "/patchkit");
  std::string bytes = header() + settings_bytes();
  bytes[270] = char(0x3E);
  // Cut at 300 bytes the file still contains byte 270 with the new frame colour. If the front part
  // were taken over anyway, the frame would turn cyan and the last check would fail.
  write_file(p.settings, bytes.substr(0, 300));
  auto r = p.run_as_user(std::string("screen start.txt\nkey n\n") + MENU_SHOT);
  EXPECT_EQ(r.exit_code, 0) << r.err << r.screen;
  EXPECT_NE(p.message("start.txt").find(squeezed("PTKCOLOR 4 - The settings file " + p.settings +
                                                 " was not used (it holds 300 bytes, not 329).")),
            std::string::npos) << read_file(p.work + "/start.txt");
  EXPECT_EQ(frame_colour(p.work), 1);   // the program file's colours
}

TEST(SaveRuns, NoSettingsFileCanBeWrittenEitherSoNothingIsSaved) {
  InstalledCopy p;
  // Takes back the write right the constructor gave, so the directory for the settings file cannot
  // be made and both places to save are closed.
  fs::permissions(p.config, fs::perms(0555));
  auto r = p.run_as_user("key o\nkey s\nscreen message.txt\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_EQ(r.exit_code, 0) << r.err << r.screen;
  EXPECT_EQ(p.message("message.txt"),
            squeezed("PTKCOLOR 1 - The program file could not be copied: " + p.exe +
                     " (Permission denied). The settings file could not be written either (" +
                     p.settings + ": Permission denied). Nothing was saved."));
  // Not even the directory for the settings file may be left from the failed attempt.
  EXPECT_FALSE(fs::exists(p.config + "/patchkit"));
}

// A program file that can be replaced is the only place its settings are read from: a
// save whose copy fails (a full disk, an I/O error, access rights that cannot be given
// to the copy, a rename refused) writes no settings file, says that nothing was saved,
// and leaves the program file as it was, with its access rights, and nothing beside it.
TEST(SaveRuns, ACopyThatFailsSavesNothingAndSaysSo) {
  if (!testsupport::can_inject()) GTEST_SKIP() << "strace cannot trace programs here";
  const std::string copied = "PTKCOLOR 1 - The program file could not be copied: ";
  const std::string written = "PTKCOLOR 3 - The settings could not be written into the program file: ";
  const struct {
    const char* rule;
    std::string message, reason;
  } cases[] = {
      {"pwrite64:error=ENOSPC:when=1", copied, "No space left on device"},
      {"fsync:error=EIO:when=1", copied, "Input/output error"},
      {"chmod:error=EPERM", written, "Operation not permitted"},
      {"rename:error=EIO", written, "Input/output error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    ProgramCopy p;
    fs::permissions(p.exe, fs::perms(0750));
    const std::string before = read_file(p.exe);
    const std::string config = make_temp_dir("save-config");
    auto r = p.run(std::string(CHANGE_FRAME) + "key s\nscreen message.txt\nkey Enter\nkey Esc\nkey Esc\n", "",
                   "env XDG_CONFIG_HOME='" + config + "' " + testsupport::injecting(c.rule));
    EXPECT_EQ(r.exit_code, 0) << r.err << r.screen;
    EXPECT_EQ(p.message("message.txt"),
              squeezed(c.message + p.exe + " (" + c.reason + "). Nothing was saved."));
    EXPECT_TRUE(fs::is_empty(config));
    EXPECT_TRUE(read_file(p.exe) == before);
    EXPECT_EQ(fs::status(p.exe).permissions(), fs::perms(0750));
    EXPECT_EQ(names_in(p.dir), (std::vector<std::string>{"PATCHKIT.HLP", "patchkit"}));
    fs::remove_all(config);
  }
}

// Saves killed before their rename leave their copies beside the program file; the next
// save removes them, and only them: the copy another program is writing (it holds it
// locked) and the files of any other name or owner stay.
TEST(SaveRuns, ASaveRemovesTheCopiesThatKilledSavesLeft) {
  if (!testsupport::can_inject()) GTEST_SKIP() << "strace cannot trace programs here";
  ProgramCopy p;
  const std::string before = read_file(p.exe);
  std::vector<std::string> left;
  for (const char* rule : {"fsync:signal=SIGKILL", "chmod:signal=SIGKILL", "rename:signal=SIGKILL"}) {
    auto r = p.run(SAVE, "", testsupport::injecting(rule));
    EXPECT_NE(r.exit_code, 0) << rule;
    // Each save removed the copy of the one before it, and left its own.
    const std::vector<std::string> now = testsupport::new_files_beside(p.dir, "patchkit");
    ASSERT_EQ(now.size(), 1u) << rule;
    EXPECT_TRUE(left.empty() || now[0] != left[0]) << rule;
    left = now;
  }
  EXPECT_TRUE(read_file(p.exe) == before);

  const testsupport::KeptBeside kept(p.dir, "patchkit");
  auto r = p.run(SAVE);
  EXPECT_EQ(r.exit_code, 0) << r.err << r.screen;
  std::vector<std::string> expected = kept.names;
  expected.insert(expected.end(), {"PATCHKIT.HLP", "patchkit"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names_in(p.dir), expected);
}
