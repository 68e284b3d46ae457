// The graphics mouse services on the emulated driver: positions and ranges counted
// from 1, release counts, hide counting, speed, and start without a driver.
#include <gtest/gtest.h>

#include "platform/mouse.h"
#include "platform/video.h"
#include "screens/egamouse.h"

namespace {

// Checks the mouse services by driving the emulated hardware, calling a service, and reading
// either its results or the driver's own state. The pc:: side counts positions from 0 and the ptk
// side from 1, so expected values differ by one between them. The fixture installs the driver
// before EGAMOUSE_INIT, which otherwise records that there is no mouse. Driver state outlives a
// single test, so tests release the buttons they press.
class GraphicsMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::mouse_set_installed(true);
    pc::video().set_graphics_mode();
    ptk::EGAMOUSE_INIT();
  }
  void TearDown() override {
    pc::mouse_set_installed(true);
    pc::video().set_text_mode();
  }
};

// A plain TEST, because the fixture's SetUp would install the driver and run EGAMOUSE_INIT first.
TEST(GraphicsMouseStart, AnEmptyVectorMeansNoMouseAndNoDriverCall) {
  pc::mouse_set_installed(false);
  ptk::MOUSE_REG.ax = 0x1234;
  EXPECT_EQ(ptk::INITMOUSE(), 0);
  EXPECT_EQ(ptk::MOUSE_REG.ax, 0x1234);   // the driver was not called
  ptk::EGAMOUSE_INIT();
  EXPECT_EQ(ptk::MOUSE_ERROR, 0);
  EXPECT_FALSE(ptk::MOUSE_INSTALLED);
  // No fixture teardown runs here, so the driver is put back by hand; EXPECT checks carry on after
  // a failure, so this line is still reached.
  pc::mouse_set_installed(true);
}

TEST_F(GraphicsMouse, StartResetsTheDriverAndRecordsIt) {
  EXPECT_EQ(ptk::MOUSE_ERROR, 0xFFFF);
  EXPECT_TRUE(ptk::MOUSE_INSTALLED);
  EXPECT_EQ(pc::mouse_state().hide_counter, -1);
}

TEST_F(GraphicsMouse, TheWholeScreenRangeReachesEveryPixelCountedFromOne) {
  ptk::SETMOUSEXY(1, 1, 640, 350);
  pc::MouseState s = pc::mouse_state();
  EXPECT_EQ(s.min_x, 0);
  EXPECT_EQ(s.max_x, 639);
  EXPECT_EQ(s.min_y, 0);
  EXPECT_EQ(s.max_y, 349);
  uint16_t x = 0, y = 0;
  pc::mouse_hw_move_to(-50, -50);
  ptk::MOUSEPOSITION(x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
  pc::mouse_hw_move_to(5000, 5000);
  ptk::MOUSEPOSITION(x, y);
  EXPECT_EQ(x, 640);
  EXPECT_EQ(y, 350);
}

TEST_F(GraphicsMouse, ANarrowRangeClampsThePointer) {
  ptk::SETMOUSEXY(1, 1, 640, 350);
  pc::mouse_hw_move_to(0, 0);
  // No hardware move follows: setting the range must itself pull the pointer from 0,0 to 100,50,
  // which reads as 101,51.
  ptk::SETMOUSEXY(101, 51, 200, 150);
  uint16_t x = 0, y = 0;
  ptk::MOUSEPOSITION(x, y);
  EXPECT_EQ(x, 101);
  EXPECT_EQ(y, 51);
  pc::MouseState s = pc::mouse_state();
  EXPECT_EQ(s.max_x, 199);
  EXPECT_EQ(s.max_y, 149);
}

TEST_F(GraphicsMouse, SetPositionTakesPositionsCountedFromOne) {
  ptk::SETMOUSEXY(1, 1, 640, 350);
  ptk::SETMOUSEPOSITION(300, 175);
  EXPECT_EQ(pc::mouse_state().x, 299);
  EXPECT_EQ(pc::mouse_state().y, 174);
  uint16_t x = 0, y = 0;
  ptk::MOUSEPOSITION(x, y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 175);
}

TEST_F(GraphicsMouse, PositionReturnsTheButtons) {
  uint16_t x, y;
  pc::mouse_hw_button(0, true);
  EXPECT_EQ(ptk::MOUSEPOSITION(x, y), ptk::BUTTON::LEFT);
  pc::mouse_hw_button(1, true);
  EXPECT_EQ(ptk::MOUSEPOSITION(x, y), ptk::BUTTON::LEFT_RIGHT);
  pc::mouse_hw_button(0, false);
  pc::mouse_hw_button(1, false);
  EXPECT_EQ(ptk::MOUSEPOSITION(x, y), 0);
}

TEST_F(GraphicsMouse, ReleaseCountsStartAgainAfterEveryCall) {
  ptk::SETMOUSEXY(1, 1, 640, 350);
  pc::mouse_hw_move_to(10, 20);
  pc::mouse_hw_button(1, true);
  pc::mouse_hw_button(1, false);
  pc::mouse_hw_move_to(30, 40);
  pc::mouse_hw_button(1, true);
  pc::mouse_hw_button(1, false);
  pc::mouse_hw_button(0, true);   // held while asking
  uint16_t count = 99, lx = 0, ly = 0;
  // The return value is the buttons held now, not the button asked about; the position is that of
  // the last release, 30,40 read as 31,41, not the first at 10,20.
  EXPECT_EQ(ptk::MOUSERELEASE(1, count, lx, ly), ptk::BUTTON::LEFT);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(lx, 31);
  EXPECT_EQ(ly, 41);
  ptk::MOUSERELEASE(1, count, lx, ly);
  EXPECT_EQ(count, 0);
  ptk::MOUSERELEASE(0, count, lx, ly);   // the left button was never released
  EXPECT_EQ(count, 0);
  pc::mouse_hw_button(0, false);
}

TEST_F(GraphicsMouse, HidesAreCountedAndShowingAVisiblePointerDoesNothing) {
  // The counter starts at -1, so the first show reaches 0 and the second leaves it there; two
  // hides then need two shows.
  ptk::SHOWMOUSE();
  ptk::SHOWMOUSE();
  EXPECT_EQ(pc::mouse_state().hide_counter, 0);
  ptk::HIDEMOUSE();
  ptk::HIDEMOUSE();
  ptk::SHOWMOUSE();
  EXPECT_LT(pc::mouse_state().hide_counter, 0);
  ptk::SHOWMOUSE();
  EXPECT_EQ(pc::mouse_state().hide_counter, 0);
}

// The two speeds differ, so swapped axes would fail.
TEST_F(GraphicsMouse, SpeedIsPassedUnchanged) {
  ptk::SETPIXELTOMICKEY(3, 24);
  EXPECT_EQ(pc::mouse_state().mickeys_x, 3);
  EXPECT_EQ(pc::mouse_state().mickeys_y, 24);
}

}  // namespace
