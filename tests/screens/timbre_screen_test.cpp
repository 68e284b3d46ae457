// The timbre edit screen drawn in-process: the value text of every field for the all-zero
// timbre, for values at both ends of their ranges and for a damaged record, the title,
// and the list of areas it builds.
#include <cstddef>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

#include "screens/ptkgrapi.h"
#include "screens/ptkmouse.h"
#include "screens/registry.h"
#include "store/records.h"
#include "store/settings.h"
#include "screen_fixture.h"

using namespace ptk;
using screentest::px;
using screentest::shows;

namespace {
constexpr uint8_t DATA = 9;    // COLOR_MG_DATA by default
constexpr uint8_t TITLE = 7;   // COLOR_MG_TITLE

class TimbreScreen : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    std::memset(&TIMBRE, 0, sizeof TIMBRE);
  }
  void TearDown() override {
    PTKGRAPI_FREE_MICE();
    ScreenTest::TearDown();
  }
  // Where the value texts are, in the order of the table: tone, key shift, fine tune,
  // bender, assign, reverb, level, pan, tone source, library tone.
  static constexpr std::pair<int, int> VALUE_AT[10] = {
      {64, 21}, {232, 21}, {392, 21}, {552, 21}, {16, 31},
      {232, 31}, {392, 31}, {552, 31}, {128, 41}, {440, 41}};
  static void expect_values(const std::vector<std::string>& texts, const char* what) {
    for (size_t i = 0; i < texts.size(); ++i)
      EXPECT_EQ(shows(VALUE_AT[i].first, VALUE_AT[i].second, texts[i], DATA), "")
          << what << ", value " << i;
  }
  static int areas() {
    int n = 0;
    for (P_MOUSE_1 a = MICE_1; a; a = a->NEXT) ++n;
    return n;
  }
};

template <int N>
void routine(P_MOUSE_2) {}

void set_timbre(std::initializer_list<uint8_t> first10, uint8_t flag1, const char* tone_name) {
  std::copy(first10.begin(), first10.end(), reinterpret_cast<uint8_t*>(&TIMBRE));
  TIMBRE.FLAG1 = flag1;
  std::memcpy(TIMBRE.TONE_NAME, tone_name, 10);
}
}  // namespace

TEST_F(TimbreScreen, EveryFieldShowsItsValue) {
  struct Case { const char* what; std::initializer_list<uint8_t> bytes; uint8_t flag1;
                const char* tone_name; std::vector<std::string> shown; };
  const Case cases[] = {
      // All zero: the tone name's bytes 0 are blank cells.
      {"zero", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, "\0\0\0\0\0\0\0\0\0\0",
       {"a01", "-24", "-50", "  0", "1 Single - Last ", "Off", "  0", ">7 ", "D10     ",
        std::string(10, '\0')}},
      {"top", {3, 63, 48, 100, 24, 3, 1, 0, 100, 14}, 1, "Warm Pad  ",
       {"r64", " 24", " 50", " 24", "4 Multi - First ", " On", "100", " 7<", "PATCHKIT",
        "Warm Pad  "}},
      // The library tone's name is drawn whatever the tone source says.
      {"middle", {1, 5, 24, 50, 12, 1, 0, 0, 50, 7}, 0, "Bell      ",
       {"b06", "  0", "  0", " 12", "2 Single - First", "Off", " 50", "> <", "D10     ",
        "Bell      "}},
      // Past every range: tables show "?" padded to their width, numbers as stored.
      {"damaged", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFF,
       "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF",
       {"?? ", "231", "205", "255", "? ?             ", "?  ", "255", "?  ", "?       ",
        std::string(10, '\xFF')}},
      {"just past", {4, 64, 49, 101, 25, 4, 2, 0, 101, 15}, 2, "Bell      ",
       {"?? ", " 25", " 51", " 25", "? ?             ", "?  ", "101", "?  ", "?       ",
        "Bell      "}},
  };
  for (const Case& c : cases) {
    set_timbre(c.bytes, c.flag1, c.tone_name);
    PTKGRAPI_DRAW_MAIN(DRAW_ALL);
    expect_values(c.shown, c.what);
  }
}

TEST_F(TimbreScreen, TitleAndKeyboardButNoFrame) {
  std::memcpy(TIMBRE.NAME, "Strings   ", 10);
  PTKGRAPI_DRAW_MAIN(DRAW_ALL);   // FRAME is set, and draws nothing here
  EXPECT_EQ(shows(232, 1, "Edit Timbre: Strings   ", TITLE, 14), "");
  EXPECT_EQ(px(7, 340), SETTINGS.COLOR_MG_WHITE_KEYS);
  EXPECT_EQ(px(13, 334), SETTINGS.COLOR_MG_BLACK_KEYS);
  for (auto [x, y] : {std::pair{0, 222}, {159, 300}, {300, 19}, {0, 100}, {213, 50}, {639, 318}})
    EXPECT_EQ(px(x, y), 0) << x << "," << y;
  // Nothing is drawn between the rows of fields and the keyboard.
  for (int y = 50; y < 319; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(px(x, y), 0) << x << "," << y;
}

TEST_F(TimbreScreen, TheListRunsFromTheKeyboardToTheToneAndARedrawKeepsIt) {
  // Each field takes its routine from the registry.
  const std::map<uint16_t, EDIT_RTN*> rtn = {
      {82, &RPTKEDIT_TONE_GROUP}, {83, &RPTKEDIT_24},    {84, &RPTKEDIT_50_X},
      {85, &RPTKEDIT_0_24},       {86, &RPTKEDIT_ASSIGN}, {87, &RPTKEDIT_OFF_ON_X},
      {88, &RPTKEDIT_100_Y},      {89, &RPTKEDIT_PAN},    {90, &RPTKEDIT_INT_EXT},
      {91, &RPTKEDIT_NAME_2},     {92, &RPTKEDIT_NAME}};
  const EDIT_RTN dummies[] = {routine<0>, routine<1>, routine<2>, routine<3>,
                              routine<4>, routine<5>, routine<6>, routine<7>,
                              routine<8>, routine<9>, routine<10>};
  std::map<EDIT_RTN*, EDIT_RTN> saved;
  int k = 0;
  for (auto [help, p] : rtn) {
    saved[p] = *p;
    *p = dummies[k++];
  }
  PTKGRAPI_DRAW_MAIN(DRAW_ALL);
  for (auto [p, was] : saved) *p = was;
  ASSERT_EQ(areas(), 12);
  EXPECT_EQ(MICE_1->HELP, 96);   // the keyboard, made last, has no fields
  EXPECT_EQ(MICE_1->ENTRIES, nullptr);
  P_MOUSE_1 first = MICE_1;
  while (first->NEXT) first = first->NEXT;
  EXPECT_EQ(first->HELP, 82);   // the tone, made first
  // Every other area has one field with the area's rectangle, on its byte of TIMBRE.
  uint8_t* const base = reinterpret_cast<uint8_t*>(&TIMBRE);
  const std::map<uint16_t, size_t> offset = {
      {82, offsetof(T_TIMBRE_RECORD, TONE_GROUP)},   {83, offsetof(T_TIMBRE_RECORD, KEY_SHIFT)},
      {84, offsetof(T_TIMBRE_RECORD, FINE_TUNE)},    {85, offsetof(T_TIMBRE_RECORD, BENDER_RANGE)},
      {86, offsetof(T_TIMBRE_RECORD, ASSIGN_MODE)},  {87, offsetof(T_TIMBRE_RECORD, REVERB_SWITCH)},
      {88, offsetof(T_TIMBRE_RECORD, OUTPUT_LEVEL)}, {89, offsetof(T_TIMBRE_RECORD, PANPOT)},
      {90, offsetof(T_TIMBRE_RECORD, FLAG1)},        {91, offsetof(T_TIMBRE_RECORD, TONE_NAME)},
      {92, offsetof(T_TIMBRE_RECORD, NAME)}};
  for (P_MOUSE_1 a = MICE_1->NEXT; a; a = a->NEXT) {
    ASSERT_NE(a->ENTRIES, nullptr) << a->HELP;
    EXPECT_EQ(a->ENTRIES->NEXT, nullptr);
    EXPECT_EQ(std::memcmp(&a->ENTRIES->POINT, &a->POINT, sizeof a->POINT), 0) << a->HELP;
    EXPECT_EQ(a->ENTRIES->DATA, base + offset.at(a->HELP)) << a->HELP;
    EXPECT_EQ(a->ENTRIES->RTN, dummies[std::distance(rtn.begin(), rtn.find(a->HELP))])
        << a->HELP;
  }
  P_MOUSE_1 before = MICE_1;
  TIMBRE.TONE_GROUP = 2;
  PTKGRAPI_DRAW_MAIN(DRAW_AGAIN);
  EXPECT_EQ(MICE_1, before);
  EXPECT_EQ(areas(), 12);
  EXPECT_EQ(shows(64, 21, "i01", DATA), "");
  PTKGRAPI_DRAW_MAIN(DRAW_ALL);   // a build over a list that was not freed frees it first
  EXPECT_EQ(areas(), 12);
  PTKGRAPI_FREE_MICE();
  T_DRAW_MAIN_OPTS no_data = DRAW_ALL;
  no_data[T_DRAW_MAIN_OPTS_X::DATA] = false;
  PTKGRAPI_DRAW_MAIN(no_data);
  EXPECT_EQ(MICE_1, nullptr);
  EXPECT_EQ(shows(64, 21, "   ", DATA), "");
}

TEST_F(TimbreScreen, WhatThePointerFinds) {
  PTKGRAPI_DRAW_MAIN(DRAW_ALL);
  struct Case { int x, y, help; };
  const Case cases[] = {
      {159, 29, 82}, {160, 20, 83}, {479, 25, 84}, {639, 20, 85}, {0, 30, 86},
      {319, 39, 87}, {320, 35, 88}, {639, 39, 89}, {0, 49, 90}, {320, 40, 91},
      {640, 1, 92},     // the name area reaches x 640
      {1, 16, -1},      // between the title and the rows
      {640, 25, -1},    // past the rows' right end
      {300, 100, -1},
      {6, 319, 96}, {634, 350, 96}, {5, 340, -1},
  };
  for (const Case& c : cases) {
    P_MOUSE_1 a = nullptr;
    PTKMOUSE_LOC(uint16_t(c.x), uint16_t(c.y), a);
    EXPECT_EQ(a ? a->HELP : -1, c.help) << c.x << "," << c.y;
  }
}

namespace {
class TimbreLoop : public screentest::MouseScreenTest {
 protected:
  void TearDown() override {
    PTKGRAPI_FREE_MICE();
    MouseScreenTest::TearDown();
  }
  void step(std::function<void()> f) { b->steps.push_back(std::move(f)); }
  void idle(int n = 4) {
    for (int i = 0; i < n; ++i) step([] {});
  }
};
}  // namespace

TEST_F(TimbreLoop, TheDescriptionOfEveryArea) {
  std::memset(&TIMBRE, 0, sizeof TIMBRE);
  PTKGRAPI_DRAW_MAIN(DRAW_ALL);
  struct Case { int x, y; const char* text; };
  const Case cases[] = {
      {100, 25, "The group and number of the tone."},
      {200, 25, "The number of semi-tones to shift the pitch of the tone."},
      {400, 25, "Fine tune the pitch of the tone."},
      {600, 25, "The range of bender effect for the tone."},
      {100, 35, "The Assign mode for the tone."},
      {200, 35, "Turn the reverb effect on or off for the tone."},
      {400, 35, "Set the relative level for the tone."},
      {600, 35, "Set the stereo position for each tone."},
      {300, 8, "The name of the tone."},
      {100, 45, "Will this timbre use a tone from PATCHKIT or internal to the D10."},
      {400, 45, "Name of the tone for this timbre if it comes from PATCHKIT."},
      {100, 340, "The keys on a keyboard."},
      {300, 100, ""},   // no area: the line is cleared
  };
  std::vector<std::string> seen;   // "" where the line showed the description
  idle(1);   // the loop's first query drops what came before it
  for (const Case& c : cases) {
    step([=] { pc::mouse_hw_move_to(c.x - 1, c.y - 1); });
    idle();
    const std::string text = c.text;
    const size_t left = (80 - text.size()) / 2;
    const std::string line =
        std::string(left, ' ') + text + std::string(80 - left - text.size(), ' ');
    step([&seen, line] { seen.push_back(shows(0, 208, line, SETTINGS.COLOR_MG_DESC, 14)); });
  }
  step([] { pc::mouse_hw_button(1, true); });
  idle();
  step([] { pc::mouse_hw_button(1, false); });
  idle();
  PTKMOUSE_IT();
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], "") << cases[i].text;
}
