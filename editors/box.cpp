// The editors' pop-up box: the screen under it saved, the box cleared and framed.
#include "editors/ptkedit.h"
#include "platform/graph.h"
#include "screens/egamouse.h"
#include "store/settings.h"

namespace ptk {

void PTKEDIT_BOX(std::vector<uint8_t>& SAVE, T_POINT4 P, unsigned& SIZE) {
  pc::SETVIEWPORT(0, 0, pc::GETMAXX(), pc::GETMAXY(), true);
  SIZE = pc::IMAGESIZE(P.X1, P.Y1, P.X2, P.Y2);
  pc::GETIMAGE(P.X1, P.Y1, P.X2, P.Y2, SAVE);
  pc::SETVIEWPORT(P.X1, P.Y1, P.X2, P.Y2, true);
  pc::CLEARVIEWPORT();
  pc::SETCOLOR(SETTINGS.COLOR_MG_LINE);
  pc::RECTANGLE(0, 0, P.X2 - P.X1, P.Y2 - P.Y1);
}

void PTKEDIT_BOX_CLOSE(std::vector<uint8_t>& SAVE, T_POINT4 P) {
  SETMOUSEXY(1, 1, 640, 350);
  pc::SETVIEWPORT(0, 0, pc::GETMAXX(), pc::GETMAXY(), true);
  pc::PUTIMAGE(P.X1, P.Y1, SAVE, 0);
  SAVE.clear();
  SAVE.shrink_to_fit();
}

}  // namespace ptk
