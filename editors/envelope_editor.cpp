// The large envelope editor. A click on a small graph opens a box (B1) with the graph at
// one pixel per step (B2) and a strip of numbers under it (B3): for each point its time
// (the difference to the point before) and its level. A click on a column of the strip
// starts a drag of that column's point: horizontal motion changes its time, vertical
// motion its level (up raises it), each clamped to 0..100 and stored into TONE at every
// movement, and the large graph is drawn again; the next click ends the drag. The right
// button, held while no drag runs, or closing the window closes the box and puts the
// screen back.
#include <algorithm>

#include "editors/ptkedit.h"
#include "editors/ptkedit_sections.h"
#include "platform/graph.h"
#include "screens/edit_keys.h"
#include "platform/machine.h"
#include "screens/egamouse.h"
#include "screens/graftext.h"
#include "screens/tone_params.h"
#include "store/display_tables.h"
#include "store/settings.h"

namespace ptk {

namespace {
constexpr int NONE = -1;
constexpr int16_t TIME_Y = B3.Y1 + 2, LEVEL_Y = B3.Y1 + 12;

// A column of the strip: the block bytes of its point's time and level (NONE: not edited
// from here), its x, and the x of a second column showing the same level (0: none).
struct Column {
  bool editable;
  int time, level;
  int16_t xx, yy;
};

constexpr Column NO_EDIT = {false, NONE, NONE, 0, 0};
constexpr Column PITCH_COLUMNS[7] = {
    {true, NONE, 4, 144, 0}, {true, 0, 5, 208, 0}, {true, 1, 6, 272, 0},
    {true, 2, NONE, 336, 0}, NO_EDIT,              {true, 3, 8, 464, 0}, NO_EDIT,
};
constexpr Column TV_COLUMNS[7] = {
    NO_EDIT,               {true, 0, 5, 208, 0},    {true, 1, 6, 272, 0}, {true, 2, 8, 336, 400},
    {true, NONE, 8, 400, 336}, {true, 4, NONE, 464, 0}, NO_EDIT,
};

void strip_number(int16_t x, int16_t y, int value, uint8_t colour) {
  GTXTSOL(uint16_t(x), uint16_t(y), SETTINGS.COLOR_MG_BG, colour, 8, FONT8, number_text(value));
}

// The numbers of the point being edited.
void point_numbers(const T_MOUSE_EDIT& ME, int ofs, uint8_t colour) {
  if (ME.X1) strip_number(ME.XX, TIME_Y, *ME.X1, colour);
  if (ME.Y1) strip_number(ME.XX, LEVEL_Y, *ME.Y1 + ofs, colour);
  if (ME.Y1 && ME.YY != 0) strip_number(ME.YY, LEVEL_Y, *ME.Y1 + ofs, colour);
}

// The whole strip: each point's time (its distance from the point before) and level.
void strip(const T_POINT_GRAPH& P, bool PITCH) {
  for (int i = 0; i < 6; ++i) {
    const int16_t x = int16_t(B3.X1 + 16 + 64 * i);
    const int before = i == 0 ? 0 : P[size_t(i - 1)][0];
    strip_number(x, TIME_Y, P[size_t(i)][0] - before, SETTINGS.COLOR_MG_DATA);
    strip_number(x, LEVEL_Y, (PITCH ? 50 : 100) - P[size_t(i)][1], SETTINGS.COLOR_MG_DATA);
  }
}

void add_clamped(uint8_t* byte, int delta) {
  if (byte) *byte = uint8_t(std::clamp<int>(*byte + delta, RANGE_ENVELOPE.LO, RANGE_ENVELOPE.HI));
}

void envelope_editor(P_MOUSE_2 MOUSE, bool PITCH) {
  std::vector<uint8_t> box_save, strip_save;
  unsigned box_size = 0;
  PTKEDIT_BOX(box_save, B1, box_size);
  const T_POINT_GRAPH p = envelope_polyline(MOUSE->DATA, PITCH);
  PTKEDIT_GRAPH(B2, p, PITCH);
  pc::SETVIEWPORT(0, 0, pc::GETMAXX(), pc::GETMAXY(), true);
  pc::GETIMAGE(B3.X1, B3.Y1, B3.X2, B3.Y2, strip_save);
  pc::SETVIEWPORT(B3.X1, B3.Y1, B3.X2, B3.Y2, true);
  pc::CLEARVIEWPORT();
  strip(p, PITCH);
  SETMOUSEXY(uint16_t(B3.X1), uint16_t(B3.Y1), uint16_t(B3.X2), uint16_t(B3.Y2));
  SETMOUSEPOSITION(320, uint16_t(B3.Y1 + 10));
  const Column* columns = PITCH ? PITCH_COLUMNS : TV_COLUMNS;
  uint16_t stat = 0;
  do {
    SHOWMOUSE();
    RUN_EDIT_DRAG_HOOKS();   // what the last point drag still owes
    uint16_t count = 0, x = 0, y = 0;
    stat = MOUSERELEASE(0, count, x, y);
    const int column = (int(x) - B3.X1) / 64;
    if (count == 0 || x < B3.X1 || column > 6 || !columns[column].editable) continue;
    const Column& c = columns[column];
    T_MOUSE_EDIT me{c.time == NONE ? nullptr : MOUSE->DATA + c.time,
                    c.level == NONE ? nullptr : MOUSE->DATA + c.level, c.xx, c.yy};
    PTKEDIT_EDIT_GRAPH(me, MOUSE, PITCH);
    SETMOUSEXY(uint16_t(B3.X1), uint16_t(B3.Y1), uint16_t(B3.X2), uint16_t(B3.Y2));
    SETMOUSEPOSITION(x, y);
  } while (!(stat & BUTTON::RIGHT) && !pc::close_requested());   // closing ends it too
  HIDEMOUSE();
  PTKEDIT_BOX_CLOSE(box_save, B1);
  pc::PUTIMAGE(B3.X1, B3.Y1, strip_save, 0);
  strip_save = {};
  (PITCH ? PTKEDIT_GRAPH_PITCH : PTKEDIT_GRAPH_TV)(MOUSE);
}
}  // namespace

void envelope_drag_step(const T_MOUSE_EDIT& ME, P_MOUSE_2 MOUSE, bool PITCH, int DX, int DY) {
  add_clamped(ME.X1, DX);
  add_clamped(ME.Y1, DY);
  PTKEDIT_GRAPH(B2, envelope_polyline(MOUSE->DATA, PITCH), PITCH);
  point_numbers(ME, PITCH ? -50 : 0, SETTINGS.COLOR_MG_DATA_EDIT);
}

void PTKEDIT_EDIT_GRAPH(T_MOUSE_EDIT ME, P_MOUSE_2 MOUSE, bool PITCH) {
  HIDEMOUSE();
  const int ofs = PITCH ? -50 : 0;
  point_numbers(ME, ofs, SETTINGS.COLOR_MG_DATA_EDIT);
  SETMOUSEXY(1, 1, 640, 350);
  SETPIXELTOMICKEY(uint16_t(SETTINGS.MICKEY_X_SLOW), uint16_t(SETTINGS.MICKEY_Y_SLOW));
  SETMOUSEPOSITION(320, 175);
  uint16_t ox = 320, oy = 175, count = 0;
  do {
    uint16_t x = 0, y = 0;
    MOUSERELEASE(0, count, x, y);
    if (count != 0) break;
    MOUSEPOSITION(x, y);
    if (x != ox || y != oy) {
      envelope_drag_step(ME, MOUSE, PITCH, int(x) - int(ox), int(oy) - int(y));
      ox = x;
      oy = y;
    }
    RUN_EDIT_DRAG_HOOKS();
  } while (true);
  PTKEDIT_FAST();
  point_numbers(ME, ofs, SETTINGS.COLOR_MG_DATA);
}

void PTKEDIT_PITCH(P_MOUSE_2 MOUSE) { envelope_editor(MOUSE, true); }
void PTKEDIT_TV(P_MOUSE_2 MOUSE) { envelope_editor(MOUSE, false); }

}  // namespace ptk
