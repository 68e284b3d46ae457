// The note, bias-point and key-follow editors. Notes are picked on the on-screen
// keyboard: the note name follows the pointer over the keys and the next left-button
// release fixes it. A bias point takes a direction from a small box first; a key follow
// ratio is picked from a box of its texts. The boxes end only with a valid choice.
#include <algorithm>

#include "editors/ptkedit.h"
#include "screens/egamouse.h"
#include "screens/graftext.h"
#include "screens/screen_draw.h"
#include "screens/tone_params.h"
#include "store/display_tables.h"
#include "store/settings.h"

namespace ptk {

namespace {
// The semitone of each white key C D E F G A B, and the left edge of each semitone's
// zone in the upper part of the keys (99 ends the scan). G# answers to 51..54 only.
constexpr uint8_t LOWER[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr uint16_t UPPER[13] = {0, 7, 14, 18, 25, 33, 40, 47, 51, 55, 62, 69, 99};

constexpr uint8_t NO_NOTE = 200;   // a value no note can have

void box_text(int x, int y, const std::string& s) {
  GTXTSOL(uint16_t(x), uint16_t(y), SETTINGS.COLOR_MG_BG, SETTINGS.COLOR_MG_DATA_EDIT, 8, FONT8, s);
}

// Picks a note on the keys with the pointer confined to (x1, 320)-(x2, 350); `shown`
// maps the raw note to the value kept and draws it whenever it changes.
template <class Shown>
uint8_t pick_on_keys(uint16_t x1, uint16_t x2, Shown shown) {
  SETMOUSEXY(x1, 320, x2, 350);
  SETMOUSEPOSITION(320, 325);
  SHOWMOUSE();
  uint8_t old = NO_NOTE, v = 0;
  bool sel = false;
  do {
    PTKEDIT_NOTE(v, sel);
    v = shown(v, old);
    old = v;
  } while (!sel);
  return v;
}
}  // namespace

uint8_t PTKEDIT_KEY_AT(uint16_t X, uint16_t Y) {
  const int r = std::max(0, int(X) - 7);
  const int octave = r / 77, w = r % 77;
  int semitone;
  if (Y > 334) {
    semitone = LOWER[w / 11];
  } else {
    int i = 1;
    while (UPPER[i] <= w) ++i;
    semitone = i - 1;
  }
  return uint8_t(octave * 12 + semitone);
}

void PTKEDIT_NOTE(uint8_t& DATA, bool& SEL) {
  uint16_t count = 0, x = 0, y = 0;
  MOUSERELEASE(0, count, x, y);
  SEL = count != 0;
  if (!SEL) MOUSEPOSITION(x, y);
  DATA = PTKEDIT_KEY_AT(x, y);
}

void PTKEDIT_NOTE_0_96(uint8_t& P, P_MOUSE_2 MOUSE) {
  P = pick_on_keys(7, 633, [MOUSE](uint8_t v, uint8_t old) {
    v = std::min<uint8_t>(v, RANGE_NOTE.HI);
    if (v != old)
      draw_field_text(MOUSE->POINT, 18, P_NOTE_ALL[v], SETTINGS.COLOR_MG_DATA_EDIT);
    return v;
  });
}

void PTKEDIT_C1_C9(P_MOUSE_2 MOUSE) {
  PTKEDIT_NOTE_0_96(*MOUSE->DATA, MOUSE);
  draw_value(MOUSE->POINT, 18, display_text(P_NOTE_ALL, *MOUSE->DATA));
}

void PTKEDIT_DIRECTION(int16_t Y, uint8_t& VALUE) {
  const T_POINT4 box = {295, Y, 344, int16_t(Y + 11)};
  std::vector<uint8_t> save;
  unsigned size = 0;
  PTKEDIT_BOX(save, box, size);
  box_text(304, Y + 2, "<");
  box_text(328, Y + 2, ">");
  SETMOUSEXY(296, uint16_t(Y + 2), 343, uint16_t(Y + 10));
  SETMOUSEPOSITION(320, uint16_t(Y + 5));
  SHOWMOUSE();
  uint16_t count = 0, x = 0, y = 0;
  do MOUSERELEASE(0, count, x, y);
  while (count == 0);
  HIDEMOUSE();
  VALUE = int(x) - 295 > 24 ? 1 : 0;
  PTKEDIT_BOX_CLOSE(save, box);
}

void PTKEDIT_BIAS(P_MOUSE_2 MOUSE) {
  uint8_t d = 0;
  PTKEDIT_DIRECTION(70, d);
  const uint8_t v = pick_on_keys(62, 479, [MOUSE, d](uint8_t v, uint8_t old) {
    v = std::min<uint8_t>(uint8_t(v - 9), BIAS_POINT_LAST);
    if (v != old)
      draw_field_text(MOUSE->POINT, 10, P_BIAS[d * (BIAS_POINT_LAST + 1) + v], SETTINGS.COLOR_MG_DATA_EDIT);
    return v;
  });
  *MOUSE->DATA = uint8_t(d * (BIAS_POINT_LAST + 1) + v);
  draw_value(MOUSE->POINT, 10, P_BIAS[*MOUSE->DATA]);
}

void PTKEDIT_KEY_FOLLOW_I(int16_t Y, uint8_t MAX, uint8_t& VALUE) {
  const T_POINT4 box = {103, Y, 536, int16_t(Y + 21)};
  std::vector<uint8_t> save;
  unsigned size = 0;
  PTKEDIT_BOX(save, box, size);
  for (int i = 0; i <= MAX && i < int(P_PITCH_FOLLOW.size()); ++i)
    box_text(119 + 48 * (i % 9), Y + 2 + (i >= 9 ? 10 : 0), P_PITCH_FOLLOW[size_t(i)]);
  SETMOUSEXY(104, uint16_t(Y + 2), 535, uint16_t(Y + 20));
  SETMOUSEPOSITION(320, uint16_t(Y + 5));
  SHOWMOUSE();
  // Nine slots a row; a slot beyond a row's entries (x 535 reaches a tenth column of the
  // first row) is empty, and a click there is ignored.
  for (;;) {
    uint16_t count = 0, x = 0, y = 0;
    MOUSERELEASE(0, count, x, y);
    if (count == 0) continue;
    const int column = (int(x) - 103) / 48, row = int(y) - Y > 10 ? 1 : 0;
    const int value = column + 9 * row;
    if (column >= 0 && column <= 8 && value <= MAX) {
      VALUE = uint8_t(value);
      break;
    }
  }
  HIDEMOUSE();
  PTKEDIT_BOX_CLOSE(save, box);
}

namespace {
void key_follow(P_MOUSE_2 MOUSE, uint8_t max) {
  uint8_t v = 0;
  PTKEDIT_KEY_FOLLOW_I(70, max, v);
  *MOUSE->DATA = v;
  draw_value(MOUSE->POINT, 10, P_PITCH_FOLLOW[v]);
}
}  // namespace

void PTKEDIT_KEY_FOLLOW(P_MOUSE_2 MOUSE) { key_follow(MOUSE, RANGE_KEY_FOLLOW.HI); }
void PTKEDIT_KEY_FOLLOW_14(P_MOUSE_2 MOUSE) { key_follow(MOUSE, RANGE_KEY_FOLLOW_14.HI); }

}  // namespace ptk
