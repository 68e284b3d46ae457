// The drag protocol and the numeric editors, driven in-process by mouse steps: the value
// follows the x motion, clamps at both ends, and is drawn at its column.
#include "editor_fixture.h"

using namespace ptk;
using screentest::shows;
using Editors = edittest::EditorTest;

TEST_F(Editors, ADragMovesTheValueByThePointersMotionAndClamps) {
  struct Case { EDIT_RTN rtn; uint8_t start; int to_x; uint8_t stored; int text_x; std::string text; };
  const Case cases[] = {
      {PTKEDIT_50, 50, 350, 80, 16, " 30"},
      {PTKEDIT_50, 50, 1, 0, 16, "-50"},      // fully left
      {PTKEDIT_50, 50, 640, 100, 16, " 50"},  // fully right
      {PTKEDIT_12, 0, 640, 12, 16, "  0"},
      {PTKEDIT_128, 120, 640, 127, 16, "127"},
      {PTKEDIT_100_X, 0, 330, 10, 8, " 10"},  // drawn at X1 + 8
      {PTKEDIT_7_X, 7, 300, 0, 8, " -7"},
      {PTKEDIT_4, 200, 320, 4, 16, "  4"},    // a stored value above MAX is clamped
      {PTKEDIT_3, 2, 320, 2, 16, "  2"},      // a click without motion keeps it
      {PTKEDIT_24, 24, 330, 34, 72, " 10"},   // drawn at X1 + 72
  };
  for (const Case& c : cases) {
    uint8_t byte = c.start;
    T_MOUSE_2 field{{0, 20, 53, 29}, nullptr, &byte, c.rtn};
    SETPIXELTOMICKEY(3, 3);
    drag_to(c.to_x);
    c.rtn(&field);
    EXPECT_EQ(byte, c.stored) << c.text;
    EXPECT_EQ(shows(c.text_x, 21, c.text, SETTINGS.COLOR_MG_DATA), "");
    EXPECT_EQ(pc::mouse_state().mickeys_x, 8);   // the fast ratio after any drag
    EXPECT_EQ(pc::mouse_state().mickeys_y, 16);
  }
}

TEST_F(Editors, TogglesTurnAnyNonZeroValueOff) {
  uint8_t byte = 2;
  T_MOUSE_2 field{{0, 80, 53, 89}, nullptr, &byte, PTKEDIT_OFF_ON};
  PTKEDIT_OFF_ON(&field);
  EXPECT_EQ(byte, 0);
  EXPECT_EQ(shows(16, 81, "Off", SETTINGS.COLOR_MG_DATA), "");
  PTKEDIT_OFF_ON(&field);
  EXPECT_EQ(byte, 1);
  EXPECT_EQ(shows(16, 81, " On", SETTINGS.COLOR_MG_DATA), "");
}
