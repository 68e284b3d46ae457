// The menus that live for the whole run, and the frames of every menu. The shell builds
// them at start-up (PTKINIT_MENUS); the commands below it open them: the main menu tree,
// the duplicate-name question bar and the write-destination bar.
#pragma once
#include <cstdint>

#include "platform/kit/menu.h"

namespace ptk {

extern kit::MenuPtr MAIN_MENU;
extern kit::MenuPtr QUESTION_MENU;
extern kit::MenuPtr TONE_WRITE_MENU;
extern kit::MenuStack MENU_STACK;
extern const uint8_t MENU_FRAME1[6];   // double-line box
extern const uint8_t MENU_FRAME2[6];   // double-line box with T-pieces for upper corners

}  // namespace ptk
