// Where the window shows the 640x350 picture and how it is scaled there. The picture
// fills the largest rectangle of its shape that fits the window, centred, with black
// bars around it: the shape of the monitors of the time (4:3, the text and the graphics
// screens alike) or square pixels (640:350). Each axis is scaled on its own: a picture
// pixel covers whole window pixels where the scale is a whole number (plain nearest
// scaling), and otherwise only the window pixels that straddle the edge of two picture
// pixels blend them, by the share of each (a sharp filter); a window smaller than the
// picture takes the nearest pixel. Window points map to picture pixels and back with the
// same rectangle, so the pointer follows the picture at every size.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/backends/render.h"
#include "platform/machine.h"

namespace pc {

struct ViewRect {
  int x = 0, y = 0, w = GFX_W, h = GFX_H;   // in window pixels
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// The picture's rectangle in a window of w x h pixels.
ViewRect fit_picture(int w, int h, Aspect aspect);

// The picture pixel under window pixel (wx, wy), clamped to the picture: a point on the
// bars or outside the window gives the nearest edge pixel.
void window_to_picture(const ViewRect& v, int wx, int wy, int& px, int& py);
// The window pixel at the middle of picture pixel (px, py).
void picture_to_window(const ViewRect& v, int px, int py, int& wx, int& wy);

// One axis of the scaling: for each window pixel the picture pixel it starts in and the
// share (0..255) of the next picture pixel in it.
struct Tap {
  uint16_t src = 0;
  uint8_t next = 0;
};
std::vector<Tap> make_taps(int src_size, int dst_size);

// Writes window pixels [x0, x1) x [y0, y1) of the picture's rectangle (counted from its
// corner) as 0x00RRGGBB words into `out` (its first pixel is the rectangle's corner,
// `pitch` words a row).
void scale_picture(const Picture& pic, const uint32_t rgb[16], const std::vector<Tap>& tx,
                   const std::vector<Tap>& ty, int x0, int x1, int y0, int y1, uint32_t* out,
                   int pitch);

// The window pixels [first, last] of one axis whose taps read picture pixels in
// [lo, hi]; false when none does.
bool taps_reading(const std::vector<Tap>& taps, int lo, int hi, int& first, int& last);

}  // namespace pc
