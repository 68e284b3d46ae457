// The picture of the emulated screen, as a window shows it and a screen shot saves it:
// 640x350 colour numbers (0..15, shown through the standard 16-colour EGA palette).
// Text mode: 80x25 cells of 8x14 pixels with the code page 437 FONT14 glyphs, attribute
// high nibble background and low nibble foreground; in blink mode bit 7 blinks the
// character and the background has 8 colours, otherwise bit 7 brightens the background.
// The cursor, where it is not hidden, is an underline on the cell's last two rows in the
// cell's foreground colour. Graphics mode: the visual page.
// The mouse pointer is drawn when a driver is installed and its hide counter is 0:
// in text mode as an inverted cell (the driver sees the screen as 640x200, 8x8 a cell),
// in graphics mode as an arrow whose tip is the pointer's pixel.
#pragma once
#include <cstdint>

#include "platform/video.h"

namespace pc {

extern const uint8_t EGA_PALETTE[16][3];   // red, green, blue

struct Picture {
  uint8_t px[GFX_H][GFX_W];   // colour numbers, [y][x]
};

// Which half of the blink cycles is shown: blinking characters visible, cursor drawn.
struct BlinkPhase {
  bool text_on = true;
  bool cursor_on = true;
};

// The blink phases at a time: characters change every 240 ms, the cursor every 120 ms.
BlinkPhase blink_phase_at(uint64_t ms);
constexpr unsigned CURSOR_BLINK_MS = 120, TEXT_BLINK_MS = 240;

void render_screen(Picture& out, BlinkPhase phase);
// Draws again, in `out` as render_screen drew it for the phase `was` of the same screen,
// only the cells that differ in `phase` (the cursor's, the blinking ones); false when
// there are none, otherwise the box of picture pixels [x0, x1] x [y0, y1] they cover.
bool render_blinking(Picture& out, BlinkPhase phase, BlinkPhase was, int& x0, int& x1, int& y0,
                     int& y1);
// True when the current picture changes with the blink phase (a text screen with a
// visible cursor, or blinking cells in blink mode).
bool screen_blinks();

// The 8x14 glyph table in use (FONT14: glyph c at 14*c, bit 7 leftmost).
const uint8_t* font14();

}  // namespace pc
