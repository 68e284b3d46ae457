// The window's view of the picture: its rectangle in windows of every shape, window
// points to picture pixels and back, and the sharp scaling (nearest at whole multiples,
// a blend only where a window pixel straddles two picture pixels).
#include <gtest/gtest.h>

#include <cstring>

#include "platform/backends/view.h"
#include "platform/mouse.h"
#include "platform/video.h"

namespace {
using pc::Aspect;
using pc::ViewRect;

TEST(View, ThePictureFillsTheLargestRectangleOfItsShapeCentred) {
  struct Case {
    int w, h;
    Aspect aspect;
    ViewRect want;
  };
  const Case cases[] = {
      {640, 480, Aspect::monitor, {0, 0, 640, 480}},
      {1280, 960, Aspect::monitor, {0, 0, 1280, 960}},
      {1000, 600, Aspect::monitor, {100, 0, 800, 600}},    // bars left and right
      {800, 1000, Aspect::monitor, {0, 200, 800, 600}},    // bars above and below
      {1280, 700, Aspect::square, {0, 0, 1280, 700}},
      {1280, 960, Aspect::square, {0, 130, 1280, 700}},
      {1, 1, Aspect::monitor, {0, 0, 1, 1}},               // never empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const ViewRect v = pc::fit_picture(c.w, c.h, c.aspect);
    EXPECT_EQ(v.x, c.want.x);
    EXPECT_EQ(v.y, c.want.y);
    EXPECT_EQ(v.w, c.want.w);
    EXPECT_EQ(v.h, c.want.h);
  }
}

TEST(View, EveryPicturePixelMapsToAWindowPointThatMapsBack) {
  for (const ViewRect v : {pc::fit_picture(640, 480, Aspect::monitor),
                           pc::fit_picture(1000, 700, Aspect::monitor),
                           pc::fit_picture(1920, 1080, Aspect::square)}) {
    for (int py = 0; py < pc::GFX_H; ++py)
      for (int px = 0; px < pc::GFX_W; px += 7) {
        int wx = 0, wy = 0, bx = -1, by = -1;
        pc::picture_to_window(v, px, py, wx, wy);
        pc::window_to_picture(v, wx, wy, bx, by);
        ASSERT_EQ(bx, px) << v.w << "x" << v.h;
        ASSERT_EQ(by, py) << v.w << "x" << v.h;
      }
    // the bars and beyond give the nearest edge
    int px = 0, py = 0;
    pc::window_to_picture(v, v.x - 50, v.y + v.h + 50, px, py);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, pc::GFX_H - 1);
  }
}

TEST(View, WholeMultiplesScaleByNearestAndOtherScalesBlendOnlyAtEdges) {
  const auto twice = pc::make_taps(350, 700);
  for (int o = 0; o < 700; ++o) {
    EXPECT_EQ(twice[size_t(o)].src, o / 2);
    EXPECT_EQ(twice[size_t(o)].next, 0);
  }
  // 350 rows onto 480: each window row covers 350/480 of a picture row; one that
  // straddles an edge takes the next row's share, the others one row alone.
  const auto taps = pc::make_taps(350, 480);
  int blended = 0;
  for (int o = 0; o < 480; ++o) {
    const int64_t a = int64_t(o) * 350, b = a + 350, edge = (a / 480 + 1) * 480;
    EXPECT_EQ(taps[size_t(o)].src, a / 480);
    EXPECT_EQ(taps[size_t(o)].next, b > edge ? (b - edge) * 256 / 350 : 0) << o;
    blended += taps[size_t(o)].next != 0;
  }
  // one window row at each edge between two picture rows, but for the 9 edges that fall
  // on an edge of window rows (every 35th: 35 picture rows are 48 window rows)
  EXPECT_EQ(blended, 349 - 9);
  // smaller than the picture: the nearest pixel
  const auto half = pc::make_taps(640, 320);
  for (int o = 0; o < 320; ++o) EXPECT_EQ(half[size_t(o)].src, o * 2 + 1) << o;
}

TEST(View, ScalingBlendsTheColoursOfAStraddledEdge) {
  static pc::Picture pic;
  std::memset(&pic, 0, sizeof pic);
  for (int y = 0; y < pc::GFX_H; ++y) pic.px[y][1] = 15;   // column 1 white, the rest black
  uint32_t rgb[16] = {};
  rgb[15] = 0xFFFFFF;
  // 640 columns onto 960: window pixel 1 is half column 0, half column 1
  const auto tx = pc::make_taps(640, 960), ty = pc::make_taps(350, 350);
  uint32_t out[4] = {};
  pc::scale_picture(pic, rgb, tx, ty, 0, 4, 0, 1, out, 4);
  EXPECT_EQ(out[0], 0x000000u);
  EXPECT_EQ(out[1], 0x7F7F7Fu);
  EXPECT_EQ(out[2], 0xFFFFFFu);
  EXPECT_EQ(out[3], 0x000000u);
  int first = 0, last = 0;
  ASSERT_TRUE(pc::taps_reading(tx, 1, 1, first, last));   // the window pixels column 1 is in
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
}

// The driver's text-mode rows (8 a cell of 14 picture rows) and the picture's map onto
// each other both ways: a pointer put on the picture pixel of its row stays in its row.
TEST(View, TheDriversTextRowsMapOntoThePictureAndBack) {
  pc::video().set_text_mode();
  pc::MouseRegs r;
  pc::int33(r);   // reset: the text mode's 640x200
  for (int dy = 0; dy < 200; ++dy) {
    pc::mouse_hw_move_to(5, dy);
    int px = 0, py = 0;
    pc::mouse_picture_pixel(px, py);
    EXPECT_EQ(py / 14, dy / 8) << dy;   // the same text row
    pc::mouse_hw_point_at(px, py);
    EXPECT_EQ(pc::mouse_state().y, dy);
    EXPECT_EQ(pc::mouse_state().x, 5);
  }
}

}  // namespace
