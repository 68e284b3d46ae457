// Whole headless runs of Tones > Edit: fields changed with the mouse, help on the screen,
// the keyboard's MIDI messages, and every outcome of the save checked on the tone file.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

#include "edit_runs.h"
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
using ptk::T_TONE_RECORD;

T_TONE_RECORD tone_named(const char* name, uint8_t fill = 0) {
  T_TONE_RECORD t;
  std::memset(&t, fill, sizeof t);
  std::memcpy(t.NAME, name, 10);
  t.FLAG = 0;
  return t;
}

std::string library(const std::string& tag, const std::vector<T_TONE_RECORD>& tones) {
  return editruns::library(tag, "", bytes_of(tones));
}

std::vector<T_TONE_RECORD> tones_of(const std::string& dir) {
  return records_of<T_TONE_RECORD>(dir + "/PATCHKIT.TON");
}

std::string name_of(const T_TONE_RECORD& t) { return std::string(t.NAME, t.NAME + 10); }

// Tones > Edit on the n-th name of the pick list (sorted, counted from 0).
std::string edit(int n) { return editruns::edit("t", n); }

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
    const std::string line = help_title_at(dir, "t", c.where);
    EXPECT_NE(line.find(c.title), std::string::npos) << line;
  }
}

namespace {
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
  const std::vector<std::string> sent = sent_of(dir);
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
  for (const std::string& m : sent_of(dir))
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
  for (const std::string& m : sent_of(dir))
    if (m.rfind("90", 0) == 0) notes.push_back(m);
  EXPECT_EQ(notes, (std::vector<std::string>{"90 26 40", "90 26 00", "90 26 40", "90 26 00",
                                             "90 26 00"}));
}

namespace {
// A tone whose bytes count up (i * 7 mod 101), so that a byte changed by mistake shows.
T_TONE_RECORD counting_tone(const char* name) {
  T_TONE_RECORD t = tone_named(name);
  uint8_t* b = reinterpret_cast<uint8_t*>(&t);
  for (size_t i = 10; i < 246; ++i) b[i] = uint8_t(i * 7 % 101);
  return t;
}

// A release on column c of the large editor's strip, then a drag of (dx, dy) pixels
// (50 mickeys are 8 pixels at the slow ratio) ended by a click.
std::string column_drag(int c, int dx_px, int dy_px) {
  const int x = 128 + 64 * c + 8;
  std::string s = "click " + std::to_string(x) + " 192\nwait 10\n";
  if (dx_px == 0 && dy_px == 0) return s;   // a column without a point
  return s + "mickeys " + std::to_string(dx_px * 50 / 8) + " " + std::to_string(dy_px * 50 / 8) +
         "\nwait 10\n" + CLICK_HERE;
}

std::string text_in_shot(const std::string& dir, const char* file, int x, int y,
                         const std::string& text) {
  const testsupport::Png shot = testsupport::read_png(dir + "/" + file);
  if (!shot.ok) return "no picture";
  return testsupport::text_cells_mismatch(testsupport::png_pixels(shot), x, y, 8, text,
                                          ptk::SETTINGS.COLOR_MG_DATA, ptk::SETTINGS.COLOR_MG_BG);
}
}  // namespace

TEST(ToneEdit, EnvelopeDragsInEveryColumnStoreOnlyTheirPointsBytes) {
  struct Case {
    const char* tag;
    std::string open;       // a click on one partial's small graph
    int partial;
    size_t block;           // offset of the envelope in the partial
    uint8_t start[9];
    std::vector<std::array<int, 3>> drags;   // column, dx, dy in pixels (up is negative)
    std::string close;
    uint8_t stored[9];
  };
  const std::string rclick = "rclick 300 192\nwait 10\n" + end_screen("y");
  // Held at the editor's close, the right button ends the screen as well.
  const std::string held = "press right\nwait 10\nrelease right\nwait 10\nkey y\nwait 10\n"
                           "key Esc\nkey Esc\n";
  const Case cases[] = {
      {"pitch", "click 240 238\nwait 10\n", 2, offsetof(ptk::T_PARTIAL_RECORD, P_ENV_TIME_1),
       {10, 20, 30, 40, 50, 50, 50, 77, 50},
       {{0, 4, -8}, {1, -12, 4}, {2, 12, -12}, {3, 100, 0}, {4, 0, 0}, {5, -4, 100}, {6, 0, 0}},
       rclick, {0, 32, 100, 36, 58, 46, 62, 77, 0}},
      {"tvf", "click 240 270\nwait 10\n", 2, offsetof(ptk::T_PARTIAL_RECORD, TVF_ENV_TIME_1),
       {10, 20, 30, 77, 40, 50, 50, 77, 50},
       {{0, 0, 0}, {1, 4, 4}, {2, -100, -100}, {3, 8, 8}, {4, 20, -12}, {5, 100, -4}, {6, 0, 0}},
       rclick, {14, 0, 38, 77, 100, 46, 100, 77, 54}},
      {"tva", "click 560 302\nwait 10\n", 4, offsetof(ptk::T_PARTIAL_RECORD, TVA_ENV_TIME_1),
       {10, 20, 30, 77, 40, 50, 50, 77, 50},
       {{0, 0, 0}, {1, 4, 4}, {2, -100, -100}, {3, 8, 8}, {4, 20, -12}, {5, 100, -4}, {6, 0, 0}},
       held, {14, 0, 38, 77, 100, 46, 100, 77, 54}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    T_TONE_RECORD tone = counting_tone("Envelopes ");
    uint8_t* block = reinterpret_cast<uint8_t*>(&tone.PARTIAL_X[c.partial - 1]) + c.block;
    std::memcpy(block, c.start, 9);
    std::string dir = library(std::string("edit-env-") + c.tag, {tone});
    std::string script = edit(0) + c.open + "shot open.png\n";
    for (const auto& d : c.drags) script += column_drag(d[0], d[1], d[2]);
    auto r = run_patchkit(dir, script + c.close);
    ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
    // The strip under the large graph: each point's time and level (pitch levels - 50).
    const bool pitch = std::string(c.tag) == "pitch";
    const char* levels[6] = {"  0", " 50", " 50", " 50", " 50", "  0"};
    const char* times[6] = {"  0", " 10", " 20", " 30", " 20", " 40"};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(text_in_shot(dir, "open.png", 144 + 64 * i, 184, times[i]), "") << i;
      EXPECT_EQ(text_in_shot(dir, "open.png", 144 + 64 * i, 194, pitch ? "  0" : levels[i]), "") << i;
    }
    auto tones = tones_of(dir);
    ASSERT_EQ(tones.size(), 1u);
    std::memcpy(block, c.stored, 9);
    EXPECT_EQ(std::memcmp(&tone, &tones[0], sizeof tone), 0);
    const uint8_t* saved = reinterpret_cast<const uint8_t*>(&tones[0].PARTIAL_X[c.partial - 1]) + c.block;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(saved[i], c.stored[i]) << "byte " << i;
  }
}

TEST(ToneEdit, AStructureChoiceBringsThePartialsWaveSettingsOfTheirNewKinds) {
  T_TONE_RECORD tone = tone_named("Structure ");
  tone.PARTIAL_X[1].WG_WAVEFORM = 2;   // partial 2: a square wave, or bank 2 as PCM
  std::string dir = library("edit-structure", {tone});
  // Structure 4 for the first pair: partial 1 stays a synthesizer partial, partial 2
  // becomes a PCM partial. Then its wave is dragged down by 8 and partial 1's waveform
  // switched.
  auto r = run_patchkit(dir, edit(0) + "click 80 170\nwait 10\nclick 400 50\nwait 10\n" +
                                 "move 300 200\nwait 10\nshot structure.png\n" +
                                 "click 200 145\nwait 10\nmickeys -50 0\nwait 10\n" + CLICK_HERE +
                                 "click 20 135\nwait 10\n" + end_screen("y"));
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  EXPECT_EQ(text_in_shot(dir, "structure.png", 8, 131, "Square  "), "");
  EXPECT_EQ(text_in_shot(dir, "structure.png", 88, 131, "  0"), "");
  EXPECT_EQ(text_in_shot(dir, "structure.png", 128, 131, " -7"), "");
  EXPECT_EQ(text_in_shot(dir, "structure.png", 8, 141, "2   1 Bass Drum - 1*"), "");
  auto tones = tones_of(dir);
  ASSERT_EQ(tones.size(), 1u);
  tone.S_PARTIAL_1 = 4;
  tone.PARTIAL_X[0].WG_WAVEFORM = 1;   // Sawtooth
  tone.PARTIAL_X[1].WG_WAVEFORM = 0;   // bank 1, wave 121
  tone.PARTIAL_X[1].WG_PCM_NO = 120;
  EXPECT_EQ(std::memcmp(&tone, &tones[0], sizeof tone), 0);
}

TEST(ToneEdit, APcmDragFromTheLastWaveOfBankOneGoesOnInBankTwo) {
  T_TONE_RECORD tone = tone_named("Pcm Waves ");
  tone.S_PARTIAL_2 = 5;   // partials 3 and 4 are PCM partials
  tone.PARTIAL_X[2].WG_PCM_NO = 127;
  std::string dir = library("edit-pcm", {tone});
  // 7 mickeys are one pixel at the slow ratio.
  auto r = run_patchkit(dir, edit(0) + "click 400 135\nwait 10\nmickeys 7 0\nwait 10\n" +
                                 "shot dragged.png\n" + CLICK_HERE + end_screen("y"));
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  const testsupport::Png shot = testsupport::read_png(dir + "/dragged.png");
  ASSERT_TRUE(shot.ok);
  EXPECT_EQ(testsupport::text_cells_mismatch(testsupport::png_pixels(shot), 328, 131, 8,
                                             "2   1 Bass Drum - 1*", ptk::SETTINGS.COLOR_MG_DATA_EDIT,
                                             ptk::SETTINGS.COLOR_MG_BG),
            "");
  auto tones = tones_of(dir);
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_EQ(tones[0].PARTIAL_X[2].WG_WAVEFORM, 2);
  EXPECT_EQ(tones[0].PARTIAL_X[2].WG_PCM_NO, 0);
}
