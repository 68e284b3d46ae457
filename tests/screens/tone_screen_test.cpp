// The tone edit screen drawn in-process: the keyboard, the frame, the title, the value
// text of every panel row, and the list of areas it builds.
#include <set>
#include <vector>

#include "screens/ptkgraph.h"
#include "screens/ptkmouse.h"
#include "store/display_tables.h"
#include "store/settings.h"
#include "screen_fixture.h"

using namespace ptk;
using screentest::px;
using screentest::shows;

namespace {
constexpr uint8_t DATA = 9;   // COLOR_MG_DATA by default

class ToneScreen : public screentest::ScreenTest {
 protected:
  void TearDown() override {
    PTKGRAPH_FREE_MICE();
    ScreenTest::TearDown();
  }
  // "" when partial p's fields of a column (from x0, with their offsets d) show TEXTS
  // from the top row down.
  static std::string column_shows(int x0, int p, const int* d,
                                  const std::vector<std::string>& texts) {
    for (size_t r = 0; r < texts.size(); ++r) {
      std::string m = shows(x0 + 54 * (p - 1) + d[r], 21 + 10 * int(r), texts[r], DATA);
      if (!m.empty()) return "row " + std::to_string(r) + ": " + m;
    }
    return "";
  }
  static int areas() {
    int n = 0;
    for (P_MOUSE_1 a = MICE_1; a; a = a->NEXT) ++n;
    return n;
  }
};

const int PITCH_D[] = {18, 18, 10, 18, 18, 18, 18, 18, 18, 18};
const int TVF_D[] = {18, 18, 10, 10, 18, 18, 18, 18, 18};
const int TVA_D[] = {18, 18, 10, 18, 10, 18, 18, 18};
}  // namespace

TEST_F(ToneScreen, AnAllZeroToneShowsThePanelOfEveryPartial) {
  PTKGRAPH_DRAW_MAIN(DRAW_ALL);
  const std::vector<std::string> pitch = {" C1", "-50", "  -1", "  0", "  0",
                                          "  0", "Off", "  0", "  0", "  0"};
  const std::vector<std::string> tvf = {"  0", "  0", "  -1", "< A1", " -7",
                                        "  0", "  0", "  0", "  0"};
  const std::vector<std::string> tva = {"  0", "-50", "< A1", "-12", "< A1", "-12", "  0", "  0"};
  for (int p = 1; p <= 4; ++p) {
    EXPECT_EQ(column_shows(0, p, PITCH_D, pitch), "") << "partial " << p;
    EXPECT_EQ(column_shows(214, p, TVF_D, tvf), "") << "partial " << p;
    EXPECT_EQ(column_shows(427, p, TVA_D, tva), "") << "partial " << p;
  }
  EXPECT_EQ(shows(328, 171, "Normal    ", DATA), "");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(shows(344 + 80 * i, 161, "Mute", DATA), "");
  EXPECT_EQ(shows(432, 171, " 64", DATA), "");   // the note velocity
}

TEST_F(ToneScreen, ValuesAtBothEndsOfTheirRangesAndOutsideTheTables) {
  struct Case { uint8_t fill; std::vector<std::string> pitch, tvf, tva; };
  // An index outside its table shows "?" padded to the table's width.
  const Case cases[] = {
      {100, {"?  ", " 50", "?   ", "100", "100", "100", "?  ", "100", "100", "100"},
       {"100", "100", "?   ", "> A4", " 93", "100", "100", "100", "100"},
       {"100", " 50", "> A4", " 88", "> A4", " 88", "100", "100"}},
      {0xFF, {"?  ", "205", "?   ", "255", "255", "255", "?  ", "255", "255", "255"},
       {"255", "255", "?   ", "?   ", "248", "255", "255", "255", "255"},
       {"255", "205", "?   ", "243", "?   ", "243", "255", "255"}},
  };
  for (const Case& c : cases) {
    std::memset(&TONE, c.fill, 246);
    PTKGRAPH_DRAW_MAIN(DRAW_ALL);
    EXPECT_EQ(column_shows(0, 4, PITCH_D, c.pitch), "") << int(c.fill);
    EXPECT_EQ(column_shows(214, 1, TVF_D, c.tvf), "") << int(c.fill);
    EXPECT_EQ(column_shows(427, 3, TVA_D, c.tva), "") << int(c.fill);
  }
  EXPECT_EQ(shows(328, 171, "?         ", DATA), "");
  EXPECT_EQ(shows(344, 161, "Play", DATA), "");
}

TEST_F(ToneScreen, TheTopValuesOfTheTables) {
  for (int i = 0; i < 4; ++i) {
    TONE.PARTIAL_X[i].WG_PITCH_COARSE = 96;
    TONE.PARTIAL_X[i].WG_PITCH_KEYFOLLOW = 16;
    TONE.PARTIAL_X[i].WG_PITCH_BENDER = 1;
    TONE.PARTIAL_X[i].TVF_KEYFOLLOW = 14;
    TONE.PARTIAL_X[i].TVF_BIAS_POINT = 127;
  }
  TONE.ENV_MODE = 1;
  TONE.MUTE = 0x0F;
  PTKGRAPH_DRAW_MAIN(DRAW_ALL);
  EXPECT_EQ(shows(16, 21, " C9", DATA), "");
  EXPECT_EQ(shows(8, 41, "  s2", DATA), "");
  EXPECT_EQ(shows(16, 81, " On", DATA), "");
  EXPECT_EQ(shows(224, 41, "   2", DATA), "");
  EXPECT_EQ(shows(224, 51, "> C7", DATA), "");
  EXPECT_EQ(shows(328, 171, "No Sustain", DATA), "");
  EXPECT_EQ(shows(584, 161, "Play", DATA), "");
}

TEST_F(ToneScreen, KeyboardFrameAndTitle) {
  SETTINGS.COLOR_MG_WHITE_KEYS = 14;
  SETTINGS.COLOR_MG_BLACK_KEYS = 4;
  std::memcpy(TONE.NAME, "Warm Pad  ", 10);
  PTKGRAPH_DRAW_MAIN(DRAW_ALL);
  SETTINGS.COLOR_MG_WHITE_KEYS = 15;
  SETTINGS.COLOR_MG_BLACK_KEYS = 0;
  // The strip: white keys x 6..633, lines every 11 pixels, black keys 8 wide, 16 high.
  EXPECT_EQ(px(7, 340), 14);
  EXPECT_EQ(px(17, 340), 4);    // line at 11
  EXPECT_EQ(px(632, 349), 14);
  EXPECT_EQ(px(633, 349), 4);    // the line at 627 closes the last key
  EXPECT_EQ(px(634, 340), 0);   // past the strip
  EXPECT_EQ(px(13, 334), 4);    // the first black key, 7..14 relative
  EXPECT_EQ(px(20, 334), 4);
  EXPECT_EQ(px(21, 334), 14);
  EXPECT_EQ(px(13, 335), 14);   // under the black keys
  EXPECT_EQ(px(13 + 77 * 7 + 55, 320), 4);   // the last black key of the 8th octave
  EXPECT_EQ(px(5, 340), 0);     // left of the strip
  // The frame: the envelope boxes and the panel in COLOR_MG_LINE (14).
  for (auto [x, y] : {std::pair{0, 222}, {159, 300}, {479, 254}, {639, 318}, {300, 19},
                      {0, 100}, {213, 50}, {426, 50}, {639, 50}, {300, 120}})
    EXPECT_EQ(px(x, y), 14) << x << "," << y;
  EXPECT_EQ(px(214, 50), 0);
  EXPECT_EQ(shows(232, 1, "Edit Tone: Warm Pad  ", 7, 14), "");
}

TEST_F(ToneScreen, TheListRunsFromTheLastAreaToTheFirstAndARedrawKeepsIt) {
  PTKGRAPH_DRAW_MAIN(DRAW_ALL);
  // 27 panel rows, then keyboard, name, velocity, three graph rows, sustain, mute and
  // structure, and after it the wave section: three synthesizer areas per partial.
  ASSERT_EQ(areas(), 48);
  EXPECT_EQ(MICE_1->HELP, 36);   // structure, made last
  P_MOUSE_1 first = MICE_1;
  while (first->NEXT) first = first->NEXT;
  EXPECT_EQ(first->HELP, 7);     // pitch coarse, made first
  EXPECT_EQ(first->POINT.Y1, 20);
  P_MOUSE_1 before = MICE_1;
  PTKGRAPH_DRAW_MAIN(DRAW_AGAIN);
  EXPECT_EQ(MICE_1, before);
  EXPECT_EQ(areas(), 48);
  EXPECT_EQ(shows(16, 21, " C1", DATA), "");
  // A build over a list that was not freed frees it first.
  PTKGRAPH_DRAW_MAIN(DRAW_ALL);
  EXPECT_EQ(areas(), 48);
  // Without DATA nothing is built, even with MICE.
  PTKGRAPH_FREE_MICE();
  T_DRAW_MAIN_OPTS no_data = DRAW_ALL;
  no_data[T_DRAW_MAIN_OPTS_X::DATA] = false;
  PTKGRAPH_DRAW_MAIN(no_data);
  EXPECT_EQ(MICE_1, nullptr);
}

TEST_F(ToneScreen, WhatThePointerFinds) {
  PTKGRAPH_DRAW_MAIN(DRAW_ALL);
  struct Case { int x, y, help; };
  const Case cases[] = {
      {416, 175, 38},   // sustain and velocity share column 416: sustain wins
      {417, 175, 39},
      {640, 1, 6},      // the name area reaches x 640
      {634, 350, 95},   // the keyboard reaches y 350
      {107, 25, 7},     // between two pitch fields: the row's area
      {300, 200, -1},   // no area
  };
  for (const Case& c : cases) {
    P_MOUSE_1 a = nullptr;
    PTKMOUSE_LOC(uint16_t(c.x), uint16_t(c.y), a);
    EXPECT_EQ(a ? a->HELP : -1, c.help) << c.x << "," << c.y;
  }
  // The field found first at a point, as the loop takes it: its left edge, or -1.
  const auto field_x1 = [](int x, int y) {
    P_MOUSE_1 area = nullptr;
    PTKMOUSE_LOC(uint16_t(x), uint16_t(y), area);
    for (P_MOUSE_2 f = area ? area->ENTRIES : nullptr; f; f = f->NEXT)
      if (f->POINT.contains(x, y)) return int(f->POINT.X1);
    return -1;
  };
  EXPECT_EQ(field_x1(107, 25), -1);    // between the fields of partials 2 and 3
  EXPECT_EQ(field_x1(400, 165), 320);  // mute fields share their borders: the lower wins
  EXPECT_EQ(field_x1(560, 165), 480);
  EXPECT_EQ(field_x1(640, 165), -1);   // the mute area ends at 639
  // The fields of a row point at each partial's byte.
  P_MOUSE_1 a = nullptr;
  PTKMOUSE_LOC(300, 95, a);   // TVF depth key follow
  ASSERT_NE(a, nullptr);
  std::set<uint8_t*> data;
  for (P_MOUSE_2 f = a->ENTRIES; f; f = f->NEXT) data.insert(f->DATA);
  EXPECT_EQ(data, (std::set<uint8_t*>{&TONE.PARTIAL_X[0].TVF_ENV_DEPTH_KEYF,
                                      &TONE.PARTIAL_X[1].TVF_ENV_DEPTH_KEYF,
                                      &TONE.PARTIAL_X[2].TVF_ENV_DEPTH_KEYF,
                                      &TONE.PARTIAL_X[3].TVF_ENV_DEPTH_KEYF}));
}

TEST(DisplayTables, EntriesAndTheSafeLookup) {
  EXPECT_EQ(P_NOTE_ALL[0], " C1");
  EXPECT_EQ(P_NOTE_ALL[8], "G#1");
  EXPECT_EQ(P_NOTE_ALL[9], " A2");
  EXPECT_EQ(P_NOTE_ALL[96], " C9");
  EXPECT_EQ(P_BIAS[0], "< A1");
  EXPECT_EQ(P_BIAS[1], "<A#1");
  EXPECT_EQ(P_BIAS[3], "< C2");
  EXPECT_EQ(P_BIAS[63], "< C7");
  EXPECT_EQ(P_BIAS[64], "> A1");
  EXPECT_EQ(display_text(P_SUSTAIN, 2), "?         ");
  EXPECT_EQ(display_text(P_TONE_GROUP, 4), "?");
  EXPECT_EQ(display_text(P_OFF_ON, 255), "?  ");
  EXPECT_EQ(number_text(-7), " -7");
  EXPECT_EQ(number_text(100), "100");
}
