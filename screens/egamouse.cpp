// EGAMOUSE: see egamouse.h. Each procedure fills MOUSE_REG, calls the driver through
// interrupt 0x33 and reads the answer back from MOUSE_REG.
#include "screens/egamouse.h"

namespace ptk {

pc::MouseRegs MOUSE_REG;
uint16_t MOUSE_ERROR = 0;
bool MOUSE_INSTALLED = false;

namespace {
void call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  // Every register starts afresh, so nothing from the previous call reaches the driver; answers
  // must be read from MOUSE_REG before the next call.
  MOUSE_REG = pc::MouseRegs{};
  MOUSE_REG.ax = ax;
  MOUSE_REG.bx = bx;
  MOUSE_REG.cx = cx;
  MOUSE_REG.dx = dx;
  pc::int33(MOUSE_REG);
}
}  // namespace

uint16_t INITMOUSE() {
  if (pc::mouse_vector_empty()) return 0;
  call(0x00);
  return MOUSE_REG.ax;
}

void SHOWMOUSE() { call(0x01); }
void HIDEMOUSE() { call(0x02); }

uint16_t MOUSEPOSITION(uint16_t& MOUSEX, uint16_t& MOUSEY) {
  call(0x03);
  // The driver counts from 0, so its column 639 comes back as 640.
  MOUSEX = uint16_t(MOUSE_REG.cx + 1);
  MOUSEY = uint16_t(MOUSE_REG.dx + 1);
  return MOUSE_REG.bx;
}

void SETMOUSEPOSITION(uint16_t MOUSEX, uint16_t MOUSEY) {
  // A coordinate of 0 wraps to 0xFFFF here, so callers pass 1 or more.
  call(0x04, 0, uint16_t(MOUSEX - 1), uint16_t(MOUSEY - 1));
}

uint16_t MOUSERELEASE(uint16_t BUTTON, uint16_t& COUNT, uint16_t& LASTX, uint16_t& LASTY) {
  // BUTTON is a button number, not a status mask: 0 asks for the left button, whereas BUTTON::LEFT
  // is 1.
  call(0x06, BUTTON);
  COUNT = MOUSE_REG.bx;
  LASTX = uint16_t(MOUSE_REG.cx + 1);
  LASTY = uint16_t(MOUSE_REG.dx + 1);
  return MOUSE_REG.ax;
}

void SETMOUSEXY(uint16_t X1, uint16_t Y1, uint16_t X2, uint16_t Y2) {
  // CX carries the minimum and DX the maximum of one axis, hence two calls.
  call(0x07, 0, uint16_t(X1 - 1), uint16_t(X2 - 1));
  call(0x08, 0, uint16_t(Y1 - 1), uint16_t(Y2 - 1));
}

void SETPIXELTOMICKEY(uint16_t HORIZ, uint16_t VERTI) { call(0x0F, 0, HORIZ, VERTI); }

void EGAMOUSE_INIT() {
  MOUSE_ERROR = INITMOUSE();
  MOUSE_INSTALLED = MOUSE_ERROR == 0xFFFF;
}

}  // namespace ptk
