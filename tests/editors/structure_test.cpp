// The structures and the wave section, in-process: the thirteen pictures and the picker
// with its empty last slot, the wave kinds, the wave section drawn and rewired by a new
// structure (every area reachable once, freed once), the waveform switch and the PCM drag.
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "tone_editors_fixture.h"
#include "editors/ptkedit_sections.h"
#include "platform/graph.h"
#include "screens/ptkgraph.h"
#include "screens/ptkmouse.h"
#include "store/records.h"
#include "store/waves.h"

using namespace ptk;
using edittest::pixels;
using screentest::px;
using screentest::shows;

namespace {
struct Seg { int x1, y1, x2, y2; };
const std::vector<Seg> MIX = {{20, 4, 58, 4}, {20, 24, 58, 24}, {58, 4, 58, 24}, {58, 14, 70, 14}};
const std::vector<Seg> RING_TOP = {
    {20, 4, 30, 14}, {20, 24, 30, 14}, {20, 4, 58, 4}, {58, 4, 58, 14}, {45, 14, 70, 14}};
const std::vector<Seg> SEPARATE = {{20, 4, 70, 4}, {20, 24, 70, 24}};
const std::vector<Seg> RING = {{20, 4, 30, 14}, {20, 24, 30, 14}, {45, 14, 70, 14}};

// Structures 0..12: labels, centre letter and lines.
struct Picture { const char* top; const char* bottom; char centre; const std::vector<Seg>* lines; };
const Picture PICTURES[13] = {
    {"S", "S", ' ', &MIX},      {"S", "S", 'R', &RING_TOP}, {"P", "S", ' ', &MIX},
    {"P", "S", 'R', &RING_TOP}, {"S", "P", 'R', &RING_TOP}, {"P", "P", ' ', &MIX},
    {"P", "P", 'R', &RING_TOP}, {"S", "S", ' ', &SEPARATE}, {"P", "P", ' ', &SEPARATE},
    {"S", "S", 'R', &RING},     {"P", "S", 'R', &RING},     {"S", "P", 'R', &RING},
    {"P", "P", 'R', &RING},
};

// What a structure's picture must look like in r, drawn on a cleared page.
std::vector<uint8_t> expected_picture(const T_POINT4& r, int s) {
  const Picture& p = PICTURES[s];
  pc::SETGRAPHMODE(pc::GETGRAPHMODE());
  pc::SETVIEWPORT(r.X1, r.Y1, r.X2, r.Y2, true);
  pc::SETCOLOR(SETTINGS.COLOR_MG_DATA);
  for (const Seg& l : *p.lines) pc::LINE(l.x1, l.y1, l.x2, l.y2);
  pc::OUTTEXTXY(10, 1, p.top);
  pc::OUTTEXTXY(10, 21, p.bottom);
  if (p.centre != ' ') {
    pc::SETFILLSTYLE(1, SETTINGS.COLOR_MG_DATA);
    pc::BAR(31, 9, 44, 19);
    pc::SETCOLOR(SETTINGS.COLOR_MG_BG);
    pc::OUTTEXTXY(34, 11, std::string(1, p.centre));
  }
  pc::SETVIEWPORT(0, 0, pc::GETMAXX(), pc::GETMAXY(), true);
  return pixels(r);
}

// A slot of the picker. Its rectangle is 40 lines high, but the lower row's starts on
// the 36th line of the upper row's: compared here are the 35 lines of each slot's own.
T_POINT4 slot_rect(int s) {
  const int16_t x = int16_t(14 + 90 * (s % 7)), y = int16_t(34 + 35 * (s / 7));
  return {x, y, int16_t(x + 70), int16_t(y + 34)};
}

// The areas of the list from MICE_1, stopping after `limit` so that a cycle shows.
std::vector<P_MOUSE_1> list_areas(size_t limit = 200) {
  std::vector<P_MOUSE_1> out;
  for (P_MOUSE_1 a = MICE_1; a && out.size() < limit; a = a->NEXT) out.push_back(a);
  return out;
}

// The help topics of the wave section, from the area after MOUSE_WAVE_START to the one
// before MOUSE_WAVE_END, with the partial each area edits.
std::vector<std::pair<int, int>> wave_section() {
  std::vector<std::pair<int, int>> out;
  for (P_MOUSE_1 a = MOUSE_WAVE_START->NEXT; a && a != MOUSE_WAVE_END && out.size() < 20;
       a = a->NEXT) {
    const auto* d = a->ENTRIES->DATA;
    out.push_back({a->HELP, int((d - reinterpret_cast<uint8_t*>(TONE.PARTIAL_X)) / 58) + 1});
  }
  return out;
}

using Section = std::vector<std::pair<int, int>>;
Section syn(int p) { return {{34, p}, {33, p}, {32, p}}; }
Section pcm(int p) { return {{35, p}}; }
Section operator+(Section a, const Section& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

constexpr int WAVE_ROW_1 = 131, WAVE_ROW_2 = 141;

class Structures : public edittest::ToneEditorTest {
 protected:
  // Runs the picker of pair `pair` (0, 1) with releases at the given points.
  void pick(int pair, const std::vector<std::pair<int, int>>& releases) {
    for (auto [x, y] : releases) click(x, y);
    P_MOUSE_1 a = nullptr;
    for (P_MOUSE_1 m = MICE_1; m; m = m->NEXT)
      if (m->HELP == 36) a = m;
    ASSERT_NE(a, nullptr);
    P_MOUSE_2 f = pair == 0 ? a->ENTRIES : a->ENTRIES->NEXT;
    f->RTN(f);
  }
  // "" when the cells from (x, y) show TEXT in COLOR_MG_DATA.
  static std::string dat(int x, int y, const std::string& text) {
    return shows(x, y, text, SETTINGS.COLOR_MG_DATA);
  }
};
}  // namespace

TEST(WaveKinds, EachStructureGivesItsPartialsTheirKinds) {
  // (first PCM, second PCM) for 0..12; any other value makes both PCM partials.
  const std::pair<bool, bool> kinds[13] = {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 1},
                                           {0, 0}, {1, 1}, {0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int s = 0; s < 256; ++s) {
    WAVE_TYPE = {false, false, true, true};
    PTKEDIT_PICK_WAVES_X(uint8_t(s), 2);
    const auto want = s < 13 ? kinds[s] : std::pair<bool, bool>{true, true};
    EXPECT_EQ(WAVE_TYPE, (std::array<bool, 4>{false, false, want.first, want.second})) << s;
  }
}

TEST(WaveTexts, ThePcmTextAndItsSafeLookup) {
  EXPECT_EQ(PCM_TEXT(0, 0), "1   1 Bass Drum - 1                 ");
  EXPECT_EQ(PCM_TEXT(1, 0), "2   1 " + P_PCM[128]);
  EXPECT_EQ(PCM_TEXT(1, 127), "2 128 " + P_PCM[255]);
  EXPECT_EQ(PCM_TEXT(2, 0), "3   1 ?" + std::string(29, ' '));     // past the 256 waves
  EXPECT_EQ(PCM_TEXT(127, 255), "? 256 ?" + std::string(29, ' '));  // a damaged bank byte
}

TEST_F(Structures, ThePickerShowsTheThirteenPicturesAndIgnoresTheEmptySlot) {
  PTKGRAPH_DRAW_MAIN(DRAW_ALL);
  std::vector<std::vector<uint8_t>> slots;
  b->steps.push_back([&] {
    for (int s = 0; s < 14; ++s) slots.push_back(pixels(slot_rect(s)));
    slots.push_back(pixels({4, 29, 634, 109}));
  });
  pick(0, {{600, 90}, {600, 90}, {200, 50}});   // the 14th slot twice, then structure 2
  EXPECT_EQ(TONE.S_PARTIAL_1, 2);
  ASSERT_EQ(slots.size(), 15u);
  for (int s = 0; s < 13; ++s) EXPECT_EQ(slots[size_t(s)], expected_picture(slot_rect(s), s)) << s;
  EXPECT_EQ(slots[13], std::vector<uint8_t>(slots[13].size(), 0));
  const std::vector<uint8_t>& box = slots[14];   // framed in COLOR_MG_LINE
  EXPECT_EQ(box.front(), SETTINGS.COLOR_MG_LINE);
  EXPECT_EQ(box.back(), SETTINGS.COLOR_MG_LINE);
  EXPECT_EQ(pixels({0, 160, 159, 189}), expected_picture({0, 160, 159, 189}, 2));
}

TEST_F(Structures, TheScreenDrawsBothPicturesAndNoneAboveTwelve) {
  TONE.S_PARTIAL_1 = 12;
  TONE.S_PARTIAL_2 = 13;
  PTKGRAPH_DRAW_MAIN(DRAW_ALL);
  const std::vector<uint8_t> left = pixels({0, 160, 159, 189}), right = pixels({160, 160, 319, 189});
  EXPECT_EQ(left, expected_picture({0, 160, 159, 189}, 12));
  EXPECT_EQ(right, std::vector<uint8_t>(right.size(), 0));
  EXPECT_EQ(WAVE_TYPE, (std::array<bool, 4>{true, true, true, true}));
}

TEST_F(Structures, TheWaveSectionOfASynthesizerAndAPcmPartial) {
  TONE.S_PARTIAL_1 = 2;   // partial 1 PCM, partial 2 synthesizer
  TONE.PARTIAL_X[0].WG_WAVEFORM = 2;
  TONE.PARTIAL_X[1] = {};
  TONE.PARTIAL_X[1].WG_WAVEFORM = 1;
  TONE.PARTIAL_X[1].WG_PULSE_WIDTH = 100;
  TONE.PARTIAL_X[1].WG_PW_VELO = 14;
  PTKGRAPH_DRAW_MAIN(DRAW_ALL);
  EXPECT_EQ(dat(8, WAVE_ROW_1, "2   1 Bass Drum - 1*                "), "");
  EXPECT_EQ(dat(8, WAVE_ROW_2, "Sawtooth"), "");
  EXPECT_EQ(dat(88, WAVE_ROW_2, "100"), "");
  EXPECT_EQ(dat(128, WAVE_ROW_2, "  7"), "");
  EXPECT_EQ(dat(328, WAVE_ROW_1, "Square  "), "");   // partials 3 and 4 of structure 0
  EXPECT_EQ(dat(448, WAVE_ROW_2, " -7"), "");
  // The list, from the structure area: partial 4's set first, partial 1's last.
  EXPECT_EQ(MICE_1, MOUSE_WAVE_START);
  EXPECT_EQ(MOUSE_WAVE_END->HELP, 37);
  EXPECT_EQ(wave_section(), syn(4) + syn(3) + syn(2) + pcm(1));
  // A redraw after a dialog draws the same and rewires nothing.
  PTKGRAPH_DRAW_MAIN(DRAW_AGAIN);
  EXPECT_EQ(dat(8, WAVE_ROW_1, "2   1 Bass Dru"), "");
  EXPECT_EQ(wave_section(), syn(4) + syn(3) + syn(2) + pcm(1));
}

TEST_F(Structures, AStructureChoiceRewiresTheSectionAndRedrawsTheBand) {
  TONE.PARTIAL_X[1].WG_PCM_NO = 4;
  PTKGRAPH_DRAW_MAIN(DRAW_ALL);
  const size_t all = list_areas().size();
  // Structure 4 for the first pair: partial 1 synthesizer, partial 2 PCM.
  pick(0, {{400, 50}});
  EXPECT_EQ(TONE.S_PARTIAL_1, 4);
  EXPECT_EQ(dat(8, WAVE_ROW_1, "Square  "), "");
  EXPECT_EQ(dat(8, WAVE_ROW_2, "1   5 " + P_PCM[4]), "");
  EXPECT_EQ(wave_section(), syn(1) + pcm(2) + syn(3) + syn(4));
  P_MOUSE_1 at = nullptr;
  PTKMOUSE_LOC(200, 145, at);   // partial 2's PCM area now answers the pointer
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(at->HELP, 35);
  EXPECT_EQ(at->ENTRIES->RTN, PTKEDIT_PCM);
  // The same structure again still clears the band and draws it anew.
  pc::SETCOLOR(5);
  pc::LINE(0, 149, 639, 149);
  pick(0, {{400, 50}});
  EXPECT_EQ(px(300, 149), 0);
  EXPECT_EQ(dat(8, WAVE_ROW_2, "1   5"), "");
  // Structure 8 for the second pair, then 12, then 0 again: both pairs' sets swap.
  pick(1, {{100, 90}});
  EXPECT_EQ(wave_section(), syn(1) + pcm(2) + pcm(3) + pcm(4));
  pick(0, {{600, 50}});
  EXPECT_EQ(wave_section(), pcm(1) + pcm(2) + pcm(3) + pcm(4));
  pick(0, {{20, 50}});
  pick(1, {{20, 50}});
  EXPECT_EQ(wave_section(), syn(1) + syn(2) + syn(3) + syn(4));
  // No area lost, none twice: the list holds as many areas as at first, all different.
  const std::vector<P_MOUSE_1> now = list_areas();
  EXPECT_EQ(now.size(), all);
  EXPECT_EQ(std::set<P_MOUSE_1>(now.begin(), now.end()).size(), all);
  EXPECT_EQ(now.back()->HELP, 7);
}

TEST_F(Structures, TheWaveformSwitch) {
  struct Case { uint8_t before, after; const char* text; };
  const Case cases[] = {{3, 0, "Square  "}, {0, 1, "Sawtooth"}, {2, 0, "Square  "}, {1, 0, "Square  "}};
  for (const Case& c : cases) {
    uint8_t byte = c.before;
    T_MOUSE_2 field{{320, 140, 399, 149}, nullptr, &byte, PTKEDIT_WAVEFORM};
    PTKEDIT_WAVEFORM(&field);
    EXPECT_EQ(byte, c.after);
    EXPECT_EQ(dat(328, WAVE_ROW_2, c.text), "");
  }
}

TEST_F(Structures, ThePcmDragRunsAcrossBothBanks) {
  struct Case { uint8_t bank_byte, number; std::vector<int> moves; uint8_t stored0, stored1; std::string text; };
  const Case cases[] = {
      {0, 127, {321}, 2, 0, "2   1 Bass Drum - 1*"},   // from the last wave of bank 1 into bank 2
      {2, 0, {319}, 0, 127, "1 128 Shot - 17     "},   // and back
      {1, 5, {}, 0, 5, "1   6 " + P_PCM[5]},           // a former sawtooth: bank 1, bit cleared
      {0, 0, {640}, 2, 127, "2 128 "},                   // one re-centred poll can reach 255
      {0, 0, {640, 1, 640}, 2, 127, "2 128 "},
      {0xFF, 0xFF, {}, 2, 127, "2 128 "},                // damaged: stored as the last wave
  };
  for (const Case& c : cases) {
    uint8_t bytes[2] = {c.bank_byte, c.number};
    T_MOUSE_2 field{{0, 130, 319, 139}, nullptr, bytes, PTKEDIT_PCM};
    for (int x : c.moves) move(x, 175);
    click_here();
    PTKEDIT_PCM(&field);
    EXPECT_EQ(bytes[0], c.stored0) << c.text;
    EXPECT_EQ(bytes[1], c.stored1) << c.text;
    EXPECT_EQ(dat(8, WAVE_ROW_1, c.text), "");
    EXPECT_EQ(pc::mouse_state().mickeys_x, 8);
  }
}
