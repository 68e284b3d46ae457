// The menus as they stand on the text page: positions, frames and colours of the levels.
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/kit/window.h"
#include "platform/video.h"
#include "shell/ptkinit.h"

namespace {
struct Cell { int row, col; uint8_t ch, attr; };

void expect_cells(const std::vector<Cell>& cells) {
  for (const Cell& c : cells) {
    pc::TextCell t = pc::video().get(c.row, c.col);
    EXPECT_EQ(t.ch, c.ch) << "row " << c.row << " col " << c.col;
    EXPECT_EQ(t.attr, c.attr) << "row " << c.row << " col " << c.col;
  }
}

long choose(const std::vector<uint16_t>& keys, char& ch) {
  for (uint16_t k : keys) pc::push_key(k);
  return kit::MENUCHOICE(ptk::MAIN_MENU, ch);
}
}  // namespace

TEST(MainMenu, BarAndFirstLevelShowTheirItemsInTheirColours) {
  kit::TEXTMODE(3);
  ptk::PTKINIT_MENUS();
  char ch = 0;
  // Down opens Timbres; Down moves to Edit; Enter chooses it.
  EXPECT_EQ(choose({pc::keys::DOWN, pc::keys::DOWN, pc::keys::ENTER}, ch), 43);
  expect_cells({
      {3, 11, 0xC9, 0x1E}, {3, 67, 0xBB, 0x1E},      // the bar: yellow frame on blue
      {3, 32, 'S', 0x1E},                           // its header "Select Function"
      {4, 23, 'T', 0x1F}, {4, 24, 'o', 0x1B},       // "Tones": pick letter white, body cyan
      {4, 30, 'M', 0x1F}, {4, 47, 'O', 0x1F},
      {5, 14, 0xCB, 0x4E}, {5, 23, 0xCB, 0x4E},     // Timbres submenu hangs from the bar
      {6, 16, 'D', 0x4F}, {6, 17, 'e', 0x4B},       // red level: pick white, body cyan
      {10, 14, 0xC8, 0x4E},
  });
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(pc::video().get(25, col).attr, 0x4E) << col;  // help line of a red level
  std::string help_line;
  for (int col = 1; col <= 39; ++col) help_line += char(pc::video().get(25, col).ch);
  EXPECT_EQ(help_line, "Edit timbres that PATCHKIT knows about.");
}

TEST(MainMenu, KeysOfTheTreeLeadToTheirCommands) {
  struct Case { std::vector<uint16_t> keys; long key; };
  using namespace pc::keys;
  const uint16_t o = pc::key_word_for_char('o'), c = pc::key_word_for_char('c'),
                 e = pc::key_word_for_char('e'), h = pc::key_word_for_char('h'),
                 m = pc::key_word_for_char('m'), t = pc::key_word_for_char('t'),
                 i = pc::key_word_for_char('i'), q = pc::key_word_for_char('q'),
                 u = pc::key_word_for_char('u'), s = pc::key_word_for_char('s');
  const Case cases[] = {
      {{i, pc::key_word_for_char('r')}, 45},      // Timbres > Read by pick letters
      {{t, pc::key_word_for_char('l')}, 49},      // Tones > Load
      {{m, t}, 53},                                // Misc > Text
      {{o, c, e, pc::key_word_for_char('w')}, 100},  // Options > Color > Edit > White keys
      {{o, c, pc::key_word_for_char('1'), s}, 113},  // Menu 1 > Select (pick letter 6: "1")
      {{o, c, pc::key_word_for_char('2'), pc::key_word_for_char('a')}, 124},  // Menu 2 > Shadow
      {{o, c, h, pc::key_word_for_char('3')}, 132},  // Help > Special 3 (pick letter 9)
      {{o, c, u, q}, 152},                         // Question > Question
      {{o, s}, 57},                                // Options > Save
      {{h}, 1},                                    // Help on the bar
  };
  for (const Case& cs : cases) {
    kit::TEXTMODE(3);
    ptk::PTKINIT_MENUS();
    char ch = 0;
    EXPECT_EQ(choose(cs.keys, ch), cs.key);
    for (kit::MenuPtr* m : {&ptk::MAIN_MENU, &ptk::QUESTION_MENU, &ptk::TONE_WRITE_MENU})
      kit::DISPOSEMENU(*m);   // the next case builds the tree afresh
  }
}

TEST(MainMenu, EscOnTheBarGivesCharacter27) {
  kit::TEXTMODE(3);
  ptk::PTKINIT_MENUS();
  char ch = 0;
  choose({pc::keys::ESC}, ch);
  EXPECT_EQ(ch, 27);
}
