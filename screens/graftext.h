// GRAFTEXT: text on the graphic edit screens. GTXTSOL writes ST into the page that is
// shown, in cells 8 pixels wide starting at byte column GDX div 8 (so the left edge is
// GDX rounded down to a multiple of 8), rows GDY .. GDY + LINES - 1. Every pixel of a
// cell is written: COLOR where the glyph row has a bit, BACKGND elsewhere. It ignores
// the graphics library's viewport and clipping and does not touch the mouse pointer
// (callers hide it first). Pixels off the screen are skipped.
// FONT8 (LINES = 8) and FONT14 (LINES = 14) are the two glyph tables it is used with:
// glyph c is the LINES bytes from LINES * c, bit 7 the leftmost pixel.
#pragma once
#include <cstdint>
#include <string>

namespace ptk {

extern const uint8_t* const FONT8;
extern const uint8_t* const FONT14;

void GTXTSOL(uint16_t GDX, uint16_t GDY, uint16_t BACKGND, uint16_t COLOR, uint16_t LINES,
             const uint8_t* FNT, const std::string& ST);

}  // namespace ptk
