// Live sending and the held note, on both edit screens.
//
// Live sending (Alt+L switches it, --live starts the run with it on): while it is on,
// each change of the working record goes to part 1's temporary area as it is made, by
// the coalescing sender of device/live_send.h, after every pass of the edit loop, every
// poll of the keyboard and every poll of a drag. Switching it on, and opening a screen
// with it on, sends the whole record once; the screen's end sends what is still owed.
// Each switch says its new state in the description line ("Live sending on", "Live
// sending off") until the pointer enters another area. On the timbre screen a library
// tone goes to 04 00 00 after the timbre's bytes, as the keyboard's write sends it:
// when the timbre's tone becomes a library tone (another one, or the switch to
// PATCHKIT), and after the tone group or number went (the D10 then loads the tone they
// name); back to a tone of the D10, the group and number go again. A send that fails is
// reported once and switches live sending off.
//
// The held note (Space): the note last played on the keyboard sounds on, without its
// note-off, until Space again, a new key of the keyboard (then played as ever, not
// held), the keyboard's F1 or right button, or the end of the screen, each of which
// sends its note-off. With no note played yet Space holds middle C; with a velocity
// setting of 0 it holds nothing.
#pragma once

namespace ptk {

extern bool LIVE_SENDING;   // the user's switch, for the whole run

// Registers Alt+L, Space and the hooks (screens/edit_keys.h); part of PTKEDIT_INIT.
void PTKEDIT_LIVE_INIT();

// The keyboard's write of the working record as the pointer enters it: the whole record,
// unless live sending is on and the D10 already holds it (when it does not, the write
// waits for the pace like every data set of live sending). False when it failed.
bool live_write_working_record();

// The held note (keyboard.cpp).
bool held_note_key();   // Space
void held_note_end();   // the end of the screen

}  // namespace ptk
