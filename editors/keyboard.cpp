// PTKEDIT_KEYS, the on-screen keyboard: entered from the edit loop when the pointer
// comes onto the keys. It writes the working tone (or timbre) into part 1's temporary
// area (live_write_working_record: not when live sending already put it there), then
// plays notes on MIDI channel 1 while the left button is held, one note at a time:
// sliding onto another key ends the note before the next starts, letting go of the
// button ends it, and so do leaving the keys upwards, the right button, closing the
// window and F1 (which shows the keyboard's help). The routine returns when the pointer
// leaves the keys upwards, the right button is down or the window was closed, or after
// a key of the edit screen's history, with no note of its own sounding.
//
// The held note (Space, editors/live.h) is the last note played, sounding on: its
// key's press goes on holding it; a new key, F1, the right button and closing the window
// end it with their note-off; leaving the keys and the keys of the history leave it
// sounding.
//
// The notes' velocity is the setting VELOCITY, at most 127 on the wire; while it is 0
// no note-on is sent (the D10 would play nothing), the note-offs still are. A note
// message that cannot be sent is reported once and the routine returns.
#include <algorithm>

#include "device/ptkint.h"
#include "dialogs/graph_state.h"
#include "editors/live.h"
#include "editors/ptkedit.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/kit/window.h"
#include "screens/edit_keys.h"
#include "screens/egamouse.h"
#include "screens/history.h"
#include "screens/ptkmouse.h"
#include "help/ptkhelp.h"
#include "store/settings.h"

namespace ptk {

uint8_t NOTE_PLAY[3] = {0x90, 0, 0};

uint8_t NOTE_VELOCITY() { return std::min<uint8_t>(SETTINGS.VELOCITY, 127); }

namespace {
constexpr uint16_t TONE_KEYS_TOPIC = 95, TIMBRE_KEYS_TOPIC = 96;
constexpr int LOWEST_NOTE = 24;

// The held note is NOTE_PLAY[1], sounding while NOTE_PLAY[2] is 0; HELD_PRESS: the press
// of its key that Space came in goes on.
bool g_held = false, g_held_press = false;

bool sounding() { return NOTE_PLAY[2] != 0; }

bool send_note() {
  const PtkintResult r = PTKINT_SEND(3, NOTE_PLAY);
  if (r == PtkintResult::OK) return true;
  NOTE_PLAY[2] = 0;
  PTKINT_REPORT(r);
  return false;
}

// The keyboard's note-off. One that does not END_HOLD is not sent for a held note,
// which sounds on.
bool note_off(bool end_hold = true) {
  if (g_held && !end_hold && !sounding()) return true;
  g_held = g_held_press = false;
  NOTE_PLAY[2] = 0;
  return send_note();
}

void keys_help() {
  GRAPH_HELP = GRAPH_TYPE == T_GRAPH_TYPE::G_TONE ? TONE_KEYS_TOPIC : TIMBRE_KEYS_TOPIC;
  PTKHELP_HELP(0, nullptr, GRAPH_HELP);
}

// F1 ends the note (a note-off whether or not one sounds, a held note's included) and
// shows help; a key of the history (undo, redo, compare) or one of the screen's own keys
// (edit_keys.h) ends the note (a held one sounds on), runs and returns false: the edit
// loop comes back here and sends the record it leaves. A key that keeps the note runs
// here and the keyboard goes on. Any other key is dropped. False too when the note-off
// could not be sent.
bool read_key() {
  if (!kit::KEYPRESSED()) return true;
  WD = kit::READKEYWORD();
  if (HISTORY_TAKES(WD)) {
    note_off(false);   // a failure has been reported; the routine returns either way
    HISTORY_KEY(WD);
    return false;
  }
  if (const EDIT_KEY* k = FIND_EDIT_KEY(WD)) {
    if (k->KEEPS_NOTE) {   // run here, and the keyboard goes on
      k->RUN();
      return true;
    }
    note_off(false);
    RUN_EDIT_KEY(WD);   // the edit loop comes back here, and sends the record it leaves
    return false;
  }
  if (WD != pc::keys::F1) return true;
  if (!note_off()) return false;
  keys_help();
  return true;
}

// The left button is down at (x, y). False when a message could not be sent.
bool play_at(uint16_t x, uint16_t y) {
  x = std::clamp<uint16_t>(x, 8, 633);
  const uint8_t note = uint8_t(PTKEDIT_KEY_AT(x, y) + LOWEST_NOTE);
  if (note == NOTE_PLAY[1] && (sounding() || g_held_press)) return true;   // the key is held
  if ((sounding() || g_held) && !note_off()) return false;
  NOTE_PLAY[1] = note;
  if (NOTE_VELOCITY() == 0) return true;
  NOTE_PLAY[2] = NOTE_VELOCITY();
  return send_note();
}
}  // namespace

bool held_note_key() {
  if (g_held) {
    note_off();
    return false;
  }
  if (sounding()) {   // the key pressed now
    g_held = g_held_press = true;
    NOTE_PLAY[2] = 0;
    return false;
  }
  if (NOTE_PLAY[1] == 0) NOTE_PLAY[1] = MIDDLE_C;   // the keyboard's notes start at 24
  if (NOTE_VELOCITY() == 0) return false;
  NOTE_PLAY[2] = NOTE_VELOCITY();
  g_held = send_note();
  NOTE_PLAY[2] = 0;
  return false;
}

void held_note_end() {
  if (g_held) note_off();
}


void PTKEDIT_KEYS(P_MOUSE_2) {
  SHOWMOUSE();
  bool ok = live_write_working_record();   // a failed write has been reported
  while (ok) {
    ok = read_key();
    RUN_EDIT_PASS_HOOKS();
    if (!ok) break;
    uint16_t x = 0, y = 0;
    const uint16_t stat = MOUSEPOSITION(x, y);
    if (y < 319 || (stat & BUTTON::RIGHT) || pc::close_requested()) {
      note_off((stat & BUTTON::RIGHT) || pc::close_requested());
      break;
    }
    if (!(stat & BUTTON::LEFT)) g_held_press = false;
    if (!(stat & BUTTON::LEFT) && sounding()) {
      ok = note_off() && read_key();
      continue;
    }
    if (stat & BUTTON::LEFT) ok = play_at(x, y);
  }
  NOTE_PLAY[2] = 0;
  HIDEMOUSE();
}

}  // namespace ptk
