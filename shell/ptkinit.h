// Start-up and shutdown, and the three menus that live for the whole run.
#pragma once
#include "platform/kit/menu.h"

namespace ptk {

extern kit::MenuPtr MAIN_MENU;
extern kit::MenuPtr QUESTION_MENU;
extern kit::MenuPtr TONE_WRITE_MENU;
extern kit::MenuStack MENU_STACK;
extern const uint8_t MENU_FRAME1[6];   // double-line box
extern const uint8_t MENU_FRAME2[6];   // double-line box with T-pieces for upper corners

void PTKINIT_INIT();
void PTKINIT_END();
void PTKINIT_MENUS();

}  // namespace ptk
