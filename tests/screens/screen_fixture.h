// In-process fixture for the edit screens: the graphics mode set up, a working tone, and
// readers of the graphic page: its pixels, and text cells compared against the fonts.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/graph.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "screens/egamouse.h"
#include "store/records.h"
#include "store/settings.h"
#include "support/glyph_cells.h"
#include "support/step_backend.h"

namespace screentest {

inline uint8_t px(int x, int y) { return pc::video().pages[0][y][x]; }

// "" when the cells from (x, y) show TEXT in FG on the screens' background (x rounded
// down to its cell, as GTXTSOL does), else where the first pixel differs.
inline std::string shows(int x, int y, const std::string& text, uint8_t fg, int rows = 8) {
  return testsupport::text_cells_mismatch(testsupport::page_pixels(0), x / 8 * 8, y, rows, text,
                                          fg, ptk::SETTINGS.COLOR_MG_BG);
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
