// The colour pickers on the text page: the marker's moves and wraps, Enter and Esc, the
// grids, the samples in the colour under the marker, every colour command of the
// dispatcher, and a changed colour at the next draw of its element.
#include <gtest/gtest.h>

#include <cstring>

#include "dialogs/ptkcom.h"
#include "options/ptkcolor.h"
#include "platform/keyboard.h"
#include "platform/kit/menu.h"
#include "platform/kit/window.h"
#include "platform/video.h"
#include "shell/patchkit.h"
#include "shell/ptkinit.h"
#include "store/settings.h"
#include "support/answering_backend.h"

namespace {
using namespace pc::keys;
using testsupport::answer_with;
using testsupport::TextPicture;

// One expected screen cell. Rows and columns count from 1, ch is a code page 437 byte, and attr
// holds the background in its high four bits and the foreground in its low four: 1E is yellow (E)
// on blue (1).
struct Cell { int row, col; uint8_t ch, attr; };

// Checks with EXPECT rather than ASSERT, so one run reports every cell that is off, and what tells
// which picture of which case it was.
void expect_cells(const TextPicture& p, const std::vector<Cell>& cells, const std::string& what) {
  for (const Cell& c : cells) {
    EXPECT_EQ(p.ch(c.row, c.col), c.ch) << what << ": row " << c.row << " col " << c.col;
    EXPECT_EQ(p.attr(c.row, c.col), c.attr) << what << ": row " << c.row << " col " << c.col;
  }
}

// Compares characters only. A blank cell that keeps a leftover colour still counts as clear.
bool screen_is_clear() {
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      if (pc::video().get(r, c).ch != ' ') return false;
  return true;
}

// A backend that also notes, at each wait for a key, whether the display blinks.
struct BlinkNotingBackend : testsupport::AnsweringBackend {
  // One entry for each wait that finds the key queue empty while answers remain, in the order of
  // the waits.
  std::vector<bool> blink;
  void poll_input() override {
    // Noted before the base class gets its turn, so the entry is the state the picker itself had
    // set when it began to wait, and the last answer is still in the list.
    if (!pc::keys_waiting() && !answers.empty()) blink.push_back(pc::video().blink);
    AnsweringBackend::poll_input();
  }
};

// The pickers write straight into the global settings block, so each test saves the whole block
// first and puts it back afterwards. Two tests also call SetUp and TearDown themselves for each
// table row. That works because saved_ is then taken again from settings that have just been
// restored.
class Pickers : public ::testing::Test {
 protected:
  ptk::SettingsBlock saved_;
  void SetUp() override {
    saved_ = ptk::SETTINGS;
    kit::TEXTMODE(3);
    pc::clear_keys();
    ptk::GRAPH_MODE = ptk::T_GRAPH_MODE::TEXT;
  }
  void TearDown() override {
    ptk::SETTINGS = saved_;
    pc::set_backend(pc::make_null_backend());
  }
};
}  // namespace

TEST_F(Pickers, OneStepMovesTheMarkerAndWrapsWithinTheGrid) {
  struct Case { int row, col, start; uint16_t key; int expected; };
  // Moves wrap over the grid as one run of values. The first number of a grid is the step of Up
  // and Down, and the product of the two is the count of values. In the 4 by 4 grid Up from 1
  // gives 1 - 4 + 16 = 13; in the 32 by 8 grid Down from F0 gives 240 + 32 - 256 = 16, which is 10
  // in hex.
  const Case cases[] = {
      {4, 4, 15, RIGHT, 0},      {4, 4, 1, UP, 13},        {4, 4, 0, LEFT, 15},
      {4, 4, 3, DOWN, 7},        {4, 4, 13, DOWN, 1},      {32, 8, 0xF0, DOWN, 0x10},
      {32, 8, 31, RIGHT, 32},    {32, 8, 255, RIGHT, 0},   {32, 8, 5, UP, 0xE5},
      {32, 8, 0, LEFT, 255},
  };
  for (const Case& c : cases) {
    answer_with({c.key});
    int C = c.start;
    // Both flags start out true, so the checks below prove that MOVE_COLOR clears them on a plain
    // step and does not merely leave them alone.
    bool escaped = true, enter = true;
    ptk::MOVE_COLOR(C, escaped, enter, c.row, c.col);
    EXPECT_EQ(C, c.expected) << c.start << " key " << std::hex << c.key;
    EXPECT_FALSE(escaped);
    EXPECT_FALSE(enter);
  }
}

TEST_F(Pickers, OtherKeysAreIgnoredAndEnterOrEscKeepTheValue) {
  // The first three keys mean nothing to the picker. A single call has to read past them and
  // return only at Right, with 7 moved on to 8.
  answer_with({pc::key_word_for_char('x'), F2, HOME, RIGHT});
  int C = 7;
  bool escaped, enter;
  ptk::MOVE_COLOR(C, escaped, enter, 4, 4);
  EXPECT_EQ(C, 8);
  // WD is left holding the key that ended the call, not one of the ignored ones.
  EXPECT_EQ(ptk::WD, RIGHT);
  // Enter and Esc both return the value untouched and differ only in the flag they set. Keeping or
  // dropping the tried colour is therefore up to the caller.
  for (uint16_t key : {ENTER, ESC}) {
    answer_with({key});
    C = 7;
    ptk::MOVE_COLOR(C, escaped, enter, 4, 4);
    EXPECT_EQ(C, 7);
    EXPECT_EQ(enter, key == ENTER);
    EXPECT_EQ(escaped, key == ESC);
  }
}

TEST_F(Pickers, GraphicPickerShowsSixteenBlocksWithBrightBackgroundsWhileItIsUp) {
  auto b = std::make_unique<BlinkNotingBackend>();
  b->answers = {RIGHT, DOWN, ENTER};
  // The backend is handed over by the move on the next line, so this plain pointer is the test's
  // way to read the pictures afterwards. It is of use only while that backend stays installed.
  BlinkNotingBackend* raw = b.get();
  pc::set_backend(std::move(b));
  // A known start fixes the path through the grid: 0, Right to 1, Down to 5, and Enter stores 5.
  ptk::SETTINGS.COLOR_MG_BG = 0;
  ptk::PTKCOLOR_GRAPHIC("Graphic screen background.", ptk::SETTINGS.COLOR_MG_BG);
  // One picture is taken for each answer, before the key takes effect. Picture 0 is thus the first
  // display, and picture 2 shows the result of Right and Down.
  ASSERT_EQ(raw->pictures.size(), 3u);
  const TextPicture& first = raw->pictures[0];
  EXPECT_EQ(first.text(1, 28, 26), "Graphic screen background.");
  EXPECT_EQ(first.attr(1, 28), 0x1E);
  // Colour n fills three rows from 3 + 4 * (n / 4) and seven columns from 21 + 9 * (n % 4), with n
  // as the background of its attribute. Colour 9 starts at row 3 + 8 = 11, column 21 + 9 = 30. The
  // marker sits in the middle cell, one row down and three columns in.
  expect_cells(first, {
      {3, 21, ' ', 0x00}, {5, 27, ' ', 0x00},         // colour 0: rows 3-5, columns 21-27
      {3, 48, ' ', 0x30}, {5, 54, ' ', 0x30},         // colour 3
      {11, 30, ' ', 0x90}, {13, 36, ' ', 0x90},       // colour 9
      {15, 48, ' ', 0xF0}, {17, 54, ' ', 0xF0},       // colour 15
      {3, 28, ' ', 0x07}, {6, 21, ' ', 0x07},         // the gaps between blocks
      {4, 24, '*', 0x00},                             // the marker on colour 0: invisible
  }, "first");
  expect_cells(raw->pictures[1], {{4, 24, ' ', 0x00}, {4, 33, '*', 0x10}}, "after Right");
  expect_cells(raw->pictures[2], {{4, 33, ' ', 0x10}, {8, 33, '*', 0x50}}, "after Down");
  // While blinking is on, bit 7 of an attribute means blink and only backgrounds 0 to 7 exist, so
  // blocks 8 to 15 would repeat the dark ones. It has to be off at every wait.
  EXPECT_EQ(raw->blink, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(ptk::SETTINGS.COLOR_MG_BG, 5);
  EXPECT_TRUE(pc::video().blink);           // blinking again: bit 7 blinks on text screens
  EXPECT_FALSE(pc::video().cursor_hidden);
  EXPECT_TRUE(screen_is_clear());

  // The marker now starts from the stored 5 and tries 6. Esc must drop that 6.
  answer_with({RIGHT, ESC});
  ptk::PTKCOLOR_GRAPHIC("Graphic screen background.", ptk::SETTINGS.COLOR_MG_BG);
  EXPECT_EQ(ptk::SETTINGS.COLOR_MG_BG, 5);   // Esc leaves the setting as it was
  EXPECT_TRUE(pc::video().blink);
}

TEST_F(Pickers, TextPickerShowsAllAttributesAndTheMenuSampleInTheTriedColour) {
  auto* b = answer_with({RIGHT, ESC});
  ptk::PTKCOLOR_MENU("The body of even menus.", ptk::SETTINGS.COLOR_MENU1, kit::BODYCOLOR);
  ASSERT_EQ(b->pictures.size(), 2u);
  const TextPicture& p = b->pictures[0];
  EXPECT_EQ(p.text(1, 29, 23), "The body of even menus.");
  // Attribute a stands at row 3 + 2 * (a / 32), column 8 + 2 * (a % 32). The marker for 1B, which
  // is 27, is therefore at row 3, column 8 + 54 = 62, and Right takes it to column 64.
  expect_cells(p, {
      {3, 8, 0x04, 0x00}, {3, 10, 0x04, 0x01}, {5, 8, 0x04, 0x20},   // a = 32r + c
      {17, 70, 0x04, 0xFF}, {4, 8, ' ', 0x07},
      {3, 62, '*', 0x1B},                                            // the body, 1B
      {19, 24, 0xC9, 0x1E}, {23, 38, 0xBC, 0x1E},                    // the sample menu
      {19, 28, 'H', 0x1E},                                           // "Heading"
      {20, 25, ' ', 0x0B}, {20, 26, 'M', 0x1F}, {20, 27, 'e', 0x0B},  // line 1 selected
      {21, 26, 'M', 0x1B}, {21, 27, 'e', 0x1F},                      // hot key: 2nd letter
      {22, 27, 'e', 0x1B}, {22, 28, 'n', 0x1F},                      // hot key: 3rd letter
      {24, 26, ' ', 0x03},                                           // the shadow, in 03
      {25, 1, 'h', 0x1E}, {25, 80, ' ', 0x1E},                       // "help line 1"
  }, "first");
  EXPECT_EQ(p.text(19, 28, 7), "Heading");
  EXPECT_EQ(p.text(25, 1, 11), "help line 1");
  // The old cell gets its diamond back. In the sample only the body letters follow the marker to
  // 1C, while the pick letters keep 1F, a setting of their own.
  expect_cells(b->pictures[1], {
      {3, 62, 0x04, 0x1B}, {3, 64, '*', 0x1C},
      {21, 26, 'M', 0x1C}, {22, 27, 'e', 0x1C}, {21, 27, 'e', 0x1F},
  }, "after Right");
  EXPECT_EQ(ptk::SETTINGS.COLOR_MENU1[kit::BODYCOLOR], 0x1B);   // Esc: unchanged
  EXPECT_TRUE(screen_is_clear());
  EXPECT_FALSE(pc::video().cursor_hidden);
}

TEST_F(Pickers, EachSampleShowsItsElementInTheColoursBeingTried) {
  using namespace kit;
  auto& S = ptk::SETTINGS;
  // Here setting points into the live settings block, so it is read after the picker has returned.
  // The tried value is the default plus one, and the step may carry into the background: 1F
  // becomes 20.
  struct Case {
    const char* what;
    std::function<void()> pick;
    uint8_t* setting;
    uint8_t tried;
    std::vector<Cell> cells;   // with the tried colour, after one step
  };
  const std::vector<Case> cases = {
      {"menu pick letters", [&] { ptk::PTKCOLOR_MENU("t", S.COLOR_MENU1, HILITECOLOR); },
       &S.COLOR_MENU1[HILITECOLOR], 0x20,
       {{20, 26, 'M', 0x20}, {21, 27, 'e', 0x20}, {22, 28, 'n', 0x20}, {21, 26, 'M', 0x1B}}},
      {"help special 1", [&] { ptk::PTKCOLOR_HELP("t", S.COLORS_HELP, SPATT1); },
       &S.COLORS_HELP[SPATT1], 0x75,
       {{19, 10, 0xC9, 0x7E}, {19, 37, 'H', 0x7E}, {20, 11, 'N', 0x70}, {20, 22, ' ', 0x70},
        {20, 23, 's', 0x75}, {20, 31, '1', 0x75}, {20, 32, ' ', 0x70}, {20, 33, 's', 0x72},
        {20, 43, 's', 0x71}, {21, 11, 'M', 0x70}, {21, 28, 'S', 0x6B}, {22, 28, 'U', 0x7B},
        {22, 53, 'e', 0x7B}, {20, 69, ' ', 0x70}}},
      {"pick selected", [&] { ptk::PTKCOLOR_PICK("t", S.COLOR_EDIT1_PICK, SELECTATTR); },
       &S.COLOR_EDIT1_PICK[SELECTATTR], 0x1C,
       {{19, 10, 0xC9, 0x7E}, {19, 37, 'H', 0x7E}, {20, 11, 'U', 0x7B}, {21, 20, 'd', 0x7B},
        {22, 11, 'S', 0x1C}, {22, 20, ' ', 0x1C}, {22, 21, ' ', 0x7B}}},
      {"entry prompt", [&] { ptk::PTKCOLOR_EDIT("t", S.COLOR_EDIT1_PROMPT, 6); },
       &S.COLOR_EDIT1_PROMPT, 0x20,
       {{19, 10, 0xC9, 0x1D}, {19, 37, 'H', 0x1E}, {20, 11, 'F', 0x20}, {20, 21, ':', 0x20},
        {20, 23, 'U', 0x1B}, {21, 11, 'A', 0x20}, {21, 26, 'E', 0x7B}, {23, 70, 0xBC, 0x1D}}},
      {"error frame", [&] { ptk::PTKCOLOR_ERROR("t", S.COLOR_ERROR_FRAME, 2); },
       &S.COLOR_ERROR_FRAME, 0x4F,
       {{19, 10, 0xC9, 0x4F}, {19, 37, 0xCD, 0x4F}, {20, 11, 'T', 0x4B}, {20, 27, 'e', 0x4B}}},
      {"question label", [&] { ptk::PTKCOLOR_QUESTION("t", S.COLOR_QUESTION_LABEL, 3); },
       &S.COLOR_QUESTION_LABEL, 0x4F,
       {{19, 10, 0xC9, 0x4E}, {20, 11, 'T', 0x4F}, {20, 22, 'n', 0x4F}, {20, 23, ' ', 0x4B}}},
  };
  for (const Case& c : cases) {
    // Each case needs the default colours, because its cells also check the neighbouring elements
    // that must not change.
    SetUp();
    auto* b = answer_with({RIGHT, ENTER});
    c.pick();
    ASSERT_EQ(b->pictures.size(), 2u) << c.what;
    expect_cells(b->pictures[1], c.cells, c.what);
    EXPECT_EQ(*c.setting, c.tried) << c.what;   // Enter keeps it
    EXPECT_TRUE(screen_is_clear()) << c.what;
    TearDown();
  }
}

// Every colour command as the menu item reaches it: its title, and the one byte of the
// settings block it changes (at its offset in the block).
TEST_F(Pickers, EveryColourCommandChangesItsOwnSettingOnly) {
  // The offset counts from the start of the block, header included. The graphic flag tells whether
  // the value wraps at 16 or at 256.
  struct Row { int16_t code; const char* title; size_t offset; bool graphic; };
  const Row rows[] = {
      {99, "Graphic screen background.", 320, true},
      {100, "The white keys on the keyboard.", 313, true},
      {101, "The black keys on the keyboard", 314, true},
      {102, "The lines around boxes.", 315, true},
      {103, "The title of the screen.", 316, true},
      {104, "The data you can edit.", 317, true},
      {105, "The data you are updating.", 318, true},
      {107, "Axis in Pitch graphs.", 321, true},
      {108, "The lines in the envelope graphs.", 322, true},
      {110, "The frame around even menus.", 270, false},
      {111, "The title for even menus.", 271, false},
      {112, "The body of even menus.", 272, false},
      {113, "The selected item on even menus.", 273, false},
      {114, "The character to pick entries on even menus.", 274, false},
      {115, "The help line for even menus.", 275, false},
      {116, "The shadow around even menus.", 277, false},
      {118, "The frame around odd menus.", 278, false},
      {119, "The title for odd menus.", 279, false},
      {120, "The body of odd menus.", 280, false},
      {121, "The selected item on odd menus.", 281, false},
      {122, "The character to pick entries on odd menus.", 282, false},
      {123, "The help line for odd menus.", 283, false},
      {124, "The shadow around odd menus.", 285, false},
      {126, "The frame around the help window", 304, false},
      {127, "Normal help text", 305, false},
      {128, "Selected cross reference", 307, false},
      {129, "Unselected cross reference", 308, false},
      {130, "Special hiliteing 1", 309, false},
      {131, "Special hiliteing 2", 310, false},
      {132, "Special hiliteing 3", 311, false},
      {133, "The header for the text window", 306, false},
      {135, "The frame around a pick list", 291, false},
      {136, "An unselected pick item", 290, false},
      {137, "The selected pick item", 293, false},
      {138, "The header for the pick window", 292, false},
      {140, "The background color for an edit window", 327, false},
      {141, "The field you are currently editing", 326, false},
      {142, "The fields you are not currently editing", 325, false},
      {143, "The frame around an entry screen", 328, false},
      {144, "The title of an entry screen", 323, false},
      {145, "The prompt for an entry field", 324, false},
      {147, "The color of an error window", 300, false},
      {148, "The frame around an error window", 301, false},
      {150, "The background for a question window", 286, false},
      {151, "The frame around a question window", 287, false},
      {152, "The color of the question", 289, false},
  };
  // Ties the table to the dispatcher: a colour command added there without a row here fails at
  // this line.
  EXPECT_EQ(ptk::COLOR_COMMAND_COUNT, std::size(rows));
  for (const Row& r : rows) {
    SetUp();
    const auto before = ptk::SETTINGS;
    const auto* old = reinterpret_cast<const uint8_t*>(&before);
    auto* b = answer_with({RIGHT, ENTER});
    ptk::PATCHKIT_SELECT(r.code);
    ASSERT_EQ(b->pictures.size(), 2u) << r.code;
    const std::string title = r.title;
    // Titles are centred with the odd column left over on the right: 23 characters give 57 / 2 + 1
    // = column 29.
    const int col = int(80 - title.size()) / 2 + 1;
    EXPECT_EQ(b->pictures[0].text(1, col, int(title.size())), title) << r.code;
    EXPECT_EQ(b->pictures[0].attr(1, col), before.COLOR_EDIT1_TITLE) << r.code;
    const auto* now = reinterpret_cast<const uint8_t*>(&ptk::SETTINGS);
    // Walks the whole block, so a command wired to a neighbour's byte fails twice, once for the
    // byte that moved and once for the byte that did not. For code 112, byte 272 goes from 1B to
    // 1C and the rest stay equal.
    for (size_t i = 0; i < sizeof before; ++i) {
      const int step = r.graphic ? (old[i] + 1) % 16 : (old[i] + 1) % 256;
      EXPECT_EQ(now[i], i == r.offset ? step : old[i]) << "code " << r.code << " byte " << i;
    }
    TearDown();
  }
  for (int16_t other : {56, 98, 106, 109, 117, 153}) {   // submenus and unused codes
    auto* b = answer_with({RIGHT, ENTER});
    ptk::PATCHKIT_SELECT(other);
    // No picture means that no wait for a key took place, so no picker was opened.
    EXPECT_TRUE(b->pictures.empty()) << other;
    pc::clear_keys();
  }
}

// As the main loop runs a colour command: the menus come back in the new colour.
TEST_F(Pickers, AChangedMenuColourShowsWhenTheMenusAreDrawnAgain) {
  ptk::PTKINIT_MENUS();
  const uint16_t o = pc::key_word_for_char('o'), c = pc::key_word_for_char('c'),
                 one = pc::key_word_for_char('1'), b = pc::key_word_for_char('b');
  // The first four keys are used up by MENUCHOICE below. Right and Enter stay queued for the
  // picker that PATCHKIT_SELECT opens.
  answer_with({o, c, one, b, RIGHT, ENTER});
  char ch = 0;
  EXPECT_EQ(kit::MENUCHOICE(ptk::MAIN_MENU, ch), 112);   // Options > Color > Menu 1 > Body
  // The order matters: the open menus go onto the stack before the picker takes over the screen,
  // which it leaves blank, and are drawn again from the stack only after the setting has changed.
  kit::ERASEMENUONTOSTACK(ptk::MAIN_MENU, ptk::MENU_STACK);
  ptk::PATCHKIT_SELECT(112);
  kit::DRAWMENUFROMSTACK(ptk::MAIN_MENU, ptk::MENU_STACK);
  expect_cells(TextPicture::of_screen(), {
      {4, 24, 'o', 0x1C},   // the bar (an even menu): "Tones" in the new body colour
      {3, 11, 0xC9, 0x1E},  // its frame as it was
      {7, 56, 'E', 0x1F},   // the Color submenu (even): its pick letter as it was
      {7, 57, 'd', 0x1C},   //   and its body in the new colour
      {7, 49, 'S', 0x4F},   // the Options submenu (odd) keeps its colours
      {7, 50, 'a', 0x4B},
  }, "menus drawn again");
  // The menu tree is shared by the whole test program, so it is reset here rather than left with
  // its submenus chosen.
  kit::RESETMENU(ptk::MAIN_MENU);
}
