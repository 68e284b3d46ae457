// The mouse driver behind interrupt 0x33, with the real driver's semantics:
//   0 reset (AX=FFFF, BX=2 buttons; pointer hidden, counts cleared, range = the screen
//     of the current mode: 640x200 in text mode, 640x350 in graphics, speed 8/16)
//   1 show (hide counter +1, never above 0), 2 hide (counter -1); visible at 0
//   3 position: BX buttons, CX x, DX y
//   4 set position (clamped to the range)
//   5 press data, 6 release data: in BX button (0 left, 1 right, 2 middle); out AX
//     buttons, BX count since the last call of that function for that button (then
//     reset), CX/DX position of the last press/release
//   7, 8 horizontal/vertical range CX..DX (swapped when CX > DX), pointer clamped
//   0x0F mickeys per 8 pixels CX horizontal, DX vertical
// "No driver" is a state: the vector 0x33 is empty and the call does nothing.
// Text-mode programs see the 80x25 screen as 640x200, 8x8 pixels a cell.
#pragma once
#include <cstdint>

namespace pc {

struct MouseRegs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, bp = 0, si = 0, di = 0, ds = 0, es = 0, flags = 0;
};

void int33(MouseRegs& r);   // one driver call; does nothing when no driver is installed
bool mouse_vector_empty();  // what reading interrupt vector 0x33 through DOS shows

// The hardware side, for backends and scripts.
void mouse_set_installed(bool installed);
void mouse_hw_move_to(int x, int y);     // absolute, driver pixels, clamped to the range
void mouse_hw_mickeys(int dx, int dy);   // relative motion, through the speed setting
void mouse_hw_button(int button, bool down);  // 0 left, 1 right, 2 middle
// The pointer onto pixel (px, py) of the 640x350 picture (absolute, clamped to the
// range): in text mode the driver's y is py * 200 / 350, 8 driver rows a 14-pixel cell.
void mouse_hw_point_at(int px, int py);
// The picture pixel the pointer is on: the middle of the pixels its driver row covers.
void mouse_picture_pixel(int& px, int& py);

struct MouseState {
  bool installed;
  int x, y;               // driver pixels
  uint16_t buttons;       // bit 0 left, bit 1 right, bit 2 middle
  int hide_counter;       // 0 = visible, negative = hidden
  int min_x, max_x, min_y, max_y;
  int mickeys_x, mickeys_y;  // mickeys per 8 pixels
};
MouseState mouse_state();
// Polls the input devices (one script step in a headless run); used by position
// queries so that mouse wait loops are input polls like key waits.
void mouse_poll();

}  // namespace pc
