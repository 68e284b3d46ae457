// The generated font tables: the layout, the blank and full cells, and box-drawing
// characters that meet their neighbours at the cell edges in both fonts.
#include <gtest/gtest.h>

#include <set>

#include "platform/fonts/fonts.h"

namespace {

// Checks two tables of 256 glyphs, stored one byte per pixel row, by reading them through a small
// descriptor of data, height and middle row. The loops over FONTS put both sizes through the same
// checks, and pixel() turns a code and a position into one bit. For box drawing, crossing() gives
// the expected edge pixels and the test collects the real ones.
struct FontRef {
  const uint8_t* data;
  int rows;
  int mid;   // the row of a single horizontal line
};
const FontRef FONTS[] = {{pc::FONT8_DATA, 8, 3}, {pc::FONT14_DATA, 14, 6}};

bool pixel(const FontRef& f, int c, int x, int y) {
  // Glyph c starts at byte rows * c, and the top bit is the leftmost pixel: x = 3 tests 0x10. The
  // bool result lets callers add pixels up as 0 or 1.
  return f.data[f.rows * c + y] & (0x80 >> x);
}

TEST(Fonts, TheLetterAHasItsKnownBytes) {
  const uint8_t a8[8] = {0x18, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x00};
  const uint8_t a14[14] = {0, 0, 0x10, 0x28, 0x44, 0x82, 0x82, 0xFE, 0x82, 0x82, 0x82, 0, 0, 0};
  for (int r = 0; r < 8; ++r) EXPECT_EQ(pc::FONT8_DATA[8 * 'A' + r], a8[r]) << r;
  for (int r = 0; r < 14; ++r) EXPECT_EQ(pc::FONT14_DATA[14 * 'A' + r], a14[r]) << r;
}

TEST(Fonts, BlanksFullBlockAndEveryOtherGlyphDrawn) {
  for (const FontRef& f : FONTS)
    for (int c = 0; c < 256; ++c) {
      int set = 0;
      for (int y = 0; y < f.rows; ++y)
        for (int x = 0; x < 8; ++x) set += pixel(f, c, x, y);
      if (c == 0 || c == ' ' || c == 0xFF)
        EXPECT_EQ(set, 0) << f.rows << " rows, code " << c;
      else if (c == 0xDB)
        EXPECT_EQ(set, 8 * f.rows);
      else
        EXPECT_GT(set, 0) << f.rows << " rows, code " << c;
    }
}

// Which pixels of a cell edge a line arm crosses: 0 none, 1 single, 2 double.
std::set<int> crossing(int arm, int centre) {
  if (arm == 1) return {centre};
  // A double line leaves its centre empty: around centre 3 it crosses at 2 and 4.
  if (arm == 2) return {centre - 1, centre + 1};
  return {};
}

TEST(Fonts, BoxDrawingCharactersReachTheCellEdges) {
  struct Box { int code, up, down, left, right; };
  // For example 0xB5 has arms 1, 1, 2, 0: top and bottom cross at column 3, the left edge at rows
  // 2 and 4 in the 8-row font or 5 and 7 in the 14-row one, and the right edge is bare.
  const Box boxes[] = {
      {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0},
      {0xB7, 0, 2, 1, 0}, {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0},
      {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0}, {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0},
      {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1}, {0xC2, 0, 1, 1, 1},
      {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
      {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2},
      {0xCB, 0, 2, 2, 2}, {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2},
      {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1}, {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1},
      {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2}, {0xD6, 0, 2, 0, 1},
      {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1}};
  // Vertical lines share this column in both fonts; the horizontal centre comes from f.mid.
  const int cx = 3;
  for (const FontRef& f : FONTS)
    for (const Box& b : boxes) {
      // Whole edges are collected and compared as sets, so a stray pixel fails just like a missing
      // one.
      std::set<int> top, bottom, left, right;
      for (int x = 0; x < 8; ++x) {
        if (pixel(f, b.code, x, 0)) top.insert(x);
        if (pixel(f, b.code, x, f.rows - 1)) bottom.insert(x);
      }
      for (int y = 0; y < f.rows; ++y) {
        if (pixel(f, b.code, 0, y)) left.insert(y);
        if (pixel(f, b.code, 7, y)) right.insert(y);
      }
      EXPECT_EQ(top, crossing(b.up, cx)) << f.rows << " rows, code " << b.code;
      EXPECT_EQ(bottom, crossing(b.down, cx)) << f.rows << " rows, code " << b.code;
      EXPECT_EQ(left, crossing(b.left, f.mid)) << f.rows << " rows, code " << b.code;
      EXPECT_EQ(right, crossing(b.right, f.mid)) << f.rows << " rows, code " << b.code;
    }
}

TEST(Fonts, ShadesAndHalfBlocksTile) {
  for (const FontRef& f : FONTS) {
    for (int c : {0xB0, 0xB1, 0xB2})   // the pattern repeats every two rows, so cells stack
      for (int y = 2; y < f.rows; ++y) EXPECT_EQ(f.data[f.rows * c + y], f.data[f.rows * c + y - 2]);
    for (int y = 0; y < f.rows; ++y) {
      // The split falls after row 4 of 8 or row 7 of 14. 0xDF and 0xDC must complement each other
      // there, as 0xDD and 0xDE do between the left and right four columns.
      bool upper = y < f.rows / 2;
      EXPECT_EQ(f.data[f.rows * 0xDF + y], upper ? 0xFF : 0x00);
      EXPECT_EQ(f.data[f.rows * 0xDC + y], upper ? 0x00 : 0xFF);
      EXPECT_EQ(f.data[f.rows * 0xDD + y], 0xF0);
      EXPECT_EQ(f.data[f.rows * 0xDE + y], 0x0F);
    }
  }
}

}  // namespace
