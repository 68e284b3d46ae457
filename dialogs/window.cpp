// The one way the program opens a window: made and shown, or the run ends.
#include "dialogs/ptkcom.h"
#include "platform/halt.h"

namespace ptk {

kit::WindowPtr PTKCOM_OPEN_WINDOW(int X1, int Y1, int X2, int Y2, uint8_t WATTR, uint8_t FATTR,
                                  uint8_t HATTR, const std::string& HEADER, int EXIT_CODE,
                                  bool FRAME, bool SAVE) {
  kit::WindowPtr w = nullptr;
  if (!kit::MAKEWINDOW(w, X1, Y1, X2, Y2, FRAME, true, SAVE, WATTR, FATTR, HATTR, HEADER) ||
      !kit::DISPLAYWINDOW(w))
    pc::halt(EXIT_CODE);
  return w;
}

}  // namespace ptk
