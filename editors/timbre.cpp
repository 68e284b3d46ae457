// The timbre-level editors: the tone by group and number, the assign mode and the pan are
// drags that put the hidden pointer back at the screen's centre before every poll, so a
// value can travel its whole range (the tone a01 .. r64) in one drag; the library tone is
// picked by name from the tone list. The timbre's own name uses PTKEDIT_NAME.
//
// A tone drag that ends before the value has moved stores nothing, so damaged bytes stay
// as they were (group * 64 + number would otherwise recombine them into other values).
#include "dialogs/ptkcom.h"
#include "editors/ptkedit.h"
#include "help/ptkhelp.h"
#include "screens/edit_keys.h"
#include "screens/egamouse.h"
#include "screens/screen_draw.h"
#include "screens/timbre_values.h"
#include "store/display_tables.h"
#include "store/namelist.h"
#include "store/records.h"
#include "store/settings.h"

namespace ptk {

namespace {
constexpr int16_t LAST_TONE = 4 * 64 - 1, LAST_ASSIGN = 3, LAST_PAN = 14;

void store_tone(P_MOUSE_2 MOUSE, int16_t v) {
  MOUSE->DATA[0] = uint8_t(v / 64);   // TONE_GROUP, then TONE_NUMBER
  MOUSE->DATA[1] = uint8_t(v % 64);
}
void store_byte(P_MOUSE_2 MOUSE, int16_t v) { *MOUSE->DATA = uint8_t(v); }
}  // namespace

int16_t PTKEDIT_RECENTRED(P_MOUSE_2 MOUSE, int16_t VALUE, int16_t TOP, ValueShow SHOW,
                          ValueStore STORE) {
  PTKEDIT_START_1(MOUSE);
  int16_t old = VALUE, value = VALUE;
  SHOW(MOUSE->POINT, value, SETTINGS.COLOR_MG_DATA_EDIT);
  uint16_t count = 0;
  do {
    SETMOUSEPOSITION(320, 175);
    uint16_t old_x = 320;
    PTKEDIT_MICKEY(old_x, count, value, TOP);
    if (count == 0 && value != old) {
      SHOW(MOUSE->POINT, value, SETTINGS.COLOR_MG_DATA_EDIT);
      old = value;
      if (STORE) STORE(MOUSE, value);
    }
    RUN_EDIT_DRAG_HOOKS();
  } while (count == 0);
  SHOW(MOUSE->POINT, value, SETTINGS.COLOR_MG_DATA);
  PTKEDIT_FAST();
  return value;
}

void PTKEDIT_TONE_GROUP(P_MOUSE_2 MOUSE) {
  uint8_t* tone = MOUSE->DATA;   // TONE_GROUP, then TONE_NUMBER
  const int16_t start = int16_t(tone[0] * 64 + tone[1]);
  const ValueShow show = [](const T_POINT4& p, int16_t v, uint8_t colour) {
    draw_field_text(p, 64, timbre_tone_text(unsigned(v) / 64, unsigned(v) % 64), colour);
  };
  const uint8_t was[2] = {tone[0], tone[1]};
  const int16_t v = PTKEDIT_RECENTRED(MOUSE, start, LAST_TONE, show, store_tone);
  if (v == start) {
    tone[0] = was[0];   // a drag that came back to its start leaves the bytes as they were
    tone[1] = was[1];
    draw_value(MOUSE->POINT, 64, timbre_tone_text(tone[0], tone[1]));
    return;
  }
  store_tone(MOUSE, v);
}

void PTKEDIT_ASSIGN(P_MOUSE_2 MOUSE) {
  const ValueShow show = [](const T_POINT4& p, int16_t v, uint8_t colour) {
    draw_field_text(p, 16, timbre_assign_text(unsigned(v)), colour);
  };
  PTKEDIT_RECENTRED(MOUSE, *MOUSE->DATA, LAST_ASSIGN, show, store_byte);   // stored as it moves
}

void PTKEDIT_PAN(P_MOUSE_2 MOUSE) {
  const ValueShow show = [](const T_POINT4& p, int16_t v, uint8_t colour) {
    draw_field_text(p, 72, display_text(P_PAN, size_t(v)), colour);
  };
  PTKEDIT_RECENTRED(MOUSE, *MOUSE->DATA, LAST_PAN, show, store_byte);   // stored as it moves
}

// The pick list has the tone list's help topic; the topic of the list before it (the
// timbre pick that opened the screen) is put back afterwards. An empty tone library
// gives the picker's message and leaves the name as it was.
void PTKEDIT_NAME_2(P_MOUSE_2 MOUSE) {
  T_BYTE_NAME& name = *reinterpret_cast<T_BYTE_NAME*>(MOUSE->DATA);
  PTKCOM_SAVE_GRAPH();
  const uint16_t topic = PICK_HELP;
  PICK_HELP = TONE_LIST_TOPIC;
  P_TONE_M_RECORD ret = nullptr;
  PTKCOM_PICK_NAME(TONE_M, TONE_COUNT, "Tone", ret);
  PICK_HELP = topic;
  if (ret) PTKCOM_STR_NAME(ret->NAME, name);
  PTKCOM_RESTORE_GRAPH();
  uint16_t count = 0, x = 0, y = 0;
  MOUSERELEASE(0, count, x, y);   // a release pending from the text screen starts nothing
  draw_value(MOUSE->POINT, 120, PTKCOM_NAME_STR(name));
}

}  // namespace ptk
