// The colour commands of Options > Color: one row per menu item, with the picker, the
// setting (or colour array and entry) and the title the picker shows.
#include "options/ptkcolor.h"
#include "store/command_codes.h"
#include "store/settings.h"

namespace ptk {

namespace {
using P = Picker;
using namespace kit;
// A reference to the live settings block, not a copy. The addresses taken through it in the table
// below point into SETTINGS itself, so a colour kept with Enter is in force there as soon as its
// picker returns, and Options > Save needs no step to collect it.
SettingsBlock& S = SETTINGS;
}  // namespace

// How `which` counts depends on the picker. MENU, HELP and PICK rows point at the first entry of
// an array and give an index from 0. EDIT, ERROR and QUESTION rows point at the one colour itself
// and give its place from 1: the entry frame has 4, so the picker puts it in work[3], where its
// own list also has COLOR_EDIT1_FRAME. A different number there would try the colour on the wrong
// element of the sample. GRAPHIC rows leave it 0, as nothing reads it.
const ColorCommand COLOR_COMMANDS[] = {
    {cmd::COLOR_EDIT_BACKGROUND, P::GRAPHIC, &S.COLOR_MG_BG, 0, "Graphic screen background."},
    {cmd::COLOR_EDIT_WHITE_KEYS, P::GRAPHIC, &S.COLOR_MG_WHITE_KEYS, 0, "The white keys on the keyboard."},
    {cmd::COLOR_EDIT_BLACK_KEYS, P::GRAPHIC, &S.COLOR_MG_BLACK_KEYS, 0, "The black keys on the keyboard"},
    {cmd::COLOR_EDIT_LINES, P::GRAPHIC, &S.COLOR_MG_LINE, 0, "The lines around boxes."},
    {cmd::COLOR_EDIT_TITLE, P::GRAPHIC, &S.COLOR_MG_TITLE, 0, "The title of the screen."},
    {cmd::COLOR_EDIT_DATA, P::GRAPHIC, &S.COLOR_MG_DATA, 0, "The data you can edit."},
    {cmd::COLOR_EDIT_DATA_UPDATE, P::GRAPHIC, &S.COLOR_MG_DATA_EDIT, 0, "The data you are updating."},
    {cmd::COLOR_EDIT_AXIS, P::GRAPHIC, &S.COLOR_MG_AXIS, 0, "Axis in Pitch graphs."},
    {cmd::COLOR_EDIT_GRAPH_LINES, P::GRAPHIC, &S.COLOR_MG_GRAPH, 0, "The lines in the envelope graphs."},

    {cmd::COLOR_MENU1_FRAME, P::MENU, S.COLOR_MENU1, FRAMECOLOR, "The frame around even menus."},
    {cmd::COLOR_MENU1_HEADER, P::MENU, S.COLOR_MENU1, HEADERCOLOR, "The title for even menus."},
    {cmd::COLOR_MENU1_BODY, P::MENU, S.COLOR_MENU1, BODYCOLOR, "The body of even menus."},
    {cmd::COLOR_MENU1_SELECT, P::MENU, S.COLOR_MENU1, SELECTCOLOR, "The selected item on even menus."},
    {cmd::COLOR_MENU1_HILITE, P::MENU, S.COLOR_MENU1, HILITECOLOR, "The character to pick entries on even menus."},
    {cmd::COLOR_MENU1_HELP, P::MENU, S.COLOR_MENU1, HELPCOLOR, "The help line for even menus."},
    {cmd::COLOR_MENU1_SHADOW, P::MENU, S.COLOR_MENU1, SHADOWCOLOR, "The shadow around even menus."},
    {cmd::COLOR_MENU2_FRAME, P::MENU, S.COLOR_MENU2, FRAMECOLOR, "The frame around odd menus."},
    {cmd::COLOR_MENU2_HEADER, P::MENU, S.COLOR_MENU2, HEADERCOLOR, "The title for odd menus."},
    {cmd::COLOR_MENU2_BODY, P::MENU, S.COLOR_MENU2, BODYCOLOR, "The body of odd menus."},
    {cmd::COLOR_MENU2_SELECT, P::MENU, S.COLOR_MENU2, SELECTCOLOR, "The selected item on odd menus."},
    {cmd::COLOR_MENU2_HILITE, P::MENU, S.COLOR_MENU2, HILITECOLOR, "The character to pick entries on odd menus."},
    {cmd::COLOR_MENU2_HELP, P::MENU, S.COLOR_MENU2, HELPCOLOR, "The help line for odd menus."},
    {cmd::COLOR_MENU2_SHADOW, P::MENU, S.COLOR_MENU2, SHADOWCOLOR, "The shadow around odd menus."},

    {cmd::COLOR_HELP_FRAME, P::HELP, S.COLORS_HELP, FRATTR, "The frame around the help window"},
    {cmd::COLOR_HELP_NORMAL, P::HELP, S.COLORS_HELP, TEATTR, "Normal help text"},
    {cmd::COLOR_HELP_SELECTED, P::HELP, S.COLORS_HELP, XSATTR, "Selected cross reference"},
    {cmd::COLOR_HELP_UNSELECTED, P::HELP, S.COLORS_HELP, XRATTR, "Unselected cross reference"},
    {cmd::COLOR_HELP_SPECIAL1, P::HELP, S.COLORS_HELP, SPATT1, "Special hiliteing 1"},
    {cmd::COLOR_HELP_SPECIAL2, P::HELP, S.COLORS_HELP, SPATT2, "Special hiliteing 2"},
    {cmd::COLOR_HELP_SPECIAL3, P::HELP, S.COLORS_HELP, SPATT3, "Special hiliteing 3"},
    {cmd::COLOR_HELP_HEADER, P::HELP, S.COLORS_HELP, HEATTR, "The header for the text window"},

    {cmd::COLOR_PICK_FRAME, P::PICK, S.COLOR_EDIT1_PICK, FRAMEATTR, "The frame around a pick list"},
    {cmd::COLOR_PICK_UNSELECTED, P::PICK, S.COLOR_EDIT1_PICK, WINDOWATTR, "An unselected pick item"},
    {cmd::COLOR_PICK_SELECTED, P::PICK, S.COLOR_EDIT1_PICK, SELECTATTR, "The selected pick item"},
    {cmd::COLOR_PICK_HEADER, P::PICK, S.COLOR_EDIT1_PICK, HEADERATTR, "The header for the pick window"},

    {cmd::COLOR_ENTRY_BACKGROUND, P::EDIT, &S.COLOR_EDIT1_BACKGROUND, 1, "The background color for an edit window"},
    {cmd::COLOR_ENTRY_EDIT, P::EDIT, &S.COLOR_EDIT1_STRING, 2, "The field you are currently editing"},
    {cmd::COLOR_ENTRY_FIELD, P::EDIT, &S.COLOR_EDIT1_FIELD, 3, "The fields you are not currently editing"},
    {cmd::COLOR_ENTRY_FRAME, P::EDIT, &S.COLOR_EDIT1_FRAME, 4, "The frame around an entry screen"},
    {cmd::COLOR_ENTRY_HEADER, P::EDIT, &S.COLOR_EDIT1_TITLE, 5, "The title of an entry screen"},
    {cmd::COLOR_ENTRY_PROMPT, P::EDIT, &S.COLOR_EDIT1_PROMPT, 6, "The prompt for an entry field"},

    {cmd::COLOR_ERROR_WINDOW, P::ERROR, &S.COLOR_ERROR_WINDOW, 1, "The color of an error window"},
    {cmd::COLOR_ERROR_FRAME, P::ERROR, &S.COLOR_ERROR_FRAME, 2, "The frame around an error window"},

    {cmd::COLOR_QUESTION_BACKGROUND, P::QUESTION, &S.COLOR_QUESTION_WINDOW, 1, "The background for a question window"},
    {cmd::COLOR_QUESTION_FRAME, P::QUESTION, &S.COLOR_QUESTION_FRAME, 2, "The frame around a question window"},
    {cmd::COLOR_QUESTION_TEXT, P::QUESTION, &S.COLOR_QUESTION_LABEL, 3, "The color of the question"},
};
// Worked out here because the header declares the array without a bound, so sizeof cannot be
// applied to it elsewhere. A row added above is counted by itself.
const size_t COLOR_COMMAND_COUNT = sizeof COLOR_COMMANDS / sizeof *COLOR_COMMANDS;

namespace {
// Returns only when the picker has ended with Enter or Esc. The row is const but the byte it
// points at is not, which is how a picker can write the setting through it.
void run(const ColorCommand& c) {
  uint8_t* s = c.setting;
  // There is no default: a Picker value added without a case here would show nothing, while
  // PTKCOLOR_COMMAND would still return true.
  switch (c.picker) {
    case P::GRAPHIC: PTKCOLOR_GRAPHIC(c.title, *s); break;
    // The array pickers take a whole array by reference, so the pointer to its first entry is
    // turned back into one. The cast checks nothing: `setting` must be entry 0 of an array of this
    // very type, since the picker copies 8 entries from there (6 for PICK) before it tries a
    // colour.
    case P::MENU: PTKCOLOR_MENU(c.title, *reinterpret_cast<MENUCOLORARRAY*>(s), c.which); break;
    case P::HELP: PTKCOLOR_HELP(c.title, *reinterpret_cast<HELPCOLORARRAY*>(s), c.which); break;
    case P::PICK: PTKCOLOR_PICK(c.title, *reinterpret_cast<PICKCOLORARRAY*>(s), c.which); break;
    // Only the colour being changed is passed; the picker reads the rest of the sample's colours
    // from SETTINGS.
    case P::EDIT: PTKCOLOR_EDIT(c.title, *s, c.which); break;
    case P::ERROR: PTKCOLOR_ERROR(c.title, *s, c.which); break;
    // `which` runs from 1 to 3 here; with a number outside that the picker returns before drawing
    // anything.
    case P::QUESTION: PTKCOLOR_QUESTION(c.title, *s, c.which); break;
  }
}
}  // namespace

// The result tells whether the code was found, not whether a colour changed: leaving the picker
// with Esc gives true as well.
bool PTKCOLOR_COMMAND(int16_t code) {
  // The first row with the code wins, so a second row with the same code would never run.
  for (const ColorCommand& c : COLOR_COMMANDS)
    if (c.code == code) {
      run(c);
      return true;
    }
  return false;
}

}  // namespace ptk
