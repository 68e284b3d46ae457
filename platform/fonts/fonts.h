// The two code page 437 fonts of the emulated PC, generated at build time from the text
// pictures font8.txt and font14.txt beside this header. Glyph c occupies L bytes from
// offset L * c (L = 8 or 14), byte r is pixel row r from the top and bit 7 is the
// leftmost pixel. Codes 0, 32 and 255 are blank, 0xDB is a full block, and the
// box-drawing characters reach the cell edges so that neighbouring cells join.
// FONT8 is the graphics library's default text font; FONT14 shows the text screen in a
// window; the graphic text of the edit screens uses both.
#pragma once
#include <cstdint>

namespace pc {

constexpr int FONT8_ROWS = 8, FONT14_ROWS = 14;
extern const uint8_t FONT8_DATA[2048];
extern const uint8_t FONT14_DATA[3584];

}  // namespace pc
