// The edit loop; see ptkmouse.h.
#include "screens/ptkmouse.h"

#include "dialogs/ptkcom.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/kit/text.h"
#include "platform/kit/window.h"
#include "screens/edit_keys.h"
#include "screens/egamouse.h"
#include "screens/graftext.h"
#include "screens/history.h"
#include "screens/registry.h"
#include "help/ptkhelp.h"
#include "store/settings.h"

namespace ptk {

// Turns mouse and key input into calls of edit routines. Each pass of PTKMOUSE_IT reads the mouse,
// finds the area, updates the description if the area changed, runs the clicked field's routine
// and then looks at the keyboard. Setting old to nil forces the description to be drawn on the
// next pass.
uint16_t WD = 0;

namespace {
constexpr uint16_t TONE_SCREEN_TOPIC = 6, TIMBRE_SCREEN_TOPIC = 81;

void whole_screen_range() { SETMOUSEXY(1, 1, 640, 350); }

void help_for(P_MOUSE_1 area) {
  GRAPH_HELP = area ? area->HELP : GRAPH_TYPE == T_GRAPH_TYPE::G_TONE ? TONE_SCREEN_TOPIC : TIMBRE_SCREEN_TOPIC;
  PTKHELP_HELP(0, nullptr, GRAPH_HELP);
}

// A right click that closed an editor (the large envelope editor) stays counted by the
// driver, and the next text dialog would take it for Esc: it is dropped. The button
// state read with it is the pass's: a right button still held ends the screen.
uint16_t drop_right_click() {
  uint16_t count = 0, x = 0, y = 0;
  return MOUSERELEASE(1, count, x, y);
}

// The description line for the area under the pointer; while comparing it says so.
void describe(P_MOUSE_1 area) {
  if (HISTORY_COMPARING()) draw_description(HISTORY_COMPARE_TEXT());
  else if (area) draw_description(area->DESC);
  else clear_description();
}
}  // namespace

void draw_description(const char* TEXT) {
  GTXTSOL(0, 208, SETTINGS.COLOR_MG_BG, SETTINGS.COLOR_MG_DESC, 14, FONT14,
          kit::CENTER(TEXT, 80));
}

void clear_description() {
  // The viewport limits the clearing to the 14 rows of the description line; the full screen must
  // be set again, or later drawing would be clipped and shifted.
  pc::SETVIEWPORT(0, 208, 639, 221, true);
  pc::CLEARVIEWPORT();
  pc::SETVIEWPORT(0, 0, pc::GETMAXX(), pc::GETMAXY(), true);
}

void PTKMOUSE_LOC(uint16_t MX, uint16_t MY, P_MOUSE_1& MOUSE_1) {
  MOUSE_1 = MICE_1;
  while (MOUSE_1 && !MOUSE_1->POINT.contains(int16_t(MX), int16_t(MY))) MOUSE_1 = MOUSE_1->NEXT;
}

bool PTKMOUSE_CHECK(uint16_t X, uint16_t Y, P_MOUSE_1 MOUSE_1) {
  P_MOUSE_2 f = MOUSE_1->ENTRIES;
  while (f && !f->POINT.contains(int16_t(X), int16_t(Y))) f = f->NEXT;
  if (!f || !f->RTN) return false;
  HIDEMOUSE();
  HISTORY_BEFORE_EDIT();
  f->RTN(f);
  HISTORY_AFTER_EDIT();
  SHOWMOUSE();
  whole_screen_range();
  SETMOUSEPOSITION(X, Y);
  return true;
}

void PTKMOUSE_IT() {
  whole_screen_range();
  SETMOUSEPOSITION(300, 175);
  uint16_t count = 0, mx = 0, my = 0;
  MOUSERELEASE(0, count, mx, my);   // clicks made before the screen was up are dropped
  P_MOUSE_1 old = nullptr, area = nullptr;
  bool forgotten = false;   // true: the description line is drawn at the next pass
  uint16_t stat = 0;
  HISTORY_OPEN();
  RUN_EDIT_OPEN_HOOKS();
  do {
    SHOWMOUSE();
    stat = MOUSERELEASE(0, count, mx, my);
    if (count == 0) stat = MOUSEPOSITION(mx, my);
    PTKMOUSE_LOC(mx, my, area);
    if (area != old || forgotten) {
      old = area;
      forgotten = false;
      HIDEMOUSE();
      describe(area);
      if (area && !area->ENTRIES && RPTKEDIT_KEYS) RPTKEDIT_KEYS(nullptr);
    }
    // The history may have drawn the screen again: from the keyboard routine, or at a
    // click on a field while comparing, which only goes back. The list may then be new,
    // and the next pass looks the area up anew.
    bool redrawn = HISTORY_TAKE_REDRAWN();
    redrawn = EDIT_KEY_TAKE_RAN() || redrawn;   // a key the keyboard ran: look again
    if (!redrawn && count > 0 && area && area->ENTRIES) redrawn = HISTORY_CLICK();
    if (redrawn) {
      HISTORY_TAKE_REDRAWN();
      forgotten = true;
      continue;
    }
    if (count > 0 && area && PTKMOUSE_CHECK(mx, my, area)) {
      forgotten = true;
      stat = drop_right_click();
    }
    if (kit::KEYPRESSED()) {
      WD = kit::READKEYWORD();
      if (WD == pc::keys::F1) {
        help_for(area);
        forgotten = true;
      } else {
        const bool drawn = HISTORY_KEY(WD) || RUN_EDIT_KEY(WD);
        EDIT_KEY_TAKE_RAN();   // run here: the line it may have drawn stays
        if (drawn) {
          HISTORY_TAKE_REDRAWN();
          forgotten = true;   // the list may be new: the next pass looks the area up anew
        }
      }
    }
    RUN_EDIT_PASS_HOOKS();
  } while (!(stat & BUTTON::RIGHT) && !pc::close_requested());   // closing ends it too
  RUN_EDIT_CLOSE_HOOKS();
  HISTORY_CLOSE();
  // The screen ends on the press of the right button. Its release is waited for and
  // dropped, so that it does not answer the dialog that comes next.
  while (MOUSEPOSITION(mx, my) & BUTTON::RIGHT) {
  }
  MOUSERELEASE(1, count, mx, my);
}

}  // namespace ptk
