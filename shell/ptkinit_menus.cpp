// The three menus that live for the whole run: the write-destination bar, the duplicate
// question bar and the main menu tree. Every item carries a key code: the command the
// dispatcher runs, and the help topic F1 shows on the item.
#include <vector>

#include "dialogs/menus.h"
#include "shell/ptkinit.h"
#include "store/command_codes.h"
#include "store/settings.h"

namespace ptk {

namespace {
// Passed to SUBMENU for every level of all three menus, so an item's help text has one fixed
// place: row 25, the last row of the 80 by 25 text screen that start-up sets.
constexpr int HELP_ROW = 25;

// An item points to a submenu and a submenu holds items, so one of the two has to be declared
// first. A pointer needs no more than the name.
struct SubDef;
// One menu entry, kept as plain data until declare() hands it to the kit.
struct ItemDef {
  const char* name;
  // `display` is the entry's place inside its own level: a column offset in a Horizontal menu, a
  // row in a Vertical one. `pick` is the 1-based position in `name` of the letter that picks the
  // entry: "Data update" with 6 gives the u, as "Data" already has the D. Keep the picked letters
  // different within one level.
  int display, pick;
  long key;
  const char* help;
  // Null for a plain command. Otherwise it is the address of a level defined earlier in this file,
  // which lives as long as the program, so nothing has to be freed.
  const SubDef* sub = nullptr;
};
// One level of a menu with its place on the screen. The tables are filled before main() runs, so
// they hold no colours, just the flag `menu2`; declare() looks the colours up later, when the
// saved settings are in.
struct SubDef {
  int col, row;
  kit::Orientation orient;
  const uint8_t* frame;
  bool menu2;   // colours COLOR_MENU2 (odd levels) rather than COLOR_MENU1
  const char* header;
  std::vector<ItemDef> items;
};

using kit::Horizontal;
using kit::Vertical;

const char* const WRITE_HELP = "Write the timbre/tone to the indicated part.";
// "Part n" is six characters wide and one blank follows, so the columns go up by 7: 2, 9, 16 and
// on to 51, then 58 for "Internal". The parts all begin with P, so the pick letter is the sixth
// character, the digit.
const SubDef TONE_WRITE = {7, 10, Horizontal, MENU_FRAME1, false, "", {
    {"Part 1", 2, 6, cmd::WRITE_PART_1, WRITE_HELP},
    {"Part 2", 9, 6, cmd::WRITE_PART_2, WRITE_HELP},
    {"Part 3", 16, 6, cmd::WRITE_PART_3, WRITE_HELP},
    {"Part 4", 23, 6, cmd::WRITE_PART_4, WRITE_HELP},
    {"Part 5", 30, 6, cmd::WRITE_PART_5, WRITE_HELP},
    {"Part 6", 37, 6, cmd::WRITE_PART_6, WRITE_HELP},
    {"Part 7", 44, 6, cmd::WRITE_PART_7, WRITE_HELP},
    {"Part 8", 51, 6, cmd::WRITE_PART_8, WRITE_HELP},
    {"Internal", 58, 1, cmd::WRITE_INTERNAL,
     "Write the timbre/tone to the internal tone memory."}}};

// The columns leave three blanks between the words: "Name" fills 3 to 6, "Quit" starts at 10 and
// fills up to 13, "Replace" starts at 17.
const SubDef QUESTION = {27, 10, Horizontal, MENU_FRAME1, false, "", {
    {"Name", 3, 1, cmd::DUPLICATE_NAME, "Change the name of the new item."},
    {"Quit", 10, 1, cmd::DUPLICATE_QUIT, "Do not add the new item."},
    {"Replace", 17, 1, cmd::DUPLICATE_REPLACE,
     "Replace the item in the PATCHKIT data base with the new one."}}};

// A level that drops from the main bar starts in the column of its item: the bar's column 11 plus
// the item's display offset. "Timbres" has offset 3, so 14; "Tones" has 12, so 23; "Misc" 19, so
// 30; "Options" 36, so 47. Moving an item on the bar means changing the column here too.
const SubDef TIMBRES = {14, 5, Vertical, MENU_FRAME2, true, "", {
    {"Delete", 1, 1, cmd::TIMBRE_DELETE, "Delete timbres from PATCHKIT."},
    {"Edit", 2, 1, cmd::TIMBRE_EDIT, "Edit timbres that PATCHKIT knows about."},
    {"Load", 3, 1, cmd::TIMBRE_LOAD, "Load timbres into the D10."},
    {"Read", 4, 1, cmd::TIMBRE_READ, "Read timbres from the D10."}}};

const SubDef TONES = {23, 5, Vertical, MENU_FRAME2, true, "", {
    {"Delete", 1, 1, cmd::TONE_DELETE, "Delete tones from PATCHKIT."},
    {"Edit", 2, 1, cmd::TONE_EDIT, "Edit tones that PATCHKIT knows about."},
    {"Load", 3, 1, cmd::TONE_LOAD, "Load tones into the D10."},
    {"Read", 4, 1, cmd::TONE_READ, "Read tones from the D10."}}};

const SubDef MISC = {30, 5, Vertical, MENU_FRAME2, true, "", {
    {"Release", 1, 1, cmd::MISC_RELEASE, "Release unused space in the PATCHKIT files."},
    {"Text", 2, 1, cmd::MISC_TEXT, "Send text to the D10."}}};

// The levels below COLOR open on the row of their own item: COLOR's row 6 plus the display row.
// "Edit" is item 1, so row 7, and so on down to "Question", item 8, on row 14. An entry inserted
// into COLOR shifts the rows of those after it.
const SubDef COLOR_EDIT = {64, 7, Vertical, MENU_FRAME1, true, "", {
    {"Axis", 1, 1, cmd::COLOR_EDIT_AXIS, "Color of axis in Pitch graph."},
    {"Background", 2, 1, cmd::COLOR_EDIT_BACKGROUND, "Background color for the screen."},
    {"Black keys", 3, 2, cmd::COLOR_EDIT_BLACK_KEYS, "The black keys on the keyboard."},
    {"Data", 4, 1, cmd::COLOR_EDIT_DATA, "The data that you can edit."},
    {"Data update", 5, 6, cmd::COLOR_EDIT_DATA_UPDATE, "The data that you are currently updating."},
    {"Graph lines", 6, 1, cmd::COLOR_EDIT_GRAPH_LINES, "The lines in an envelope graph."},
    {"Lines", 7, 2, cmd::COLOR_EDIT_LINES, "Lines around boxes on the screen."},
    {"Title", 8, 1, cmd::COLOR_EDIT_TITLE, "The title for the screen."},
    {"White keys", 9, 1, cmd::COLOR_EDIT_WHITE_KEYS, "The white keys on the keyboard."}}};

// Menu 1 and Menu 2 have the same items; only the keys differ.
SubDef menu_colors(int row, const long keys[7]) {
  // keys[] is read by position, so its order must be Body, Frame, Header, Help, Hilite, Select,
  // Shadow. The parameter is really a pointer: the 7 in it is not checked, and a shorter array
  // would be read past its end.
  return {64, row, Vertical, MENU_FRAME1, true, "", {
      {"Body", 1, 1, keys[0], "The body of the menu."},
      {"Frame", 2, 1, keys[1], "The frame around the menu."},
      {"Header", 3, 2, keys[2], "The header of the menu."},
      {"Help", 4, 1, keys[3], "The help line at the bottom of the screen."},
      {"Hilite", 5, 2, keys[4], "A character to pick an entry."},
      {"Select", 6, 1, keys[5], "The currently selected itme."},
      {"Shadow", 7, 3, keys[6], "The shadow around the menu."}}};
}
// In the item order of menu_colors(). Two keys swapped here would still compile, but would run
// each other's command and show each other's help topic.
const long MENU1_KEYS[7] = {cmd::COLOR_MENU1_BODY,   cmd::COLOR_MENU1_FRAME,
                            cmd::COLOR_MENU1_HEADER, cmd::COLOR_MENU1_HELP,
                            cmd::COLOR_MENU1_HILITE, cmd::COLOR_MENU1_SELECT,
                            cmd::COLOR_MENU1_SHADOW};
const long MENU2_KEYS[7] = {cmd::COLOR_MENU2_BODY,   cmd::COLOR_MENU2_FRAME,
                            cmd::COLOR_MENU2_HEADER, cmd::COLOR_MENU2_HELP,
                            cmd::COLOR_MENU2_HILITE, cmd::COLOR_MENU2_SELECT,
                            cmd::COLOR_MENU2_SHADOW};
// Rows 8 and 9 are COLOR's row 6 plus items 2 and 3. The key arrays stand above these lines
// because objects in one file are initialised in the order they are written.
const SubDef COLOR_MENU_1 = menu_colors(8, MENU1_KEYS);
const SubDef COLOR_MENU_2 = menu_colors(9, MENU2_KEYS);

const SubDef COLOR_HELP = {64, 10, Vertical, MENU_FRAME1, true, "", {
    {"Frame", 1, 1, cmd::COLOR_HELP_FRAME, "The frame around a help panel."},
    {"Header", 2, 1, cmd::COLOR_HELP_HEADER, "The header on a help panel."},
    {"Normal", 3, 1, cmd::COLOR_HELP_NORMAL, "Normal text on a help panel."},
    {"Selected", 4, 1, cmd::COLOR_HELP_SELECTED, "Selected cross reference items."},
    {"Special 1", 5, 9, cmd::COLOR_HELP_SPECIAL1, "Special text."},
    {"Special 2", 6, 9, cmd::COLOR_HELP_SPECIAL2, "Special text."},
    {"Special 3", 7, 9, cmd::COLOR_HELP_SPECIAL3, "Special text."},
    {"Unselected", 8, 1, cmd::COLOR_HELP_UNSELECTED, "Unslected cross reference items.-"}}};

const SubDef COLOR_PICK = {64, 11, Vertical, MENU_FRAME1, true, "", {
    {"Frame", 1, 1, cmd::COLOR_PICK_FRAME, "The frame around a pick list."},
    {"Header", 2, 1, cmd::COLOR_PICK_HEADER, "The header on a pick list."},
    {"Unselected", 3, 1, cmd::COLOR_PICK_UNSELECTED, "An unselected entry in the pick list."},
    {"Selected", 4, 1, cmd::COLOR_PICK_SELECTED, "The currently selected item in the pick list."}}};

const SubDef COLOR_ENTRY = {64, 12, Vertical, MENU_FRAME1, true, "", {
    {"Background", 1, 1, cmd::COLOR_ENTRY_BACKGROUND, "The background for an edit scren."},
    {"Edit", 2, 1, cmd::COLOR_ENTRY_EDIT, "The field you are currently editing."},
    {"Field", 3, 1, cmd::COLOR_ENTRY_FIELD, "A field you are not currently editing."},
    {"Frame", 4, 2, cmd::COLOR_ENTRY_FRAME, "The frame around an edit window."},
    {"Header", 5, 1, cmd::COLOR_ENTRY_HEADER, "The header on an edit window."},
    {"Prompt", 6, 1, cmd::COLOR_ENTRY_PROMPT, "The prompts for the data fields."}}};

const SubDef COLOR_ERROR = {64, 13, Vertical, MENU_FRAME1, true, "", {
    {"Frame", 1, 1, cmd::COLOR_ERROR_FRAME, "The frame around the error window."},
    {"Window", 2, 1, cmd::COLOR_ERROR_WINDOW, "The color in the error window."}}};

const SubDef COLOR_QUESTION = {64, 14, Vertical, MENU_FRAME1, true, "", {
    {"Background", 1, 1, cmd::COLOR_QUESTION_BACKGROUND, "The color in the question window."},
    {"Frame", 2, 1, cmd::COLOR_QUESTION_FRAME, "The frame around the question window."},
    {"Question", 3, 1, cmd::COLOR_QUESTION_TEXT, "The color of the question."}}};

// The `menu2` flag alternates going down the tree, so that a level differs in colour from the one
// it opens over: MAIN false, OPTIONS true, COLOR false, the levels below COLOR true.
const SubDef COLOR = {54, 6, Vertical, MENU_FRAME1, false, "", {
    {"Edit", 1, 1, cmd::COLOR_EDIT, "The colors on the graphic edit screens.", &COLOR_EDIT},
    {"Menu 1", 2, 6, cmd::COLOR_MENU1, "The even numbered menus.", &COLOR_MENU_1},
    {"Menu 2", 3, 6, cmd::COLOR_MENU2, "The odd numbered menus.", &COLOR_MENU_2},
    {"Help", 4, 1, cmd::COLOR_HELP, "The colors for the help panels.", &COLOR_HELP},
    {"Pick", 5, 1, cmd::COLOR_PICK, "The colors for the pick lists.", &COLOR_PICK},
    {"Entry", 6, 2, cmd::COLOR_ENTRY, "The colors for a data entry sc", &COLOR_ENTRY},
    {"Error", 7, 2, cmd::COLOR_ERROR, "The colors for the error window.", &COLOR_ERROR},
    {"Question", 8, 2, cmd::COLOR_QUESTION, "The colors for the question window.", &COLOR_QUESTION}}};

const SubDef OPTIONS = {47, 5, Vertical, MENU_FRAME2, true, "", {
    {"Color", 1, 1, cmd::OPTIONS_COLOR, "Change the colors that PATCHKIT uses.", &COLOR},
    {"Save", 2, 1, cmd::OPTIONS_SAVE, "Save the changes you have made to PATCHKIT."}}};

// The root of the tree, defined last because each `sub` takes the address of a level that must
// already be declared. "Help" and "Exit" have no level below them and act as commands straight
// from the bar.
const SubDef MAIN = {11, 3, Horizontal, MENU_FRAME1, false, "Select Function", {
    {"Timbres", 3, 2, cmd::TIMBRES, "Work with timbres.", &TIMBRES},
    {"Tones", 12, 1, cmd::TONES, "Work with tones.", &TONES},
    {"Misc", 19, 1, cmd::MISC, "Miscellaneous functions.", &MISC},
    {"Options", 36, 1, cmd::OPTIONS, "Update PATCHKIT options.", &OPTIONS},
    {"Help", 45, 1, cmd::HELP, "Help for PATCHKIT."},
    {"Exit", 51, 1, cmd::EXIT, "Exit from PATCHKIT."}}};

// Walks the table depth first and repeats it as kit calls. The recursion goes as deep as the
// tables do, four levels at most: MAIN, OPTIONS, COLOR, COLOR_EDIT.
void declare(kit::MenuPtr m, const SubDef& sub) {
  kit::SUBMENU(m, sub.col, sub.row, HELP_ROW, sub.orient, sub.frame,
               sub.menu2 ? SETTINGS.COLOR_MENU2 : SETTINGS.COLOR_MENU1, sub.header);
  kit::MENUMODE(m, SETTINGS.MM_EXPLODE, SETTINGS.MM_SHADOW, SETTINGS.MM_NOISE);
  for (const ItemDef& item : sub.items) {
    kit::MENUITEM(m, item.name, item.display, item.pick, item.key, item.help);
    // No kit call names the parent item, so order alone ties a level to it: the level must be
    // declared right after its item and before the next one.
    if (item.sub) declare(m, *item.sub);
  }
  // Closes the level opened above, so that what follows goes to the parent again. After the nine
  // items of COLOR_EDIT this brings the kit back to COLOR, where "Menu 1" belongs; without it
  // "Menu 1" would be added to the wrong level.
  kit::POPSUBLEVEL(m);
}

kit::MenuPtr build(const SubDef& top) {
  kit::MenuPtr m = kit::NEWMENU("", nullptr);
  declare(m, top);
  return m;
}
}  // namespace

// Call it after the saved settings are loaded, as PTKINIT_INIT does: colours, explode, shadow and
// noise are read from SETTINGS while the menus are built.
void PTKINIT_MENUS() {
  TONE_WRITE_MENU = build(TONE_WRITE);
  QUESTION_MENU = build(QUESTION);
  MAIN_MENU = build(MAIN);
  kit::RESETMENU(TONE_WRITE_MENU);
  kit::RESETMENU(QUESTION_MENU);
  kit::RESETMENU(MAIN_MENU);
}

}  // namespace ptk
