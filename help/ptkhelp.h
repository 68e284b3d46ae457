// Context help from PATCHKIT.HLP: opened at start-up, shown by the kit's help viewer for
// F1 in menus, pick lists and prompts, for the Help command and for F1 on the graphic
// edit screens.
#pragma once
#include <cstdint>

#include "platform/kit/help.h"

namespace ptk {

extern kit::HelpPtr HELP;
extern bool HAVE_HELP;
extern uint16_t GRAPH_HELP;   // the topic of F1 on the graphic edit screens
extern uint16_t PICK_HELP;    // the topic of F1 in a pick list

// Help is shown on the text screen. Called from a graphic edit screen, it leaves that
// screen through HELP_LEAVE_GRAPHIC (true when it did) and comes back through
// HELP_BACK_TO_GRAPHIC; the shell points them at the dialogs' switch when the program
// starts. Unset, help stays where it is. Errors go through the store's reporting hook.
using HelpLeaveGraphic = bool (*)();
using HelpBackToGraphic = void (*)();
extern HelpLeaveGraphic HELP_LEAVE_GRAPHIC;
extern HelpBackToGraphic HELP_BACK_TO_GRAPHIC;

void PTKHELP_INIT();
void PTKHELP_HELP(uint8_t UNIT_CODE, void* ID_PTR, uint16_t HELP_INDEX);

}  // namespace ptk
