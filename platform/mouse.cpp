/*
 * Keeps the state of an emulated mouse driver in one global record that two sides share: int33
 * answers a program's calls from it, and the mouse_hw_ functions change it as input arrives. Moves
 * and range changes are clamped, so the pointer stays inside the current range. Hardware events
 * also advance a serial number, which mouse_poll compares with the last one it saw to decide
 * whether to wait for input.
 */
#include "platform/mouse.h"

#include "platform/backend.h"
#include "platform/video.h"

#include <algorithm>

namespace pc {

namespace {
struct ButtonCounts {
  uint16_t presses = 0, releases = 0;
  int press_x = 0, press_y = 0, release_x = 0, release_y = 0;
};

struct Driver {
  bool installed = true;
  int x = 320, y = 100;
  uint16_t buttons = 0;
  int hide = -1;
  int min_x = 0, max_x = 639, min_y = 0, max_y = 199;
  int mick_x = 8, mick_y = 16;
  int rem_x = 0, rem_y = 0;  // mickeys not yet turned into pixels
  ButtonCounts counts[3];

  void clamp() {
    x = std::clamp(x, min_x, max_x);
    y = std::clamp(y, min_y, max_y);
  }
  // The button state is left alone, so a button held during a reset still reads as down.
  void reset() {
    bool gfx = video().graphics;
    min_x = 0; max_x = 639; min_y = 0; max_y = gfx ? 349 : 199;
    x = 320; y = gfx ? 175 : 100;
    hide = -1;
    mick_x = 8; mick_y = 16;
    rem_x = rem_y = 0;
    for (auto& c : counts) c = ButtonCounts{};
  }
};
Driver g_mouse;
uint64_t g_serial = 0;  // counts hardware events, so that a poll can tell that nothing happened

void set_range(int lo, int hi, int& min, int& max) {
  if (lo > hi) std::swap(lo, hi);
  min = lo;
  max = hi;
  g_mouse.clamp();
}
}  // namespace

bool mouse_vector_empty() { return !g_mouse.installed; }

void int33(MouseRegs& r) {
  Driver& m = g_mouse;
  if (!m.installed) return;
  switch (r.ax) {
    case 0x00: m.reset(); r.ax = 0xFFFF; r.bx = 2; break;
    case 0x01: if (m.hide < 0) ++m.hide; break;
    case 0x02: --m.hide; break;
    case 0x03:
      mouse_poll();
      r.bx = m.buttons; r.cx = uint16_t(m.x); r.dx = uint16_t(m.y);
      break;
    // The registers are unsigned, so the cast restores the sign: 0xFFFF means -1, which the clamp
    // then pulls to the edge.
    case 0x04: m.x = int16_t(r.cx); m.y = int16_t(r.dx); m.clamp(); break;
    case 0x05:
    case 0x06: {
      bool release = r.ax == 0x06;
      mouse_poll();
      int b = r.bx;
      r.ax = m.buttons;
      // The button state in AX is already set here, so an unknown button still gets it, with a
      // zero count and position.
      if (b < 0 || b > 2) { r.bx = 0; r.cx = r.dx = 0; break; }
      ButtonCounts& c = m.counts[b];
      if (release) {
        r.bx = c.releases; r.cx = uint16_t(c.release_x); r.dx = uint16_t(c.release_y);
        c.releases = 0;
      } else {
        r.bx = c.presses; r.cx = uint16_t(c.press_x); r.dx = uint16_t(c.press_y);
        c.presses = 0;
      }
      break;
    }
    case 0x07: set_range(int16_t(r.cx), int16_t(r.dx), m.min_x, m.max_x); break;
    case 0x08: set_range(int16_t(r.cx), int16_t(r.dx), m.min_y, m.max_y); break;
    // At least 1, because mouse_hw_mickeys divides by both values.
    case 0x0F: m.mick_x = std::max<int>(1, r.cx); m.mick_y = std::max<int>(1, r.dx); break;
    default: break;
  }
}

void mouse_set_installed(bool installed) { g_mouse.installed = installed; }

void mouse_hw_move_to(int x, int y) {
  g_mouse.x = x;
  g_mouse.y = y;
  g_mouse.clamp();
  ++g_serial;
}

void mouse_hw_mickeys(int dx, int dy) {
  Driver& m = g_mouse;
  // pixels = mickeys * 8 / (mickeys per 8 pixels), the remainder kept for the next motion
  m.rem_x += dx * 8;
  m.rem_y += dy * 8;
  // With mick_y 16, a motion of 3 gives 24 / 16 = 1 pixel and leaves 8; a further 1 makes 16, one
  // more pixel. Division truncates towards zero, so negative motion works alike.
  int px = m.rem_x / m.mick_x, py = m.rem_y / m.mick_y;
  m.rem_x -= px * m.mick_x;
  m.rem_y -= py * m.mick_y;
  m.x += px;
  m.y += py;
  m.clamp();
  ++g_serial;
}

void mouse_hw_button(int button, bool down) {
  if (button < 0 || button > 2) return;
  Driver& m = g_mouse;
  uint16_t bit = uint16_t(1 << button);
  bool was = m.buttons & bit;
  // A repeated report of the same state must not count as another press or release.
  if (down == was) return;
  ButtonCounts& c = m.counts[button];
  if (down) {
    m.buttons |= bit;
    ++g_serial;
    ++c.presses; c.press_x = m.x; c.press_y = m.y;
  } else {
    m.buttons &= uint16_t(~bit);
    ++g_serial;
    ++c.releases; c.release_x = m.x; c.release_y = m.y;
  }
}

namespace {
constexpr int TEXT_DRIVER_H = 200;
}

void mouse_hw_point_at(int px, int py) {
  mouse_hw_move_to(px, video().graphics ? py : py * TEXT_DRIVER_H / GFX_H);
}

void mouse_picture_pixel(int& px, int& py) {
  px = g_mouse.x;
  // Rounded down from the middle: row 1 gives 1050 / 400 = 2, which mouse_hw_point_at maps back to
  // row 1.
  py = video().graphics ? g_mouse.y : (g_mouse.y * 2 * GFX_H + GFX_H) / (2 * TEXT_DRIVER_H);
}

MouseState mouse_state() {
  const Driver& m = g_mouse;
  return MouseState{m.installed, m.x, m.y, m.buttons, m.hide,
                    m.min_x, m.max_x, m.min_y, m.max_y, m.mick_x, m.mick_y};
}

void mouse_poll() {
  // Starts at a value the serial does not have, so the first poll does not wait.
  static uint64_t seen = ~0ull;
  backend().poll_input();
  if (g_serial == seen) backend().wait_input(5);
  seen = g_serial;
}

}  // namespace pc
