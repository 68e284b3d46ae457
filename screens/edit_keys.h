// The edit screens' own keys beyond undo, redo and compare (live sending, the held note,
// exploration) and the work the edit loop does after each of its passes. The folders
// above the screens fill these tables when they initialise; the edit loop and the
// on-screen keyboard only look them up, so the screens never name those features.
//
// - A key is registered for the tone screen, the timbre screen or both. The edit loop
//   runs the key's routine when it reads that key; the on-screen keyboard ends its note
//   first (unless the key keeps notes, as the held note's key does), runs it and returns
//   to the loop, which then looks up the area under the pointer anew (and so enters the
//   keyboard again). A routine returns true when it drew the screen again (the list of
//   areas may then be new).
// - A pass hook runs after every pass of the edit loop and after every poll of the
//   on-screen keyboard; an open and a close hook run when a screen starts and ends.
// - A drag hook runs after every poll of a drag inside an edit routine (the numeric, the
//   re-centred and the envelope point drags, and the large envelope editor between its
//   drags), which keeps the working record as the drag has it at each poll.
// - A key that keeps the note is run by the on-screen keyboard itself, which then goes
//   on polling: its routine must not draw the screen again.
#pragma once
#include <cstdint>

namespace ptk {

struct EDIT_KEY {
  uint16_t KEY = 0;
  bool TONE_SCREEN = true;
  bool TIMBRE_SCREEN = true;
  bool KEEPS_NOTE = false;    // the keyboard takes it itself, without ending its note
  bool (*RUN)() = nullptr;    // true when the screen was drawn again
};

void ADD_EDIT_KEY(const EDIT_KEY& KEY);
// The key registered for KEY on the screen on show, or nil.
const EDIT_KEY* FIND_EDIT_KEY(uint16_t KEY);
// Runs the routine of KEY on the screen on show: true when it drew the screen again.
bool RUN_EDIT_KEY(uint16_t KEY);
// Whether RUN_EDIT_KEY ran a routine since the last call: the edit loop then looks up
// the area under the pointer anew.
bool EDIT_KEY_TAKE_RAN();

using EDIT_HOOK = void (*)();
void ADD_EDIT_PASS_HOOK(EDIT_HOOK HOOK);
void ADD_EDIT_OPEN_HOOK(EDIT_HOOK HOOK);
void ADD_EDIT_CLOSE_HOOK(EDIT_HOOK HOOK);
void RUN_EDIT_PASS_HOOKS();
void RUN_EDIT_OPEN_HOOKS();
void RUN_EDIT_CLOSE_HOOKS();
void ADD_EDIT_DRAG_HOOK(EDIT_HOOK HOOK);
void RUN_EDIT_DRAG_HOOKS();

}  // namespace ptk
