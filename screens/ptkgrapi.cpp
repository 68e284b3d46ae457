// The timbre edit screen's drawing entry points and its list's end; see ptkgrapi.h.
#include "screens/ptkgrapi.h"

#include <string>

#include "dialogs/graph_state.h"
#include "store/records.h"

namespace ptk {

// Connects the timbre screen to the shared drawing and list code: the installed redraw uses
// DRAW_AGAIN and so keeps the list, while a call with both DATA and MICE builds a new one.
void PTKGRAPI_INIT() {
  REDRAW_TIMBRE_SCREEN = [] { PTKGRAPI_DRAW_MAIN(DRAW_AGAIN); };
}

void PTKGRAPI_DRAW_MAIN(T_DRAW_MAIN_OPTS OPTS) {
  using X = T_DRAW_MAIN_OPTS_X;
  clear_graphic_screen();
  GRAPH_MODE = T_GRAPH_MODE::GRAPHIC;
  GRAPH_TYPE = T_GRAPH_TYPE::G_TIMBRE;
  if (OPTS[X::KEYS]) PTKGRAPH_DRAW_KEYS();
  if (OPTS[X::TITLE]) PTKGRAPI_DRAW_TITLE();
  if (OPTS[X::DATA]) PTKGRAPI_DATA(!OPTS[X::MICE]);
}

void PTKGRAPI_DRAW_TITLE() {
  // The length is given, so the name needs no terminating zero.
  draw_title("Edit Timbre: " + std::string(reinterpret_cast<const char*>(TIMBRE.NAME), 10));
}

void PTKGRAPI_FREE_MOUSE_2(P_MOUSE_2 M) { free_mouse_2(M); }

void PTKGRAPI_FREE_MICE() { free_mice_list(); }

}  // namespace ptk
