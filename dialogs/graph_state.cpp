// The graphic edit screens' state and the switch between the graphic and the text
// screen. The pointer's range follows the screen: the text screen's 640x200 while a
// dialog is up, so that it reaches every row, and the graphic screen's 640x350 when the
// edit screen is back, with the pointer where it was there. A left-button release made in
// the dialog is dropped on the way back, so that it does not start an edit.
#include "dialogs/graph_state.h"

#include "platform/graph.h"
#include "platform/kit/window.h"
#include "platform/mouse.h"

namespace ptk {

T_GRAPH_MODE GRAPH_MODE = T_GRAPH_MODE::TEXT;
T_GRAPH_TYPE GRAPH_TYPE = T_GRAPH_TYPE::G_TONE;
RedrawProc REDRAW_TONE_SCREEN = nullptr;
RedrawProc REDRAW_TIMBRE_SCREEN = nullptr;

namespace {
void mouse_call(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
  pc::MouseRegs r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  pc::int33(r);
}

void pointer_range(int max_x, int max_y) {
  mouse_call(0x07, 0, 0, uint16_t(max_x));
  mouse_call(0x08, 0, 0, uint16_t(max_y));
}

void drop_left_releases() { mouse_call(0x06, 0, 0, 0); }

int g_graphic_x = 0, g_graphic_y = 0;   // the pointer when the graphic screen was left
}  // namespace

void PTKCOM_SAVE_GRAPH() {
  if (GRAPH_MODE == T_GRAPH_MODE::TEXT) return;
  pc::RESTORECRTMODE();
  kit::CLRSCR();
  const pc::MouseState m = pc::mouse_state();
  g_graphic_x = m.x;
  g_graphic_y = m.y;
  pointer_range(639, 199);
  GRAPH_MODE = T_GRAPH_MODE::TEXT;
}

void PTKCOM_RESTORE_GRAPH() {
  if (GRAPH_MODE == T_GRAPH_MODE::GRAPHIC) return;
  pc::SETGRAPHMODE(pc::GETGRAPHMODE());
  pc::SETVIEWPORT(0, 0, pc::GETMAXX(), pc::GETMAXY(), true);
  pointer_range(639, 349);
  mouse_call(0x04, 0, uint16_t(g_graphic_x), uint16_t(g_graphic_y));
  RedrawProc redraw =
      GRAPH_TYPE == T_GRAPH_TYPE::G_TONE ? REDRAW_TONE_SCREEN : REDRAW_TIMBRE_SCREEN;
  if (redraw) redraw();
  drop_left_releases();
  GRAPH_MODE = T_GRAPH_MODE::GRAPHIC;
}

}  // namespace ptk
