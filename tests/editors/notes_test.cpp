// The note, bias and key-follow editors and the tone's switches, driven in-process: the
// bytes they store and the texts they draw.
#include "editor_fixture.h"
#include "platform/graph.h"

using namespace ptk;
using screentest::px;
using screentest::shows;
using NoteEditors = edittest::EditorTest;

TEST(KeyboardHitTest, PositionsGiveTheirNotes) {
  struct Case { uint16_t x, y; uint8_t note; };
  const Case cases[] = {
      {7, 340, 0},   {8, 340, 0},    {18, 340, 2},   // lower part: white keys only
      {7, 320, 0},   {14, 320, 1},   {58, 320, 8},   // G# answers to w 51..54 only
      {61, 334, 8},  {62, 334, 9},   {84, 320, 12},  // the next octave
      {633, 320, 97}, {633, 340, 96},
  };
  for (const Case& c : cases) EXPECT_EQ(PTKEDIT_KEY_AT(c.x, c.y), c.note) << c.x << "," << c.y;
}

TEST_F(NoteEditors, ThePitchPickerStopsAtC9) {
  uint8_t byte = 0;
  T_MOUSE_2 field{{0, 20, 53, 29}, nullptr, &byte, PTKEDIT_C1_C9};
  move(200, 330);
  click(640, 325);   // confined to x 633: the hit test gives 97
  PTKEDIT_C1_C9(&field);
  EXPECT_EQ(byte, 96);
  EXPECT_EQ(shows(16, 21, " C9", SETTINGS.COLOR_MG_DATA), "");
}

TEST_F(NoteEditors, BiasPointsTakeADirectionAndAKey) {
  struct Case { int dir_x, key_x, key_y; uint8_t stored; std::string text; };
  const Case cases[] = {
      {330, 1, 325, 64, "> A1"},    // ">" and the leftmost key, upper part
      {300, 1, 340, 0, "< A1"},     // lower part
      {300, 640, 340, 63, "< C7"},  // the right edge, lower part: C7
      {330, 640, 325, 127, "> C7"}, // upper part: the C# after it, clamped to 63
  };
  for (const Case& c : cases) {
    uint8_t byte = 5;
    T_MOUSE_2 field{{214, 50, 267, 59}, nullptr, &byte, PTKEDIT_BIAS};
    pc::PUTPIXEL(320, 76, 5);   // under the direction box
    click(c.dir_x, 75);
    click(c.key_x, c.key_y);
    PTKEDIT_BIAS(&field);
    EXPECT_EQ(byte, c.stored) << c.text;
    EXPECT_EQ(shows(224, 51, c.text, SETTINGS.COLOR_MG_DATA), "");
    EXPECT_EQ(px(320, 76), 5) << "the box's background is restored";
  }
}

TEST_F(NoteEditors, KeyFollowBoxesIgnoreEmptySlots) {
  uint8_t byte = 0;
  T_MOUSE_2 field{{214, 40, 267, 49}, nullptr, &byte, PTKEDIT_KEY_FOLLOW_14};
  click(535, 75);               // a tenth column of the first row: empty
  click(119 + 48 * 6 + 5, 85);  // the 7th slot of the second row: "  s1" only up to 16
  click(119 + 48 * 8 + 5, 85);  // the 9th slot of the second row: empty in either box
  click(119 + 48 * 5 + 5, 85);  // the 6th slot of the second row: 14
  PTKEDIT_KEY_FOLLOW_14(&field);
  EXPECT_EQ(byte, 14);
  EXPECT_EQ(shows(224, 41, "   2", SETTINGS.COLOR_MG_DATA), "");
  EXPECT_TRUE(b->steps.empty());

  T_MOUSE_2 pitch{{0, 40, 53, 49}, nullptr, &byte, PTKEDIT_KEY_FOLLOW};
  click(119 + 48 * 7 + 5, 85);  // "  s2"
  PTKEDIT_KEY_FOLLOW(&pitch);
  EXPECT_EQ(byte, 16);
  EXPECT_EQ(shows(8, 41, "  s2", SETTINGS.COLOR_MG_DATA), "");
}

TEST_F(NoteEditors, SustainAndMuteSwitches) {
  uint8_t env_mode = 0, mute = 15;
  T_MOUSE_2 sustain{{320, 170, 416, 179}, nullptr, &env_mode, PTKEDIT_SUSTAIN};
  PTKEDIT_SUSTAIN(&sustain);
  EXPECT_EQ(env_mode, 1);
  EXPECT_EQ(shows(328, 171, "No Sustain", SETTINGS.COLOR_MG_DATA), "");
  T_MOUSE_2 third{{480, 160, 560, 169}, nullptr, &mute, PTKEDIT_MUTE_2};
  PTKEDIT_MUTE_2(&third);
  EXPECT_EQ(mute, 11);
  EXPECT_EQ(shows(504, 161, "Mute", SETTINGS.COLOR_MG_DATA), "");
  PTKEDIT_MUTE_2(&third);
  EXPECT_EQ(mute, 15);
  EXPECT_EQ(shows(504, 161, "Play", SETTINGS.COLOR_MG_DATA), "");
}
