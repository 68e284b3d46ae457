// The drag protocol, the numeric editors and the two-state toggles. A drag changes the
// value by one step for each pixel the hidden pointer moves right or left at the slow
// ratio, clamps it to 0..MAX at every poll and ends at the next left-button release; no
// key is read and there is no cancel. The byte holds the value of every poll, for the
// drag hooks (screens/edit_keys.h) that run after each. A stored value above MAX shows as stored until
// the first poll clamps it.
#include <algorithm>

#include "editors/ptkedit.h"
#include "screens/edit_keys.h"
#include "screens/egamouse.h"
#include "screens/screen_draw.h"
#include "screens/tone_params.h"
#include "store/display_tables.h"
#include "store/settings.h"

namespace ptk {

void PTKEDIT_START_1(P_MOUSE_2) {
  HIDEMOUSE();
  SETPIXELTOMICKEY(uint16_t(SETTINGS.MICKEY_X_SLOW), uint16_t(SETTINGS.MICKEY_Y_SLOW));
}

void PTKEDIT_FAST() {
  SETPIXELTOMICKEY(uint16_t(SETTINGS.MICKEY_X_FAST), uint16_t(SETTINGS.MICKEY_Y_FAST));
}

void PTKEDIT_MICKEY(uint16_t& OLD_X, uint16_t& COUNT, int16_t& VALUE, int16_t TOP) {
  uint16_t x = 0, y = 0;
  MOUSERELEASE(0, COUNT, x, y);
  if (COUNT != 0) return;
  MOUSEPOSITION(x, y);
  int32_t v = int32_t(VALUE) + (int32_t(x) - int32_t(OLD_X));
  v = std::max<int32_t>(0, std::min<int32_t>(v, TOP));
  VALUE = int16_t(v);
  OLD_X = x;
}

void PTKEDIT_NUMBER(P_MOUSE_2 MOUSE, int16_t MAX, int16_t OFFSET) {
  PTKEDIT_START_1(MOUSE);
  int16_t old = *MOUSE->DATA, value = old;
  const auto show = [&](uint8_t colour) {
    draw_field_text(MOUSE->POINT, 18, number_text(value + OFFSET), colour);
  };
  show(SETTINGS.COLOR_MG_DATA_EDIT);
  SETMOUSEPOSITION(320, 175);
  uint16_t old_x = 320, count = 0;
  do {
    PTKEDIT_MICKEY(old_x, count, value, MAX);
    if (count == 0 && value != old) {
      show(SETTINGS.COLOR_MG_DATA_EDIT);
      old = value;
      *MOUSE->DATA = uint8_t(value);
    }
    RUN_EDIT_DRAG_HOOKS();
  } while (count == 0);
  *MOUSE->DATA = uint8_t(value);
  show(SETTINGS.COLOR_MG_DATA);
  PTKEDIT_FAST();
}

namespace {
// The editor on a copy of the field whose X1 is moved by `shift`.
void number_shifted(P_MOUSE_2 MOUSE, int16_t shift, int16_t MAX, int16_t OFFSET) {
  T_MOUSE_2 copy = *MOUSE;
  copy.POINT.X1 = int16_t(copy.POINT.X1 + shift);
  PTKEDIT_NUMBER(&copy, MAX, OFFSET);
}

void toggle(P_MOUSE_2 MOUSE, int d, DisplayTable table) {
  *MOUSE->DATA = *MOUSE->DATA == 0 ? 1 : 0;
  HIDEMOUSE();
  draw_value(MOUSE->POINT, d, display_text(table, *MOUSE->DATA));
}
}  // namespace

void PTKEDIT_100(P_MOUSE_2 MOUSE) { PTKEDIT_NUMBER(MOUSE, RANGE_100.HI, 0); }
void PTKEDIT_128(P_MOUSE_2 MOUSE) { PTKEDIT_NUMBER(MOUSE, RANGE_128.HI, 0); }
void PTKEDIT_100_X(P_MOUSE_2 MOUSE) { number_shifted(MOUSE, -10, RANGE_100.HI, 0); }
void PTKEDIT_50(P_MOUSE_2 MOUSE) { PTKEDIT_NUMBER(MOUSE, RANGE_50.HI, -50); }
void PTKEDIT_24(P_MOUSE_2 MOUSE) { number_shifted(MOUSE, 54, RANGE_24.HI, -24); }
void PTKEDIT_0_24(P_MOUSE_2 MOUSE) { number_shifted(MOUSE, 54, RANGE_0_24.HI, 0); }
void PTKEDIT_7(P_MOUSE_2 MOUSE) { PTKEDIT_NUMBER(MOUSE, RANGE_7.HI, -7); }
void PTKEDIT_7_X(P_MOUSE_2 MOUSE) { number_shifted(MOUSE, -10, RANGE_7.HI, -7); }
void PTKEDIT_12(P_MOUSE_2 MOUSE) { PTKEDIT_NUMBER(MOUSE, RANGE_12.HI, -12); }
void PTKEDIT_10(P_MOUSE_2 MOUSE) { PTKEDIT_NUMBER(MOUSE, RANGE_10.HI, 0); }
void PTKEDIT_4(P_MOUSE_2 MOUSE) { PTKEDIT_NUMBER(MOUSE, RANGE_4.HI, 0); }
void PTKEDIT_30(P_MOUSE_2 MOUSE) { PTKEDIT_NUMBER(MOUSE, RANGE_30.HI, 0); }
void PTKEDIT_3(P_MOUSE_2 MOUSE) { PTKEDIT_NUMBER(MOUSE, RANGE_3.HI, 0); }
void PTKEDIT_50_X(P_MOUSE_2 MOUSE) { number_shifted(MOUSE, 54, RANGE_50.HI, -50); }
void PTKEDIT_100_Y(P_MOUSE_2 MOUSE) { number_shifted(MOUSE, 54, RANGE_100.HI, 0); }

void PTKEDIT_OFF_ON(P_MOUSE_2 MOUSE) { toggle(MOUSE, 18, P_OFF_ON); }
void PTKEDIT_OFF_ON_X(P_MOUSE_2 MOUSE) { toggle(MOUSE, 72, P_OFF_ON); }
void PTKEDIT_INT_EXT(P_MOUSE_2 MOUSE) { toggle(MOUSE, 128, P_INT_EXT); }

}  // namespace ptk
