// The three menus that live for the whole run: the write-destination bar, the duplicate
// question bar and the main menu tree. Every item carries a key code: the command the
// dispatcher runs, and the help topic F1 shows on the item.
#include <vector>

#include "shell/ptkinit.h"
#include "store/settings.h"

namespace ptk {

kit::MenuPtr MAIN_MENU = nullptr;
kit::MenuPtr QUESTION_MENU = nullptr;
kit::MenuPtr TONE_WRITE_MENU = nullptr;
kit::MenuStack MENU_STACK;
const uint8_t MENU_FRAME1[6] = {0xC9, 0xC8, 0xBB, 0xBC, 0xCD, 0xBA};
const uint8_t MENU_FRAME2[6] = {0xCB, 0xC8, 0xCB, 0xBC, 0xCD, 0xBA};

namespace {
constexpr int HELP_ROW = 25;

struct SubDef;
struct ItemDef {
  const char* name;
  int display, pick;
  long key;
  const char* help;
  const SubDef* sub = nullptr;
};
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
const SubDef TONE_WRITE = {7, 10, Horizontal, MENU_FRAME1, false, "", {
    {"Part 1", 2, 6, 66, WRITE_HELP}, {"Part 2", 9, 6, 67, WRITE_HELP},
    {"Part 3", 16, 6, 68, WRITE_HELP}, {"Part 4", 23, 6, 69, WRITE_HELP},
    {"Part 5", 30, 6, 70, WRITE_HELP}, {"Part 6", 37, 6, 71, WRITE_HELP},
    {"Part 7", 44, 6, 72, WRITE_HELP}, {"Part 8", 51, 6, 73, WRITE_HELP},
    {"Internal", 58, 1, 74, "Write the timbre/tone to the internal tone memory."}}};

const SubDef QUESTION = {27, 10, Horizontal, MENU_FRAME1, false, "", {
    {"Name", 3, 1, 63, "Change the name of the new item."},
    {"Quit", 10, 1, 64, "Do not add the new item."},
    {"Replace", 17, 1, 65, "Replace the item in the PATCHKIT data base with the new one."}}};

const SubDef TIMBRES = {14, 5, Vertical, MENU_FRAME2, true, "", {
    {"Delete", 1, 1, 46, "Delete timbres from PATCHKIT."},
    {"Edit", 2, 1, 43, "Edit timbres that PATCHKIT knows about."},
    {"Load", 3, 1, 44, "Load timbres into the D10."},
    {"Read", 4, 1, 45, "Read timbres from the D10."}}};

const SubDef TONES = {23, 5, Vertical, MENU_FRAME2, true, "", {
    {"Delete", 1, 1, 51, "Delete tones from PATCHKIT."},
    {"Edit", 2, 1, 48, "Edit tones that PATCHKIT knows about."},
    {"Load", 3, 1, 49, "Load tones into the D10."},
    {"Read", 4, 1, 50, "Read tones from the D10."}}};

const SubDef MISC = {30, 5, Vertical, MENU_FRAME2, true, "", {
    {"Release", 1, 1, 54, "Release unused space in the PATCHKIT files."},
    {"Text", 2, 1, 53, "Send text to the D10."}}};

const SubDef COLOR_EDIT = {64, 7, Vertical, MENU_FRAME1, true, "", {
    {"Axis", 1, 1, 107, "Color of axis in Pitch graph."},
    {"Background", 2, 1, 99, "Background color for the screen."},
    {"Black keys", 3, 2, 101, "The black keys on the keyboard."},
    {"Data", 4, 1, 104, "The data that you can edit."},
    {"Data update", 5, 6, 105, "The data that you are currently updating."},
    {"Graph lines", 6, 1, 108, "The lines in an envelope graph."},
    {"Lines", 7, 2, 102, "Lines around boxes on the screen."},
    {"Title", 8, 1, 103, "The title for the screen."},
    {"White keys", 9, 1, 100, "The white keys on the keyboard."}}};

// Menu 1 and Menu 2 have the same items; only the keys differ.
SubDef menu_colors(int row, const long keys[7]) {
  return {64, row, Vertical, MENU_FRAME1, true, "", {
      {"Body", 1, 1, keys[0], "The body of the menu."},
      {"Frame", 2, 1, keys[1], "The frame around the menu."},
      {"Header", 3, 2, keys[2], "The header of the menu."},
      {"Help", 4, 1, keys[3], "The help line at the bottom of the screen."},
      {"Hilite", 5, 2, keys[4], "A character to pick an entry."},
      {"Select", 6, 1, keys[5], "The currently selected itme."},
      {"Shadow", 7, 3, keys[6], "The shadow around the menu."}}};
}
const long MENU1_KEYS[7] = {112, 110, 111, 115, 114, 113, 116};
const long MENU2_KEYS[7] = {120, 118, 119, 123, 122, 121, 124};
const SubDef COLOR_MENU_1 = menu_colors(8, MENU1_KEYS);
const SubDef COLOR_MENU_2 = menu_colors(9, MENU2_KEYS);

const SubDef COLOR_HELP = {64, 10, Vertical, MENU_FRAME1, true, "", {
    {"Frame", 1, 1, 126, "The frame around a help panel."},
    {"Header", 2, 1, 133, "The header on a help panel."},
    {"Normal", 3, 1, 127, "Normal text on a help panel."},
    {"Selected", 4, 1, 128, "Selected cross reference items."},
    {"Special 1", 5, 9, 130, "Special text."},
    {"Special 2", 6, 9, 131, "Special text."},
    {"Special 3", 7, 9, 132, "Special text."},
    {"Unselected", 8, 1, 129, "Unslected cross reference items.-"}}};

const SubDef COLOR_PICK = {64, 11, Vertical, MENU_FRAME1, true, "", {
    {"Frame", 1, 1, 135, "The frame around a pick list."},
    {"Header", 2, 1, 138, "The header on a pick list."},
    {"Unselected", 3, 1, 136, "An unselected entry in the pick list."},
    {"Selected", 4, 1, 137, "The currently selected item in the pick list."}}};

const SubDef COLOR_ENTRY = {64, 12, Vertical, MENU_FRAME1, true, "", {
    {"Background", 1, 1, 140, "The background for an edit scren."},
    {"Edit", 2, 1, 141, "The field you are currently editing."},
    {"Field", 3, 1, 142, "A field you are not currently editing."},
    {"Frame", 4, 2, 143, "The frame around an edit window."},
    {"Header", 5, 1, 144, "The header on an edit window."},
    {"Prompt", 6, 1, 145, "The prompts for the data fields."}}};

const SubDef COLOR_ERROR = {64, 13, Vertical, MENU_FRAME1, true, "", {
    {"Frame", 1, 1, 148, "The frame around the error window."},
    {"Window", 2, 1, 147, "The color in the error window."}}};

const SubDef COLOR_QUESTION = {64, 14, Vertical, MENU_FRAME1, true, "", {
    {"Background", 1, 1, 150, "The color in the question window."},
    {"Frame", 2, 1, 151, "The frame around the question window."},
    {"Question", 3, 1, 152, "The color of the question."}}};

const SubDef COLOR = {54, 6, Vertical, MENU_FRAME1, false, "", {
    {"Edit", 1, 1, 98, "The colors on the graphic edit screens.", &COLOR_EDIT},
    {"Menu 1", 2, 6, 109, "The even numbered menus.", &COLOR_MENU_1},
    {"Menu 2", 3, 6, 117, "The odd numbered menus.", &COLOR_MENU_2},
    {"Help", 4, 1, 125, "The colors for the help panels.", &COLOR_HELP},
    {"Pick", 5, 1, 134, "The colors for the pick lists.", &COLOR_PICK},
    {"Entry", 6, 2, 139, "The colors for a data entry sc", &COLOR_ENTRY},
    {"Error", 7, 2, 146, "The colors for the error window.", &COLOR_ERROR},
    {"Question", 8, 2, 149, "The colors for the question window.", &COLOR_QUESTION}}};

const SubDef OPTIONS = {47, 5, Vertical, MENU_FRAME2, true, "", {
    {"Color", 1, 1, 56, "Change the colors that PATCHKIT uses.", &COLOR},
    {"Save", 2, 1, 57, "Save the changes you have made to PATCHKIT."}}};

const SubDef MAIN = {11, 3, Horizontal, MENU_FRAME1, false, "Select Function", {
    {"Timbres", 3, 2, 42, "Work with timbres.", &TIMBRES},
    {"Tones", 12, 1, 47, "Work with tones.", &TONES},
    {"Misc", 19, 1, 52, "Miscellaneous functions.", &MISC},
    {"Options", 36, 1, 55, "Update PATCHKIT options.", &OPTIONS},
    {"Help", 45, 1, 1, "Help for PATCHKIT."},
    {"Exit", 51, 1, 59, "Exit from PATCHKIT."}}};

void declare(kit::MenuPtr m, const SubDef& sub) {
  kit::SUBMENU(m, sub.col, sub.row, HELP_ROW, sub.orient, sub.frame,
               sub.menu2 ? SETTINGS.COLOR_MENU2 : SETTINGS.COLOR_MENU1, sub.header);
  kit::MENUMODE(m, SETTINGS.MM_EXPLODE, SETTINGS.MM_SHADOW, SETTINGS.MM_NOISE);
  for (const ItemDef& item : sub.items) {
    kit::MENUITEM(m, item.name, item.display, item.pick, item.key, item.help);
    if (item.sub) declare(m, *item.sub);
  }
  kit::POPSUBLEVEL(m);
}

kit::MenuPtr build(const SubDef& top) {
  kit::MenuPtr m = kit::NEWMENU("", nullptr);
  declare(m, top);
  return m;
}
}  // namespace

void PTKINIT_MENUS() {
  TONE_WRITE_MENU = build(TONE_WRITE);
  QUESTION_MENU = build(QUESTION);
  MAIN_MENU = build(MAIN);
  kit::RESETMENU(TONE_WRITE_MENU);
  kit::RESETMENU(QUESTION_MENU);
  kit::RESETMENU(MAIN_MENU);
}

}  // namespace ptk
