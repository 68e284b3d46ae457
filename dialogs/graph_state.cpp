#include "dialogs/graph_state.h"

#include "platform/graph.h"
#include "platform/kit/window.h"

namespace ptk {

T_GRAPH_MODE GRAPH_MODE = T_GRAPH_MODE::TEXT;
T_GRAPH_TYPE GRAPH_TYPE = T_GRAPH_TYPE::G_TONE;
RedrawProc REDRAW_TONE_SCREEN = nullptr;
RedrawProc REDRAW_TIMBRE_SCREEN = nullptr;

void PTKCOM_SAVE_GRAPH() {
  if (GRAPH_MODE == T_GRAPH_MODE::TEXT) return;
  pc::RESTORECRTMODE();
  kit::CLRSCR();
  GRAPH_MODE = T_GRAPH_MODE::TEXT;
}

void PTKCOM_RESTORE_GRAPH() {
  if (GRAPH_MODE == T_GRAPH_MODE::GRAPHIC) return;
  pc::SETGRAPHMODE(pc::GETGRAPHMODE());
  pc::SETVIEWPORT(0, 0, pc::GETMAXX(), pc::GETMAXY(), true);
  RedrawProc redraw =
      GRAPH_TYPE == T_GRAPH_TYPE::G_TONE ? REDRAW_TONE_SCREEN : REDRAW_TIMBRE_SCREEN;
  if (redraw) redraw();
  GRAPH_MODE = T_GRAPH_MODE::GRAPHIC;
}

}  // namespace ptk
