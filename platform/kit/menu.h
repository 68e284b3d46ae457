// Text-mode kit: pull-down menus.
// A menu is a tree of submenus. NEWMENU starts it; SUBMENU declares a submenu (the first
// is the top level; a later one hangs from the last item declared); MENUITEM adds an
// item to the current submenu; POPSUBLEVEL goes back to the parent level.
// Horizontal submenus place an item at column (submenu column + display position) in
// their one row; vertical ones at row (submenu row + display position). The pick-letter
// position is the character of the name (from 1) that chooses the item with a key; it
// is drawn in HILITECOLOR. The highlighted item's help text is shown on the help row.
// MENUCHOICE runs the menu: arrows move, Enter or the pick letter chooses (an item with
// a submenu opens it), Esc closes a submenu; Esc on the top level returns the
// highlighted item's key with CH = 27. F1 calls MENUHELPPTR(3, item, key). The menu
// keeps what was highlighted in each submenu until RESETMENU or ERASEMENU(reset).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

enum Orientation { Horizontal, Vertical };

struct MenuRec;          // opaque
using MenuPtr = MenuRec*;

// A stack of submenus that were open (ERASEMENUONTOSTACK / DRAWMENUFROMSTACK).
struct MenuStack {
  std::vector<void*> items;
};

using MenuUserProc = void (*)();
using HelpProc = void (*)(uint8_t unit_code, void* id_ptr, uint16_t help_index);

extern HelpProc MENUHELPPTR;

MenuPtr NEWMENU(const std::string& selectkeys, MenuUserProc userproc);
void SUBMENU(MenuPtr m, int col, int row, int helprow, Orientation orient,
             const uint8_t frame[6], const uint8_t colors[8], const std::string& header);
void MENUITEM(MenuPtr m, const std::string& name, int displaypos, int selectpos, long key,
              const std::string& help);
void MENUITEMPTR(MenuPtr m, const std::string& name, int displaypos, int selectpos,
                 long key, const std::string& help, void* ptr);
void POPSUBLEVEL(MenuPtr m);
void RESETMENU(MenuPtr m);
void MENUMODE(MenuPtr m, bool explode, bool shadow, bool noise);
long MENUCHOICE(MenuPtr m, char& ch);
void ERASEMENU(MenuPtr m, bool reset);
void DISPOSEMENU(MenuPtr& m);
void ERASEMENUONTOSTACK(MenuPtr m, MenuStack& stack);
void DRAWMENUFROMSTACK(MenuPtr m, MenuStack& stack);

}  // namespace kit
