// PTKMOUSE: runs an edit screen once it is drawn and its list of areas built. It follows
// the pointer and shows the description of the area under it on the line at y 208..221;
// entering an area without fields (the on-screen keyboard) starts the keyboard routine
// RPTKEDIT_KEYS; a left click on a field runs the field's edit routine, looked up where
// the button was released; F1 shows the help topic of the area under the pointer (the
// screen's general topic over no area: 6 on the tone screen, 81 on the timbre screen).
// A press of the right button ends the screen; no key does. The loop returns once the
// button is let go, and that release is dropped: the dialog that comes next (the save
// question, the duplicate question's menu) must not take it for an answer.
//
// After an edit routine has run the loop forgets the description it had shown, so the
// line comes back after a routine that opened a text dialog.
#pragma once
#include <cstdint>

#include "screens/mice.h"

namespace ptk {

extern uint16_t WD;   // the last key word read on an edit screen or a colour picker

void PTKMOUSE_IT();
// The first area of MICE_1 that contains (MX, MY), or nil.
void PTKMOUSE_LOC(uint16_t MX, uint16_t MY, P_MOUSE_1& MOUSE_1);
// Runs the edit routine of the first field of MOUSE_1 that contains (X, Y), then gives
// the pointer the whole screen again and puts it back at (X, Y). True when a routine ran.
bool PTKMOUSE_CHECK(uint16_t X, uint16_t Y, P_MOUSE_1 MOUSE_1);

// The description line: TEXT centred in 80 characters at (0, 208) in FONT14, or cleared.
void draw_description(const char* TEXT);
void clear_description();

}  // namespace ptk
