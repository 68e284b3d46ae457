// Text-mode kit: pull-down menus.
// A menu is a tree of submenus. NEWMENU starts it; SUBMENU declares a submenu (the first
// is the top level; a later one hangs from the last item declared); MENUITEM adds an
// item to the current submenu; POPSUBLEVEL goes back to the parent level. The frame is
// copied into the submenu; the colours (indexed by MENUCOLORTYPE) stay the caller's
// array, which must live as long as the menu: they are read at every draw, so a colour
// changed in the settings shows the next time the menu is drawn.
// Horizontal submenus place an item at column (submenu column + display position) in
// their one row; vertical ones at row (submenu row + display position). The pick-letter
// position is the character of the name (from 1) that chooses the item with a key; it
// is drawn in HILITECOLOR. The highlighted item's help text is shown on the help row.
// MENUCHOICE runs the menu from the deepest submenu open (opening the top level when
// none is): on a bar Left/Right move, Enter or Down opens the item's submenu; in a
// vertical submenu Up/Down move (Home/End: first/last), Enter chooses, Right opens the
// item's submenu; Left/Right in a submenu under a bar moves the bar to the neighbour and
// opens its submenu (Left under a vertical submenu only closes). Enter chooses with
// CH = 13, a pick letter (either case) with CH = that character; an item with a submenu
// opens it instead. Esc closes a submenu; Esc on the top level returns the highlighted
// item's key with CH = 27. F1 calls MENUHELPPTR(3, item pointer, item key). With
// ENABLEMENUMOUSE a left click on an item of an open submenu acts as choosing it (CH =
// 13), a right click as Esc. The user routine, when given, is called before each wait
// for input; a character of `selectkeys` returns the highlighted item's key with CH = it.
// The submenus stay on the screen when MENUCHOICE returns.
// The menu keeps what was highlighted in each submenu until RESETMENU (which first
// erases the menu) or ERASEMENU(reset). Erasing puts back what was under the submenus.
// ERASEMENUONTOSTACK remembers the open submenus (the top level alone when none was
// open) and erases them; DRAWMENUFROMSTACK draws them again as they were.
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
