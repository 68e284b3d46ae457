// What the edit screens share in drawing: the options of a screen's DRAW_MAIN, the
// on-screen keyboard along the bottom, the title line and the value text of a field.
// Every text is drawn with GTXTSOL on COLOR_MG_BG; the callers hide the pointer.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "screens/mice.h"

namespace ptk {

enum class T_DRAW_MAIN_OPTS_X : uint8_t { FRAME, KEYS, MISC, DATA, MICE, TITLE };

// What a DRAW_MAIN does: the six switches, indexed by T_DRAW_MAIN_OPTS_X.
struct T_DRAW_MAIN_OPTS {
  std::array<bool, 6> on{};
  bool operator[](T_DRAW_MAIN_OPTS_X x) const { return on[size_t(x)]; }
  bool& operator[](T_DRAW_MAIN_OPTS_X x) { return on[size_t(x)]; }
};
// All six: draw the screen and build its list (the Edit commands).
constexpr T_DRAW_MAIN_OPTS DRAW_ALL{{true, true, true, true, true, true}};
// All but MICE: draw the screen again over the list that exists (after a text dialog).
constexpr T_DRAW_MAIN_OPTS DRAW_AGAIN{{true, true, true, true, false, true}};

// Sets the graphics mode again (the screen is cleared) and the viewport to the screen.
void clear_graphic_screen();

// The keyboard strip, x 6..633, y 319..349: 57 white keys 11 pixels apart in
// COLOR_MG_WHITE_KEYS, and the black keys of 8 octaves in COLOR_MG_BLACK_KEYS.
void PTKGRAPH_DRAW_KEYS();

// The title line: TEXT at (232, 1) in FONT14, COLOR_MG_TITLE.
void draw_title(const std::string& TEXT);

// A field's value: TEXT at (X1 + d, Y1 + 1) in FONT8, COLOR (COLOR_MG_DATA or
// COLOR_MG_DATA_EDIT).
void draw_field_text(const T_POINT4& P, int d, const std::string& TEXT, uint8_t COLOR);
void draw_value(const T_POINT4& P, int d, const std::string& TEXT);   // in COLOR_MG_DATA

}  // namespace ptk
