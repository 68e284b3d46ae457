// The key codes of the menu items that the dispatcher acts on, by name. (Until the whole
// menu tree names its codes here, this holds the colour options' codes.)
#pragma once
#include <cstdint>

namespace ptk::cmd {

constexpr int16_t OPTIONS_SAVE = 57;
constexpr int16_t EXIT = 59;

// Options > Color > Edit: the graphic colours of the edit screens.
constexpr int16_t COLOR_EDIT_BACKGROUND = 99, COLOR_EDIT_WHITE_KEYS = 100,
                  COLOR_EDIT_BLACK_KEYS = 101, COLOR_EDIT_LINES = 102, COLOR_EDIT_TITLE = 103,
                  COLOR_EDIT_DATA = 104, COLOR_EDIT_DATA_UPDATE = 105, COLOR_EDIT_AXIS = 107,
                  COLOR_EDIT_GRAPH_LINES = 108;
// Options > Color > Menu 1 and Menu 2.
constexpr int16_t COLOR_MENU1_FRAME = 110, COLOR_MENU1_HEADER = 111, COLOR_MENU1_BODY = 112,
                  COLOR_MENU1_SELECT = 113, COLOR_MENU1_HILITE = 114, COLOR_MENU1_HELP = 115,
                  COLOR_MENU1_SHADOW = 116;
constexpr int16_t COLOR_MENU2_FRAME = 118, COLOR_MENU2_HEADER = 119, COLOR_MENU2_BODY = 120,
                  COLOR_MENU2_SELECT = 121, COLOR_MENU2_HILITE = 122, COLOR_MENU2_HELP = 123,
                  COLOR_MENU2_SHADOW = 124;
// Options > Color > Help.
constexpr int16_t COLOR_HELP_FRAME = 126, COLOR_HELP_NORMAL = 127, COLOR_HELP_SELECTED = 128,
                  COLOR_HELP_UNSELECTED = 129, COLOR_HELP_SPECIAL_1 = 130,
                  COLOR_HELP_SPECIAL_2 = 131, COLOR_HELP_SPECIAL_3 = 132,
                  COLOR_HELP_HEADER = 133;
// Options > Color > Pick.
constexpr int16_t COLOR_PICK_FRAME = 135, COLOR_PICK_UNSELECTED = 136,
                  COLOR_PICK_SELECTED = 137, COLOR_PICK_HEADER = 138;
// Options > Color > Entry.
constexpr int16_t COLOR_ENTRY_BACKGROUND = 140, COLOR_ENTRY_EDIT = 141, COLOR_ENTRY_FIELD = 142,
                  COLOR_ENTRY_FRAME = 143, COLOR_ENTRY_HEADER = 144, COLOR_ENTRY_PROMPT = 145;
// Options > Color > Error and Question.
constexpr int16_t COLOR_ERROR_WINDOW = 147, COLOR_ERROR_FRAME = 148;
constexpr int16_t COLOR_QUESTION_BACKGROUND = 150, COLOR_QUESTION_FRAME = 151,
                  COLOR_QUESTION_QUESTION = 152;

}  // namespace ptk::cmd
