// The exploration windows; see window.h.
#include "explore/window.h"

#include "editors/ptkedit.h"
#include "platform/graph.h"
#include "screens/egamouse.h"
#include "screens/graftext.h"
#include "store/settings.h"

namespace ptk {

void EXPLORE_WINDOW_OPEN(EXPLORE_WINDOW& W) {
  // The pointer goes before the screen is saved, or its image would come back on closing.
  HIDEMOUSE();
  unsigned size = 0;
  PTKEDIT_BOX(W.UNDER, W.BOX, size);
  pc::SETVIEWPORT(0, 0, pc::GETMAXX(), pc::GETMAXY(), true);
}

void EXPLORE_WINDOW_CLEAR(const EXPLORE_WINDOW& W) {
  const T_POINT4& b = W.BOX;
  // With the viewport on the box, the clearing stays inside it and the frame's coordinates count
  // from its corner.
  pc::SETVIEWPORT(b.X1, b.Y1, b.X2, b.Y2, true);
  pc::CLEARVIEWPORT();
  pc::SETCOLOR(SETTINGS.COLOR_MG_LINE);
  pc::RECTANGLE(0, 0, b.X2 - b.X1, b.Y2 - b.Y1);
  // EXPLORE_WINDOW_LINE adds the box's corner itself, so it needs the full-screen viewport back.
  pc::SETVIEWPORT(0, 0, pc::GETMAXX(), pc::GETMAXY(), true);
}

void EXPLORE_WINDOW_CLOSE(EXPLORE_WINDOW& W) {
  PTKEDIT_BOX_CLOSE(W.UNDER, W.BOX);
  uint16_t count = 0, x = 0, y = 0;
  // The releases are read only to use them up; the values are dropped.
  for (uint16_t button : {0, 1}) MOUSERELEASE(button, count, x, y);
}

void EXPLORE_WINDOW_LINE(const EXPLORE_WINDOW& W, int LINE, const std::string& TEXT,
                         uint8_t COLOUR) {
  GTXTSOL(uint16_t(W.BOX.X1 + WINDOW_MARGIN), uint16_t(W.BOX.Y1 + WINDOW_MARGIN + WINDOW_LINE * LINE),
          SETTINGS.COLOR_MG_BG, COLOUR, 8, FONT8, TEXT);
}

}  // namespace ptk
