// Whole headless runs of live sending and the held note on both edit screens, checked
// byte for byte in the --midi-trace trace: a drag sends its changes only while live
// sending is on, to the right addresses, coalesced, and ending on the value stored;
// undo, redo and compare send what they put back; the held note's note-on and its
// note-offs. The simulated D10 at wire speed (--sim-wire) ends each run holding exactly
// the record, as its --sim-dump shows.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "edit_runs.h"
#include "platform/midi/roland.h"
#include "sim/lib/d10.h"
#include "sim/lib/presets.h"
#include "sim/lib/syx.h"
#include "store/records.h"
#include "store/settings.h"
#include "support/glyph_cells.h"
#include "support/png_reader.h"
#include "support/support.h"

using namespace editruns;
using ptk::T_PARTIAL_RECORD;
using ptk::T_TIMBRE_RECORD;
using ptk::T_TONE_RECORD;
using testsupport::read_file;
using testsupport::run_patchkit;

namespace {
// The trace line of a data set of DATA at the address ADDR.
std::string data_set(uint32_t addr, const std::vector<uint8_t>& data) {
  const std::vector<uint8_t> m = pc::roland_data_set(0x10, addr, data.data(), data.size());
  return hex(m.data(), m.size());
}

// The trace line of a whole tone sent to part 1.
std::string whole_tone(const T_TONE_RECORD& t) {
  const auto* b = reinterpret_cast<const uint8_t*>(&t);
  return data_set(pc::roland_address(0x04, 0, 0), std::vector<uint8_t>(b, b + 246));
}

// A library tone unlike the D10's, and a timbre that names it as its library tone.
T_TONE_RECORD warm_pad() {
  T_TONE_RECORD t = named<T_TONE_RECORD>("Warm Pad  ");
  t.PARTIAL_X[2].TVA_LEVEL = 77;
  return t;
}
T_TIMBRE_RECORD strings_with(const char* tone_name, uint8_t flag1) {
  T_TIMBRE_RECORD t = named<T_TIMBRE_RECORD>("Strings   ");
  t.FLAG1 = flag1;
  std::memcpy(t.TONE_NAME, tone_name, 10);
  return t;
}

std::vector<std::string> starting(const std::vector<std::string>& sent, const char* prefix) {
  std::vector<std::string> out;
  for (const std::string& m : sent)
    if (m.rfind(prefix, 0) == 0) out.push_back(m);
  return out;
}
std::vector<std::string> data_sets(const std::string& dir) { return starting(sent_of(dir), "F0"); }
std::vector<std::string> notes(const std::string& dir) { return starting(sent_of(dir), "90"); }

// N bytes of the simulated D10's memory at ADDR, as its --sim-dump holds them.
std::string dumped(const std::string& dir, uint32_t addr, uint32_t n) {
  sim::D10 d10;
  std::string error;
  std::vector<uint8_t> out;
  if (!sim::load_syx(d10, dir + "/dump.syx", error) || !d10.read(addr, n, out)) return "no dump: " + error;
  return hex(out.data(), out.size());
}

constexpr uint32_t TEMP_TONE = pc::roland_address(0x04, 0, 0), TEMP_TIMBRE = pc::roland_address(0x03, 0, 0);
// TVF resonance of partial 1 (0..30), at (230, 35).
constexpr size_t RESONANCE = offsetof(T_TONE_RECORD, PARTIAL_X) + offsetof(T_PARTIAL_RECORD, TVF_RESONANCE);
const std::string LIVE_KEY = "key Alt+L\nwait 10\n";
const std::string WIRE = " --midi-trace trace.txt --sim-wire --sim-dump dump.syx";

// A drag of the resonance in STEPS quick steps of about one value each, and its release
// once the last change has had time to leave.
std::string resonance_drag(int steps) {
  std::string s = "click 230 35\nwait 10\n";
  for (int i = 0; i < steps; ++i) s += "mickeys 7 0\n";
  return s + "wait 100\n" + CLICK_HERE;
}
const std::string UNDO = "key Ctrl+Z\nwait 50\n", REDO = "key Ctrl+Y\nwait 50\n",
                  TAB = "key Tab\nwait 50\n";
}  // namespace

TEST(LiveSending, ADragSendsItsChangesOnlyWhileLiveSendingIsOn) {
  struct Case {
    const char* what;
    std::string args, switch_on;
    bool live;
  };
  const Case cases[] = {{"off", "", "", false},
                        {"--live", "--live", "", true},
                        {"Alt+L", "", LIVE_KEY, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const T_TONE_RECORD warm = named<T_TONE_RECORD>("Warm Pad  ");
    std::string dir = library(std::string("live-drag-") + c.what, "", bytes_of(std::vector{warm}));
    auto r = run_patchkit(dir, edit("t", 0) + c.switch_on + resonance_drag(40) + end_screen("y"),
                          c.args + WIRE);
    ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
    const std::vector<std::string> sets = data_sets(dir);
    const T_TONE_RECORD saved = records_of<T_TONE_RECORD>(dir + "/PATCHKIT.TON").at(0);
    ASSERT_EQ(saved.PARTIAL_X[0].TVF_RESONANCE, 30);   // clamped at its top
    if (!c.live) {
      EXPECT_TRUE(sets.empty()) << read_file(dir + "/trace.txt");
      continue;
    }
    // The whole tone once, then single bytes at 04 00 26, fewer than the 30 values the
    // drag went through, rising, and the last one the value stored.
    ASSERT_GE(sets.size(), 3u);
    EXPECT_EQ(sets[0], whole_tone(warm));
    EXPECT_LT(sets.size(), 1u + 30u / 2);
    int last = 0;
    for (size_t i = 1; i < sets.size(); ++i) {
      const int value = std::stoi(sets[i].substr(24, 2), nullptr, 16);
      EXPECT_EQ(sets[i], data_set(TEMP_TONE + RESONANCE, {uint8_t(value)}));
      EXPECT_GT(value, last);
      last = value;
    }
    EXPECT_EQ(last, 30);
    EXPECT_EQ(dumped(dir, TEMP_TONE, 246), hex(reinterpret_cast<const uint8_t*>(&saved), 246));
  }
}

TEST(LiveSending, AnEnvelopePointGoesAsItIsDraggedInTheLargeEditor) {
  const T_TONE_RECORD warm = named<T_TONE_RECORD>("Warm Pad  ");
  std::string dir = library("live-envelope", "", bytes_of(std::vector{warm}));
  // The pitch envelope of partial 2: a point dragged right and up in ten steps, then the
  // editor left open a while before the right button closes it.
  std::string script = edit("t", 0) + "click 240 238\nwait 10\nclick 200 192\nwait 10\n";
  for (int i = 0; i < 10; ++i) script += "mickeys 5 -5\nwait 10\n";
  script += CLICK_HERE + "wait 100\nrclick 300 192\nwait 10\n" + end_screen("y");
  auto r = run_patchkit(dir, script, "--live" + WIRE);
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  const T_TONE_RECORD saved = records_of<T_TONE_RECORD>(dir + "/PATCHKIT.TON").at(0);
  const std::vector<std::string> sets = data_sets(dir);
  EXPECT_GE(sets.size(), 4u) << read_file(dir + "/trace.txt");   // the whole tone, then the drag
  EXPECT_NE(std::memcmp(&saved, &warm, 246), 0);
  EXPECT_EQ(dumped(dir, TEMP_TONE, 246), hex(reinterpret_cast<const uint8_t*>(&saved), 246));
}

TEST(LiveSending, EachSwitchSaysItsNewStateInTheDescriptionLine) {
  std::string dir = library("live-switch", "", bytes_of(std::vector{named<T_TONE_RECORD>("Warm Pad  ")}));
  const std::string here = "move 600 190\nwait 10\nwait 10\n";   // no area: an empty line
  auto r = run_patchkit(dir, edit("t", 0) + here + LIVE_KEY + "wait 10\nshot on.png\n" + LIVE_KEY +
                                 "wait 10\nshot off.png\n" + end_screen("n"),
                        "--midi-trace trace.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  for (const auto& [file, text] : {std::pair{"on.png", "Live sending on"}, {"off.png", "Live sending off"}}) {
    const testsupport::Png png = testsupport::read_png(dir + "/" + file);
    ASSERT_TRUE(png.ok);
    const int x = int(80 - std::strlen(text)) / 2 * 8;
    EXPECT_EQ(testsupport::text_cells_mismatch(testsupport::png_pixels(png), x, 208, 14, text,
                                               ptk::SETTINGS.COLOR_MG_DESC, ptk::SETTINGS.COLOR_MG_BG),
              "")
        << text;
  }
  EXPECT_EQ(data_sets(dir).size(), 1u);   // the whole tone when it went on
}

TEST(LiveSending, TheKeyboardPlaysAtOnceWhileTheD10HoldsTheSound) {
  const T_TONE_RECORD warm = named<T_TONE_RECORD>("Warm Pad  ");
  std::string dir = library("live-keys", "", bytes_of(std::vector{warm}));
  const std::string play = "move 100 340\nwait 10\npress left\nwait 10\nrelease left\nwait 10\n"
                           "move 300 200\nwait 10\n";
  // Played; the bender of partial 3 switched on; played again.
  auto r = run_patchkit(dir, edit("t", 0) + "wait 100\n" + play + "click 120 85\nwait 100\n" + play +
                                 end_screen("n"),
                        "--live --midi-trace trace.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  constexpr size_t BENDER = offsetof(T_TONE_RECORD, PARTIAL_X) + 2 * sizeof(T_PARTIAL_RECORD) +
                            offsetof(T_PARTIAL_RECORD, WG_PITCH_BENDER);
  const std::vector<std::string> sent = sent_of(dir);
  const std::vector<std::string> expected = {
      whole_tone(warm),
      "90 26 40", "90 26 00", "90 26 00",
      data_set(TEMP_TONE + BENDER, {1}),
      "90 26 40", "90 26 00", "90 26 00"};
  EXPECT_EQ(sent, expected) << read_file(dir + "/trace.txt");
}

TEST(LiveSending, UndoRedoAndCompareSendWhatTheyPutBack) {
  std::string dir = library("live-undo", "", bytes_of(std::vector{named<T_TONE_RECORD>("Warm Pad  ")}));
  // The resonance to 8, back and forth; compared, and the screen ended while comparing.
  const std::string script = edit("t", 0) + "click 230 35\nwait 10\nmickeys 50 0\nwait 100\n" +
                             CLICK_HERE + "wait 50\n" + UNDO + REDO + TAB + TAB + TAB + end_screen("y");
  auto r = run_patchkit(dir, script, "--live" + WIRE);
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  const std::vector<std::string> sets = data_sets(dir);
  ASSERT_GE(sets.size(), 8u);
  // The drag, undo, redo, compare, back, compare, and the end.
  const auto resonance = [](uint8_t v) { return data_set(TEMP_TONE + RESONANCE, {v}); };
  EXPECT_EQ(std::vector<std::string>(sets.end() - 7, sets.end()),
            (std::vector<std::string>{resonance(8), resonance(0), resonance(8), resonance(0),
                                      resonance(8), resonance(0), resonance(8)}))
      << read_file(dir + "/trace.txt");
  // The screen ended on the compare: the working record (8) goes as it ends.
  const T_TONE_RECORD saved = records_of<T_TONE_RECORD>(dir + "/PATCHKIT.TON").at(0);
  EXPECT_EQ(saved.PARTIAL_X[0].TVF_RESONANCE, 8);
  EXPECT_EQ(dumped(dir, TEMP_TONE, 246), hex(reinterpret_cast<const uint8_t*>(&saved), 246));
}

TEST(HeldNote, SpaceHoldsTheLastNoteUntilSpaceANewKeyOrTheEndOfTheScreen) {
  const std::string SPACE = "key Space\nwait 10\n";
  const std::string PLAY = "move 100 340\nwait 10\npress left\nwait 10\nwait 10\n"
                           "mickeys 11 0\nwait 10\nwait 10\nrelease left\nwait 10\n"
                           "move 300 200\nwait 10\n";
  const std::string ONTO_AND_OFF_THE_KEYS = "move 100 340\nwait 10\nmove 300 200\nwait 10\n";
  const std::string NEW_KEY = "move 100 340\nwait 10\npress left\nwait 10\nrelease left\nwait 10\n"
                              "move 300 200\nwait 10\n";
  // Space pressed on a key being played holds that key through its release.
  const std::string HOLD_WHILE_PLAYING = "move 100 340\nwait 10\npress left\nwait 10\nkey Space\n"
                                         "wait 10\nrelease left\nwait 10\nmove 300 200\nwait 10\n";
  struct Case {
    const char* what;
    const char* menu;
    std::string steps;
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {"no note yet", "t", SPACE + SPACE, {"90 3C 40", "90 3C 00"}},
      {"a new key", "t", PLAY + SPACE + ONTO_AND_OFF_THE_KEYS + NEW_KEY + SPACE,
       {"90 26 40", "90 26 00", "90 28 40", "90 28 00", "90 28 00",   // played
        "90 28 40",                                                  // held
        "90 28 00", "90 26 40", "90 26 00", "90 26 00",               // a new key
        "90 26 40", "90 26 00"}},                                    // held, the screen ends
      {"while playing", "t", HOLD_WHILE_PLAYING + SPACE, {"90 26 40", "90 26 00"}},
      {"timbre screen", "i", SPACE, {"90 3C 40", "90 3C 00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dir = library(std::string("held-") + (c.menu[0] == 't' ? "tone-" : "timbre-") + c.what[0] +
                                  std::to_string(std::strlen(c.what)),
                              bytes_of(std::vector{named<T_TIMBRE_RECORD>("Strings   ")}),
                              bytes_of(std::vector{named<T_TONE_RECORD>("Warm Pad  ")}));
    auto r = run_patchkit(dir, edit(c.menu, 0) + c.steps + end_screen("n"), "--midi-trace trace.txt");
    ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
    EXPECT_EQ(notes(dir), c.notes) << read_file(dir + "/trace.txt");
  }
}

TEST(LiveSending, TheTimbreScreenSendsItsChangesAndTheLibraryToneItTakes) {
  T_TIMBRE_RECORD strings = strings_with("NONE      ", 0);
  strings.OUTPUT_LEVEL = 90;
  const T_TONE_RECORD warm = warm_pad();
  std::string dir = library("live-timbre", bytes_of(std::vector{strings}),
                            bytes_of(std::vector{named<T_TONE_RECORD>("Bell      "), warm}));
  // The level 90 to 98; the second tone of the list picked (no tone goes while the timbre
  // plays the D10's); then the source switched to PATCHKIT.
  const std::string script = edit("i", 0) + "click 400 35\nwait 10\nmickeys 50 0\nwait 100\n" +
                             CLICK_HERE + "click 400 45\nwait 10\nkey Right\nkey Enter\nwait 10\nwait 50\n" +
                             "click 100 45\nwait 100\n" + end_screen("y");
  auto r = run_patchkit(dir, script, "--live" + WIRE);
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  const std::vector<std::string> sets = data_sets(dir);
  ASSERT_GE(sets.size(), 3u);
  const T_TIMBRE_RECORD saved = records_of<T_TIMBRE_RECORD>(dir + "/PATCHKIT.TIM").at(0);
  ASSERT_EQ(saved.OUTPUT_LEVEL, 98);
  ASSERT_EQ(saved.FLAG1, 1);
  std::vector<uint8_t> opened(16, 0);   // the timbre as the screen opened it
  opened[8] = 90;
  EXPECT_EQ(sets.front(), data_set(TEMP_TIMBRE, opened));
  for (size_t i = 1; i + 1 < sets.size(); ++i)
    EXPECT_EQ(sets[i].substr(0, 24), "F0 41 10 16 12 03 00 08 ") << sets[i];
  EXPECT_EQ(sets[sets.size() - 2], data_set(TEMP_TIMBRE + 8, {98}));
  EXPECT_EQ(sets.back(), whole_tone(warm));
  EXPECT_EQ(dumped(dir, TEMP_TIMBRE, 16), hex(reinterpret_cast<const uint8_t*>(&saved), 16));
  EXPECT_EQ(dumped(dir, TEMP_TONE, 246), hex(reinterpret_cast<const uint8_t*>(&warm), 246));
}

TEST(LiveSending, TheD10KeepsTheTimbresToneWhenItsGroupOrSourceChanges) {
  const T_TIMBRE_RECORD strings = strings_with("Warm Pad  ", 1);
  const T_TONE_RECORD warm = warm_pad();
  const sim::ToneData a01 = sim::generated_tone(sim::GROUP_A, 0);
  struct Case {
    const char* what;
    std::string steps;
    const uint8_t* tone;   // what part 1's temporary tone must end as
  };
  const Case cases[] = {
      // a01 to a09: the D10 loads a09 when it takes the group and number; the library
      // tone goes again after them.
      {"group", "click 100 25\nwait 10\nmickeys 50 0\nwait 100\n" + CLICK_HERE + "wait 100\n",
       reinterpret_cast<const uint8_t*>(&warm)},
      // Back to the D10's tone: the group and number go again, and the D10 loads a01.
      {"source", "click 100 45\nwait 100\n", a01.data()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dir = library(std::string("live-timbre-") + c.what, bytes_of(std::vector{strings}),
                              bytes_of(std::vector{warm}));
    auto r = run_patchkit(dir, edit("i", 0) + "wait 100\n" + c.steps + end_screen("y"), "--live" + WIRE);
    ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
    const T_TIMBRE_RECORD saved = records_of<T_TIMBRE_RECORD>(dir + "/PATCHKIT.TIM").at(0);
    EXPECT_EQ(dumped(dir, TEMP_TIMBRE, 16), hex(reinterpret_cast<const uint8_t*>(&saved), 16));
    EXPECT_EQ(dumped(dir, TEMP_TONE, 246), hex(c.tone, 246)) << read_file(dir + "/trace.txt");
  }
}
