// A picture of the text page taken at one moment (a dialog removes its windows before it
// returns, so tests take one while it waits), with 1-based access to its cells.
#pragma once
#include <string>
#include <vector>

#include "platform/video.h"

namespace testsupport {

struct TextPicture {
  std::vector<pc::TextCell> cells;
  static TextPicture of_screen() {
    TextPicture p;
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c) p.cells.push_back(pc::video().get(r, c));
    return p;
  }
  pc::TextCell at(int row, int col) const { return cells[size_t((row - 1) * 80 + col - 1)]; }
  uint8_t ch(int row, int col) const { return at(row, col).ch; }
  uint8_t attr(int row, int col) const { return at(row, col).attr; }
  std::string text(int row, int col, int len) const {
    std::string s;
    for (int i = 0; i < len; ++i) s += char(ch(row, col + i));
    return s;
  }
};

}  // namespace testsupport
