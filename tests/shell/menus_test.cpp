// The menus as they stand on the text page: positions, frames and colours of the levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/keyboard.h"
#include "platform/kit/window.h"
#include "platform/video.h"
#include "shell/ptkinit.h"
#include "store/command_codes.h"

namespace cmd = ptk::cmd;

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
  EXPECT_EQ(choose({pc::keys::DOWN, pc::keys::DOWN, pc::keys::ENTER}, ch), cmd::TIMBRE_EDIT);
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
      {{i, pc::key_word_for_char('r')}, cmd::TIMBRE_READ},      // Timbres > Read by pick letters
      {{t, pc::key_word_for_char('l')}, cmd::TONE_LOAD},      // Tones > Load
      {{m, t}, cmd::MISC_TEXT},                                // Misc > Text
      {{o, c, e, pc::key_word_for_char('w')}, cmd::COLOR_EDIT_WHITE_KEYS},  // Options > Color > Edit > White keys
      {{o, c, pc::key_word_for_char('1'), s}, cmd::COLOR_MENU1_SELECT},  // Menu 1 > Select (pick letter 6: "1")
      {{o, c, pc::key_word_for_char('2'), pc::key_word_for_char('a')}, cmd::COLOR_MENU2_SHADOW},  // Menu 2 > Shadow
      {{o, c, h, pc::key_word_for_char('3')}, cmd::COLOR_HELP_SPECIAL3},  // Help > Special 3 (pick letter 9)
      {{o, c, u, q}, cmd::COLOR_QUESTION_TEXT},                         // Question > Question
      {{o, s}, cmd::OPTIONS_SAVE},                                // Options > Save
      {{h}, cmd::HELP},                                    // Help on the bar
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
  EXPECT_EQ(uint8_t(ch), pc::keys::CH_ESC);
}

// Every key of the menus has its own name, and the names hold exactly the keys of the
// menu tree: 1, 42 to 57, 59, 60 to 76 and 98 to 152 without 106.
TEST(MainMenu, TheCommandCodesAreTheKeysOfTheMenus) {
  std::vector<long> codes = {
      cmd::HELP,
      cmd::TIMBRES,
      cmd::TIMBRE_EDIT,
      cmd::TIMBRE_LOAD,
      cmd::TIMBRE_READ,
      cmd::TIMBRE_DELETE,
      cmd::TONES,
      cmd::TONE_EDIT,
      cmd::TONE_LOAD,
      cmd::TONE_READ,
      cmd::TONE_DELETE,
      cmd::MISC,
      cmd::MISC_TEXT,
      cmd::MISC_RELEASE,
      cmd::OPTIONS,
      cmd::OPTIONS_COLOR,
      cmd::OPTIONS_SAVE,
      cmd::EXIT,
      cmd::FILES_BUILD,
      cmd::FILES_CHANGE_DIRECTORY,
      cmd::FILES_ABORT,
      cmd::DUPLICATE_NAME,
      cmd::DUPLICATE_QUIT,
      cmd::DUPLICATE_REPLACE,
      cmd::WRITE_PART_1,
      cmd::WRITE_PART_2,
      cmd::WRITE_PART_3,
      cmd::WRITE_PART_4,
      cmd::WRITE_PART_5,
      cmd::WRITE_PART_6,
      cmd::WRITE_PART_7,
      cmd::WRITE_PART_8,
      cmd::WRITE_INTERNAL,
      cmd::READ_INTERNAL,
      cmd::READ_TEMPORARY,
      cmd::COLOR_EDIT,
      cmd::COLOR_EDIT_BACKGROUND,
      cmd::COLOR_EDIT_WHITE_KEYS,
      cmd::COLOR_EDIT_BLACK_KEYS,
      cmd::COLOR_EDIT_LINES,
      cmd::COLOR_EDIT_TITLE,
      cmd::COLOR_EDIT_DATA,
      cmd::COLOR_EDIT_DATA_UPDATE,
      cmd::COLOR_EDIT_AXIS,
      cmd::COLOR_EDIT_GRAPH_LINES,
      cmd::COLOR_MENU1,
      cmd::COLOR_MENU1_FRAME,
      cmd::COLOR_MENU1_HEADER,
      cmd::COLOR_MENU1_BODY,
      cmd::COLOR_MENU1_SELECT,
      cmd::COLOR_MENU1_HILITE,
      cmd::COLOR_MENU1_HELP,
      cmd::COLOR_MENU1_SHADOW,
      cmd::COLOR_MENU2,
      cmd::COLOR_MENU2_FRAME,
      cmd::COLOR_MENU2_HEADER,
      cmd::COLOR_MENU2_BODY,
      cmd::COLOR_MENU2_SELECT,
      cmd::COLOR_MENU2_HILITE,
      cmd::COLOR_MENU2_HELP,
      cmd::COLOR_MENU2_SHADOW,
      cmd::COLOR_HELP,
      cmd::COLOR_HELP_FRAME,
      cmd::COLOR_HELP_NORMAL,
      cmd::COLOR_HELP_SELECTED,
      cmd::COLOR_HELP_UNSELECTED,
      cmd::COLOR_HELP_SPECIAL1,
      cmd::COLOR_HELP_SPECIAL2,
      cmd::COLOR_HELP_SPECIAL3,
      cmd::COLOR_HELP_HEADER,
      cmd::COLOR_PICK,
      cmd::COLOR_PICK_FRAME,
      cmd::COLOR_PICK_UNSELECTED,
      cmd::COLOR_PICK_SELECTED,
      cmd::COLOR_PICK_HEADER,
      cmd::COLOR_ENTRY,
      cmd::COLOR_ENTRY_BACKGROUND,
      cmd::COLOR_ENTRY_EDIT,
      cmd::COLOR_ENTRY_FIELD,
      cmd::COLOR_ENTRY_FRAME,
      cmd::COLOR_ENTRY_HEADER,
      cmd::COLOR_ENTRY_PROMPT,
      cmd::COLOR_ERROR,
      cmd::COLOR_ERROR_WINDOW,
      cmd::COLOR_ERROR_FRAME,
      cmd::COLOR_QUESTION,
      cmd::COLOR_QUESTION_BACKGROUND,
      cmd::COLOR_QUESTION_FRAME,
      cmd::COLOR_QUESTION_TEXT,
  };
  std::sort(codes.begin(), codes.end());
  std::vector<long> want = {1};
  for (long k = 42; k <= 57; ++k) want.push_back(k);
  for (long k = 59; k <= 76; ++k) want.push_back(k);
  for (long k = 98; k <= 152; ++k)
    if (k != 106) want.push_back(k);
  EXPECT_EQ(codes, want);
}
