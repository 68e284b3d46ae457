// The key code of every menu item, by name: the command the dispatcher runs for it (a
// menu choice returns the code) and the help topic F1 shows on it. The menus, the
// dispatcher and the tests all use these names. Codes of items that open a submenu never
// reach the dispatcher; 60 to 76 belong to the menus that their own commands open.
#pragma once

namespace ptk::cmd {

constexpr long HELP = 1;

// The main menu bar and its submenus.
constexpr long TIMBRES = 42, TIMBRE_EDIT = 43, TIMBRE_LOAD = 44, TIMBRE_READ = 45,
               TIMBRE_DELETE = 46;
constexpr long TONES = 47, TONE_EDIT = 48, TONE_LOAD = 49, TONE_READ = 50, TONE_DELETE = 51;
constexpr long MISC = 52, MISC_TEXT = 53, MISC_RELEASE = 54;
constexpr long OPTIONS = 55, OPTIONS_COLOR = 56, OPTIONS_SAVE = 57;
constexpr long EXIT = 59;

// The menu of missing library files at start-up.
constexpr long FILES_BUILD = 60, FILES_CHANGE_DIRECTORY = 61, FILES_ABORT = 62;

// The duplicate-name question.
constexpr long DUPLICATE_NAME = 63, DUPLICATE_QUIT = 64, DUPLICATE_REPLACE = 65;

// The write-destination bar: a part of the D10's patch, or its internal tone memory.
constexpr long WRITE_PART_1 = 66, WRITE_PART_2 = 67, WRITE_PART_3 = 68, WRITE_PART_4 = 69,
               WRITE_PART_5 = 70, WRITE_PART_6 = 71, WRITE_PART_7 = 72, WRITE_PART_8 = 73,
               WRITE_INTERNAL = 74;

// The read-source bar: the D10's internal or temporary memory.
constexpr long READ_INTERNAL = 75, READ_TEMPORARY = 76;

// Options > Color > Edit: the colours of the graphic edit screens.
constexpr long COLOR_EDIT = 98, COLOR_EDIT_BACKGROUND = 99, COLOR_EDIT_WHITE_KEYS = 100,
               COLOR_EDIT_BLACK_KEYS = 101, COLOR_EDIT_LINES = 102, COLOR_EDIT_TITLE = 103,
               COLOR_EDIT_DATA = 104, COLOR_EDIT_DATA_UPDATE = 105, COLOR_EDIT_AXIS = 107,
               COLOR_EDIT_GRAPH_LINES = 108;
// Options > Color > Menu 1 (the even menus) and Menu 2 (the odd menus).
constexpr long COLOR_MENU1 = 109, COLOR_MENU1_FRAME = 110, COLOR_MENU1_HEADER = 111,
               COLOR_MENU1_BODY = 112, COLOR_MENU1_SELECT = 113, COLOR_MENU1_HILITE = 114,
               COLOR_MENU1_HELP = 115, COLOR_MENU1_SHADOW = 116;
constexpr long COLOR_MENU2 = 117, COLOR_MENU2_FRAME = 118, COLOR_MENU2_HEADER = 119,
               COLOR_MENU2_BODY = 120, COLOR_MENU2_SELECT = 121, COLOR_MENU2_HILITE = 122,
               COLOR_MENU2_HELP = 123, COLOR_MENU2_SHADOW = 124;
// Options > Color > Help.
constexpr long COLOR_HELP = 125, COLOR_HELP_FRAME = 126, COLOR_HELP_NORMAL = 127,
               COLOR_HELP_SELECTED = 128, COLOR_HELP_UNSELECTED = 129,
               COLOR_HELP_SPECIAL1 = 130, COLOR_HELP_SPECIAL2 = 131,
               COLOR_HELP_SPECIAL3 = 132, COLOR_HELP_HEADER = 133;
// Options > Color > Pick.
constexpr long COLOR_PICK = 134, COLOR_PICK_FRAME = 135, COLOR_PICK_UNSELECTED = 136,
               COLOR_PICK_SELECTED = 137, COLOR_PICK_HEADER = 138;
// Options > Color > Entry.
constexpr long COLOR_ENTRY = 139, COLOR_ENTRY_BACKGROUND = 140, COLOR_ENTRY_EDIT = 141,
               COLOR_ENTRY_FIELD = 142, COLOR_ENTRY_FRAME = 143, COLOR_ENTRY_HEADER = 144,
               COLOR_ENTRY_PROMPT = 145;
// Options > Color > Error.
constexpr long COLOR_ERROR = 146, COLOR_ERROR_WINDOW = 147, COLOR_ERROR_FRAME = 148;
// Options > Color > Question.
constexpr long COLOR_QUESTION = 149, COLOR_QUESTION_BACKGROUND = 150,
               COLOR_QUESTION_FRAME = 151, COLOR_QUESTION_TEXT = 152;

}  // namespace ptk::cmd
