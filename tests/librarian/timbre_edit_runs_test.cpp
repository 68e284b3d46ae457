// Whole headless runs of Timbres > Edit: every field changed with the mouse, the library
// tone picked by name, help on the screen, the keyboard's data sets and notes, and every
// outcome of the save checked on the timbre file.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "edit_runs.h"
#include "store/records.h"
#include "support/glyph_cells.h"
#include "support/png_reader.h"
#include "support/support.h"

using namespace editruns;
using testsupport::read_file;
using testsupport::run_patchkit;
using testsupport::screen_line;

namespace {
using ptk::T_TIMBRE_RECORD;
using ptk::T_TONE_RECORD;

T_TIMBRE_RECORD timbre_named(const char* name, uint8_t fill = 0) {
  T_TIMBRE_RECORD t;
  std::memset(&t, fill, sizeof t);
  std::memcpy(t.NAME, name, 10);
  t.FLAG = 0;
  return t;
}

T_TONE_RECORD tone_named(const char* name) {
  T_TONE_RECORD t;
  std::memset(&t, 0, sizeof t);
  std::memcpy(t.NAME, name, 10);
  return t;
}

std::string library(const std::string& tag, const std::vector<T_TIMBRE_RECORD>& timbres,
                    const std::vector<T_TONE_RECORD>& tones = {}) {
  return editruns::library(tag, bytes_of(timbres), bytes_of(tones));
}

std::vector<T_TIMBRE_RECORD> timbres_of(const std::string& dir) {
  return records_of<T_TIMBRE_RECORD>(dir + "/PATCHKIT.TIM");
}

std::string hex(const T_TIMBRE_RECORD& t) {
  std::string s;
  char buf[4];
  for (size_t i = 0; i < sizeof t; ++i) {
    std::snprintf(buf, sizeof buf, "%02X", reinterpret_cast<const uint8_t*>(&t)[i]);
    s += (i ? " " : "") + std::string(buf);
  }
  return s;
}

std::string name_of(const uint8_t (&name)[10]) { return std::string(name, name + 10); }

std::string edit(int n) { return editruns::edit("i", n); }
// A drag on the field at (x, y): at the slow ratio of 50 mickeys per 8 pixels, 50
// mickeys move a value by 8.
std::string drag(int x, int y, int mickeys) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 10\nmickeys " +
         std::to_string(mickeys) + " 0\n" + CLICK_HERE;
}
std::string click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 10\n";
}
}  // namespace

TEST(TimbreEdit, EveryFieldIsChangedWithTheMouse) {
  T_TIMBRE_RECORD strings = timbre_named("Strings   ");
  strings.TONE_GROUP = 1;
  strings.TONE_NUMBER = 56;   // b57: one step of 8 gives i01
  strings.KEY_SHIFT = 24;
  strings.FINE_TUNE = 50;
  strings.OUTPUT_LEVEL = 90;
  std::memcpy(strings.TONE_NAME, "NONE      ", 10);
  std::string dir =
      library("timbre-fields", {strings}, {tone_named("Warm Pad  "), tone_named("Bell      ")});
  std::string script = edit(0) +
      drag(100, 25, 50) +      // tone: b57 to i01
      drag(200, 25, 50) +      // key shift: 24 to 32
      drag(400, 25, -5000) +   // fine tune: stops at 0
      drag(600, 25, 5000) +    // bender: stops at 24
      drag(50, 35, 50) +       // assign: stops at 3
      click(200, 35) +         // reverb: on
      drag(400, 35, 50) +      // level: 90 to 98
      drag(600, 35, 50) +      // pan: 0 to 8
      click(100, 45) +         // tone source: PATCHKIT
      "shot edited.png\n" +   // as the editors drew their values
      click(400, 45) + "key Right\nkey Enter\nwait 10\n" +   // the second tone: Warm Pad
      end_screen("y");
  auto r = run_patchkit(dir, script);
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  const testsupport::Png png = testsupport::read_png(dir + "/edited.png");
  ASSERT_TRUE(png.ok);
  struct Cell { int x, y; std::string text; };
  const Cell cells[] = {{64, 21, "i01"}, {232, 21, "  8"}, {392, 21, "-50"}, {552, 21, " 24"},
                        {16, 31, "4 Multi - First "}, {232, 31, " On"}, {392, 31, " 98"},
                        {552, 31, " 1<"}, {128, 41, "PATCHKIT"}};
  for (const Cell& c : cells)
    EXPECT_EQ(testsupport::text_cells_mismatch(testsupport::png_pixels(png), c.x, c.y, 8, c.text,
                                               9, 0), "")
        << c.text;
  auto timbres = timbres_of(dir);
  ASSERT_EQ(timbres.size(), 1u);
  T_TIMBRE_RECORD expected = strings;
  expected.TONE_GROUP = 2;
  expected.TONE_NUMBER = 0;
  expected.KEY_SHIFT = 32;
  expected.FINE_TUNE = 0;
  expected.BENDER_RANGE = 24;
  expected.ASSIGN_MODE = 3;
  expected.REVERB_SWITCH = 1;
  expected.OUTPUT_LEVEL = 98;
  expected.PANPOT = 8;
  expected.FLAG1 = 1;
  std::memcpy(expected.TONE_NAME, "Warm Pad  ", 10);
  EXPECT_EQ(hex(timbres[0]), hex(expected));
}

TEST(TimbreEdit, TheSaveQuestionDecidesWhereTheTimbreGoes) {
  const T_TIMBRE_RECORD alpha = timbre_named("Alpha     "), beta = timbre_named("Beta      ");
  struct Case {
    const char* tag;
    std::string script;
    std::vector<std::string> names;   // of the records afterwards
    std::vector<uint8_t> flags;
    int edited;                       // the record that holds the edit, -1 none
  };
  const std::string change = click(200, 35);   // reverb on
  const Case cases[] = {
      {"no", edit(0) + change + end_screen("n"), {"Alpha     ", "Beta      "}, {0, 0}, -1},
      {"same", edit(0) + change + end_screen("y"), {"Alpha     ", "Beta      "}, {0, 0}, 0},
      {"new", edit(0) + change + rename(typed("Gamma") + "key Enter\n") + end_screen("y"),
       {"Alpha     ", "Beta      ", "Gamma     "}, {0, 0, 0}, 2},
      // The duplicate question comes after the save question: Replace.
      {"replace", edit(0) + change + rename(typed("Beta") + "key Enter\n") +
       end_screen("y", "key r\nwait 10\n"),
       {"Alpha     ", "Beta      ", "Beta      "}, {0, 1, 0}, 2},
      // Quit at the duplicate question stores nothing.
      {"quit", edit(0) + change + rename(typed("Beta") + "key Enter\n") +
       end_screen("y", "key q\nwait 10\n"),
       {"Alpha     ", "Beta      "}, {0, 0}, -1},
      // Esc in the prompt keeps the name as it was: the record is written in place.
      {"esc", edit(1) + change + rename(typed("Other") + "key Esc\n") + end_screen("y"),
       {"Alpha     ", "Beta      "}, {0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    std::string dir = library(std::string("timbre-save-") + c.tag, {alpha, beta});
    auto r = run_patchkit(dir, c.script);
    ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
    auto timbres = timbres_of(dir);
    ASSERT_EQ(timbres.size(), c.names.size());
    for (size_t i = 0; i < timbres.size(); ++i) {
      EXPECT_EQ(name_of(timbres[i].NAME), c.names[i]) << i;
      EXPECT_EQ(timbres[i].FLAG, c.flags[i]) << i;
      EXPECT_EQ(timbres[i].REVERB_SWITCH, int(i) == c.edited ? 1 : 0) << i;
    }
  }
}

TEST(TimbreEdit, F1ShowsTheTopicOfTheAreaUnderThePointer) {
  std::string dir = library("timbre-help", {timbre_named("Strings   ")});
  struct Case { std::string where; const char* title; };
  const Case cases[] = {
      {"move 100 25\n", "Timbre: Tone"},
      {"move 600 35\n", "Timbre: Pan"},
      {"move 300 100\n", "The timbre edit screen"},   // no area
      {"move 300 8\n", "Timbre: Name"},
      {"move 100 340\n", "Timbre: Keyboard"},         // the keyboard routine's own topic
  };
  for (const Case& c : cases) {
    const std::string line = help_title_at(dir, "i", c.where);
    EXPECT_NE(line.find(c.title), std::string::npos) << line;
  }
}

namespace {
// Onto the keys, hold the left button on x 100 (D of the second octave, note 38), let
// go, leave the keys upwards.
const std::string PLAY = "move 100 340\nwait 10\npress left\nwait 10\nrelease left\nwait 10\n"
                         "move 300 200\nwait 10\n";

// The data sets and notes sent, from the first data set on.
std::vector<std::string> keyboard_traffic(const std::string& dir) {
  std::vector<std::string> out;
  for (const std::string& m : sent_of(dir))
    if (m.rfind("F0 41 10 16 12", 0) == 0 || m.rfind("90", 0) == 0) out.push_back(m);
  return out;
}
}  // namespace

TEST(TimbreEdit, TheKeyboardWritesTheTimbreToPartOneWithItsLibraryTone) {
  T_TIMBRE_RECORD library_tone = timbre_named("Strings   ");
  library_tone.TONE_GROUP = 2;
  library_tone.OUTPUT_LEVEL = 100;
  library_tone.PANPOT = 7;
  library_tone.FLAG1 = 1;
  std::memcpy(library_tone.TONE_NAME, "Warm Pad  ", 10);
  T_TIMBRE_RECORD own_tone = library_tone;
  own_tone.FLAG1 = 0;
  const std::string timbre_set =
      "F0 41 10 16 12 03 00 00 02 00 00 00 00 00 00 00 64 07 00 00 00 00 00 00 10 F7";
  struct Case { const char* what; T_TIMBRE_RECORD timbre; size_t sets; };
  const Case cases[] = {{"library", library_tone, 2}, {"d10", own_tone, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dir = library(std::string("timbre-keys-") + c.what, {c.timbre},
                              {tone_named("Bell      "), tone_named("Warm Pad  ")});
    auto r = run_patchkit(dir, edit(0) + PLAY + end_screen("n"), "--midi-trace trace.txt");
    ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
    std::vector<std::string> sent = keyboard_traffic(dir);
    ASSERT_EQ(sent.size(), c.sets + 3) << read_file(dir + "/trace.txt");
    EXPECT_EQ(sent[0], timbre_set);
    if (c.sets == 2) {
      EXPECT_EQ(sent[1].substr(0, 23), "F0 41 10 16 12 04 00 00");
      EXPECT_EQ(sent[1].substr(24, 29), "57 61 72 6D 20 50 61 64 20 20");   // Warm Pad
    }
    EXPECT_EQ(sent[c.sets], "90 26 40");
    EXPECT_EQ(sent[c.sets + 1], "90 26 00");   // the button let go
    EXPECT_EQ(sent[c.sets + 2], "90 26 00");   // the keys left
  }
}

TEST(TimbreEdit, ALibraryToneThatIsNotThereIsReportedAndTheScreenComesBack) {
  T_TIMBRE_RECORD t = timbre_named("Strings   ");
  t.FLAG1 = 1;
  std::memcpy(t.TONE_NAME, "Missing   ", 10);
  std::string dir = library("timbre-keys-missing", {t}, {tone_named("Bell      ")});
  auto r = run_patchkit(dir, edit(0) + "move 100 340\nwait 10\nscreen error.txt\nkey n\nwait 10\n" +
                                 "press left\nwait 10\nrelease left\nwait 10\nshot back.png\n" +
                                 "move 300 200\nwait 10\n" + end_screen("n"),
                        "--midi-trace trace.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  EXPECT_NE(read_file(dir + "/error.txt").find("PTKINT - 1 Tone Missing    not found."),
            std::string::npos)
      << read_file(dir + "/error.txt");
  // The screen came back, with the timbre as it was.
  const testsupport::Png back = testsupport::read_png(dir + "/back.png");
  ASSERT_TRUE(back.ok);
  const testsupport::PixelAt px = testsupport::png_pixels(back);
  EXPECT_EQ(testsupport::text_cells_mismatch(px, 232, 1, 14, "Edit Timbre: Strings   ", 7, 0), "");
  EXPECT_EQ(testsupport::text_cells_mismatch(px, 440, 41, 8, "Missing   ", 9, 0), "");
  // The timbre went; no tone did; the keys still play.
  std::vector<std::string> sent = keyboard_traffic(dir);
  ASSERT_EQ(sent.size(), 4u) << read_file(dir + "/trace.txt");
  EXPECT_EQ(sent[0].substr(0, 23), "F0 41 10 16 12 03 00 00");
  EXPECT_EQ(sent[1], "90 26 40");
}

TEST(TimbreEdit, TheLibraryToneIsPickedFromTheToneList) {
  T_TIMBRE_RECORD t = timbre_named("Strings   ");
  std::memcpy(t.TONE_NAME, "NONE      ", 10);
  struct Case {
    const char* what;
    std::vector<T_TONE_RECORD> tones;
    std::string keys, stored, shown;
  };
  const Case cases[] = {
      {"picked", {tone_named("Warm Pad  "), tone_named("Bell      ")}, "key Right\nkey Enter\n",
       "Warm Pad  ", "Select a Tone"},
      // Esc picks the highlighted name, as Enter does.
      {"esc", {tone_named("Warm Pad  "), tone_named("Bell      ")}, "key Esc\n", "Bell      ",
       "Select a Tone"},
      // An empty tone library: the picker's message, and the name stays.
      {"empty", {}, "key n\n", "NONE      ", "PTKCOM 3 - PATCHKIT does not have any Tone to pick."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dir = library(std::string("timbre-pick-") + c.what, {t}, c.tones);
    auto r = run_patchkit(dir, edit(0) + click(400, 45) + "screen pick.txt\n" + c.keys +
                                   "wait 10\nwait 10\n" + end_screen("y"));
    ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
    EXPECT_NE(read_file(dir + "/pick.txt").find(c.shown), std::string::npos)
        << read_file(dir + "/pick.txt");
    auto timbres = timbres_of(dir);
    ASSERT_EQ(timbres.size(), 1u);
    EXPECT_EQ(name_of(timbres[0].TONE_NAME), c.stored);
    EXPECT_EQ(timbres[0].FLAG1, 0);   // the source is a switch of its own
  }
}

TEST(TimbreEdit, F1InTheToneListShowsTheToneListsTopic) {
  std::string dir = library("timbre-pick-help", {timbre_named("Strings   ")},
                            {tone_named("Bell      ")});
  auto r = run_patchkit(dir, edit(0) + click(400, 45) + "key F1\nwait 10\nscreen help.txt\n" +
                                 "key Esc\nwait 10\nkey Enter\nwait 10\nwait 10\n" +
                                 end_screen("n"));
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  EXPECT_NE(screen_line(read_file(dir + "/help.txt"), 10).find("List: tones of the library"),
            std::string::npos)
      << read_file(dir + "/help.txt");
}

TEST(TimbreEdit, ADamagedTimbreOpensDrawsAndEdits) {
  T_TIMBRE_RECORD damaged = timbre_named("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 0xFF);
  damaged.FLAG = 0;
  std::string dir = library("timbre-damaged", {damaged}, {tone_named("Bell      ")});
  // The drags clamp the value they start from to their top at the first poll; the
  // switches turn it off; the bytes nobody edited stay as stored.
  std::string script = edit(0) + drag(600, 35, 0) + drag(50, 35, 0) + drag(100, 25, 0) +
                       click(200, 35) + click(100, 45) + "shot damaged.png\n" + end_screen("y");
  auto r = run_patchkit(dir, script);
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  auto timbres = timbres_of(dir);
  ASSERT_EQ(timbres.size(), 1u);
  T_TIMBRE_RECORD expected = damaged;
  expected.PANPOT = 14;
  expected.ASSIGN_MODE = 3;
  expected.TONE_GROUP = 3;   // r64
  expected.TONE_NUMBER = 63;
  expected.REVERB_SWITCH = 0;
  expected.FLAG1 = 0;
  EXPECT_EQ(hex(timbres[0]), hex(expected));
}

TEST(TimbreEdit, TheScreenAsShownForTimbresAtBothEndsOfTheirRanges) {
  T_TIMBRE_RECORD zero = timbre_named("Zero      ");
  std::memset(zero.TONE_NAME, 0, 10);
  T_TIMBRE_RECORD top = timbre_named("Top       ");
  const uint8_t ends[10] = {3, 63, 48, 100, 24, 3, 1, 0, 100, 14};
  std::memcpy(&top, ends, sizeof ends);
  top.FLAG1 = 1;
  std::memcpy(top.TONE_NAME, "Warm Pad  ", 10);
  T_TIMBRE_RECORD d10 = top;   // the library tone's name shows whatever the source says
  std::memcpy(d10.NAME, "Own Tone  ", 10);
  d10.FLAG1 = 0;
  struct Cell { int x, y; std::string text; };
  struct Case { const char* what; int pick; std::string title; std::vector<Cell> cells; };
  // The list is sorted: "Own Tone", "Top", "Zero".
  const Case cases[] = {
      {"zero", 2, "Edit Timbre: Zero      ",
       {{64, 21, "a01"}, {232, 21, "-24"}, {392, 21, "-50"}, {552, 21, "  0"},
        {16, 31, "1 Single - Last "}, {232, 31, "Off"}, {392, 31, "  0"}, {552, 31, ">7 "},
        {128, 41, "D10     "}, {440, 41, std::string(10, '\0')}}},
      {"top", 1, "Edit Timbre: Top       ",
       {{64, 21, "r64"}, {232, 21, " 24"}, {392, 21, " 50"}, {552, 21, " 24"},
        {16, 31, "4 Multi - First "}, {232, 31, " On"}, {392, 31, "100"}, {552, 31, " 7<"},
        {128, 41, "PATCHKIT"}, {440, 41, "Warm Pad  "}}},
      {"d10", 0, "Edit Timbre: Own Tone  ", {{128, 41, "D10     "}, {440, 41, "Warm Pad  "}}},
  };
  const std::string dir = library("timbre-shots", {zero, top, d10});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = run_patchkit(dir, edit(c.pick) + "shot screen.png\n" + end_screen("n"));
    ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
    const testsupport::Png png = testsupport::read_png(dir + "/screen.png");
    ASSERT_TRUE(png.ok);
    const testsupport::PixelAt px = testsupport::png_pixels(png);
    EXPECT_EQ(testsupport::text_cells_mismatch(px, 232, 1, 14, c.title, 7, 0), "");
    for (const Cell& cell : c.cells)
      EXPECT_EQ(testsupport::text_cells_mismatch(px, cell.x, cell.y, 8, cell.text, 9, 0), "")
          << cell.x << "," << cell.y;
    // The keyboard along the bottom, and nothing drawn between the rows and the keys
    // but the pointer, which is at (300, 200).
    EXPECT_EQ(px(7, 340), 15);
    EXPECT_EQ(px(13, 334), 0);
    for (int y = 50; y < 319; ++y)
      for (int x = 0; x < 640; ++x) {
        const bool pointer = y >= 195 && y <= 220 && x >= 295 && x <= 315;
        if (!pointer) {
          ASSERT_EQ(px(x, y), 0) << x << "," << y;
        }
      }
  }
}
