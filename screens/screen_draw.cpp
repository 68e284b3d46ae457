// The drawing the edit screens share; see screen_draw.h.
#include "screens/screen_draw.h"

#include "platform/graph.h"
#include "platform/kit/window.h"
#include "screens/graftext.h"
#include "store/settings.h"

namespace ptk {

// Gives both edit screens their cleared screen, keyboard strip and text placement. Drawing uses
// viewport coordinates, so each routine that narrows the viewport sets it back to the full screen.
void clear_graphic_screen() {
  pc::SETGRAPHMODE(pc::GETGRAPHMODE());
  pc::SETVIEWPORT(0, 0, pc::GETMAXX(), pc::GETMAXY(), true);
}

void PTKGRAPH_DRAW_KEYS() {
  constexpr int SOLID = 1;
  pc::SETVIEWPORT(6, 319, 633, 349, true);
  pc::SETFILLSTYLE(SOLID, SETTINGS.COLOR_MG_WHITE_KEYS);
  pc::BAR(0, 0, 627, 30);
  pc::SETCOLOR(SETTINGS.COLOR_MG_BLACK_KEYS);
  // The last line, at 11 * 57 = 627, falls on the right edge of the bar.
  for (int i = 1; i <= 57; ++i) pc::LINE(11 * i, 0, 11 * i, 30);
  pc::SETFILLSTYLE(SOLID, SETTINGS.COLOR_MG_BLACK_KEYS);
  // An octave is 7 white keys, 77 pixels. Keys 2 and 6 have no black key after them; key 0's spans
  // 7 to 14, across the line at 11.
  for (int o = 0; o <= 7; ++o)
    for (int j : {0, 1, 3, 4, 5}) pc::BAR(77 * o + 11 * j + 7, 0, 77 * o + 11 * j + 14, 15);
  pc::SETVIEWPORT(0, 0, pc::GETMAXX(), pc::GETMAXY(), true);
}

void draw_title(const std::string& TEXT) {
  kit::DIRECTVIDEO = false;
  GTXTSOL(232, 1, SETTINGS.COLOR_MG_BG, SETTINGS.COLOR_MG_TITLE, 14, FONT14, TEXT);
}

void draw_field_text(const T_POINT4& P, int d, const std::string& TEXT, uint8_t COLOR) {
  GTXTSOL(uint16_t(P.X1 + d), uint16_t(P.Y1 + 1), SETTINGS.COLOR_MG_BG, COLOR, 8, FONT8, TEXT);
}

void draw_value(const T_POINT4& P, int d, const std::string& TEXT) {
  draw_field_text(P, d, TEXT, SETTINGS.COLOR_MG_DATA);
}

}  // namespace ptk
