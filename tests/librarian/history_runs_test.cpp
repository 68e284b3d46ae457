// Whole headless runs of undo, redo and compare on both edit screens: edits of every
// kind undone and redone, checked byte for byte in the library after saving; a change
// of structure undone, the screen pixel for pixel as a fresh screen of that tone; the
// keyboard playing the stored tone or timbre while comparing; and the save question's
// default.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "edit_runs.h"
#include "platform/kit/text.h"
#include "store/records.h"
#include "store/settings.h"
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

std::string click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 10\n";
}
std::string drag(int x, int y, int mickeys) {
  return click(x, y) + "mickeys " + std::to_string(mickeys) + " 0\n" + CLICK_HERE;
}
std::string keys(const char* key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string("key ") + key + "\nwait 10\n";
  return s;
}
const std::string UNDO = "key Ctrl+Z\nwait 10\n", REDO = "key Ctrl+Y\nwait 10\n",
                  TAB = "key Tab\nwait 10\n";
// The pointer to no area, and time for the loop to draw the line: before a shot.
const std::string HERE = "move 600 190\nwait 10\nwait 10\nwait 10\n";

// Edits of every kind on the tone screen: a drag, a switch, a note pick, an envelope
// point in the large editor, a structure, a name.
const std::vector<std::string> TONE_EDITS = {
    drag(60, 35, 50),                                  // pitch fine, partial 2
    click(120, 85),                                    // bender, partial 3
    click(20, 25) + click(100, 325),                   // pitch coarse, partial 1: a key
    click(240, 238) + click(200, 192) + "mickeys 25 -25\nwait 10\n" + CLICK_HERE +
        "rclick 300 192\nwait 10\n",                   // pitch envelope of partial 2
    click(80, 170) + click(400, 50),                   // structure 4 for pair 1
    rename(typed("Cold Pad") + "key Enter\n"),         // the name
};
std::string all(const std::vector<std::string>& edits) {
  std::string s;
  for (const std::string& e : edits) s += e;
  return s;
}

// The library after a run of `script` on the first sound of `menu`, ended with Y.
std::string library_after(const std::string& tag, const char* menu, const std::string& timbres,
                          const std::string& tones, const std::string& script,
                          const char* file) {
  const std::string dir = library(tag, timbres, tones);
  auto r = run_patchkit(dir, edit(menu, 0) + script + end_screen("y"));
  EXPECT_EQ(r.exit_code, 0) << r.err << r.screen;
  return read_file(dir + "/" + file);
}

std::string one(const T_TONE_RECORD& t) { return bytes_of(std::vector<T_TONE_RECORD>{t}); }
std::string one(const T_TIMBRE_RECORD& t) { return bytes_of(std::vector<T_TIMBRE_RECORD>{t}); }

// The second record of a library file of two (the renamed sound stored as a new one).
template <class Rec>
Rec second_of_two(const std::string& file) {
  Rec r{};
  EXPECT_EQ(file.size(), 2 * sizeof r);
  if (file.size() == 2 * sizeof r) std::memcpy(&r, file.data() + sizeof r, sizeof r);
  return r;
}
}  // namespace

TEST(EditHistory, ToneEditsUndoneGiveTheToneAsOpenedAndRedoneTheEditedOne) {
  const std::string opened = one(named<T_TONE_RECORD>("Warm Pad  "));
  auto run = [&](const char* tag, const std::string& script) {
    return library_after(std::string("history-tone-") + tag, "t", "", opened, script,
                         "PATCHKIT.TON");
  };
  const std::string edited = run("edited", all(TONE_EDITS));
  // The edited tone went in as a new record under its new name, every edit in it.
  const T_TONE_RECORD e = second_of_two<T_TONE_RECORD>(edited);
  EXPECT_EQ(std::string(e.NAME, e.NAME + 10), "Cold Pad  ");
  EXPECT_EQ(e.PARTIAL_X[1].WG_PITCH_FINE, 8);
  EXPECT_EQ(e.PARTIAL_X[2].WG_PITCH_BENDER, 1);
  EXPECT_NE(e.PARTIAL_X[0].WG_PITCH_COARSE, 0);
  EXPECT_NE(std::memcmp(&e.PARTIAL_X[1].P_ENV_TIME_1, "\0\0\0\0\0\0\0\0\0\0\0", 11), 0);
  EXPECT_EQ(e.S_PARTIAL_1, 4);
  // Six undos (two by Alt+Backspace) and one more on the empty history: as opened,
  // written over its own record.
  EXPECT_EQ(run("undone", all(TONE_EDITS) + keys("Ctrl+Z", 4) + keys("Alt+Backspace", 3)), opened);
  // Redone: the library as after the edits.
  EXPECT_EQ(run("redone", all(TONE_EDITS) + keys("Ctrl+Z", 6) + keys("Ctrl+Y", 7)), edited);
  // An edit after undos drops what could be redone.
  const std::string mute = click(330, 165);
  const std::string first3 = TONE_EDITS[0] + TONE_EDITS[1] + TONE_EDITS[2];
  EXPECT_EQ(run("dropped", all(TONE_EDITS) + keys("Ctrl+Z", 3) + mute + keys("Ctrl+Y", 3)),
            run("first3-mute", first3 + mute));
}

TEST(EditHistory, TimbreEditsUndoneGiveTheTimbreAsOpenedAndRedoneTheEditedOne) {
  T_TIMBRE_RECORD strings = named<T_TIMBRE_RECORD>("Strings   ");
  strings.KEY_SHIFT = 24;
  std::memcpy(strings.TONE_NAME, "NONE      ", 10);
  const std::string opened = one(strings);
  const std::string tones =
      one(named<T_TONE_RECORD>("Warm Pad  ")) + one(named<T_TONE_RECORD>("Bell      "));
  const std::vector<std::string> edits = {
      drag(200, 25, 50),                                  // key shift
      click(200, 35),                                     // reverb
      drag(600, 35, 50),                                  // pan
      drag(100, 25, 50),                                  // tone group and number
      click(400, 45) + "key Right\nkey Enter\nwait 10\n",   // the library tone by name
      rename(typed("Violins") + "key Enter\n"),
  };
  auto run = [&](const char* tag, const std::string& script) {
    return library_after(std::string("history-timbre-") + tag, "i", opened, tones, script,
                         "PATCHKIT.TIM");
  };
  const std::string edited = run("edited", all(edits));
  const T_TIMBRE_RECORD e = second_of_two<T_TIMBRE_RECORD>(edited);
  EXPECT_EQ(std::string(e.NAME, e.NAME + 10), "Violins   ");
  EXPECT_EQ(e.KEY_SHIFT, 32);
  EXPECT_EQ(e.REVERB_SWITCH, 1);
  EXPECT_EQ(std::string(e.TONE_NAME, e.TONE_NAME + 10), "Warm Pad  ");
  EXPECT_EQ(run("undone", all(edits) + keys("Ctrl+Z", 3) + keys("Alt+Backspace", 4)), opened);
  EXPECT_EQ(run("redone", all(edits) + keys("Ctrl+Z", 6) + keys("Ctrl+Y", 7)), edited);
}

namespace {
testsupport::Png shot_of(const std::string& dir, const char* file) {
  return testsupport::read_png(dir + "/" + file);
}
// "" when the two pictures are the same pixel for pixel, else the first difference.
std::string same_picture(const testsupport::Png& a, const testsupport::Png& b) {
  if (!a.ok || !b.ok) return "no picture";
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x)
      if (a.at(x, y) != b.at(x, y))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " +
               std::to_string(a.at(x, y)) + " against " + std::to_string(b.at(x, y));
  return "";
}
// A tone screen as it opens, shot with the pointer on no area.
testsupport::Png fresh_screen(const char* tag, const T_TONE_RECORD& t) {
  const std::string dir = library(tag, "", one(t));
  auto r = run_patchkit(dir, edit("t", 0) + HERE + "shot fresh.png\n" + end_screen("n"));
  EXPECT_EQ(r.exit_code, 0) << r.err << r.screen;
  return shot_of(dir, "fresh.png");
}
}  // namespace

TEST(EditHistory, AStructureChangeUndoneRewiresTheWaveSectionAsAFreshScreenOfTheTone) {
  T_TONE_RECORD tone = named<T_TONE_RECORD>("Structure ");
  tone.PARTIAL_X[1].WG_WAVEFORM = 2;   // partial 2: a square wave, or bank 2 as PCM
  tone.S_PARTIAL_2 = 5;                // partials 3 and 4: PCM
  T_TONE_RECORD changed = tone;
  changed.S_PARTIAL_1 = 4;             // partial 2 becomes a PCM partial
  changed.S_PARTIAL_2 = 7;             // partials 3 and 4 become synthesizer partials
  const std::string dir = library("history-structure", "", one(tone));
  const std::string structures = click(80, 170) + click(400, 50) + click(240, 170) + click(50, 90);
  // Undone and redone twice over, the wave section rewired each time; then partial 2's
  // wave type field, which only the synthesizer set of partial 2 has, switched.
  auto r = run_patchkit(dir, edit("t", 0) + structures + keys("Ctrl+Z", 2) + HERE +
                                 "shot undone.png\n" + keys("Ctrl+Y", 2) + HERE +
                                 "shot redone.png\n" + keys("Ctrl+Z", 2) + keys("Ctrl+Y", 2) +
                                 keys("Ctrl+Z", 2) + click(20, 145) + end_screen("y"));
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  EXPECT_EQ(same_picture(shot_of(dir, "undone.png"), fresh_screen("history-fresh-0", tone)), "");
  EXPECT_EQ(same_picture(shot_of(dir, "redone.png"), fresh_screen("history-fresh-4", changed)), "");
  T_TONE_RECORD expected = tone;
  expected.PARTIAL_X[1].WG_WAVEFORM = 0;   // the switch on a stored 2 gives 0
  EXPECT_EQ(read_file(dir + "/PATCHKIT.TON"), one(expected));
}

TEST(EditHistory, CompareShowsAndPlaysTheStoredToneUntilTabOrAClick) {
  const std::string dir = library("history-compare", "", one(named<T_TONE_RECORD>("Warm Pad  ")));
  // Onto the keys and a note, then back up to no area.
  const std::string play = "move 100 340\nwait 10\npress left\nwait 10\nrelease left\nwait 10\n" + HERE;
  // Tab while a key is held: the keyboard goes on with the other tone.
  const std::string tab_on_keys = "move 100 340\nwait 10\npress left\nwait 10\nwait 10\n" + TAB +
                                  "wait 10\nwait 10\nrelease left\nwait 10\n" + HERE;
  auto r = run_patchkit(
      dir, edit("t", 0) + rename(typed("Cold Pad") + "key Enter\n") + click(120, 85) + TAB + HERE +
               "shot compare.png\n" + play + TAB + HERE + "shot working.png\n" + play +
               tab_on_keys +
               // A click on a field while comparing goes back and switches nothing.
               click(120, 85) + HERE + "shot back.png\n" +
               // The right button while comparing ends the screen on the working tone.
               TAB + end_screen("y"),
      "--midi-trace trace.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  const uint8_t bg = ptk::SETTINGS.COLOR_MG_BG, desc = ptk::SETTINGS.COLOR_MG_DESC;
  const testsupport::Png compare = shot_of(dir, "compare.png"), working = shot_of(dir, "working.png"),
                         back = shot_of(dir, "back.png");
  ASSERT_TRUE(compare.ok && working.ok && back.ok);
  const std::string line = kit::CENTER("Comparing with the stored tone - Tab to go back", 80);
  using testsupport::png_pixels;
  using testsupport::text_cells_mismatch;
  EXPECT_EQ(text_cells_mismatch(png_pixels(compare), 0, 208, 14, line, desc, bg), "");
  EXPECT_EQ(text_cells_mismatch(png_pixels(compare), 232, 1, 14, "Edit Tone: Warm Pad  ",
                                ptk::SETTINGS.COLOR_MG_TITLE, bg), "");
  EXPECT_EQ(text_cells_mismatch(png_pixels(compare), 120, 81, 8, "Off", ptk::SETTINGS.COLOR_MG_DATA, bg), "");
  EXPECT_EQ(text_cells_mismatch(png_pixels(working), 0, 208, 14, std::string(80, ' '), desc, bg), "");
  EXPECT_EQ(text_cells_mismatch(png_pixels(working), 232, 1, 14, "Edit Tone: Cold Pad  ",
                                ptk::SETTINGS.COLOR_MG_TITLE, bg), "");
  EXPECT_EQ(same_picture(back, working), "");
  // Part 1's temporary tone: the stored tone while comparing, then the working one,
  // then the stored one again from Tab on the keys, the held note ended and played again.
  std::vector<std::string> sets;
  for (const std::string& m : sent_of(dir)) {
    if (m.rfind("F0 41 10 16 12 04 00 00", 0) == 0) sets.push_back(m.substr(24, 29));
    else if (m.rfind("90", 0) == 0) sets.push_back(m);
  }
  const std::string warm = "57 61 72 6D 20 50 61 64 20 20", cold = "43 6F 6C 64 20 50 61 64 20 20";
  EXPECT_EQ(sets, (std::vector<std::string>{warm, "90 26 40", "90 26 00", "90 26 00",
                                            cold, "90 26 40", "90 26 00", "90 26 00",
                                            cold, "90 26 40", "90 26 00",
                                            warm, "90 26 40", "90 26 00", "90 26 00"}));
  // Saved: the working tone, bender of partial 3 on, under its new name.
  auto tones = records_of<T_TONE_RECORD>(dir + "/PATCHKIT.TON");
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(std::string(tones[1].NAME, tones[1].NAME + 10), "Cold Pad  ");
  EXPECT_EQ(tones[1].PARTIAL_X[2].WG_PITCH_BENDER, 1);
}

TEST(EditHistory, TheTimbreScreenComparesWithTheStoredTimbre) {
  T_TIMBRE_RECORD t = named<T_TIMBRE_RECORD>("Strings   ");
  const std::string dir = library("history-compare-timbre", one(t), "");
  const std::string play = "move 100 340\nwait 10\npress left\nwait 10\nrelease left\nwait 10\n" + HERE;
  auto r = run_patchkit(dir, edit("i", 0) + click(200, 35) + TAB + HERE + "shot compare.png\n" +
                                 play + TAB + play + TAB + click(200, 35) + HERE + end_screen("y"),
                        "--midi-trace trace.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  const testsupport::Png compare = shot_of(dir, "compare.png");
  ASSERT_TRUE(compare.ok);
  const uint8_t bg = ptk::SETTINGS.COLOR_MG_BG;
  const std::string line = kit::CENTER("Comparing with the stored timbre - Tab to go back", 80);
  EXPECT_EQ(testsupport::text_cells_mismatch(testsupport::png_pixels(compare), 0, 208, 14, line,
                                             ptk::SETTINGS.COLOR_MG_DESC, bg), "");
  EXPECT_EQ(testsupport::text_cells_mismatch(testsupport::png_pixels(compare), 232, 31, 8, "Off",
                                             ptk::SETTINGS.COLOR_MG_DATA, bg), "");
  // Part 1's temporary timbre, its reverb switch: the stored timbre's, then the working one's.
  std::vector<std::string> reverb;
  for (const std::string& m : sent_of(dir))
    if (m.rfind("F0 41 10 16 12 03 00 00", 0) == 0) reverb.push_back(m.substr(42, 2));
  EXPECT_EQ(reverb, (std::vector<std::string>{"00", "01"}));
  t.REVERB_SWITCH = 1;   // the click while comparing only went back
  EXPECT_EQ(read_file(dir + "/PATCHKIT.TIM"), one(t));
}

TEST(EditHistory, TheSaveQuestionAnswersNOnEnterWhenNothingChanged) {
  struct Case {
    const char* tag;
    const char* menu;
    const char* file;
    std::string change;
    const char* question;
  };
  const Case cases[] = {
      {"tone", "t", "PATCHKIT.TON", click(120, 85), "Save the updated tone? (Y or N)"},
      {"timbre", "i", "PATCHKIT.TIM", click(200, 35), "Save the updated timbre? (Y or N)"},
  };
  const std::string enter = "move 300 200\npress right\nwait 10\nrelease right\nwait 10\n"
                            "screen question.txt\nkey Enter\nwait 10\nkey Esc\nkey Esc\n";
  for (const Case& c : cases) {
    for (const bool undone : {true, false}) {
      SCOPED_TRACE(std::string(c.tag) + (undone ? " undone" : " changed"));
      const std::string dir = library(std::string("history-default-") + c.tag,
                                      one(named<T_TIMBRE_RECORD>("Sound     ")),
                                      one(named<T_TONE_RECORD>("Sound     ")));
      // An old time on the file shows whether the save wrote it.
      const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
      std::filesystem::last_write_time(dir + "/" + c.file, old);
      const std::string before = read_file(dir + "/" + c.file);
      auto r = run_patchkit(dir, edit(c.menu, 0) + c.change + (undone ? UNDO : "") + enter);
      ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
      EXPECT_NE(read_file(dir + "/question.txt").find(c.question), std::string::npos);
      EXPECT_EQ(std::filesystem::last_write_time(dir + "/" + c.file) == old, undone);
      EXPECT_EQ(read_file(dir + "/" + c.file) == before, undone);
    }
  }
}
