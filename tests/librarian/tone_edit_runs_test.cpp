// Whole headless runs of Tones > Edit: fields changed with the mouse, help on the screen,
// the keyboard's MIDI messages, and every outcome of the save checked on the tone file.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "store/records.h"
#include "support/glyph_cells.h"
#include "support/png_reader.h"
#include "support/support.h"

using testsupport::make_temp_dir;
using testsupport::read_file;
using testsupport::run_patchkit;
using testsupport::screen_line;
using testsupport::write_file;

namespace {
using ptk::T_TONE_RECORD;

T_TONE_RECORD tone_named(const char* name, uint8_t fill = 0) {
  T_TONE_RECORD t;
  std::memset(&t, fill, sizeof t);
  std::memcpy(t.NAME, name, 10);
  t.FLAG = 0;
  return t;
}

std::string library(const std::string& tag, const std::vector<T_TONE_RECORD>& tones) {
  std::string dir = make_temp_dir(tag);
  write_file(dir + "/PATCHKIT.TIM", "");
  write_file(dir + "/PATCHKIT.TON",
             std::string(reinterpret_cast<const char*>(tones.data()), tones.size() * 247));
  return dir;
}

std::vector<T_TONE_RECORD> tones_of(const std::string& dir) {
  std::string bytes = read_file(dir + "/PATCHKIT.TON");
  std::vector<T_TONE_RECORD> out(bytes.size() / 247);
  std::memcpy(out.data(), bytes.data(), out.size() * 247);
  return out;
}

std::string name_of(const T_TONE_RECORD& t) { return std::string(t.NAME, t.NAME + 10); }

// Tones > Edit on the n-th name of the pick list (sorted, counted from 0).
std::string edit(int n) {
  std::string s = "key t\nkey e\n";
  for (int i = 0; i < n; ++i) s += "key Right\n";
  return s + "key Enter\nwait 10\n";
}
// The right button ends the screen; the answer to the save question; out of the menus.
// `then`: the answers to what the save brings up (the duplicate question).
std::string end_screen(const char* answer, const std::string& then = "") {
  return std::string("move 300 200\npress right\nwait 10\nrelease right\nwait 10\nkey ") + answer +
         "\nwait 10\n" + then + "key Esc\nkey Esc\n";
}
// A click that ends a drag or a picker where the pointer is.
const std::string CLICK_HERE = "press left\nrelease left\nwait 10\n";
// The name prompt: click the title, answer, and let the screen come back.
std::string rename(const std::string& answer_keys) {
  return "click 300 8\nwait 10\n" + answer_keys + "wait 10\nwait 10\n";
}
// The old name rubbed out in the prompt, then `name` typed.
std::string typed(const std::string& name) {
  std::string s;
  for (int i = 0; i < 10; ++i) s += "key Backspace\n";
  return s + "type \"" + name + "\"\n";
}

const size_t PARTIAL = 58;
uint8_t partial_byte(const T_TONE_RECORD& t, int p, size_t offset) {
  return reinterpret_cast<const uint8_t*>(&t.PARTIAL_X[p - 1])[offset];
}
}  // namespace

TEST(ToneEdit, EveryKindOfFieldIsChangedWithTheMouse) {
  std::string dir = library("edit-fields", {tone_named("Warm Pad  ")});
  // At the slow ratio of 50 mickeys per 8 pixels, 50 mickeys move a value by 8.
  std::string script = edit(0) +
      "click 60 35\nwait 10\nmickeys 50 0\n" + CLICK_HERE +         // pitch fine, partial 2: +8
      "click 230 35\nwait 10\nmickeys 5000 0\n" + CLICK_HERE +      // TVF resonance, 1: clamps at 30
      "click 600 25\nwait 10\nmickeys -500 0\n" + CLICK_HERE +      // TVA level, 4: stays at 0
      "click 120 85\nwait 10\n" +                          // bender, 3: On
      "click 330 175\nwait 10\n" +                         // sustain: No Sustain
      "click 330 165\nwait 10\n" +                         // mute, 1: plays
      "click 20 25\nwait 10\nclick 100 325\nwait 10\n" +   // pitch coarse, 1: a key, 14
      "click 280 55\nwait 10\nclick 330 75\nwait 10\nclick 62 340\nwait 10\n" +  // bias "> A1"
      "click 400 45\nwait 10\nclick 268 75\nwait 10\n" +   // TVF key follow, 4: slot 3
      "move 300 200\nwait 10\nshot edited.png\n" + end_screen("y");
  auto r = run_patchkit(dir, script);
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  // The screen as shown, before it ended: the new values in their cells.
  const testsupport::Png shot = testsupport::read_png(dir + "/edited.png");
  ASSERT_TRUE(shot.ok);
  const testsupport::PixelAt px = testsupport::png_pixels(shot);
  struct Cell { int x, y; const char* text; };
  const Cell cells[] = {
      {232, 1, nullptr},      // the title, in FONT14 and COLOR_MG_TITLE
      {72, 31, "-42"},        // pitch fine, partial 2: 8 shown as 8 - 50
      {232, 31, " 30"},       // TVF resonance, partial 1
      {120, 81, " On"},       // bender, partial 3
      {16, 21, " D2"},        // pitch coarse, partial 1
      {272, 51, "> A1"},      // TVF bias point, partial 2
      {384, 41, "   0"},      // TVF key follow, partial 4
      {328, 171, "No Sustain"},
      {344, 161, "Play"},     // mute, partial 1
  };
  for (const Cell& c : cells) {
    if (!c.text)
      EXPECT_EQ(testsupport::text_cells_mismatch(px, c.x, c.y, 14, "Edit Tone: Warm Pad  ", 7, 0), "");
    else
      EXPECT_EQ(testsupport::text_cells_mismatch(px, c.x, c.y, 8, c.text, 9, 0), "") << c.text;
  }
  auto tones = tones_of(dir);
  ASSERT_EQ(tones.size(), 1u);
  const T_TONE_RECORD& t = tones[0];
  EXPECT_EQ(t.PARTIAL_X[1].WG_PITCH_FINE, 8);
  EXPECT_EQ(t.PARTIAL_X[0].TVF_RESONANCE, 30);
  EXPECT_EQ(t.PARTIAL_X[3].TVA_LEVEL, 0);
  EXPECT_EQ(t.PARTIAL_X[2].WG_PITCH_BENDER, 1);
  EXPECT_EQ(t.ENV_MODE, 1);
  EXPECT_EQ(t.MUTE, 1);
  EXPECT_EQ(t.PARTIAL_X[0].WG_PITCH_COARSE, 14);
  EXPECT_EQ(t.PARTIAL_X[1].TVF_BIAS_POINT, 64);
  EXPECT_EQ(t.PARTIAL_X[3].TVF_KEYFOLLOW, 3);
  // Nothing else of the record changed.
  T_TONE_RECORD expected = tone_named("Warm Pad  ");
  std::memcpy(&expected.PARTIAL_X[0], &t.PARTIAL_X[0], sizeof t.PARTIAL_X);
  expected.ENV_MODE = 1;
  expected.MUTE = 1;
  EXPECT_EQ(std::memcmp(&expected, &t, sizeof t), 0);
  int changed = 0;
  for (int p = 1; p <= 4; ++p)
    for (size_t o = 0; o < PARTIAL; ++o) changed += partial_byte(t, p, o) != 0;
  EXPECT_EQ(changed, 6);   // the TVA level stayed 0
}

TEST(ToneEdit, TheSaveQuestionDecidesWhereTheToneGoes) {
  const T_TONE_RECORD alpha = tone_named("Alpha     "), beta = tone_named("Beta      ", 0);
  struct Case {
    const char* tag;
    std::string script;
    std::vector<std::string> names;   // of the records afterwards
    std::vector<uint8_t> flags;
    int edited;                       // the record that holds the edit, -1 none
  };
  const std::string change = "click 120 85\nwait 10\n";   // bender of partial 3 on
  const Case cases[] = {
      {"no", edit(0) + change + end_screen("n"), {"Alpha     ", "Beta      "}, {0, 0}, -1},
      {"same", edit(0) + change + end_screen("y"), {"Alpha     ", "Beta      "}, {0, 0}, 0},
      {"new", edit(0) + change + rename(typed("Gamma") + "key Enter\n") + end_screen("y"),
       {"Alpha     ", "Beta      ", "Gamma     "}, {0, 0, 0}, 2},
      {"replace", edit(0) + change + rename(typed("Beta") + "key Enter\n") +
       end_screen("y", "key r\nwait 10\n"),
       {"Alpha     ", "Beta      ", "Beta      "}, {0, 1, 0}, 2},
      {"quit", edit(0) + change + rename(typed("Beta") + "key Enter\n") +
       end_screen("y", "key q\nwait 10\n"),
       {"Alpha     ", "Beta      "}, {0, 0}, -1},
      // Name: the replacement name typed in the duplicate question's prompt.
      {"name", edit(0) + change + rename(typed("Beta") + "key Enter\n") +
       end_screen("y", "key n\nwait 10\n" + typed("Delta") + "key Enter\nwait 10\n"),
       {"Alpha     ", "Beta      ", "Delta     "}, {0, 0, 0}, 2},
      // Esc in the prompt keeps the name as it was: the record is written in place.
      {"esc", edit(0) + change + rename(typed("Other") + "key Esc\n") + end_screen("y"),
       {"Alpha     ", "Beta      "}, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    std::string dir = library(std::string("edit-save-") + c.tag, {alpha, beta});
    auto r = run_patchkit(dir, c.script);
    ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
    auto tones = tones_of(dir);
    ASSERT_EQ(tones.size(), c.names.size());
    for (size_t i = 0; i < tones.size(); ++i) {
      EXPECT_EQ(name_of(tones[i]), c.names[i]) << i;
      EXPECT_EQ(tones[i].FLAG, c.flags[i]) << i;
      EXPECT_EQ(tones[i].PARTIAL_X[2].WG_PITCH_BENDER, int(i) == c.edited ? 1 : 0) << i;
    }
  }
}

TEST(ToneEdit, ANameWithLeadingBlanksStaysAsItWasWhenThePromptIsConfirmed) {
  std::string dir = library("edit-blanks", {tone_named("  Lead    ")});
  auto r = run_patchkit(dir, edit(0) + rename("key Enter\n") + end_screen("y"));
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  auto tones = tones_of(dir);
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_EQ(name_of(tones[0]), "  Lead    ");
}

TEST(ToneEdit, F1ShowsTheTopicOfTheAreaUnderThePointer) {
  std::string dir = library("edit-help", {tone_named("Warm Pad  ")});
  struct Case { std::string where; const char* title; };
  const Case cases[] = {
      {"move 60 35\n", "Tone: Pitch fine"},
      {"move 300 200\n", "The tone edit screen"},   // no area
      {"move 300 8\n", "The tone edit screen"},     // the name
      {"move 450 175\n", "Tone: Note velocity"},
      {"move 100 340\n", "Tone: Keyboard"},         // the keyboard routine's own topic
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    auto r = run_patchkit(dir, edit(0) + c.where + "wait 10\nkey F1\nwait 10\nscreen help.txt\n" +
                                   "key Esc\nwait 10\n" + end_screen("n"));
    ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
    EXPECT_NE(screen_line(read_file(dir + "/help.txt"), 10).find(c.title), std::string::npos)
        << read_file(dir + "/help.txt");
  }
}

namespace {
// The messages sent to the D10 in a run, from its trace.
std::vector<std::string> sent_in(const std::string& dir) {
  std::vector<std::string> sent;
  std::istringstream in(read_file(dir + "/trace.txt"));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("> ", 0) == 0) sent.push_back(line.substr(2));
  return sent;
}

// Onto the keys, hold the left button on x 100 (D of the second octave, note 38),
// slide 11 pixels right (E, 40), let go, leave the keys upwards.
const std::string PLAY = "move 100 340\nwait 10\npress left\nwait 10\nwait 10\n"
                         "mickeys 11 0\nwait 10\nwait 10\nrelease left\nwait 10\n"
                         "move 300 200\nwait 10\n";
}  // namespace

TEST(ToneEdit, TheKeyboardSendsTheToneToPartOneAndPlaysNotes) {
  std::string dir = library("edit-keys", {tone_named("Warm Pad  ")});
  auto r = run_patchkit(dir, edit(0) + PLAY + end_screen("n"), "--midi-trace trace.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  const std::vector<std::string> sent = sent_in(dir);
  // The data set of the tone to part 1's temporary area, then the notes.
  size_t i = 0;
  while (i < sent.size() && sent[i].rfind("F0 41 10 16 12 04 00 00", 0) != 0) ++i;
  ASSERT_LT(i, sent.size()) << read_file(dir + "/trace.txt");
  EXPECT_NE(sent[i].find("57 61 72 6D 20 50 61 64 20 20"), std::string::npos);   // the name
  std::vector<std::string> notes(sent.begin() + long(i) + 1, sent.end());
  while (!notes.empty() && notes.front().rfind("90", 0) != 0) notes.erase(notes.begin());
  EXPECT_EQ(notes, (std::vector<std::string>{"90 26 40", "90 26 00", "90 28 40", "90 28 00",
                                             "90 28 00"}));
}

TEST(ToneEdit, AVelocityOfZeroSendsNoNoteOn) {
  std::string dir = library("edit-velocity", {tone_named("Warm Pad  ")});
  // The velocity field dragged fully left, then the same playing.
  auto r = run_patchkit(dir, edit(0) + "click 450 175\nwait 10\nmickeys -5000 0\n" + CLICK_HERE +
                                 PLAY + end_screen("n"),
                        "--midi-trace trace.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  std::vector<std::string> notes;
  for (const std::string& m : sent_in(dir))
    if (m.rfind("90", 0) == 0) notes.push_back(m);
  // Only the note-offs: sliding to E ends nothing, letting go neither; leaving does.
  EXPECT_EQ(notes, (std::vector<std::string>{"90 28 00"}));
}

TEST(ToneEdit, ADamagedToneOpensDrawsAndEdits) {
  T_TONE_RECORD damaged = tone_named("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 0xFF);
  damaged.FLAG = 0;
  std::string dir = library("edit-damaged", {damaged});
  // A drag clamps the value it starts from (255) to the editor's top at its first poll,
  // then moves it (8 down); the switches flip their bit; the bytes nobody edited stay
  // as stored.
  std::string script = edit(0) + "click 20 35\nwait 10\nmickeys -50 0\n" + CLICK_HERE +
                       "click 330 175\nwait 10\nclick 330 165\nwait 10\n" + end_screen("y");
  auto r = run_patchkit(dir, script);
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  auto tones = tones_of(dir);
  ASSERT_EQ(tones.size(), 1u);
  T_TONE_RECORD expected = damaged;
  expected.PARTIAL_X[0].WG_PITCH_FINE = 92;
  expected.ENV_MODE = 0xFE;
  expected.MUTE = 0xFE;
  EXPECT_EQ(std::memcmp(&expected, &tones[0], sizeof expected), 0);
}

TEST(ToneEdit, F1OnTheKeyboardEndsTheNoteAndShowsTheKeyboardsHelp) {
  std::string dir = library("edit-keys-f1", {tone_named("Warm Pad  ")});
  // The button stays down through the help: the key sounds again after it.
  auto r = run_patchkit(dir, edit(0) + "move 100 340\nwait 10\npress left\nwait 10\nkey F1\n" +
                                 "wait 10\nscreen help.txt\nkey Esc\nwait 10\nrelease left\n" +
                                 "wait 10\nmove 300 200\nwait 10\n" + end_screen("n"),
                        "--midi-trace trace.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  EXPECT_NE(screen_line(read_file(dir + "/help.txt"), 10).find("Tone: Keyboard"),
            std::string::npos);
  std::vector<std::string> notes;
  for (const std::string& m : sent_in(dir))
    if (m.rfind("90", 0) == 0) notes.push_back(m);
  EXPECT_EQ(notes, (std::vector<std::string>{"90 26 40", "90 26 00", "90 26 40", "90 26 00",
                                             "90 26 00"}));
}
