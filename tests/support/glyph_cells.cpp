/*
 * Checks drawn text pixel by pixel against the font tables. A PixelAt function hides whether the
 * pixels come from a video page or a picture. The string check calls the glyph check for each
 * byte, 8 pixels further right each time, and passes on the first mismatch; an empty text matches.
 */
#include "support/glyph_cells.h"

#include "platform/fonts/fonts.h"
#include "platform/video.h"

namespace testsupport {

PixelAt page_pixels(int page) {
  return [page](int x, int y) { return pc::video().pages[page][y][x]; };
}

PixelAt png_pixels(const Png& p) {
  return [&p](int x, int y) { return p.at(x, y); };
}

std::string glyph_cell_mismatch(const PixelAt& px, int x, int y, int rows, uint8_t ch,
                                uint8_t fg, uint8_t bg) {
  if (rows != pc::FONT8_ROWS && rows != pc::FONT14_ROWS)
    return "no font has " + std::to_string(rows) + " rows";
  const uint8_t* font = rows == pc::FONT8_ROWS ? pc::FONT8_DATA : pc::FONT14_DATA;
  for (int r = 0; r < rows; ++r)
    for (int b = 0; b < 8; ++b) {
      // Each glyph takes ROWS bytes, one per row, with the leftmost pixel in the top bit: row 2 of
      // glyph 65 with 8 rows is byte 522.
      const bool set = font[rows * ch + r] & (0x80 >> b);
      const uint8_t want = set ? fg : bg, got = px(x + b, y + r);
      if (got != want)
        return "glyph " + std::to_string(ch) + " at (" + std::to_string(x) + "," +
               std::to_string(y) + "): pixel (" + std::to_string(x + b) + "," +
               std::to_string(y + r) + ") is " + std::to_string(got) + ", not " +
               std::to_string(want);
    }
  return "";
}

std::string text_cells_mismatch(const PixelAt& px, int x, int y, int rows,
                                const std::string& text, uint8_t fg, uint8_t bg) {
  for (size_t i = 0; i < text.size(); ++i) {
    std::string m = glyph_cell_mismatch(px, x + 8 * int(i), y, rows, uint8_t(text[i]), fg, bg);
    if (!m.empty()) return m;
  }
  return "";
}

}  // namespace testsupport
