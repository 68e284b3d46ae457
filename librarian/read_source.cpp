// The read-source menu: a bar "Read Tones" (or Timbres) with Internal and Temporary,
// built for one choice and disposed of afterwards.
#include "dialogs/menus.h"
#include "librarian/ptklib.h"
#include "platform/keyboard.h"
#include "platform/kit/menu.h"
#include "store/command_codes.h"
#include "store/settings.h"

namespace ptk {

void PTKCOM_TEMP_INTERNAL(const std::string& ST, uint8_t& B) {
  kit::MenuPtr m = kit::NEWMENU("", nullptr);
  kit::SUBMENU(m, 28, 10, 25, kit::Horizontal, MENU_FRAME1, SETTINGS.COLOR_MENU1, "Read " + ST);
  kit::MENUMODE(m, SETTINGS.MM_EXPLODE, SETTINGS.MM_SHADOW, SETTINGS.MM_NOISE);
  kit::MENUITEM(m, "Internal", 2, 1, cmd::READ_INTERNAL, "Read the " + ST + " from the internal memory.");
  kit::MENUITEM(m, "Temporary", 12, 1, cmd::READ_TEMPORARY, "Read the " + ST + " from the temporary memory.");
  kit::POPSUBLEVEL(m);
  kit::RESETMENU(m);
  char ch = 0;
  long key = kit::MENUCHOICE(m, ch);
  kit::ERASEMENU(m, false);
  kit::DISPOSEMENU(m);
  if (ch == pc::keys::CH_ESC)
    B = 3;
  else
    B = key == cmd::READ_INTERNAL ? 2 : 1;
}

}  // namespace ptk
