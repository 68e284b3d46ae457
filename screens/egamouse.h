// EGAMOUSE: the mouse driver's services for the 640x350 graphic screens, one procedure
// per driver function. Every position and range passing through here is the driver's
// pixel coordinate plus 1 (x 1..640, y 1..350). Button status words have bit 0 for the
// left button, bit 1 the right and bit 2 the middle one.
// EGAMOUSE_INIT runs once at program start, after the platform is set up and before
// start-up: MOUSE_ERROR := INITMOUSE, MOUSE_INSTALLED := MOUSE_ERROR = 0xFFFF.
#pragma once
#include <cstdint>

#include "platform/mouse.h"

namespace ptk {

extern pc::MouseRegs MOUSE_REG;   // the registers of the last driver call
extern uint16_t MOUSE_ERROR;      // what INITMOUSE returned at start
extern bool MOUSE_INSTALLED;      // a driver answered at start

// The button status words by name (BUTTON::LEFT ...), kept in a scope of their own so
// that they collide with no other LEFT or ALL, and usable as bit masks.
namespace BUTTON {
constexpr uint16_t LEFT = 1, RIGHT = 2, LEFT_RIGHT = 3, MIDDLE = 4, LEFT_MIDDLE = 5,
                   RIGHT_MIDDLE = 6, ALL = 7;
}  // namespace BUTTON

// Function 0: 0 without calling the driver when vector 0x33 is empty, else the reset's
// AX (0xFFFF when a driver is installed).
uint16_t INITMOUSE();
void SHOWMOUSE();   // function 1
void HIDEMOUSE();   // function 2
// Function 3: the position + 1; returns the button status word.
uint16_t MOUSEPOSITION(uint16_t& MOUSEX, uint16_t& MOUSEY);
// Function 4: moves the pointer to driver position (MOUSEX - 1, MOUSEY - 1).
void SETMOUSEPOSITION(uint16_t MOUSEX, uint16_t MOUSEY);
// Function 6 for BUTTON (0 left): releases since the last such call, the position of the
// last release + 1; returns the current button status word.
uint16_t MOUSERELEASE(uint16_t BUTTON, uint16_t& COUNT, uint16_t& LASTX, uint16_t& LASTY);
// Functions 7 then 8: x confined to X1..X2, y to Y1..Y2.
void SETMOUSEXY(uint16_t X1, uint16_t Y1, uint16_t X2, uint16_t Y2);
// Function 0x0F: mickeys per 8 pixels, passed unchanged.
void SETPIXELTOMICKEY(uint16_t HORIZ, uint16_t VERTI);

void EGAMOUSE_INIT();

}  // namespace ptk
