// Context help from PATCHKIT.HLP: opened at start-up, shown by the kit's help viewer for
// F1 in menus, pick lists and prompts, for the Help command and for F1 on the graphic
// edit screens.
#pragma once
#include <cstdint>

#include "platform/kit/help.h"

namespace ptk {

extern kit::HelpPtr HELP;
extern bool HAVE_HELP;
extern uint16_t GRAPH_HELP;

void PTKHELP_INIT();
void PTKHELP_HELP(uint8_t UNIT_CODE, void* ID_PTR, uint16_t HELP_INDEX);

}  // namespace ptk
