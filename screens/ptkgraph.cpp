// The tone edit screen's drawing entry points and its list's end; see ptkgraph.h.
#include "screens/ptkgraph.h"

#include "dialogs/graph_state.h"
#include "platform/graph.h"
#include "store/records.h"
#include "store/settings.h"

namespace ptk {

// Draws the tone screen in layers and frees its list, including the wave areas that are held in
// reserve. PTKGRAPH_DRAW_MAIN clears the screen and sets the mode and type before the switched
// parts run in a fixed order. The wave pointers are shared with the code that swaps wave sets, so
// freeing must go through PTKGRAPH_FREE_MICE.
const std::array<T_POINT4, 12> MG_WINDOWS = {{
    {0, 286, 159, 318}, {159, 286, 319, 318}, {319, 286, 479, 318}, {479, 286, 639, 318},
    {0, 254, 159, 286}, {159, 254, 319, 286}, {319, 254, 479, 286}, {479, 254, 639, 286},
    {0, 222, 159, 254}, {159, 222, 319, 254}, {319, 222, 479, 254}, {479, 222, 639, 254},
}};

std::array<P_MOUSE_1, 4> MOUSE_WAVE_SYN{}, MOUSE_WAVE_SYN_END{}, MOUSE_WAVE_PCM{};
P_MOUSE_1 MOUSE_WAVE_START = nullptr, MOUSE_WAVE_END = nullptr;

void PTKGRAPH_INIT() {
  REDRAW_TONE_SCREEN = [] { PTKGRAPH_DRAW_MAIN(DRAW_AGAIN); };
}

void PTKGRAPH_DRAW_MAIN(T_DRAW_MAIN_OPTS OPTS) {
  using X = T_DRAW_MAIN_OPTS_X;
  clear_graphic_screen();
  pc::SETVISUALPAGE(0);
  pc::SETACTIVEPAGE(0);
  GRAPH_MODE = T_GRAPH_MODE::GRAPHIC;
  GRAPH_TYPE = T_GRAPH_TYPE::G_TONE;
  if (OPTS[X::KEYS]) PTKGRAPH_DRAW_KEYS();
  if (OPTS[X::FRAME]) PTKGRAPH_DRAW_BOXES();
  if (OPTS[X::MISC]) PTKGRAPH_DRAW_MISC();
  if (OPTS[X::TITLE]) PTKGRAPH_DRAW_TITLE();
  if (OPTS[X::DATA]) {
    // Without MICE the four builders only draw, so the list and the wave pointers stay valid.
    const bool redraw = !OPTS[X::MICE];
    PTKGRAPH_DATA_PITCH(redraw);
    PTKGRAPH_DATA_TVF(redraw);
    PTKGRAPH_DATA_TVA(redraw);
    PTKGRAPH_DATA_MISC(redraw);
  }
}

void PTKGRAPH_DRAW_BOXES() {
  pc::SETCOLOR(SETTINGS.COLOR_MG_LINE);
  for (const T_POINT4& w : MG_WINDOWS) {
    pc::LINE(w.X1, w.Y1, w.X1, w.Y2);
    pc::LINE(w.X1, w.Y2, w.X2, w.Y2);
    pc::LINE(w.X2, w.Y2, w.X2, w.Y1);
    pc::LINE(w.X2, w.Y1, w.X1, w.Y1);
  }
  // These are line ends, not rectangles for contains(): the entry from (213, 120) to (213, 20)
  // runs upwards.
  static const T_POINT4 PANEL[] = {{0, 19, 639, 19},    {0, 19, 0, 120},    {0, 120, 639, 120},
                                   {213, 120, 213, 20}, {639, 20, 639, 120}, {426, 20, 426, 120}};
  for (const T_POINT4& l : PANEL) pc::LINE(l.X1, l.Y1, l.X2, l.Y2);
}

void PTKGRAPH_DRAW_TITLE() {
  draw_title("Edit Tone: " + std::string(reinterpret_cast<const char*>(TONE.NAME), 10));
}

void PTKGRAPH_DRAW_MISC() {}

void PTKGRAPH_FREE_MOUSE_2(P_MOUSE_2 M) { free_mouse_2(M); }

void PTKGRAPH_FREE_MICE() {
  // Takes the wave section out of the list first. The loop below deletes both sets of each
  // partial, so areas still linked would be deleted again by free_mice_list.
  if (MOUSE_WAVE_START) MOUSE_WAVE_START->NEXT = MOUSE_WAVE_END;
  for (int p = 0; p < 4; ++p) {
    P_MOUSE_1 a = MOUSE_WAVE_SYN[size_t(p)];
    // Counts to three instead of running to nil, because the third area's NEXT may lead on into
    // the list.
    for (int k = 0; k < 3 && a; ++k) {
      P_MOUSE_1 next = a->NEXT;
      free_mouse_2(a->ENTRIES);
      delete a;
      a = next;
    }
    if (MOUSE_WAVE_PCM[size_t(p)]) {
      free_mouse_2(MOUSE_WAVE_PCM[size_t(p)]->ENTRIES);
      delete MOUSE_WAVE_PCM[size_t(p)];
    }
  }
  // Cleared pointers let a second call find nothing to free.
  MOUSE_WAVE_SYN.fill(nullptr);
  MOUSE_WAVE_SYN_END.fill(nullptr);
  MOUSE_WAVE_PCM.fill(nullptr);
  MOUSE_WAVE_START = MOUSE_WAVE_END = nullptr;
  free_mice_list();
}

}  // namespace ptk
