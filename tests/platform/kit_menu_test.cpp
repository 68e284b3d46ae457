// The text-mode kit's pull-down menus: the boxes and colours on the screen, keys, pick
// letters, Esc, help, remembered selections, the erase/redraw stack and the mouse.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/kit/colors.h"
#include "platform/kit/menu.h"
#include "platform/kit/window.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "support/step_backend.h"

namespace {

using namespace pc::keys;

const uint8_t FRAME1[6] = {0xC9, 0xC8, 0xBB, 0xBC, 0xCD, 0xBA};
const uint8_t FRAME2[6] = {0xCB, 0xC8, 0xCB, 0xBC, 0xCD, 0xBA};
// Every slot its own attribute, so a wrong slot shows.
const uint8_t COLORS1[8] = {0x1E, 0x1D, 0x1B, 0x0B, 0x1F, 0x1A, 0x13, 0x03};
const uint8_t COLORS2[8] = {0x4E, 0x4D, 0x4B, 0x0C, 0x4F, 0x4A, 0x43, 0x05};

void fill_pattern() {
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      pc::video().put(r, c, uint8_t('a' + (r * 5 + c) % 26), uint8_t((r * 3 + c) & 0x7F));
}

using Screen = std::vector<pc::TextCell>;
Screen snapshot() {
  Screen cells;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) cells.push_back(pc::video().get(r, c));
  return cells;
}
bool same(const Screen& a, const Screen& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].ch != b[i].ch || a[i].attr != b[i].attr) return false;
  return true;
}
pc::TextCell cell(const Screen& s, int row, int col) { return s[size_t((row - 1) * 80 + col - 1)]; }
std::string text(const Screen& s, int row, int col, int len) {
  std::string t;
  for (int c = col; c < col + len; ++c) t += char(cell(s, row, c).ch);
  return t;
}
std::string text(int row, int col, int len) { return text(snapshot(), row, col, len); }
uint8_t attr(int row, int col) { return pc::video().get(row, col).attr; }

// The screen as it was before each input the menu waited for.
std::vector<Screen> g_seen;
void record_screen() { g_seen.push_back(snapshot()); }

int g_marker;

// A bar with three submenus, one of them with a submenu of its own:
//   Timbres (42) > Delete 46, Edit 43, Load 44
//   Tones (47)   > Delete 51, Edit 48
//   Options (55) > Color (56) > Menu 1 109, Menu 2 117
//                  Save 57
//   Exit 59
kit::MenuPtr build_menu() {
  kit::MenuPtr m = kit::NEWMENU("", record_screen);
  kit::SUBMENU(m, 11, 3, 25, kit::Horizontal, FRAME1, COLORS1, "Select Function");
  kit::MENUITEM(m, "Timbres", 3, 2, 42, "Work with timbres.");
  kit::SUBMENU(m, 14, 5, 25, kit::Vertical, FRAME2, COLORS2, "");
  kit::MENUITEMPTR(m, "Delete", 1, 1, 46, "Delete timbres.", &g_marker);
  kit::MENUITEM(m, "Edit", 2, 1, 43, "Edit timbres.");
  kit::MENUITEM(m, "Load", 3, 1, 44, "Load timbres.");
  kit::POPSUBLEVEL(m);
  kit::MENUITEM(m, "Tones", 12, 1, 47, "Work with tones.");
  kit::SUBMENU(m, 23, 5, 25, kit::Vertical, FRAME2, COLORS2, "");
  kit::MENUITEM(m, "Delete", 1, 1, 51, "Delete tones.");
  kit::MENUITEM(m, "Edit", 2, 1, 48, "Edit tones.");
  kit::POPSUBLEVEL(m);
  kit::MENUITEM(m, "Options", 19, 1, 55, "Options.");
  kit::SUBMENU(m, 30, 5, 25, kit::Vertical, FRAME2, COLORS2, "");
  kit::MENUITEM(m, "Color", 1, 1, 56, "Colours.");
  kit::SUBMENU(m, 37, 6, 25, kit::Vertical, FRAME1, COLORS1, "");
  kit::MENUITEM(m, "Menu 1", 1, 6, 109, "Even menus.");
  kit::MENUITEM(m, "Menu 2", 2, 6, 117, "Odd menus.");
  kit::POPSUBLEVEL(m);
  kit::MENUITEM(m, "Save", 2, 1, 57, "Save.");
  kit::POPSUBLEVEL(m);
  kit::MENUITEM(m, "Exit", 28, 1, 59, "Leave.");
  kit::POPSUBLEVEL(m);
  kit::MENUMODE(m, false, true, false);
  kit::RESETMENU(m);
  return m;
}

// Input that comes one step at a time, as from a script.
using testsupport::StepBackend;

class KitMenu : public ::testing::Test {
 protected:
  kit::MenuPtr m = nullptr;
  Screen empty;
  void SetUp() override {
    kit::TEXTMODE(3);
    pc::clear_keys();
    fill_pattern();
    empty = snapshot();
    g_seen.clear();
    m = build_menu();
  }
  void TearDown() override {
    kit::DISPOSEMENU(m);
    kit::MENUHELPPTR = nullptr;
    kit::MENU_MOUSE = false;
    pc::set_backend(pc::make_null_backend());
  }
  long run(const std::vector<uint16_t>& keys, char& ch) {
    for (uint16_t k : keys) pc::push_key(k);
    long key = kit::MENUCHOICE(m, ch);
    EXPECT_EQ(pc::keys_waiting(), 0u);
    return key;
  }
};

uint16_t letter(char c) { return pc::key_word_for_char(uint8_t(c)); }

TEST_F(KitMenu, BarIsDrawnWithFrameHeaderItemsShadowAndHelpLine) {
  char ch = 0;
  EXPECT_EQ(run({ESC}, ch), 42);
  EXPECT_EQ(uint8_t(ch), pc::keys::CH_ESC);
  Screen s = snapshot();
  // Box: columns 11 to 11 + (28 + 4) + 1 = 44, rows 3 to 5.
  EXPECT_EQ(cell(s, 3, 11).ch, 0xC9);
  EXPECT_EQ(cell(s, 5, 11).ch, 0xC8);
  EXPECT_EQ(cell(s, 3, 44).ch, 0xBB);
  EXPECT_EQ(cell(s, 5, 44).ch, 0xBC);
  EXPECT_EQ(cell(s, 4, 11).ch, 0xBA);
  EXPECT_EQ(cell(s, 5, 30).ch, 0xCD);
  EXPECT_EQ(cell(s, 4, 44).attr, 0x1E);
  // Header centred in the 32 columns between the corners: from 12 + (32 - 15) / 2.
  EXPECT_EQ(text(s, 3, 20, 15), "Select Function");
  EXPECT_EQ(cell(s, 3, 20).attr, 0x1D);
  EXPECT_EQ(cell(s, 3, 19).ch, 0xCD);
  // Items at column 11 + display position; the highlighted one in the select colour,
  // pick letters in the hilite colour, the rest of the row in the body colour.
  EXPECT_EQ(text(s, 4, 12, 32), "  Timbres  Tones  Options  Exit ");
  EXPECT_EQ(cell(s, 4, 12).attr, 0x1B);
  EXPECT_EQ(cell(s, 4, 14).attr, 0x0B);
  EXPECT_EQ(cell(s, 4, 15).attr, 0x1F);   // the i of Timbres
  EXPECT_EQ(cell(s, 4, 20).attr, 0x0B);
  EXPECT_EQ(cell(s, 4, 21).attr, 0x1B);
  EXPECT_EQ(cell(s, 4, 23).attr, 0x1F);   // the T of Tones
  EXPECT_EQ(cell(s, 4, 24).attr, 0x1B);
  // Shadow: columns 45 and 46 of rows 4 to 6, and row 6 from column 13.
  EXPECT_EQ(cell(s, 4, 45).attr, 0x03);
  EXPECT_EQ(cell(s, 6, 46).attr, 0x03);
  EXPECT_EQ(cell(s, 6, 13).attr, 0x03);
  EXPECT_EQ(cell(s, 6, 13).ch, cell(empty, 6, 13).ch);
  EXPECT_EQ(cell(s, 6, 12).attr, cell(empty, 6, 12).attr);
  EXPECT_EQ(cell(s, 3, 45).attr, cell(empty, 3, 45).attr);
  // Help line: the whole of row 25.
  EXPECT_EQ(text(s, 25, 1, 80), "Work with timbres." + std::string(62, ' '));
  EXPECT_EQ(cell(s, 25, 80).attr, 0x1A);
  kit::ERASEMENU(m, false);
  EXPECT_TRUE(same(snapshot(), empty));
}

TEST_F(KitMenu, SubmenuBoxUnderTheBarAndEscClosesOnlyIt) {
  char ch = 0;
  EXPECT_EQ(run({DOWN, DOWN, ESC, ESC}, ch), 42);
  EXPECT_EQ(uint8_t(ch), pc::keys::CH_ESC);
  ASSERT_EQ(g_seen.size(), 4u);
  const Screen& sub = g_seen[1];   // Timbres open, Delete highlighted
  // Box from (14, 5): inside 6 + 2 wide, so columns 14 to 23; rows 5 to 5 + 3 + 1.
  EXPECT_EQ(cell(sub, 5, 14).ch, 0xCB);
  EXPECT_EQ(cell(sub, 5, 23).ch, 0xCB);
  EXPECT_EQ(cell(sub, 9, 14).ch, 0xC8);
  EXPECT_EQ(cell(sub, 9, 23).ch, 0xBC);
  EXPECT_EQ(cell(sub, 7, 23).ch, 0xBA);
  EXPECT_EQ(cell(sub, 5, 14).attr, 0x4E);
  EXPECT_EQ(text(sub, 6, 15, 8), " Delete ");
  EXPECT_EQ(text(sub, 7, 15, 8), " Edit   ");
  EXPECT_EQ(text(sub, 8, 15, 8), " Load   ");
  EXPECT_EQ(cell(sub, 6, 15).attr, 0x0C);
  EXPECT_EQ(cell(sub, 6, 16).attr, 0x4F);   // D, the pick letter
  EXPECT_EQ(cell(sub, 6, 22).attr, 0x0C);
  EXPECT_EQ(cell(sub, 7, 15).attr, 0x4B);
  EXPECT_EQ(cell(sub, 7, 16).attr, 0x4F);
  EXPECT_EQ(cell(sub, 7, 22).attr, 0x4B);
  EXPECT_EQ(cell(sub, 10, 24).attr, 0x05);  // its shadow
  EXPECT_EQ(cell(sub, 6, 25).attr, 0x05);
  EXPECT_EQ(text(sub, 25, 1, 15), "Delete timbres.");
  EXPECT_EQ(cell(sub, 25, 1).attr, 0x4A);
  // Down moved the highlight and the help line.
  const Screen& moved = g_seen[2];
  EXPECT_EQ(cell(moved, 6, 15).attr, 0x4B);
  EXPECT_EQ(cell(moved, 7, 15).attr, 0x0C);
  EXPECT_EQ(text(moved, 25, 1, 14), "Edit timbres. ");
  // Esc took the submenu away: the bar alone, as before it opened.
  EXPECT_TRUE(same(g_seen[3], g_seen[0]));
  kit::ERASEMENU(m, false);
  EXPECT_TRUE(same(snapshot(), empty));
}

TEST_F(KitMenu, KeysMoveOpenAndChoose) {
  struct Case { const char* what; std::vector<uint16_t> keys; long key; char ch; };
  const Case cases[] = {
      {"Enter opens, Enter chooses", {ENTER, ENTER}, 46, CH_ENTER},
      {"Down opens and moves", {DOWN, DOWN, DOWN, ENTER}, 44, CH_ENTER},
      {"Up wraps to the last", {DOWN, UP, ENTER}, 44, CH_ENTER},
      {"Down wraps to the first", {DOWN, DOWN, DOWN, DOWN, ENTER}, 46, CH_ENTER},
      {"Right on the bar", {RIGHT, DOWN, DOWN, ENTER}, 48, CH_ENTER},
      {"Left on the bar wraps", {LEFT, ENTER}, 59, CH_ENTER},
      {"Right in a submenu opens the neighbour's", {DOWN, RIGHT, DOWN, ENTER}, 48, CH_ENTER},
      {"Left in a submenu to an item without one", {DOWN, LEFT, ENTER}, 59, CH_ENTER},
      {"Right opens a vertical item's submenu", {letter('o'), RIGHT, DOWN, ENTER}, 117, CH_ENTER},
      {"Left under a vertical submenu closes only it", {letter('o'), RIGHT, LEFT, DOWN, ENTER}, 57, CH_ENTER},
      {"Right without a submenu moves the bar", {letter('o'), RIGHT, RIGHT, ENTER}, 59, CH_ENTER},
      {"Esc in the third level", {letter('o'), letter('c'), ESC, DOWN, ENTER}, 57, CH_ENTER},
      {"Home and End", {DOWN, END, HOME, DOWN, ENTER}, 43, CH_ENTER},
      {"Pick letters, either case", {letter('I'), letter('l')}, 44, 'l'},
      {"The pick letter is not the first", {letter('t'), letter('E')}, 48, 'E'},
      {"Pick letter deep down", {letter('o'), letter('c'), letter('2')}, 117, '2'},
      {"Pick letter on the bar", {letter('e')}, 59, 'e'},
      {"Unknown keys do nothing", {letter('z'), F10, DOWN, letter('q'), ESC, ESC}, 42, CH_ESC},
      {"Esc on the bar gives the highlighted key", {RIGHT, RIGHT, ESC}, 55, CH_ESC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char ch = 0;
    EXPECT_EQ(run(c.keys, ch), c.key);
    EXPECT_EQ(ch, c.ch);
    kit::ERASEMENU(m, true);
    EXPECT_TRUE(same(snapshot(), empty));
  }
}

TEST_F(KitMenu, StackRedrawsTheOpenSubmenusAndTheChoiceGoesOnFromTheDeepest) {
  char ch = 0;
  EXPECT_EQ(run({DOWN, DOWN, ENTER}, ch), 43);
  Screen chosen = snapshot();
  kit::MenuStack stack;
  kit::ERASEMENUONTOSTACK(m, stack);
  EXPECT_EQ(stack.items.size(), 2u);
  EXPECT_TRUE(same(snapshot(), empty));
  kit::DRAWMENUFROMSTACK(m, stack);
  EXPECT_TRUE(stack.items.empty());
  EXPECT_TRUE(same(snapshot(), chosen));   // Timbres open, Edit highlighted
  EXPECT_EQ(run({DOWN, ENTER}, ch), 44);   // from Edit on
  // Erased without reset: the selections are kept.
  kit::ERASEMENU(m, false);
  EXPECT_TRUE(same(snapshot(), empty));
  EXPECT_EQ(run({ENTER, ENTER}, ch), 44);
  EXPECT_EQ(run({ESC, RIGHT, ENTER, DOWN, ENTER}, ch), 48);
  EXPECT_EQ(run({ESC, LEFT, ENTER, ENTER}, ch), 44);   // Timbres still on Load
  // Reset: the first item everywhere again.
  kit::ERASEMENU(m, true);
  EXPECT_EQ(run({ENTER, ENTER}, ch), 46);
  kit::ERASEMENU(m, true);
  // A stack of the third level comes back whole.
  EXPECT_EQ(run({letter('o'), letter('c'), DOWN, ENTER}, ch), 117);
  chosen = snapshot();
  kit::ERASEMENUONTOSTACK(m, stack);
  EXPECT_EQ(stack.items.size(), 3u);
  kit::DRAWMENUFROMSTACK(m, stack);
  EXPECT_TRUE(same(snapshot(), chosen));
  EXPECT_EQ(run({ESC, DOWN, ENTER}, ch), 57);
}

TEST_F(KitMenu, F1CallsTheHelpHookWithTheItemKey) {
  static std::vector<std::tuple<int, void*, int>> calls;
  calls.clear();
  kit::MENUHELPPTR = [](uint8_t unit, void* ptr, uint16_t index) {
    calls.emplace_back(unit, ptr, index);
  };
  char ch = 0;
  EXPECT_EQ(run({F1, DOWN, F1, DOWN, F1, ENTER}, ch), 43);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], std::make_tuple(3, (void*)nullptr, 42));
  EXPECT_EQ(calls[1], std::make_tuple(3, (void*)&g_marker, 46));
  EXPECT_EQ(calls[2], std::make_tuple(3, (void*)nullptr, 43));
  kit::MENUHELPPTR = nullptr;   // no hook: F1 does nothing
  kit::ERASEMENU(m, true);
  EXPECT_EQ(run({F1, ENTER, ENTER}, ch), 46);
}

TEST_F(KitMenu, TopLevelVerticalMenuKeepsTrailingBlanksInItsWidth) {
  kit::MenuPtr v = kit::NEWMENU("", nullptr);
  kit::SUBMENU(v, 25, 2, 25, kit::Vertical, FRAME1, COLORS1, "PATCHKIT files missing");
  kit::MENUITEM(v, "Build files", 1, 1, 60, "Build the PATCHKIT files.");
  kit::MENUITEM(v, "Change directories    ", 2, 1, 61, "Look for files in another directory.");
  kit::MENUITEM(v, "Abort run", 3, 1, 62, "Abort the run of PATCHKIT");
  kit::POPSUBLEVEL(v);
  kit::MENUMODE(v, false, false, false);
  kit::RESETMENU(v);
  pc::push_key(UP);
  pc::push_key(ESC);
  char ch = 0;
  EXPECT_EQ(kit::MENUCHOICE(v, ch), 62);
  EXPECT_EQ(uint8_t(ch), pc::keys::CH_ESC);
  // Inside 22 + 2 wide: columns 25 to 50; rows 2 to 6; the header fills the top line.
  EXPECT_EQ(pc::video().get(2, 50).ch, 0xBB);
  EXPECT_EQ(pc::video().get(6, 25).ch, 0xC8);
  EXPECT_EQ(text(2, 26, 24), std::string(1, char(0xCD)) + "PATCHKIT files missing" + char(0xCD));
  EXPECT_EQ(text(4, 26, 24), " Change directories     ");
  EXPECT_EQ(text(5, 26, 24), " Abort run              ");
  EXPECT_EQ(attr(5, 26), 0x0B);
  EXPECT_EQ(attr(5, 49), 0x0B);
  EXPECT_EQ(attr(4, 49), 0x1B);
  EXPECT_EQ(attr(7, 27), cell(empty, 7, 27).attr);   // no shadow in this mode
  EXPECT_EQ(text(25, 1, 25), "Abort the run of PATCHKIT");
  pc::push_key(letter('c'));
  EXPECT_EQ(kit::MENUCHOICE(v, ch), 61);
  EXPECT_EQ(ch, 'c');
  kit::ERASEMENU(v, false);
  kit::DISPOSEMENU(v);
  EXPECT_EQ(v, nullptr);
  EXPECT_TRUE(same(snapshot(), empty));
}

TEST_F(KitMenu, ColoursAreReadAtEveryDraw) {
  // A menu never shown: erasing it onto the stack and drawing it shows its top level.
  uint8_t colors[8];
  std::copy(COLORS1, COLORS1 + 8, colors);
  kit::MenuPtr sample = kit::NEWMENU("", nullptr);
  kit::SUBMENU(sample, 24, 19, 25, kit::Vertical, FRAME1, colors, "Heading");
  kit::MENUITEM(sample, "Menu line 1", 1, 1, 1, "help line 1");
  kit::MENUITEM(sample, "Menu line 2", 2, 2, 1, "help line 2");
  kit::POPSUBLEVEL(sample);
  kit::MENUMODE(sample, false, true, false);
  kit::RESETMENU(sample);
  kit::MenuStack stack;
  kit::ERASEMENUONTOSTACK(sample, stack);
  colors[kit::HILITECOLOR] = 0x1C;   // a colour changed while the menu is erased
  kit::DRAWMENUFROMSTACK(sample, stack);
  EXPECT_EQ(text(20, 26, 11), "Menu line 1");
  EXPECT_EQ(attr(20, 26), 0x1C);   // M
  EXPECT_EQ(attr(21, 27), 0x1C);   // e
  EXPECT_EQ(attr(21, 26), 0x1B);
  kit::ERASEMENUONTOSTACK(sample, stack);
  EXPECT_TRUE(same(snapshot(), empty));
  kit::DISPOSEMENU(sample);
}

// A click at the middle of a cell, as the driver sees a text screen (8x8 a cell).
std::function<void()> click(int col, int row, int button = 0) {
  return [=] {
    pc::mouse_hw_move_to((col - 1) * 8 + 4, (row - 1) * 8 + 4);
    pc::mouse_hw_button(button, true);
    pc::mouse_hw_button(button, false);
  };
}
std::function<void()> key(uint16_t k) {
  return [=] { pc::push_key(k); };
}

TEST_F(KitMenu, MouseClicksChooseOpenAndRightClickActsAsEsc) {
  pc::mouse_set_installed(true);
  pc::MouseRegs r;
  pc::int33(r);   // reset: text-screen range
  kit::ENABLEMENUMOUSE();
  struct Case { const char* what; std::vector<std::function<void()>> steps; long key; char ch; };
  const std::vector<Case> cases = {
      {"bar item opens, item chooses", {click(24, 4), click(25, 7)}, 48, CH_ENTER},
      {"bar item without a submenu", {click(41, 4)}, 59, CH_ENTER},
      {"right click closes, then leaves the bar", {click(15, 4), click(1, 1, 1), click(1, 1, 1)}, 42, CH_ESC},
      {"the box's frame and the screen outside do nothing",
       {click(15, 4), click(23, 7), click(70, 20), key(DOWN), key(ENTER)}, 43, CH_ENTER},
      {"a click on another bar item moves there", {click(15, 4), click(32, 4), click(33, 7)}, 57, CH_ENTER},
      {"third level", {click(32, 4), click(33, 6), click(40, 8)}, 117, CH_ENTER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto be = std::make_unique<StepBackend>(true);
    for (const auto& s : c.steps) be->steps.push_back(s);
    StepBackend* raw = be.get();
    pc::set_backend(std::move(be));
    char ch = 0;
    EXPECT_EQ(kit::MENUCHOICE(m, ch), c.key);
    EXPECT_EQ(ch, c.ch);
    EXPECT_TRUE(raw->steps.empty());
    EXPECT_EQ(pc::mouse_state().hide_counter, -1);   // the pointer is hidden again
    kit::ERASEMENU(m, true);
  }
  // Without mouse support in menus the clicks are not seen.
  kit::MENU_MOUSE = false;
  auto be = std::make_unique<StepBackend>(true);
  be->steps = {click(41, 4), key(ESC)};
  pc::set_backend(std::move(be));
  char ch = 0;
  EXPECT_EQ(kit::MENUCHOICE(m, ch), 42);
  EXPECT_EQ(uint8_t(ch), pc::keys::CH_ESC);
}

}  // namespace
