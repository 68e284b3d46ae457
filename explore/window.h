// The exploration windows on the graphic edit screen: a box over the screen, the screen
// under it saved when it opens and put back when it closes, and lines of text in it in
// the 8-pixel font, 12 pixels apart. The windows take only keys: a click made while one
// is open is dropped when it closes, so that it starts no edit. Opening hides the pointer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "screens/mice.h"

namespace ptk {

struct EXPLORE_WINDOW {
  T_POINT4 BOX;
  std::vector<uint8_t> UNDER;   // the screen under the box
};

inline constexpr int16_t WINDOW_LINE = 12, WINDOW_MARGIN = 8;

void EXPLORE_WINDOW_OPEN(EXPLORE_WINDOW& W);   // saves the screen under it and clears it
void EXPLORE_WINDOW_CLEAR(const EXPLORE_WINDOW& W);   // the box cleared and framed again
void EXPLORE_WINDOW_CLOSE(EXPLORE_WINDOW& W);
// TEXT on line LINE (from 0) of the box, in COLOUR on COLOR_MG_BG.
void EXPLORE_WINDOW_LINE(const EXPLORE_WINDOW& W, int LINE, const std::string& TEXT,
                         uint8_t COLOUR);

}  // namespace ptk
