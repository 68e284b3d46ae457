// Graphic text: whole 8-pixel cells written into the page that is shown, past the
// viewport, from the two fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/graph.h"
#include "platform/video.h"
#include "screens/graftext.h"
#include "support/glyph_cells.h"

using ptk::FONT14;
using ptk::FONT8;
using ptk::GTXTSOL;

namespace {

// Draws with GTXTSOL and reads the pages back pixel by pixel. SetUp starts graphics mode and then
// fills both pages with colour 5, which no test draws with, so changed() counts the painted
// pixels, background included. The expected counts follow from cells 8 columns wide and as high as
// the rows asked for, less what falls off the screen. cell() turns one glyph into text, so a
// failure shows its shape.
class GraphicText : public ::testing::Test {
 protected:
  void SetUp() override {
    int driver = pc::VGA, mode = pc::EGAHI;
    pc::INITGRAPH(driver, mode, "");
    fill_page(0, 5);
    fill_page(1, 5);
  }
  void TearDown() override { pc::CLOSEGRAPH(); }
  static void fill_page(int page, uint8_t c) {
    std::memset(pc::video().pages[page], c, sizeof pc::video().pages[page]);
  }
  // Pages are indexed row first, so y comes before x.
  static uint8_t px(int page, int x, int y) { return pc::video().pages[page][y][x]; }
  // Pixels that differ from colour 5 on `page`.
  static int changed(int page) {
    int n = 0;
    for (auto& row : pc::video().pages[page])
      for (uint8_t c : row) n += c != 5;
    return n;
  }
  // The cell of 8 x rows at (x, y) as text: '#' for fg, '.' for bg, '?' otherwise.
  static std::string cell(int page, int x, int y, int rows, uint8_t fg, uint8_t bg) {
    std::string out;
    for (int r = 0; r < rows; ++r) {
      for (int b = 0; b < 8; ++b) {
        uint8_t c = px(page, x + b, y + r);
        out += c == fg ? '#' : c == bg ? '.' : '?';
      }
      out += '\n';
    }
    return out;
  }
};

TEST_F(GraphicText, TheLetterAInBothFonts) {
  GTXTSOL(0, 0, 1, 14, 8, FONT8, "A");
  EXPECT_EQ(cell(0, 0, 0, 8, 14, 1),
            "...##...\n"
            "..#..#..\n"
            ".#....#.\n"
            ".#....#.\n"
            ".######.\n"
            ".#....#.\n"
            ".#....#.\n"
            "........\n");
  GTXTSOL(8, 20, 0, 15, 14, FONT14, "A");
  EXPECT_EQ(cell(0, 8, 20, 14, 15, 0),
            "........\n"
            "........\n"
            "...#....\n"
            "..#.#...\n"
            ".#...#..\n"
            "#.....#.\n"
            "#.....#.\n"
            "#######.\n"
            "#.....#.\n"
            "#.....#.\n"
            "#.....#.\n"
            "........\n"
            "........\n"
            "........\n");
}

TEST_F(GraphicText, CellsStartAtTheByteColumnAndFillTheirWholeHeight) {
  // Column 18 rounds down to 16 while row 21 is kept; three characters then cover 24 columns by 8
  // rows.
  GTXTSOL(18, 21, 0, 11, 8, FONT8, " C1");
  int n = 0;
  for (int y = 21; y <= 28; ++y)
    for (int x = 16; x <= 39; ++x) {
      uint8_t c = px(0, x, y);
      EXPECT_TRUE(c == 0 || c == 11) << x << "," << y;
      ++n;
    }
  // Each of the 192 pixels inside was just checked to be 0 or 11, so an equal count leaves no room
  // for a change outside.
  EXPECT_EQ(changed(0), n);   // nothing outside columns 16..39, rows 21..28
  for (int x = 16; x <= 23; ++x)
    for (int y = 21; y <= 28; ++y) EXPECT_EQ(px(0, x, y), 0);   // the blank is painted
  EXPECT_EQ(testsupport::text_cells_mismatch(testsupport::page_pixels(0), 24, 21, 8, "C1", 11, 0),
            "");
  EXPECT_NE(testsupport::text_cells_mismatch(testsupport::page_pixels(0), 24, 21, 8, "C2", 11, 0),
            "");   // the comparer sees another glyph
}

TEST_F(GraphicText, EmptyTextDrawsNothingAndCode255IsABlankCell) {
  GTXTSOL(40, 40, 0, 15, 14, FONT14, "");
  EXPECT_EQ(changed(0), 0);
  GTXTSOL(40, 40, 3, 15, 14, FONT14, "\xFF");
  EXPECT_EQ(changed(0), 8 * 14);
  for (int y = 40; y < 54; ++y)
    for (int x = 40; x < 48; ++x) EXPECT_EQ(px(0, x, y), 3);
}

TEST_F(GraphicText, WritesThePageShownWhateverTheViewportAndActivePage) {
  pc::SETVIEWPORT(300, 300, 310, 310, true);
  pc::SETACTIVEPAGE(0);
  pc::SETVISUALPAGE(1);
  // A draw relative to the viewport would start at 300,300, and one to the active page would hit
  // page 0; two solid cells at the origin of page 1 make 128 pixels.
  GTXTSOL(0, 0, 2, 9, 8, FONT8, "\xDB\xDB");
  EXPECT_EQ(changed(0), 0);
  EXPECT_EQ(changed(1), 2 * 8 * 8);
  EXPECT_EQ(px(1, 0, 0), 9);
  EXPECT_EQ(px(1, 15, 7), 9);
}

TEST_F(GraphicText, PixelsOffTheScreenAreSkipped) {
  // 636 rounds down to 632, so the second cell would start at 640, off the screen; rows 345 to 349
  // are 5 of the 14.
  GTXTSOL(636, 345, 0, 15, 14, FONT14, "\xDB\xDB");   // one cell fits, cut at row 349
  EXPECT_EQ(changed(0), 8 * 5);
  EXPECT_EQ(px(0, 632, 345), 15);
  EXPECT_EQ(px(0, 639, 349), 15);
  GTXTSOL(65535, 0, 0, 15, 8, FONT8, "X");
  GTXTSOL(0, 65535, 0, 15, 8, FONT8, "X");
  GTXTSOL(0, 0, 0, 15, 65535, FONT14, "X");           // rows stop at the bottom
  // The corner cell's 40 pixels and a column of 8 by 350 share no pixels, so they add up to 2840.
  EXPECT_EQ(changed(0), 8 * 5 + 8 * 350);
  GTXTSOL(0, 100, 1, 15, 8, FONT8, std::string(255, '\xDB'));
  for (int x = 0; x < 640; ++x) EXPECT_EQ(px(0, x, 100), 15);   // 80 cells, no more
}

TEST_F(GraphicText, ATooTallGlyphReadsNothingPastTheFont) {
  // Glyph 255 with 14 rows would start at byte 3570 of the 2048-byte FONT8.
  GTXTSOL(0, 0, 4, 15, 14, FONT8, "\xFF");
  // Rows with no font bytes must still be painted as background: both a leftover 5 and a stray 15
  // would fail.
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(px(0, x, y), 4);
}

TEST_F(GraphicText, ColoursAreTheLowFourBits) {
  // 0x12 keeps 2 and 0x1F keeps 15; the solid cell shows the text colour and the space beside it
  // the background.
  GTXTSOL(0, 0, 0x12, 0x1F, 8, FONT8, "\xDB ");
  EXPECT_EQ(px(0, 0, 0), 15);
  EXPECT_EQ(px(0, 8, 0), 2);
}

}  // namespace
