// The samples under the text-attribute pickers: one window for help, pick lists, entry
// screens, errors and questions (framed, cleared, saving nothing beneath, removed before
// the next one is drawn), and a real menu for the menu colours.
#include "dialogs/menus.h"
#include "dialogs/ptkcom.h"
#include "options/ptkcolor.h"
#include "platform/kit/menu.h"
#include "platform/kit/window.h"
#include "store/settings.h"

namespace ptk {

namespace {
kit::WindowPtr W = nullptr;       // the sample window of the last pass
kit::MenuPtr M = nullptr;         // the sample menu
kit::MenuStack MAKESTACK;         // its open submenus while it is off the screen

constexpr char SW1 = '\x01', SW2 = '\x02', SW3 = '\x03';   // flexible-write switches

void open_sample(uint8_t wattr, uint8_t fattr, uint8_t hattr, const std::string& header) {
  REMOVE_SAMPLE();
  W = PTKCOM_OPEN_WINDOW(10, 19, 70, 23, wattr, fattr, hattr, header, EXIT_WINDOW, true, false);
}
}  // namespace

void REMOVE_SAMPLE() {
  if (W) kit::KILLWINDOW(W);
  W = nullptr;
}

void DRAW_HELP(const kit::HELPCOLORARRAY H) {
  using namespace kit;
  open_sample(H[TEATTR], H[FRATTR], H[HEATTR], "Header");
  const uint8_t specials[3] = {H[SPATT1], H[SPATT2], H[SPATT3]};
  const uint8_t references[3] = {H[XSATTR], H[XRATTR], H[SPATT3]};
  FLEXWRITEWINDOW(std::string("Normal text ") + SW1 + "special 1" + SW1 + " " + SW2 +
                      "special 2" + SW2 + " " + SW3 + "special 3" + SW3,
                  1, 1, H[TEATTR], specials);
  FLEXWRITEWINDOW(std::string("More normal text ") + SW1 + "Selected cross reference" + SW1,
                  2, 1, H[TEATTR], references);
  FLEXWRITEWINDOW(std::string("More normal text ") + SW2 + "Unselected cross reference" + SW2,
                  3, 1, H[TEATTR], references);
}

void DRAW_PICK(const kit::PICKCOLORARRAY P) {
  using namespace kit;
  open_sample(P[WINDOWATTR], P[FRAMEATTR], P[HEADERATTR], "Header");
  FASTWRITEWINDOW("Unselected", 1, 1, P[WINDOWATTR]);
  FASTWRITEWINDOW("Unselected", 2, 1, P[WINDOWATTR]);
  FASTWRITEWINDOW("Selected  ", 3, 1, P[SELECTATTR]);
}

// Entry sample: 1 background, 2 the field being edited, 3 the other fields, 4 frame,
// 5 title, 6 prompts.
void DRAW_EDIT(const EDITCOLORARRAY E) {
  open_sample(E[0], E[3], E[4], "Header");
  kit::FASTWRITEWINDOW("Field name:", 1, 1, E[5]);
  kit::FASTWRITEWINDOW("Unedited data", 1, 13, E[2]);
  kit::FASTWRITEWINDOW("Another field:", 2, 1, E[5]);
  kit::FASTWRITEWINDOW("Edited data", 2, 16, E[1]);
}

// Error sample: 1 window, 2 frame.
void DRAW_ERROR(const EDITCOLORARRAY E) {
  open_sample(E[0], E[1], E[1], "");
  kit::FASTWRITEWINDOW("The error message", 1, 1, E[0]);
}

// Question sample: 1 window, 2 frame, 3 the question.
void DRAW_QUESTION(const EDITCOLORARRAY E) {
  open_sample(E[0], E[1], E[1], "");
  kit::FASTWRITEWINDOW("The question", 1, 1, E[2]);
}

void DRAW_SAMPLE_MENU(const kit::MENUCOLORARRAY M_COLOR) {
  DISPOSE_SAMPLE_MENU();
  M = kit::NEWMENU("", nullptr);
  kit::SUBMENU(M, 24, 19, 25, kit::Vertical, MENU_FRAME1, M_COLOR, "Heading");
  kit::MENUMODE(M, SETTINGS.MM_EXPLODE, true, SETTINGS.MM_NOISE);
  kit::MENUITEM(M, "Menu line 1", 1, 1, 1, "help line 1");
  kit::MENUITEM(M, "Menu line 2", 2, 2, 1, "help line 2");
  kit::MENUITEM(M, "Menu line 3", 3, 3, 1, "help line 2");
  kit::POPSUBLEVEL(M);
  // Off a screen it was never on, the menu is remembered as its top level, so that the
  // first REDRAW shows it.
  UNDRAW();
  REDRAW();
}

void UNDRAW() { kit::ERASEMENUONTOSTACK(M, MAKESTACK); }
void REDRAW() { kit::DRAWMENUFROMSTACK(M, MAKESTACK); }

void DISPOSE_SAMPLE_MENU() {
  if (!M) return;
  kit::ERASEMENU(M, false);
  kit::DISPOSEMENU(M);
  MAKESTACK.items.clear();
}

}  // namespace ptk
