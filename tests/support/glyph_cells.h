// A comparer of graphic text cells against the fonts of platform/fonts/: the 8 x ROWS
// pixels of a cell must show glyph CH of the font with ROWS rows (8 or 14) in FG where
// the glyph has a bit and in BG elsewhere. The pixels come from a graphics page of the
// emulated PC or from a headless `shot` picture.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "support/png_reader.h"

namespace testsupport {

using PixelAt = std::function<uint8_t(int x, int y)>;

PixelAt page_pixels(int page);      // pc::video().pages[page]
PixelAt png_pixels(const Png& p);   // the picture must outlive the function

// "" when the cell at (x, y) shows the glyph, else where and how the first pixel differs.
std::string glyph_cell_mismatch(const PixelAt& px, int x, int y, int rows, uint8_t ch,
                                uint8_t fg, uint8_t bg);
// The same for TEXT in consecutive cells from (x, y).
std::string text_cells_mismatch(const PixelAt& px, int x, int y, int rows,
                                const std::string& text, uint8_t fg, uint8_t bg);

}  // namespace testsupport
