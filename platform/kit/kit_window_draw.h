// Text-mode kit, private: the drawing pieces that windows and menus share. Everything
// works in screen coordinates (columns 1..80, rows 1..25, corners inclusive) and clips
// at the screen edge.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video.h"

namespace kit::draw {

// The cells of a rectangle, kept to be put back later (the part on the screen only).
struct SavedArea {
  int x1 = 1, y1 = 1, x2 = 0, y2 = 0;   // empty until saved
  std::vector<pc::TextCell> cells;
};

SavedArea save_area(int x1, int y1, int x2, int y2);
void restore_area(const SavedArea& a);

void fill(int x1, int y1, int x2, int y2, uint8_t ch, uint8_t attr);
void write(const std::string& s, int row, int col, uint8_t attr);   // clips at the edges
void recolour(int x1, int y1, int x2, int y2, uint8_t attr);
// A frame of the six characters UL LL UR LR horizontal vertical.
void frame(int x1, int y1, int x2, int y2, const uint8_t chars[6], uint8_t attr);
// `header` centred in the top frame line, cut to the room between the corners.
void header(int x1, int y1, int x2, const std::string& text, uint8_t attr);
// The shadow of a box: 2 columns right of it and 1 row below, recoloured.
void shadow(int x1, int y1, int x2, int y2, uint8_t attr);
// The rectangle a box covers with its shadow.
void shadow_extent(int& x2, int& y2);
// A quick growing effect in the box's own colours before it is drawn for good.
void explode(int x1, int y1, int x2, int y2, bool framed, const uint8_t chars[6],
             uint8_t fattr, uint8_t wattr);

}  // namespace kit::draw
