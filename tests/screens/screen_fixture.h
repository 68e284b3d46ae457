// In-process fixture for the edit screens: the graphics mode set up, a working tone, and
// readers of the graphic page (pixels, and text cells compared against the fonts).
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/fonts/fonts.h"
#include "platform/graph.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "screens/egamouse.h"
#include "store/records.h"
#include "support/step_backend.h"

namespace screentest {

inline uint8_t px(int x, int y) { return pc::video().pages[0][y][x]; }

// The text in `n` cells from (x, y) drawn in colour `fg` with the 8- or 14-row font
// (x a multiple of 8): each cell is the first printable character whose glyph matches
// the cell's pixels of colour `fg`, or '~' when none does.
inline std::string text_at(int x, int y, int n, uint8_t fg, int lines = 8) {
  const uint8_t* font = lines == 8 ? pc::FONT8_DATA : pc::FONT14_DATA;
  std::string out;
  for (int k = 0; k < n; ++k) {
    char found = '~';
    for (int c = 32; c < 127 && found == '~'; ++c) {
      bool same = true;
      for (int r = 0; r < lines && same; ++r)
        for (int b = 0; b < 8 && same; ++b) {
          const bool set = font[lines * c + r] & (0x80 >> b);
          same = set == (px(x + 8 * k + b, y + r) == fg);
        }
      if (same) found = char(c);
    }
    out += found;
  }
  return out;
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int driver = pc::VGA, mode = pc::EGAHI;
    pc::INITGRAPH(driver, mode, "");
    std::memset(&ptk::TONE, 0, sizeof ptk::TONE);
  }
  void TearDown() override { pc::CLOSEGRAPH(); }
};

// The same with a mouse driver and a step backend: each input poll runs the next step.
class MouseScreenTest : public ScreenTest {
 protected:
  testsupport::StepBackend* b = nullptr;
  void SetUp() override {
    ScreenTest::SetUp();
    auto backend = std::make_unique<testsupport::StepBackend>();
    b = backend.get();
    pc::set_backend(std::move(backend));
    pc::mouse_set_installed(true);
    ptk::EGAMOUSE_INIT();
    ptk::SETMOUSEXY(1, 1, 640, 350);
  }
  void TearDown() override {
    pc::set_backend(pc::make_null_backend());
    ScreenTest::TearDown();
  }
};

}  // namespace screentest
