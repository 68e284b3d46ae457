// The structures of the two partial pairs: the wave kinds each one gives its partials,
// its small picture, and the picker that stores a new one and relinks the wave section.
// One table row per structure, 0..12; a byte above 12 (a damaged record) draws no
// picture and makes both partials of its pair PCM partials.
#include "editors/ptkedit.h"
#include "editors/ptkedit_sections.h"
#include "platform/graph.h"
#include "screens/egamouse.h"
#include "screens/tone_params.h"
#include "store/records.h"
#include "store/settings.h"
#include "store/waves.h"

namespace ptk {

namespace {
enum class Style : uint8_t { MIX, RING_AND_TOP, SEPARATE, RING_ONLY };

// The letter in the ring box and how the lines run; the kinds of the pair's top and
// bottom partial (PCM, shown "P", or a synthesizer partial, "S") are STRUCTURE_PCM's.
struct Structure {
  char centre;
  Style style;
};

constexpr Structure STRUCTURES[RANGE_STRUCTURE.HI + 1] = {
    {' ', Style::MIX},       {'R', Style::RING_AND_TOP}, {' ', Style::MIX},
    {'R', Style::RING_AND_TOP}, {'R', Style::RING_AND_TOP}, {' ', Style::MIX},
    {'R', Style::RING_AND_TOP}, {' ', Style::SEPARATE},  {' ', Style::SEPARATE},
    {'R', Style::RING_ONLY}, {'R', Style::RING_ONLY},    {'R', Style::RING_ONLY},
    {'R', Style::RING_ONLY},
};

struct Line { int16_t x1, y1, x2, y2; };
constexpr Line MIX_LINES[] = {{20, 4, 58, 4}, {20, 24, 58, 24}, {58, 4, 58, 24}, {58, 14, 70, 14}};
constexpr Line RING_AND_TOP_LINES[] = {
    {20, 4, 30, 14}, {20, 24, 30, 14}, {20, 4, 58, 4}, {58, 4, 58, 14}, {45, 14, 70, 14}};
constexpr Line SEPARATE_LINES[] = {{20, 4, 70, 4}, {20, 24, 70, 24}};
constexpr Line RING_ONLY_LINES[] = {{20, 4, 30, 14}, {20, 24, 30, 14}, {45, 14, 70, 14}};

template <size_t N>
void lines(const Line (&l)[N]) {
  for (const Line& k : l) pc::LINE(k.x1, k.y1, k.x2, k.y2);
}

constexpr T_POINT4 PICKER = {4, 29, 634, 109};
constexpr int SLOTS_PER_ROW = 7, SLOT_STEP_X = 90, SLOT_STEP_Y = 35;

// The picker's slot of a release position, 0..13 (13 is the empty slot).
int slot_at(uint16_t x, uint16_t y) {
  int slot = (int(x) - PICKER.X1) / SLOT_STEP_X;
  if (int(y) - PICKER.Y1 > 40) slot += SLOTS_PER_ROW;
  return slot;
}

void clear_wave_band() {
  pc::SETVIEWPORT(0, 130, 639, 149, true);
  pc::CLEARVIEWPORT();
  pc::SETVIEWPORT(0, 0, pc::GETMAXX(), pc::GETMAXY(), true);
}
}  // namespace

void PTKEDIT_PICK_WAVES_X(uint8_t STRUCT, uint8_t OFS) {
  WAVE_TYPE[OFS] = STRUCTURE_PCM(STRUCT, false);
  WAVE_TYPE[OFS + 1u] = STRUCTURE_PCM(STRUCT, true);
}

void PTKEDIT_PICK_WAVES() {
  PTKEDIT_PICK_WAVES_X(TONE.S_PARTIAL_1, 0);
  PTKEDIT_PICK_WAVES_X(TONE.S_PARTIAL_2, 2);
}

void PTKEDIT_DRAW_STRUCTURE(T_POINT4 P, uint8_t STRUCT) {
  if (STRUCT > RANGE_STRUCTURE.HI) return;
  const Structure& s = STRUCTURES[STRUCT];
  pc::SETVIEWPORT(P.X1, P.Y1, P.X2, P.Y2, true);
  pc::CLEARVIEWPORT();
  pc::SETCOLOR(SETTINGS.COLOR_MG_DATA);
  switch (s.style) {
    case Style::MIX: lines(MIX_LINES); break;
    case Style::RING_AND_TOP: lines(RING_AND_TOP_LINES); break;
    case Style::SEPARATE: lines(SEPARATE_LINES); break;
    case Style::RING_ONLY: lines(RING_ONLY_LINES); break;
  }
  pc::SETTEXTJUSTIFY(0, 2);
  pc::OUTTEXTXY(10, 1, STRUCTURE_PCM(STRUCT, false) ? "P" : "S");
  pc::OUTTEXTXY(10, 21, STRUCTURE_PCM(STRUCT, true) ? "P" : "S");
  if (s.centre == ' ') return;
  pc::SETFILLSTYLE(1, SETTINGS.COLOR_MG_DATA);
  pc::BAR(31, 9, 44, 19);
  pc::SETCOLOR(SETTINGS.COLOR_MG_BG);
  pc::OUTTEXTXY(34, 11, std::string(1, s.centre));
}

void PTKEDIT_STRUCTURE(P_MOUSE_2 MOUSE) {
  std::vector<uint8_t> save;
  unsigned size = 0;
  PTKEDIT_BOX(save, PICKER, size);
  for (int slot = 0; slot <= RANGE_STRUCTURE.HI; ++slot) {
    const int16_t x = int16_t(PICKER.X1 + 10 + SLOT_STEP_X * (slot % SLOTS_PER_ROW));
    const int16_t y = int16_t(PICKER.Y1 + 5 + SLOT_STEP_Y * (slot / SLOTS_PER_ROW));
    PTKEDIT_DRAW_STRUCTURE({x, y, int16_t(x + 70), int16_t(y + 39)}, uint8_t(slot));
  }
  SETMOUSEXY(PICKER.X1 + 1, PICKER.Y1 + 2, PICKER.X2 - 1, PICKER.Y2 - 1);
  SETMOUSEPOSITION(320, PICKER.Y1 + 40);
  SHOWMOUSE();
  uint16_t count = 0, x = 0, y = 0;
  int value = 13;
  do {
    MOUSERELEASE(0, count, x, y);
    if (count != 0) value = slot_at(x, y);
  } while (count == 0 || value < 0 || value > RANGE_STRUCTURE.HI);
  HIDEMOUSE();
  PTKEDIT_BOX_CLOSE(save, PICKER);
  *MOUSE->DATA = uint8_t(value);
  PTKEDIT_DRAW_STRUCTURE(MOUSE->POINT, uint8_t(value));
  clear_wave_band();
  PTKEDIT_PICK_WAVES();
  PTKEDIT_WAVE_CHAIN();
}

}  // namespace ptk
