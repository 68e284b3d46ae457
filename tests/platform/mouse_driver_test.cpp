/*
 * Checks the emulated mouse driver through its int33 call, which takes a function number in AX and
 * answers in the same registers. Test hooks move the pointer, press buttons and send raw movement
 * as the hardware would. The driver's state is shared by the whole program, so tests install it
 * and call function 0 before relying on its state.
 */
#include <gtest/gtest.h>

#include "platform/mouse.h"
#include "platform/video.h"

using pc::MouseRegs;

namespace {
MouseRegs call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  MouseRegs r;
  r.ax = ax; r.bx = bx; r.cx = cx; r.dx = dx;
  pc::int33(r);
  return r;
}
}  // namespace

TEST(MouseDriver, ResetAnswersAndHidesThePointerWithACounter) {
  pc::mouse_set_installed(true);
  EXPECT_EQ(call(0).ax, 0xFFFF);
  EXPECT_EQ(pc::mouse_state().hide_counter, -1);
  call(1);
  EXPECT_EQ(pc::mouse_state().hide_counter, 0);
  call(1);  // showing a visible pointer changes nothing
  EXPECT_EQ(pc::mouse_state().hide_counter, 0);
  // The counter goes from 0 to -2, and one show brings it only to -1, still hidden.
  call(2); call(2);
  call(1);
  EXPECT_EQ(pc::mouse_state().hide_counter, -1);  // two hides need two shows
  call(1);
  EXPECT_EQ(pc::mouse_state().hide_counter, 0);
}

TEST(MouseDriver, NoDriverLeavesRegistersAlone) {
  pc::mouse_set_installed(false);
  EXPECT_TRUE(pc::mouse_vector_empty());
  EXPECT_EQ(call(0).ax, 0);
  // Puts the driver back, because the setting outlives this test.
  pc::mouse_set_installed(true);
}

TEST(MouseDriver, ReleaseCountsResetAtEveryQuery) {
  pc::mouse_set_installed(true);
  call(0);
  call(7, 0, 0, 639);
  call(8, 0, 0, 349);
  pc::mouse_hw_move_to(10, 20);
  pc::mouse_hw_button(0, true);
  pc::mouse_hw_button(0, false);
  pc::mouse_hw_move_to(30, 40);
  pc::mouse_hw_button(0, true);
  pc::mouse_hw_button(0, false);
  // Function 6 answers with the number of releases in BX and the place of the last one in CX and
  // DX, then starts the count again.
  MouseRegs r = call(6, 0);
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(r.cx, 30);
  EXPECT_EQ(r.dx, 40);
  EXPECT_EQ(call(6, 0).bx, 0);
}

TEST(MouseDriver, RangesClampAndSpeedScalesMickeys) {
  pc::mouse_set_installed(true);
  call(0);
  call(7, 0, 639, 100);  // swapped: 100..639
  call(8, 0, 0, 349);
  call(4, 0, 5, 500);
  EXPECT_EQ(pc::mouse_state().x, 100);
  EXPECT_EQ(pc::mouse_state().y, 349);
  call(0x0F, 0, 16, 16);  // 16 mickeys per 8 pixels: half a pixel per mickey
  call(4, 0, 200, 100);
  // 10 * 8 / 16 moves x by 5. For y, -3 is 1.5 pixels and the following -1 another half, 2 in all;
  // dropping the fraction between calls would give 99 instead of 98.
  pc::mouse_hw_mickeys(10, -3);
  pc::mouse_hw_mickeys(0, -1);
  EXPECT_EQ(pc::mouse_state().x, 205);
  EXPECT_EQ(pc::mouse_state().y, 98);
}
