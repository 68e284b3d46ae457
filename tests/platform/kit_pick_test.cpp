#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/kit/colors.h"
#include "platform/kit/pick.h"
#include "platform/kit/window.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "support/step_backend.h"
#include "support/text_picture.h"

namespace {

using namespace pc::keys;

const uint8_t COLORS[6] = {0x17, 0x1F, 0x1E, 0x70, 0x13, 0x71};

// F1 in the list takes a picture of the screen and of the arguments it was given.
struct Shot : testsupport::TextPicture {
  uint8_t unit;
  uint16_t index;
};
std::vector<Shot> g_shots;
void snap(uint8_t unit, void*, uint16_t index) {
  g_shots.push_back(Shot{testsupport::TextPicture::of_screen(), unit, index});
}

std::string tone_label(uint32_t item) {
  static const char groups[] = "abir";
  uint32_t n = (item - 1) % 64 + 1;
  return std::string(1, groups[(item - 1) / 64]) + (n < 10 ? " " : "") + std::to_string(n);
}

class KitPick : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::video().set_text_mode();
    pc::clear_keys();
    g_shots.clear();
    kit::PICKMATRIX = 1;
    kit::PICKSRCH = nullptr;
    kit::PICKHELPPTR = snap;
    kit::PICK_MOUSE = false;
    kit::SHADOW = false;
  }
  static void keys(std::initializer_list<uint16_t> ks) {
    for (uint16_t k : ks) pc::push_key(k);
  }
  static void type(const std::string& s) {
    for (char c : s) pc::push_key(pc::key_word_for_char(uint8_t(c)));
  }
};

TEST_F(KitPick, ToneListLayoutHighlightAndFrame) {
  kit::PICKMATRIX = 16;
  pc::video().put(12, 40, 'Q', 0x4F);   // something under the window
  keys({RIGHT, F1, ENTER});
  uint32_t choice = 1;
  ASSERT_TRUE(kit::PICKWINDOW(tone_label, 256, 7, 3, 73, 21, true, COLORS,
                              "Select starting tone", choice));
  EXPECT_EQ(choice, 2u);
  EXPECT_EQ(kit::PICKCMD_ESCAPED, 0);
  ASSERT_EQ(g_shots.size(), 1u);
  const Shot& s = g_shots[0];
  EXPECT_EQ(s.unit, 1);
  EXPECT_EQ(s.index, 2);  // the highlighted item
  // Frame corners, and the header centred in the top line.
  EXPECT_EQ(s.at(3, 7).ch, 0xC9);
  EXPECT_EQ(s.at(21, 73).ch, 0xBC);
  EXPECT_EQ(s.at(3, 72).ch, 0xCD);   // no rows out of view: no arrows
  EXPECT_EQ(s.at(21, 72).ch, 0xCD);
  EXPECT_EQ(s.text(3, 30, 20), "Select starting tone");
  // 65 inner columns / 16 = 4 cells an item: a blank and the label.
  EXPECT_EQ(s.text(4, 8, 16), " a 1 a 2 a 3 a 4");
  EXPECT_EQ(s.text(4, 68, 5), " a16 ");
  EXPECT_EQ(s.text(5, 8, 4), " a17");
  EXPECT_EQ(s.text(19, 64, 8), " r63 r64");
  EXPECT_EQ(s.text(20, 8, 65), std::string(65, ' '));  // 16 rows in 17: the last is blank
  for (int c = 8; c < 12; ++c) EXPECT_EQ(s.at(4, c).attr, 0x17) << c;
  for (int c = 12; c < 16; ++c) EXPECT_EQ(s.at(4, c).attr, 0x70) << c;
  EXPECT_EQ(s.at(4, 16).attr, 0x17);
  EXPECT_EQ(s.at(3, 7).attr, 0x1F);
  EXPECT_EQ(s.at(3, 30).attr, 0x1E);
  // The screen under the window comes back.
  EXPECT_EQ(pc::video().get(12, 40).ch, 'Q');
  EXPECT_EQ(pc::video().get(12, 40).attr, 0x4F);
  EXPECT_EQ(pc::video().get(3, 7).ch, ' ');
}

struct NavCase {
  std::vector<uint16_t> keys;
  uint32_t start, expect;
};

TEST_F(KitPick, NavigationKeys) {
  // 100 items, 6 to a row (17 rows, the last holding 97..100), 5 rows in view.
  kit::PICKMATRIX = 6;
  const NavCase cases[] = {
      {{RIGHT, RIGHT, DOWN}, 1, 9},
      {{DOWN, LEFT}, 1, 6},
      {{LEFT, UP}, 1, 1},
      {{RIGHT}, 100, 100},
      {{END}, 1, 100},
      {{END, UP}, 1, 94},
      {{END, HOME}, 1, 1},
      {{DOWN}, 95, 100},        // onto the shorter last row
      {{DOWN}, 98, 98},         // already on the last row
      {{PGDN}, 1, 31},
      {{PGDN, PGDN, PGUP}, 2, 32},
      {{PGDN, PGDN, PGDN, PGDN, PGDN}, 1, 97},
      {{PGUP}, 20, 2},
      {{}, 0, 1},               // a start outside the list starts at 1
      {{}, 101, 1},
      {{}, 57, 57},
  };
  for (const auto& c : cases) {
    for (uint16_t k : c.keys) pc::push_key(k);
    pc::push_key(ENTER);
    uint32_t choice = c.start;
    ASSERT_TRUE(kit::PICKWINDOW([](uint32_t i) { return std::to_string(i); }, 100, 10, 5, 50,
                                11, true, COLORS, "", choice));
    EXPECT_EQ(choice, c.expect) << "start " << c.start << ", " << c.keys.size() << " keys";
  }
}

TEST_F(KitPick, EnterAndEscBothReturnTheHighlightedItem) {
  keys({DOWN, DOWN, ESC});
  uint32_t choice = 1;
  ASSERT_TRUE(kit::PICKWINDOW([](uint32_t i) { return std::to_string(i); }, 8, 7, 3, 73, 21,
                              true, COLORS, "", choice));
  EXPECT_EQ(choice, 3u);
  EXPECT_EQ(kit::PICKCMD_ESCAPED, 1);
  keys({DOWN, ENTER});
  ASSERT_TRUE(kit::PICKWINDOW([](uint32_t i) { return std::to_string(i); }, 8, 7, 3, 73, 21,
                              true, COLORS, "", choice));
  EXPECT_EQ(choice, 4u);
  EXPECT_EQ(kit::PICKCMD_ESCAPED, 0);
}

TEST_F(KitPick, FortyThousandItemsAskOnlyForTheRowsInView) {
  kit::PICKMATRIX = 6;
  std::set<uint32_t> asked;
  uint32_t calls = 0;
  auto text = [&](uint32_t i) {
    asked.insert(i);
    ++calls;
    return "N" + std::to_string(i);
  };
  keys({END, F1, UP, F1, ENTER});
  uint32_t choice = 1;
  // Columns 6..73, rows 3..21: 17 rows of 11-cell columns in view.
  ASSERT_TRUE(kit::PICKWINDOW(text, 40000, 6, 3, 73, 21, true, COLORS, "Select a Tone", choice));
  EXPECT_EQ(choice, 39994u);
  // The first page, then the last page (6667 rows; rows 6650..6666 in view).
  const uint32_t last_first = 6650 * 6 + 1;
  for (uint32_t i : asked) EXPECT_TRUE(i <= 102 || i >= last_first) << i;
  EXPECT_EQ(calls, 102u + (40000 - last_first + 1));   // moving within the view asks nothing
  ASSERT_EQ(g_shots.size(), 2u);
  const Shot& s = g_shots[0];
  EXPECT_EQ(s.text(20, 7, 11), " N39997    ");
  EXPECT_EQ(s.text(20, 40, 11), " N40000    ");
  EXPECT_EQ(s.at(20, 40).attr, 0x70);
  EXPECT_EQ(s.text(20, 51, 22), std::string(22, ' '));
  EXPECT_EQ(s.at(3, 72).ch, 0x18);   // rows above the view
  EXPECT_EQ(s.at(21, 72).ch, 0xCD);
  EXPECT_EQ(g_shots[1].index, 39994);
  EXPECT_EQ(g_shots[1].at(19, 40).attr, 0x70);
}

const std::vector<std::string> NAMES = {"ACCORDION ", "BASS      ", "BRASS     ", "bell      ",
                                        "Brass 2   ", "CELLO     ", "bass      "};
std::string name_of(uint32_t i) { return NAMES[i - 1]; }

TEST_F(KitPick, TypingSearchesFromTheHighlightedItem) {
  kit::PICKSRCH = kit::STRINGALTSRCH;
  kit::PICKMATRIX = 6;
  struct Case { const char* typed; uint32_t start, expect; };
  const Case cases[] = {
      {"b", 1, 2},       // first match from the highlighted item on
      {"br", 1, 3},
      {"bra", 4, 5},     // from item 4: "Brass 2"
      {"brass 2", 1, 5},  // blanks count
      {"be", 1, 4},
      {"c", 7, 6},       // wraps round past the end
      {"bx", 1, 2},      // "bx" matches nothing: "x" alone matches nothing either
      {"bc", 1, 6},      // "bc" matches nothing: "c" alone does
      {"z", 3, 3},
  };
  for (const auto& c : cases) {
    type(c.typed);
    pc::push_key(ENTER);
    uint32_t choice = c.start;
    ASSERT_TRUE(kit::PICKWINDOW(name_of, uint32_t(NAMES.size()), 6, 3, 73, 21, true, COLORS,
                                "", choice));
    EXPECT_EQ(choice, c.expect) << c.typed;
  }
  // A key that moves starts a new search.
  type("b");
  keys({RIGHT});
  type("b");
  pc::push_key(ENTER);
  uint32_t choice = 1;
  ASSERT_TRUE(kit::PICKWINDOW(name_of, 7, 6, 3, 73, 21, true, COLORS, "", choice));
  EXPECT_EQ(choice, 3u);
  // Without a search routine typing does nothing.
  kit::PICKSRCH = nullptr;
  type("c");
  pc::push_key(ENTER);
  choice = 1;
  ASSERT_TRUE(kit::PICKWINDOW(name_of, 7, 6, 3, 73, 21, true, COLORS, "", choice));
  EXPECT_EQ(choice, 1u);
}

TEST_F(KitPick, StringAltSearchIsACaseBlindPrefix) {
  EXPECT_TRUE(kit::STRINGALTSRCH("bR", "Brass"));
  EXPECT_TRUE(kit::STRINGALTSRCH("", "x"));
  EXPECT_FALSE(kit::STRINGALTSRCH("rass", "Brass"));
  EXPECT_FALSE(kit::STRINGALTSRCH("brasses", "Brass"));
}

TEST_F(KitPick, AWindowThatCannotBeMadeReturnsFalse) {
  uint32_t choice = 5;
  kit::test_fail_pick_window(1);
  EXPECT_FALSE(kit::PICKWINDOW(name_of, 7, 6, 3, 73, 21, true, COLORS, "", choice));
  EXPECT_EQ(choice, 5u);
  EXPECT_EQ(pc::video().get(3, 6).ch, ' ');
  kit::test_fail_make_window(1);
  EXPECT_FALSE(kit::PICKWINDOW(name_of, 7, 6, 3, 73, 21, true, COLORS, "", choice));
  // Corners leaving no room inside.
  EXPECT_FALSE(kit::PICKWINDOW(name_of, 7, 6, 3, 7, 21, true, COLORS, "", choice));
}

TEST_F(KitPick, AnEmptyListClosesWithNoItem) {
  kit::PICKSRCH = kit::STRINGALTSRCH;
  keys({DOWN, END, PGDN, pc::key_word_for_char('a'), F1, ENTER});
  uint32_t choice = 3;
  ASSERT_TRUE(kit::PICKWINDOW(name_of, 0, 6, 3, 73, 21, true, COLORS, "", choice));
  EXPECT_EQ(choice, 0u);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].text(4, 7, 66), std::string(66, ' '));
}

using testsupport::StepBackend;

void click_cell(StepBackend& b, int col, int row, int button) {
  b.steps.push_back([=] {
    pc::mouse_hw_move_to((col - 1) * 8, (row - 1) * 8);
    pc::mouse_hw_button(button, true);
    pc::mouse_hw_button(button, false);
  });
  // Every driver call is an input poll: let the kit's queries of this click pass.
  for (int i = 0; i < 8; ++i) b.steps.push_back([] {});
}

TEST_F(KitPick, MouseClickChoosesAnItemAndRightClickIsEsc) {
  pc::mouse_set_installed(true);
  pc::MouseRegs r;
  pc::int33(r);   // reset: the text screen's range
  kit::PICK_MOUSE = true;
  kit::PICKMATRIX = 6;
  auto owned = std::make_unique<StepBackend>();
  StepBackend& b = *owned;
  pc::set_backend(std::move(owned));

  click_cell(b, 30, 5, 0);   // row 2 of the list, column (30-7)/11 = 2: item 9
  uint32_t choice = 1;
  ASSERT_TRUE(kit::PICKWINDOW([](uint32_t i) { return std::to_string(i); }, 40, 6, 3, 73, 21,
                              true, COLORS, "", choice));
  EXPECT_EQ(choice, 9u);
  EXPECT_EQ(kit::PICKCMD_ESCAPED, 0);

  click_cell(b, 70, 10, 0);  // no item there: nothing happens
  click_cell(b, 40, 21, 0);  // the bottom frame line: a row down
  click_cell(b, 30, 5, 1);
  choice = 4;
  ASSERT_TRUE(kit::PICKWINDOW([](uint32_t i) { return std::to_string(i); }, 40, 6, 3, 73, 21,
                              true, COLORS, "", choice));
  EXPECT_EQ(choice, 10u);
  EXPECT_EQ(kit::PICKCMD_ESCAPED, 1);
  pc::set_backend(pc::make_null_backend());
  kit::PICK_MOUSE = false;
}

}  // namespace
