/*
 * Gives the shared menu handles, menu stack and frame bytes their single definition.
 */
#include "dialogs/menus.h"

namespace ptk {

// Null until the menus are built, so no command may open one earlier.
kit::MenuPtr MAIN_MENU = nullptr;
kit::MenuPtr QUESTION_MENU = nullptr;
kit::MenuPtr TONE_WRITE_MENU = nullptr;
kit::MenuStack MENU_STACK;
const uint8_t MENU_FRAME1[6] = {0xC9, 0xC8, 0xBB, 0xBC, 0xCD, 0xBA};
const uint8_t MENU_FRAME2[6] = {0xCB, 0xC8, 0xCB, 0xBC, 0xCD, 0xBA};

}  // namespace ptk
