// Switching between the graphic edit screen and the text screen, so that any dialog can
// be shown while an edit screen is open and the edit screen comes back afterwards.
#include "dialogs/ptkcom.h"
#include "platform/graph.h"
#include "platform/kit/window.h"

namespace ptk {

T_GRAPH_MODE GRAPH_MODE = TEXT;
T_GRAPH_TYPE GRAPH_TYPE = G_TONE;
uint16_t PICK_HELP = 0;
RedrawProc REDRAW_TONE_SCREEN = nullptr;
RedrawProc REDRAW_TIMBRE_SCREEN = nullptr;

void PTKCOM_SAVE_GRAPH() {
  if (GRAPH_MODE == TEXT) return;
  pc::RESTORECRTMODE();
  kit::CLRSCR();
  GRAPH_MODE = TEXT;
}

void PTKCOM_RESTORE_GRAPH() {
  if (GRAPH_MODE == GRAPHIC) return;
  pc::SETGRAPHMODE(pc::GETGRAPHMODE());
  pc::SETVIEWPORT(0, 0, pc::GETMAXX(), pc::GETMAXY(), true);
  RedrawProc redraw = GRAPH_TYPE == G_TONE ? REDRAW_TONE_SCREEN : REDRAW_TIMBRE_SCREEN;
  if (redraw) redraw();
  GRAPH_MODE = GRAPHIC;
}

}  // namespace ptk
