// The duplicate-name check of a new sound's name against a name list, with its question:
// give the sound another name (the check starts over), leave it out, or replace the
// sound of that name.
#include <string>

#include "dialogs/menus.h"
#include "dialogs/ptkcom.h"
#include "platform/kit/menu.h"
#include "platform/kit/window.h"
#include "store/command_codes.h"
#include "store/settings.h"

namespace ptk {

void PTKCOM_DUP(P_TONE_M_RECORD CHAIN, T_BYTE_NAME& NAME, P_TONE_M_RECORD& MATCH, bool& QUIT,
                const std::string& LIT) {
  std::string st = PTKCOM_NAME_STR(NAME);
  QUIT = false;
  P_TONE_M_RECORD x = CHAIN;
  while (x) {
    if (st != x->NAME) {
      x = x->NEXT;
      continue;
    }
    bool force = false;
    PTKCOM_DUP_QUEST(st, LIT, QUIT, force);
    if (QUIT) return;
    if (force) {
      MATCH = x;
      return;
    }
    PTKCOM_STR_NAME(st, NAME);   // the typed name; the check starts over
    x = CHAIN;
  }
  MATCH = nullptr;
}

void PTKCOM_DUP_QUEST(std::string& ST, const std::string& LIT, bool& QUIT, bool& FORCE) {
  kit::WindowPtr w = nullptr;
  PTKCOM_TEXT_WINDOW(w, 6, ST + " is a duplicate " + LIT + ". What do you want to do?",
                     SETTINGS.COLOR_QUESTION_WINDOW, SETTINGS.COLOR_QUESTION_FRAME);
  char ch;
  long key = kit::MENUCHOICE(QUESTION_MENU, ch);   // Esc chooses the highlighted item
  kit::ERASEMENU(QUESTION_MENU, true);
  kit::KILLWINDOW(w);
  QUIT = false;
  FORCE = false;
  switch (key) {
    case cmd::DUPLICATE_QUIT: QUIT = true; break;
    case cmd::DUPLICATE_REPLACE: FORCE = true; break;
    case cmd::DUPLICATE_NAME:
      PTKCOM_READ_STRING("Enter new name: ", 10, 10, ST);
      ST.resize(10, ' ');
      break;
    default: break;
  }
}

}  // namespace ptk
