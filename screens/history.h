// The history of the working sound on an edit screen, and the compare with the sound as
// it was opened. The edit loop opens it when a screen starts and closes it when the
// screen ends; its memory lives only in between.
//
// - An edit routine that leaves the working record (TONE on the tone screen, TIMBRE on
//   the timbre screen) different from what it was before the call pushes the record as
//   it was onto the undo history and empties the redo history; a routine that changed
//   nothing pushes nothing. The undo history keeps the last HISTORY_DEPTH edits.
// - Ctrl+Z (or Alt+Backspace) undoes the last edit, Ctrl+Y redoes it: the whole record
//   comes back and the screen is drawn afresh through its own DRAW_MAIN. When the
//   structure of the tone changed the list is freed and built again (the wave section
//   wired for the new structure). With an empty history the key does nothing.
// - Tab compares: the record as opened is shown (and played by the keyboard) until Tab
//   again, or a left click, which only goes back. Undo and redo while comparing go back
//   first. Closing the history while comparing puts the working record back, so the
//   screen always ends on the working record.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace ptk {

constexpr size_t HISTORY_DEPTH = 256;

// The working record of the screen GRAPH_TYPE names, as bytes.
std::span<uint8_t> working_record();

// The working record, also while comparing, when it is put aside (a close hook that
// runs before HISTORY_CLOSE sees the record the screen ends on).
std::span<const uint8_t> HISTORY_WORKING_RECORD();

void HISTORY_OPEN();
void HISTORY_CLOSE();
// The screen that just ended opens again on the same working record (a close whose
// save question was answered with Esc): the next HISTORY_OPEN takes up the history as
// the screen left it, undo, redo and the record as opened included.
void HISTORY_RESUME();

// Around one call of an edit routine.
void HISTORY_BEFORE_EDIT();
void HISTORY_AFTER_EDIT();

// Runs EDIT as one edit of the history, as a click on a field runs a routine, for the
// commands of the screen's own keys (live sending, exploration): while comparing, the
// working record comes back first; when EDIT changed the working record the screen is
// drawn afresh as undo draws it (HISTORY_TAKE_REDRAWN then says so). True when the
// screen was drawn again: the record changed, or the compare ended.
bool HISTORY_RUN_EDIT(const std::function<void()>& EDIT);

// A key read by the edit loop or the keyboard routine: true when it was one of the
// history's keys and the screen was drawn again (the list of areas may be new).
bool HISTORY_KEY(uint16_t KEY);
// Whether HISTORY_KEY(KEY) would draw the screen again.
bool HISTORY_TAKES(uint16_t KEY);
// Whether the screen was drawn again since the last call (the keyboard routine takes
// the history's keys while the pointer is on the keys, and returns to the loop).
bool HISTORY_TAKE_REDRAWN();
// A left click while comparing: goes back to the working record (true), and the click
// starts no edit. False when not comparing.
bool HISTORY_CLICK();

bool HISTORY_COMPARING();
// The description line while comparing.
const char* HISTORY_COMPARE_TEXT();

// How many edits can be undone and redone now.
size_t HISTORY_UNDO_COUNT();
size_t HISTORY_REDO_COUNT();

}  // namespace ptk
