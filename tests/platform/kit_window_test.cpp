// The text-mode kit's windows, screen writes and yes-or-no question, checked cell by cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/kit/edit.h"
#include "platform/kit/window.h"
#include "platform/mouse.h"
#include "platform/video.h"

namespace {

// Every cell gets its own character and attribute, so a wrong restore shows.
void fill_pattern() {
  // One step right moves the letter by 1 and one step down by 7, so cells put back one place off
  // do not match. Attributes run from 2 to 105, which the mask leaves unchanged.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      pc::video().put(r, c, uint8_t('A' + (r * 7 + c) % 26), uint8_t((r + c) & 0x7F));
}

// Cells are stored row by row, so row r, column c, both counted from 1, is at index (r - 1) * 80 +
// (c - 1). The shadow test's idx relies on this order.
std::vector<pc::TextCell> snapshot() {
  std::vector<pc::TextCell> cells;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) cells.push_back(pc::video().get(r, c));
  return cells;
}

// The loop runs over the length of a, so b must be at least as long; two snapshots both hold 2000
// cells.
int differing_cells(const std::vector<pc::TextCell>& a, const std::vector<pc::TextCell>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].ch != b[i].ch || a[i].attr != b[i].attr) ++n;
  return n;
}

// Does no clipping of its own, so the caller keeps col to col + len - 1 within the screen.
std::string row_text(int row, int col, int len) {
  std::string s;
  for (int c = col; c < col + len; ++c) s += char(pc::video().get(row, c).ch);
  return s;
}

uint8_t attr_at(int row, int col) { return pc::video().get(row, col).attr; }
uint8_t ch_at(int row, int col) { return pc::video().get(row, col).ch; }

// The kit's options, the key queue and the screen are global, so each test starts by setting them
// to known values. The pattern is laid after TEXTMODE, so the tests start from it whatever the
// mode call does to the screen. FRAMECHARS is not reset here, and a test that changes it has to
// put it back.
class KitWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::TEXTMODE(3);
    kit::SHADOW = false;
    kit::SHADOWATTR = 0x08;
    kit::EXPLODE = false;
    pc::clear_keys();
    fill_pattern();
  }
};

TEST_F(KitWindow, FramedWindowDrawsFrameHeaderAndClearedBody) {
  auto before = snapshot();
  kit::WindowPtr w = nullptr;
  // Corners are given as column, row, column, row: columns 25 to 56 and rows 10 to 12, a box of 32
  // by 3 cells. The three attributes are those of the body, the frame and the header, as the
  // checks below show.
  ASSERT_TRUE(kit::MAKEWINDOW(w, 25, 10, 56, 12, true, true, true, 0x4B, 0x4E, 0x4F, "ERROR"));
  ASSERT_TRUE(kit::DISPLAYWINDOW(w));
  EXPECT_EQ(kit::TOPWINDOW(), w);
  // These are code page 437's double-line frame characters: four corners, then the horizontal and
  // vertical edges.
  EXPECT_EQ(ch_at(10, 25), 0xC9);
  EXPECT_EQ(ch_at(12, 25), 0xC8);
  EXPECT_EQ(ch_at(10, 56), 0xBB);
  EXPECT_EQ(ch_at(12, 56), 0xBC);
  EXPECT_EQ(ch_at(10, 26), 0xCD);
  EXPECT_EQ(ch_at(12, 55), 0xCD);
  EXPECT_EQ(ch_at(11, 25), 0xBA);
  EXPECT_EQ(ch_at(11, 56), 0xBA);
  EXPECT_EQ(attr_at(10, 25), 0x4E);
  EXPECT_EQ(attr_at(11, 56), 0x4E);
  // 30 inside columns (26..55): "ERROR" starts at 26 + (30 - 5) / 2 = 38.
  EXPECT_EQ(row_text(10, 38, 5), "ERROR");
  EXPECT_EQ(attr_at(10, 38), 0x4F);
  EXPECT_EQ(attr_at(10, 37), 0x4E);
  EXPECT_EQ(row_text(11, 26, 30), std::string(30, ' '));
  EXPECT_EQ(attr_at(11, 40), 0x4B);
  // Nothing outside the window changed (no shadow).
  auto after = snapshot();
  // All 96 cells must count as changed. The pattern's attributes here run from 10 + 25 = 35 to 12
  // + 56 = 68, below the window's lowest, 0x4B (75), so no cell can match by chance.
  EXPECT_EQ(differing_cells(before, after), 32 * 3);
  kit::KILLWINDOW(w);
  EXPECT_EQ(w, nullptr);
  EXPECT_EQ(kit::TOPWINDOW(), nullptr);
  EXPECT_EQ(differing_cells(before, snapshot()), 0);
}

// The window covers columns 12 to 68 and rows 10 to 12. Its shadow is columns 69 and 70 on rows 11
// to 13, plus row 13 from column 14, so it starts one row below the top and two columns in from
// the left.
TEST_F(KitWindow, ShadowRecoloursTwoColumnsRightAndOneRowBelowKeepingCharacters) {
  kit::SHADOW = true;
  kit::SHADOWATTR = 0x0B;
  auto before = snapshot();
  kit::WindowPtr w = nullptr;
  ASSERT_TRUE(kit::MAKEWINDOW(w, 12, 10, 68, 12, true, true, true, 0x4B, 0x4E, 0x4E, ""));
  ASSERT_TRUE(kit::DISPLAYWINDOW(w));
  auto idx = [](int r, int c) { return size_t((r - 1) * 80 + (c - 1)); };
  for (int r = 11; r <= 13; ++r)
    for (int c = 69; c <= 70; ++c) {
      EXPECT_EQ(attr_at(r, c), 0x0B) << r << "," << c;
      EXPECT_EQ(ch_at(r, c), before[idx(r, c)].ch);
    }
  for (int c = 14; c <= 68; ++c) EXPECT_EQ(attr_at(13, c), 0x0B) << c;
  // Off the shadow: the row above the shadow's right part and the bottom row's first
  // two columns, and the column after it.
  EXPECT_EQ(attr_at(10, 69), before[idx(10, 69)].attr);
  EXPECT_EQ(attr_at(13, 12), before[idx(13, 12)].attr);
  EXPECT_EQ(attr_at(13, 13), before[idx(13, 13)].attr);
  EXPECT_EQ(attr_at(13, 71), before[idx(13, 71)].attr);
  EXPECT_EQ(attr_at(14, 40), before[idx(14, 40)].attr);
  kit::KILLWINDOW(w);
  // The shadow lies outside the window's own corners, so killing the window has to restore those
  // cells too.
  EXPECT_EQ(differing_cells(before, snapshot()), 0);
}

// The windows overlap in columns 30 to 40 and rows 10 to 15, so what b saves includes part of a.
// Killing b first brings a back whole, and killing a then brings back the pattern.
TEST_F(KitWindow, StackedWindowsRestoreInReverseOrder) {
  kit::SHADOW = true;
  auto before = snapshot();
  kit::WindowPtr a = nullptr, b = nullptr;
  ASSERT_TRUE(kit::MAKEWINDOW(a, 5, 5, 40, 15, true, true, true, 0x17, 0x1E, 0x1E, "A"));
  ASSERT_TRUE(kit::DISPLAYWINDOW(a));
  auto with_a = snapshot();
  ASSERT_TRUE(kit::MAKEWINDOW(b, 30, 10, 60, 20, true, true, true, 0x70, 0x7E, 0x7E, "B"));
  ASSERT_TRUE(kit::DISPLAYWINDOW(b));
  EXPECT_EQ(kit::TOPWINDOW(), b);
  kit::KILLWINDOW(b);
  EXPECT_EQ(kit::TOPWINDOW(), a);
  EXPECT_EQ(differing_cells(with_a, snapshot()), 0);
  kit::KILLWINDOW(a);
  EXPECT_EQ(differing_cells(before, snapshot()), 0);
}

// The third flag, false here, is the one that saves the cells underneath. Without it, KILLWINDOW
// has nothing to put back and the picture stays.
TEST_F(KitWindow, WindowThatDoesNotSaveLeavesItsCellsWhenKilled) {
  kit::WindowPtr w = nullptr;
  ASSERT_TRUE(kit::MAKEWINDOW(w, 10, 19, 70, 23, true, true, false, 0x1B, 0x1E, 0x1E, "Header"));
  ASSERT_TRUE(kit::DISPLAYWINDOW(w));
  auto shown = snapshot();
  kit::KILLWINDOW(w);
  EXPECT_EQ(differing_cells(shown, snapshot()), 0);
}

TEST_F(KitWindow, FrameCharactersAndExplodeComeFromTheOptions) {
  // The order is top left, bottom left, top right, bottom right, horizontal, vertical, as the
  // checks below read them back.
  const uint8_t single[6] = {0xDA, 0xC0, 0xBF, 0xD9, 0xC4, 0xB3};
  uint8_t saved[6];
  std::copy(kit::FRAMECHARS, kit::FRAMECHARS + 6, saved);
  std::copy(single, single + 6, kit::FRAMECHARS);
  kit::EXPLODE = true;   // the growing effect ends in the same picture
  kit::WindowPtr w = nullptr;
  ASSERT_TRUE(kit::MAKEWINDOW(w, 1, 1, 10, 4, true, true, true, 0x07, 0x0F, 0x0F, ""));
  // The old characters return before the window is shown, so the single-line frame can appear only
  // if MAKEWINDOW took its own copy. It also keeps the change from reaching later tests, even when
  // a check below stops this one.
  std::copy(saved, saved + 6, kit::FRAMECHARS);
  ASSERT_TRUE(kit::DISPLAYWINDOW(w));
  EXPECT_EQ(ch_at(1, 1), 0xDA);
  EXPECT_EQ(ch_at(4, 1), 0xC0);
  EXPECT_EQ(ch_at(1, 10), 0xBF);
  EXPECT_EQ(ch_at(4, 10), 0xD9);
  EXPECT_EQ(ch_at(1, 5), 0xC4);
  EXPECT_EQ(ch_at(2, 10), 0xB3);
  EXPECT_EQ(row_text(2, 2, 8), std::string(8, ' '));
  kit::KILLWINDOW(w);
}

TEST_F(KitWindow, WindowRelativeWritesFramedUnframedAndWithoutWindow) {
  kit::FASTWRITEWINDOW("xy", 2, 3, 0x21);   // no window: the screen
  EXPECT_EQ(row_text(2, 3, 2), "xy");
  kit::WindowPtr f = nullptr, u = nullptr;
  ASSERT_TRUE(kit::MAKEWINDOW(f, 20, 5, 40, 9, true, true, true, 0x1F, 0x1E, 0x1E, ""));
  ASSERT_TRUE(kit::DISPLAYWINDOW(f));
  // Row 1, column 1 is the first cell inside the frame: a window at column 20, row 5 puts the text
  // at column 21, row 6.
  kit::FASTWRITEWINDOW("Hello", 1, 1, 0x1A);
  EXPECT_EQ(row_text(6, 21, 5), "Hello");
  EXPECT_EQ(attr_at(6, 21), 0x1A);
  // Without a frame, row 1, column 1 is the window's own corner. This window is displayed last and
  // so takes the writes; it is also killed before f, which lies beneath it.
  ASSERT_TRUE(kit::MAKEWINDOW(u, 1, 1, 80, 25, false, true, true, 0x30, 0, 0, ""));
  ASSERT_TRUE(kit::DISPLAYWINDOW(u));
  kit::FASTWRITEWINDOW("Top", 1, 1, 0x31);
  EXPECT_EQ(row_text(1, 1, 3), "Top");
  EXPECT_EQ(attr_at(2, 2), 0x30);
  kit::KILLWINDOW(u);
  kit::KILLWINDOW(f);
}

TEST_F(KitWindow, WritesClipAtTheScreenEdge) {
  auto before = snapshot();
  kit::FASTWRITE("ABCDEFGH", 25, 77, 0x70);
  EXPECT_EQ(row_text(25, 77, 4), "ABCD");
  kit::FASTWRITE("zz", 26, 1, 0x70);
  kit::FASTWRITE("zz", 0, 1, 0x70);
  // The five characters would fall on columns -2 to 2, so only "4" and "5" land, on columns 1 and
  // 2.
  kit::FASTWRITE("12345", 3, -2, 0x70);   // the part left of column 1 is cut
  EXPECT_EQ(row_text(3, 1, 2), "45");
  // Only two cells are left from row 25, column 79, so a count of 500 must neither wrap round nor
  // run past the screen.
  kit::CHANGEATTRIBUTE(500, 25, 79, 0x44);  // stops at the screen's end
  EXPECT_EQ(attr_at(25, 79), 0x44);
  EXPECT_EQ(attr_at(25, 80), 0x44);
  EXPECT_EQ(ch_at(25, 80), 'D');
  auto after = snapshot();
  // Four cells come from row 25 and two from row 3; the writes to rows 26 and 0 must add none.
  EXPECT_EQ(differing_cells(before, after), 4 + 2);   // the recoloured cells hold ABCD
  // A window partly off the screen is drawn clipped and restored.
  kit::SHADOW = true;
  kit::WindowPtr w = nullptr;
  ASSERT_TRUE(kit::MAKEWINDOW(w, 70, 20, 85, 30, true, true, true, 0x17, 0x1E, 0x1E, "Far"));
  ASSERT_TRUE(kit::DISPLAYWINDOW(w));
  EXPECT_EQ(ch_at(20, 70), 0xC9);
  EXPECT_EQ(ch_at(21, 70), 0xBA);
  kit::KILLWINDOW(w);
  EXPECT_EQ(differing_cells(after, snapshot()), 0);
}

TEST_F(KitWindow, ImpossibleCornersAndTestHooksFail) {
  kit::WindowPtr w = nullptr;
  // The first two have their corners the wrong way round, the third is framed but one column wide,
  // and the fourth starts right of column 80. A refused call leaves w null.
  EXPECT_FALSE(kit::MAKEWINDOW(w, 40, 5, 30, 10, true, true, true, 0, 0, 0, ""));
  EXPECT_FALSE(kit::MAKEWINDOW(w, 5, 10, 30, 9, true, true, true, 0, 0, 0, ""));
  EXPECT_FALSE(kit::MAKEWINDOW(w, 5, 5, 5, 10, true, true, true, 0, 0, 0, ""));
  EXPECT_FALSE(kit::MAKEWINDOW(w, 81, 5, 90, 10, true, true, true, 0, 0, 0, ""));
  EXPECT_EQ(w, nullptr);
  EXPECT_TRUE(kit::MAKEWINDOW(w, 5, 5, 5, 5, false, true, true, 0, 0, 0, ""));  // one cell
  kit::KILLWINDOW(w);
  EXPECT_FALSE(kit::DISPLAYWINDOW(nullptr));

  // The number says which coming call fails: the second one here, so a is made, b is refused and c
  // is made again.
  kit::test_fail_make_window(2);
  kit::WindowPtr a = nullptr, b = nullptr, c = nullptr;
  EXPECT_TRUE(kit::MAKEWINDOW(a, 1, 1, 10, 5, true, true, true, 0, 0, 0, ""));
  EXPECT_FALSE(kit::MAKEWINDOW(b, 1, 1, 10, 5, true, true, true, 0, 0, 0, ""));
  EXPECT_TRUE(kit::MAKEWINDOW(c, 1, 1, 10, 5, true, true, true, 0, 0, 0, ""));
  auto before = snapshot();
  // The next display fails, and it must leave both the screen and the top window as they were. The
  // window a still exists and is killed below although it was never shown.
  kit::test_fail_display_window(1);
  EXPECT_FALSE(kit::DISPLAYWINDOW(a));
  EXPECT_EQ(differing_cells(before, snapshot()), 0);
  EXPECT_EQ(kit::TOPWINDOW(), nullptr);
  EXPECT_TRUE(kit::DISPLAYWINDOW(c));
  kit::KILLWINDOW(c);
  kit::KILLWINDOW(a);
  EXPECT_EQ(differing_cells(before, snapshot()), 0);
}

TEST_F(KitWindow, CentredAndFlexibleWrites) {
  kit::FASTCENTER("PATCHKIT", 1, 0x1E);   // (80 - 8) / 2 + 1 = 37
  EXPECT_EQ(row_text(1, 37, 8), "PATCHKIT");
  EXPECT_EQ(attr_at(1, 37), 0x1E);
  const uint8_t attrs[3] = {0x10, 0x20, 0x30};
  // The bytes 1 to 3 take up no cell and switch to attrs[byte - 1]; text before the first switch
  // uses attrs[0]. The literal is split because "\x02b" would be read as one longer hex escape.
  kit::FLEXWRITEWINDOW("a\x02" "b\x03" "c\x01" "d", 5, 1, attrs);
  EXPECT_EQ(row_text(5, 1, 4), "abcd");
  EXPECT_EQ(attr_at(5, 1), 0x10);
  EXPECT_EQ(attr_at(5, 2), 0x20);
  EXPECT_EQ(attr_at(5, 3), 0x30);
  EXPECT_EQ(attr_at(5, 4), 0x10);
  // With a base colour the same switch character goes back to the base.
  kit::FLEXWRITEWINDOW("n\x01" "s\x01" "n\x03" "t", 6, 1, 0x07, attrs);
  EXPECT_EQ(row_text(6, 1, 4), "nsnt");
  EXPECT_EQ(attr_at(6, 1), 0x07);
  EXPECT_EQ(attr_at(6, 2), 0x10);
  EXPECT_EQ(attr_at(6, 3), 0x07);
  EXPECT_EQ(attr_at(6, 4), 0x30);
}

TEST_F(KitWindow, TextColoursClearTheScreenAndCursorSwitches) {
  kit::TEXTBACKGROUND(0x1B >> 4);
  kit::TEXTCOLOR(0x1B & 0x0F);
  EXPECT_EQ(kit::TEXTATTR(), 0x1B);
  // 9 in the high nibble over the colour 0xB gives 0x9B.
  kit::TEXTBACKGROUND(0x9);   // the whole nibble: bright backgrounds survive
  EXPECT_EQ(kit::TEXTATTR(), 0x9B);
  kit::TEXTBACKGROUND(1);
  kit::CLRSCR();
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(attr_at(r, c), 0x1B);
  EXPECT_EQ(row_text(13, 1, 80), std::string(80, ' '));
  // GOTOXY takes column, then row, counted from 1, while the video state counts from 0: 18, 11
  // becomes 17, 10.
  kit::GOTOXY(18, 11);
  EXPECT_EQ(pc::video().cursor_col, 17);
  EXPECT_EQ(pc::video().cursor_row, 10);
  kit::HIDDENCURSOR();
  EXPECT_TRUE(pc::video().cursor_hidden);
  kit::NORMALCURSOR();
  EXPECT_FALSE(pc::video().cursor_hidden);
}

TEST_F(KitWindow, YesOrNoAnswers) {
  struct Case { std::vector<uint16_t> keys; char deflt; bool yes; };
  // A key word holds the scan code in the high byte and the character in the low byte, so 0x1579
  // is "y" (0x79). Enter takes the default answer, which is why it appears with both defaults.
  const Case cases[] = {
      {{0x1579}, 'N', true},                     // y
      {{0x1559}, 'N', true},                     // Y
      {{0x316E}, 'Y', false},                    // n
      {{pc::keys::ENTER}, 'Y', true},
      {{pc::keys::ENTER}, 'N', false},
      {{pc::keys::ESC}, 'Y', false},             // Esc answers no
      {{0x1E61, pc::keys::F1, pc::keys::DOWN, 0x1559}, 'N', true},  // other keys ignored
  };
  for (const Case& c : cases) {
    pc::clear_keys();
    for (uint16_t k : c.keys) pc::push_key(k);
    EXPECT_EQ(kit::YESORNO("Abort run? (Y or N)", 16, 28, 0x4B, c.deflt), c.yes);
    // Ignored keys must be taken from the queue too, or they would answer the next question.
    EXPECT_EQ(pc::keys_waiting(), 0u);
    // The 19-character question, a blank and the answer make 21 cells.
    EXPECT_EQ(row_text(16, 28, 21), std::string("Abort run? (Y or N) ") + (c.yes ? 'Y' : 'N'));
    EXPECT_EQ(attr_at(16, 28), 0x4B);
  }
}

TEST_F(KitWindow, WaitInputSeesAClickMadeBeforeThePoll) {
  pc::mouse_set_installed(true);
  pc::MouseRegs r;
  // Function 0 resets the driver, so clicks counted in earlier tests cannot show up here.
  r.ax = 0;
  pc::int33(r);
  // x is 163 and y is 37 in pixels; divided by 8-pixel cells they give 20 and 4, which is column
  // 21 and row 5 counted from 1.
  pc::mouse_hw_move_to(8 * 20 + 3, 8 * 4 + 5);   // cell column 21, row 5
  pc::mouse_hw_button(0, true);
  pc::mouse_hw_button(0, false);
  pc::mouse_hw_move_to(0, 0);                    // moved away before the kit looks
  uint16_t key = 0;
  kit::MouseEvent ev;
  // The result is true for a key, delivered in key, and false for a mouse event, delivered in ev.
  // The event carries the place of the click, not the pointer's later position.
  EXPECT_FALSE(kit::kit_wait_input(key, ev, true));
  EXPECT_TRUE(ev.left_click);
  EXPECT_FALSE(ev.right_click);
  EXPECT_EQ(ev.col, 21);
  EXPECT_EQ(ev.row, 5);
  // A key typed before a click comes first; without mouse support clicks are not seen.
  pc::mouse_hw_button(1, true);
  pc::mouse_hw_button(1, false);
  pc::push_key(pc::keys::ENTER);
  EXPECT_TRUE(kit::kit_wait_input(key, ev, true));
  EXPECT_EQ(key, pc::keys::ENTER);
  // Taking the key first must not lose the right click, which is still there for this call.
  EXPECT_FALSE(kit::kit_wait_input(key, ev, true));
  EXPECT_TRUE(ev.right_click);
  pc::mouse_hw_button(0, true);
  pc::mouse_hw_button(0, false);
  pc::push_key(pc::keys::ESC);
  EXPECT_TRUE(kit::kit_wait_input(key, ev, false));
  EXPECT_EQ(key, pc::keys::ESC);
  r = pc::MouseRegs{};
  r.ax = 0;
  pc::int33(r);   // forget the click left over
}

}  // namespace
