// The graphics library, pixel by pixel: lines, rectangles, bars, viewports with and
// without clipping, images, text, pages and modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/fonts/fonts.h"
#include "platform/graph.h"
#include "platform/video.h"

namespace {

// Pixels of page `page` from (x1, y1) to (x2, y2) as text, one line per row: '.' for
// colour 0, otherwise the colour as a hex digit.
std::string picture(int page, int x1, int y1, int x2, int y2) {
  std::string out;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      // Reads the page memory directly, row index first, so the viewport and the active page have
      // no effect on what is shown. The digit lookup needs colours from 0 to 15.
      int c = pc::video().pages[page][y][x];
      out += c == 0 ? '.' : "0123456789ABCDEF"[c];
    }
    out += '\n';
  }
  return out;
}

int count_set(int page) {
  int n = 0;
  // Counts over the whole page, which catches pixels drawn outside the small window that picture()
  // shows.
  for (auto& row : pc::video().pages[page])
    for (uint8_t c : row) n += c != 0;
  return n;
}

// Starts its tests in the 640x350 mode with two pages, drawing in colour 15, and closes graphics
// afterwards. The video state is global, so tests that need another viewport, colour or page set
// it themselves.
class Graph : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before INITGRAPH because the adapter is shared state that other tests change.
    pc::video().adapter = pc::Adapter::vga;
    int driver = pc::VGA, mode = pc::EGAHI;
    pc::INITGRAPH(driver, mode, "");
    pc::SETCOLOR(15);
  }
  void TearDown() override { pc::CLOSEGRAPH(); }
};

TEST(GraphDriver, DetectionFollowsTheAdapter) {
  struct Case { pc::Adapter a; int driver, mode; };
  const Case cases[] = {
      {pc::Adapter::vga, 9, 2},     {pc::Adapter::ega, 3, 1},  {pc::Adapter::ega64, 4, 1},
      {pc::Adapter::egamono, 5, 3}, {pc::Adapter::cga, 1, 4},  {pc::Adapter::mcga, 2, 5},
      {pc::Adapter::herc, 7, 0}};
  for (const Case& c : cases) {
    pc::video().adapter = c.a;
    // No expected driver or mode is -1, so an output left unwritten fails the comparison.
    int driver = -1, mode = -1;
    pc::DETECTGRAPH(driver, mode);
    EXPECT_EQ(driver, c.driver) << int(c.a);
    EXPECT_EQ(mode, c.mode) << int(c.a);
  }
  pc::video().adapter = pc::Adapter::vga;
}

TEST(GraphDriver, RegisterResultIsSetByTests) {
  EXPECT_EQ(pc::REGISTERBGIDRIVER(), 0);
  pc::set_register_driver_result(-4);
  EXPECT_EQ(pc::REGISTERBGIDRIVER(), -4);
  // The result stays in force until it is set again, so it goes back to 0 for whatever runs next.
  pc::set_register_driver_result(0);
}

TEST(GraphDriver, InitEntersGraphicsAndRestoreGoesBackToText) {
  pc::video().set_text_mode();
  // A marked cell in a colour other than the default; after RESTORECRTMODE it must read as a blank
  // with attribute 07, which shows that the text screen was cleared.
  pc::video().put(1, 1, 'X', 0x1F);
  int driver = pc::EGA, mode = pc::EGAHI;
  pc::INITGRAPH(driver, mode, "");
  EXPECT_EQ(driver, pc::EGA);
  EXPECT_TRUE(pc::video().graphics);
  EXPECT_EQ(count_set(0) + count_set(1), 0);
  EXPECT_EQ(pc::GETGRAPHMODE(), pc::EGAHI);
  EXPECT_EQ(pc::GETMAXX(), 639);
  EXPECT_EQ(pc::GETMAXY(), 349);
  pc::RESTORECRTMODE();
  EXPECT_FALSE(pc::video().graphics);
  EXPECT_EQ(pc::video().get(1, 1).ch, ' ');
  EXPECT_EQ(pc::video().get(1, 1).attr, 0x07);
  // The mode number can still be read after the return to text, and it is enough to enter graphics
  // again.
  pc::SETGRAPHMODE(pc::GETGRAPHMODE());
  EXPECT_TRUE(pc::video().graphics);
  pc::CLOSEGRAPH();
  EXPECT_FALSE(pc::video().graphics);
}

TEST(GraphDriver, ADriverWithoutGraphicsPagesIsRefused) {
  pc::video().set_text_mode();
  int driver = pc::CGA, mode = 4;
  pc::INITGRAPH(driver, mode, "");
  // Refusal is reported through the driver argument, which turns negative, and the screen stays in
  // text mode.
  EXPECT_LT(driver, 0);
  EXPECT_FALSE(pc::video().graphics);
}

TEST_F(Graph, LinesFollowBresenham) {
  struct Case { int x1, y1, x2, y2; const char* pic; };  // drawn at (2, 2), shown 0..5 x 0..5
  // The first line spans 6 columns and 3 rows, so each row gets two pixels. Its reversed form must
  // give the same pixels, and the steep cases do the same with rows and columns exchanged.
  const Case cases[] = {
      {0, 0, 5, 2, "##....\n..##..\n....##\n......\n......\n......\n"},
      {5, 2, 0, 0, "##....\n..##..\n....##\n......\n......\n......\n"},   // reversed
      {0, 2, 5, 0, "....##\n..##..\n##....\n......\n......\n......\n"},   // rising
      {5, 0, 0, 2, "....##\n..##..\n##....\n......\n......\n......\n"},
      {0, 0, 2, 5, "#.....\n#.....\n.#....\n.#....\n..#...\n..#...\n"},   // steep
      {2, 0, 0, 5, "..#...\n..#...\n.#....\n.#....\n#.....\n#.....\n"},   // steep, falling x
      {0, 0, 3, 3, "#.....\n.#....\n..#...\n...#..\n......\n......\n"},   // diagonal
      {1, 4, 4, 4, "......\n......\n......\n......\n.####.\n......\n"},   // horizontal
      {3, 5, 3, 1, "......\n...#..\n...#..\n...#..\n...#..\n...#..\n"},   // vertical, upwards
      {4, 1, 4, 1, "......\n....#.\n......\n......\n......\n......\n"},   // one point
  };
  for (const Case& c : cases) {
    // Setting the mode clears the page; without it the previous case's line would still be there
    // and spoil both the picture and the count.
    pc::SETGRAPHMODE(pc::EGAHI);
    // Moves the origin, so the case's (0, 0) is screen pixel (2, 2), the top left of the picture
    // taken below.
    pc::SETVIEWPORT(2, 2, 639, 349, true);
    pc::SETCOLOR(15);
    pc::LINE(c.x1, c.y1, c.x2, c.y2);
    std::string want;
    for (char ch : std::string(c.pic)) want += ch == '#' ? 'F' : ch;
    EXPECT_EQ(picture(0, 2, 2, 7, 7), want) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    // The picture covers 6x6 pixels; equal counts prove that nothing was drawn elsewhere on the
    // page.
    EXPECT_EQ(count_set(0), int(std::count(want.begin(), want.end(), 'F')));
  }
}

TEST_F(Graph, LineToDrawsFromTheCurrentPositionAndMovesIt) {
  pc::SETCOLOR(3);
  // MOVETO draws nothing. The first LINETO ends at (4, 1), where the second starts on its way down
  // to (4, 3); the next MOVETO breaks the chain.
  pc::MOVETO(1, 1);
  pc::LINETO(4, 1);
  pc::LINETO(4, 3);
  pc::MOVETO(0, 3);
  pc::LINETO(1, 3);
  EXPECT_EQ(picture(0, 0, 0, 5, 4),
            "......\n"
            ".3333.\n"
            "....3.\n"
            "33..3.\n"
            "......\n");
}

TEST_F(Graph, RectanglesAndBarsIncludeBothCorners) {
  pc::SETCOLOR(2);
  pc::RECTANGLE(5, 3, 1, 1);   // corners in any order
  // Style 1 fills solidly. BAR takes its colour from the fill style, here 12, while RECTANGLE uses
  // the drawing colour 2.
  pc::SETFILLSTYLE(1, 12);
  pc::BAR(8, 1, 7, 3);
  pc::BAR(10, 2, 10, 2);       // one pixel
  pc::RECTANGLE(12, 1, 12, 1);
  EXPECT_EQ(picture(0, 0, 0, 13, 4),
            "..............\n"
            ".22222.CC...2.\n"
            ".2...2.CC.C...\n"
            ".22222.CC.....\n"
            "..............\n");
  pc::SETFILLSTYLE(0, 12);     // empty fill: the background colour
  // Wipes the rectangle and column 7 of the bar; column 8 lies outside and keeps its C.
  pc::BAR(1, 1, 7, 3);
  EXPECT_EQ(picture(0, 0, 1, 8, 1), "........C\n");
}

TEST_F(Graph, ClippingStopsAtTheViewportEdges) {
  // The viewport is 5 wide and 4 high, from (10, 10) to (14, 13). The pictures start at (8, 8), so
  // two blank rows and columns show before it.
  pc::SETVIEWPORT(10, 10, 14, 13, true);
  pc::SETCOLOR(9);
  pc::LINE(-3, 1, 20, 1);      // through both side edges
  pc::LINE(2, -5, 2, 40);      // through top and bottom
  pc::PUTPIXEL(0, 0, 4);       // the viewport's top left
  pc::PUTPIXEL(4, 3, 4);       // its bottom right
  pc::PUTPIXEL(5, 0, 4);       // just outside, right and left
  pc::PUTPIXEL(-1, 0, 4);
  EXPECT_EQ(picture(0, 8, 8, 16, 15),
            ".........\n"
            ".........\n"
            "..4.9....\n"
            "..99999..\n"
            "....9....\n"
            "....9.4..\n"
            ".........\n"
            ".........\n");
  pc::SETFILLSTYLE(1, 6);
  // Starts at screen (13, 12) and is cut at (14, 13), leaving a 2x2 block that also covers the
  // corner pixel set earlier.
  pc::BAR(3, 2, 30, 30);       // over the bottom right corner
  EXPECT_EQ(picture(0, 8, 8, 16, 15),
            ".........\n"
            ".........\n"
            "..4.9....\n"
            "..99999..\n"
            "....966..\n"
            "....966..\n"
            ".........\n"
            ".........\n");
}

TEST_F(Graph, WithoutClippingDrawingLeavesTheViewportButNotTheScreen) {
  pc::SETVIEWPORT(630, 340, 635, 345, false);
  pc::SETCOLOR(5);
  pc::PUTPIXEL(-1, -1, 7);       // (629, 339): outside the viewport, drawn
  EXPECT_EQ(pc::video().pages[0][339][629], 7);
  // GETPIXEL takes viewport coordinates too, so the same (-1, -1) reads back the pixel just put.
  EXPECT_EQ(pc::GETPIXEL(-1, -1), 7);
  // Screen x would run from 630 to 680; the part up to 639 is drawn, the ten 5s in the picture.
  pc::LINE(0, 0, 50, 0);         // runs off the right edge of the screen
  pc::SETFILLSTYLE(1, 5);
  pc::BAR(-700, 5, 700, 400);    // covers the screen from row 345 down, nothing more
  EXPECT_EQ(picture(0, 628, 340, 639, 340), "..5555555555\n");
  EXPECT_EQ(pc::video().pages[0][349][0], 5);
  EXPECT_EQ(pc::video().pages[0][344][0], 0);
  EXPECT_EQ(pc::GETPIXEL(50, 50), 0);   // off the screen reads as 0
}

TEST_F(Graph, ClearViewportClearsOnlyTheViewport) {
  pc::SETFILLSTYLE(1, 14);
  pc::BAR(0, 0, 9, 4);
  pc::SETVIEWPORT(2, 1, 5, 3, true);
  // Clears screen columns 2 to 5 of rows 1 to 3, leaving a border of the bar's colour 14 around
  // them.
  pc::CLEARVIEWPORT();
  pc::PUTPIXEL(0, 0, 1);   // coordinates still relative to the viewport
  pc::SETVIEWPORT(0, 0, 639, 349, true);
  EXPECT_EQ(picture(0, 0, 0, 9, 4),
            "EEEEEEEEEE\n"
            "EE1...EEEE\n"
            "EE....EEEE\n"
            "EE....EEEE\n"
            "EEEEEEEEEE\n");
}

TEST_F(Graph, AViewportOffTheScreenIsRefused) {
  pc::SETVIEWPORT(10, 10, 20, 20, true);
  pc::SETVIEWPORT(600, 0, 640, 10, true);  // right edge beyond 639
  pc::SETVIEWPORT(30, 10, 20, 20, true);   // crossed
  // Both refused calls leave the first viewport in force, so this pixel lands on screen (10, 10).
  pc::PUTPIXEL(0, 0, 3);
  EXPECT_EQ(pc::video().pages[0][10][10], 3);
}

TEST_F(Graph, ModeSetClearsTheScreenAndResetsTheViewport) {
  pc::SETVIEWPORT(100, 100, 110, 110, true);
  pc::PUTPIXEL(0, 0, 3);
  pc::SETGRAPHMODE(pc::GETGRAPHMODE());
  EXPECT_EQ(count_set(0), 0);
  // With the old viewport still set this would land on (100, 100).
  pc::PUTPIXEL(0, 0, 3);
  EXPECT_EQ(pc::video().pages[0][0][0], 3);
}

TEST_F(Graph, ImagesAreSavedAndPutBackUnchanged) {
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) pc::PUTPIXEL(20 + x, 30 + y, (x * 3 + y * 5) % 16);
  // Colours step by 3 across and 5 down, modulo 16, so a shifted row or exchanged axes would
  // change the picture. Some pixels are colour 0, which must survive as well.
  const std::string before = picture(0, 20, 30, 28, 35);
  // A block is a 4-byte header and one byte per pixel, 58 bytes here.
  EXPECT_EQ(pc::IMAGESIZE(20, 30, 28, 35), 4u + 9u * 6u);
  std::vector<uint8_t> img;
  pc::GETIMAGE(20, 30, 28, 35, img);
  ASSERT_EQ(img.size(), pc::IMAGESIZE(20, 30, 28, 35));
  // Making the saved area the viewport lets CLEARVIEWPORT wipe just that area; the zero count then
  // proves that what appears later comes from the image.
  pc::SETVIEWPORT(20, 30, 28, 35, true);
  pc::CLEARVIEWPORT();
  pc::SETVIEWPORT(0, 0, 639, 349, true);
  EXPECT_EQ(count_set(0), 0);
  pc::PUTIMAGE(20, 30, img, 0);
  EXPECT_EQ(picture(0, 20, 30, 28, 35), before);
  // Of the 54 pixels, those of colour 0 print as dots and are not counted by count_set, so they
  // are taken off.
  EXPECT_EQ(count_set(0), 9 * 6 - int(std::count(before.begin(), before.end(), '.')));
  pc::PUTIMAGE(100, 200, img, 0);   // a copy elsewhere
  EXPECT_EQ(picture(0, 100, 200, 108, 205), before);
}

TEST_F(Graph, ImagesUseViewportCoordinatesAndAreClipped) {
  pc::SETFILLSTYLE(1, 7);
  pc::BAR(0, 0, 3, 1);
  std::vector<uint8_t> img;
  // Copies the 4x2 bar, which lies outside the pictures taken below.
  pc::GETIMAGE(0, 0, 3, 1, img);
  pc::SETVIEWPORT(50, 50, 52, 52, true);
  pc::PUTIMAGE(1, 1, img, 0);        // 4x2 at (51, 51): cut at x 52 and y 52
  pc::SETVIEWPORT(0, 0, 639, 349, true);
  EXPECT_EQ(picture(0, 49, 49, 55, 53),
            ".......\n"
            ".......\n"
            "..77...\n"
            "..77...\n"
            ".......\n");
  pc::PUTIMAGE(637, 349, img, 0);    // over the screen's corner: cut, no fault
  EXPECT_EQ(picture(0, 635, 348, 639, 349), ".....\n..777\n");
}

TEST_F(Graph, ImageOperationsAndShortBlocks) {
  pc::PUTPIXEL(0, 0, 0x6);
  // The header holds width - 1 and height - 1 as two-byte values, low byte first, so four zeros
  // mean 1x1.
  std::vector<uint8_t> img = {0, 0, 0, 0, 0x3};   // one pixel of colour 3
  // Each operation works on the pixel the one before left: 6 xor 3 is 5, 5 or 3 is 7, 7 and 3 is
  // 3. The last gives 3 inverted within four bits, 0xC.
  pc::PUTIMAGE(0, 0, img, 1);
  EXPECT_EQ(pc::GETPIXEL(0, 0), 0x5);   // xor
  pc::PUTIMAGE(0, 0, img, 2);
  EXPECT_EQ(pc::GETPIXEL(0, 0), 0x7);   // or
  pc::PUTIMAGE(0, 0, img, 3);
  EXPECT_EQ(pc::GETPIXEL(0, 0), 0x3);   // and
  pc::PUTIMAGE(0, 0, img, 4);
  EXPECT_EQ(pc::GETPIXEL(0, 0), 0xC);   // not
  std::vector<uint8_t> short_block = {3, 0, 3, 0, 1, 2, 3};   // says 4x4, holds 3 pixels
  // A block shorter than its header claims draws nothing at all, not even the pixels it holds, and
  // neither does an empty one. The final count of 1 is the pixel at (0, 0).
  pc::PUTIMAGE(10, 10, short_block, 0);
  pc::PUTIMAGE(10, 10, std::vector<uint8_t>{}, 0);
  EXPECT_EQ(count_set(0), 1);
}

TEST_F(Graph, TextUsesTheEightByEightFontOnAClearBackground) {
  pc::SETFILLSTYLE(1, 1);
  // A field of colour 1 under the text shows that the glyphs' unset pixels leave what is there
  // alone.
  pc::BAR(0, 0, 17, 9);
  pc::SETCOLOR(14);
  pc::SETTEXTJUSTIFY(0, 2);
  // With this justification (1, 1) is the top left of the first cell. The glyph's top row 0x18
  // sets its columns 3 and 4, so screen columns 4 and 5; the second letter follows 8 further on.
  pc::OUTTEXTXY(1, 1, "AA");
  EXPECT_EQ(picture(0, 0, 0, 17, 9),
            "111111111111111111\n"
            "1111EE111111EE1111\n"
            "111E11E1111E11E111\n"
            "11E1111E11E1111E11\n"
            "11E1111E11E1111E11\n"
            "11EEEEEE11EEEEEE11\n"
            "11E1111E11E1111E11\n"
            "11E1111E11E1111E11\n"
            "111111111111111111\n"
            "111111111111111111\n");
}

TEST_F(Graph, TextIsClippedToTheViewport) {
  // Five columns and four rows of the 8x8 cell remain: row 1 of the letter, 0x24, keeps column 2
  // and loses column 5.
  pc::SETVIEWPORT(0, 0, 4, 3, true);
  pc::OUTTEXTXY(0, 0, "A");
  pc::SETVIEWPORT(0, 0, 639, 349, true);
  EXPECT_EQ(picture(0, 0, 0, 7, 4),
            "...FF...\n"
            "..F.....\n"
            ".F......\n"
            ".F......\n"
            "........\n");
}

TEST_F(Graph, DrawingGoesToTheActivePage) {
  pc::SETACTIVEPAGE(1);
  pc::PUTPIXEL(3, 3, 9);
  EXPECT_EQ(pc::video().pages[1][3][3], 9);
  EXPECT_EQ(pc::video().pages[0][3][3], 0);
  // GETPIXEL reads the active page, not the visible one, which is still page 0.
  EXPECT_EQ(pc::GETPIXEL(3, 3), 9);
  EXPECT_EQ(pc::video().visual_page, 0);
  pc::SETVISUALPAGE(1);
  EXPECT_EQ(pc::video().visual_page, 1);
  pc::SETVISUALPAGE(2);   // no such page
  // Page numbers outside 0 and 1 are ignored, leaving both settings as they were.
  pc::SETACTIVEPAGE(-1);
  EXPECT_EQ(pc::video().visual_page, 1);
  EXPECT_EQ(pc::video().active_page, 1);
  pc::SETACTIVEPAGE(0);
  pc::SETVISUALPAGE(0);
  // Back on page 0 the pixel reads 0, since it was drawn on page 1.
  EXPECT_EQ(pc::GETPIXEL(3, 3), 0);
}

TEST_F(Graph, DrawingTellsTheWindowToRedraw) {
  uint64_t g = pc::video().generation;
  pc::LINE(0, 0, 1, 1);
  EXPECT_GT(pc::video().generation, g);
  // Taken afresh because LINE has already raised the counter; the old value would let the text
  // check pass without any change.
  g = pc::video().generation;
  pc::OUTTEXTXY(0, 0, "x");
  EXPECT_GT(pc::video().generation, g);
}

}  // namespace
