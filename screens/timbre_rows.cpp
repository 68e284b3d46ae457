// PTKGRAPI_DATA: the timbre screen's areas, one table row each, in the order they are
// made: the three rows of fields under the title from the top down, the name (the
// title), the tone source and the library tone's name, and the keyboard. Every area but
// the keyboard has one field with the area's rectangle; its value is drawn at
// (X1 + d, Y1 + 1). The library tone's name is drawn whatever the tone source says.
#include <cstddef>

#include "screens/ptkgrapi.h"
#include "screens/registry.h"
#include "screens/timbre_texts.h"
#include "screens/timbre_values.h"
#include "store/display_tables.h"
#include "store/records.h"

namespace ptk {

namespace {
using namespace timbre_texts;

// How a row shows its value.
enum class Shown : uint8_t {
  TONE,     // the group letter and the number + 1 (the byte and the one after it)
  NUMBER,   // the byte plus `shift`, right-aligned in 3 characters
  TABLE,    // an entry of `table`
  ASSIGN,   // the mode + 1, a blank and its P_ASSIGN text
  NAME,     // 10 bytes as they are
  NOTHING,  // the name area (the title shows the name) and the keyboard
};

struct TimbreRow {
  T_POINT4 rect;
  uint16_t help;
  const char* desc;
  size_t offset;         // of the parameter in T_TIMBRE_RECORD
  const EDIT_RTN* rtn;   // the registry's pointer; nil: an area without fields
  int16_t d;
  Shown shown;
  int16_t shift = 0;       // for a NUMBER
  DisplayTable table{};    // for a TABLE
};

// F1 over the keyboard shows the topic the keyboard routine itself shows on this screen.
constexpr uint16_t KEYBOARD_TOPIC = 96;

#define AT(member) offsetof(T_TIMBRE_RECORD, member)
using S = Shown;

const TimbreRow ROWS[] = {
    {{0, 20, 159, 29}, 82, D_GROUP, AT(TONE_GROUP), &RPTKEDIT_TONE_GROUP, 64, S::TONE},
    {{160, 20, 319, 29}, 83, D_KEY_SHIFT, AT(KEY_SHIFT), &RPTKEDIT_24, 72, S::NUMBER, -24},
    {{320, 20, 479, 29}, 84, D_FINE_TUNE, AT(FINE_TUNE), &RPTKEDIT_50_X, 72, S::NUMBER, -50},
    {{480, 20, 639, 29}, 85, D_BENDER, AT(BENDER_RANGE), &RPTKEDIT_0_24, 72, S::NUMBER},
    {{0, 30, 159, 39}, 86, D_ASSIGN, AT(ASSIGN_MODE), &RPTKEDIT_ASSIGN, 16, S::ASSIGN},
    {{160, 30, 319, 39}, 87, D_REVERB, AT(REVERB_SWITCH), &RPTKEDIT_OFF_ON_X, 72, S::TABLE, 0, P_OFF_ON},
    {{320, 30, 479, 39}, 88, D_LEVEL, AT(OUTPUT_LEVEL), &RPTKEDIT_100_Y, 72, S::NUMBER},
    {{480, 30, 639, 39}, 89, D_PAN, AT(PANPOT), &RPTKEDIT_PAN, 72, S::TABLE, 0, P_PAN},
    {{1, 1, 640, 15}, 92, D_NAME, AT(NAME), &RPTKEDIT_NAME, 0, S::NOTHING},
    {{0, 40, 319, 49}, 90, D_INT_EXT, AT(FLAG1), &RPTKEDIT_INT_EXT, 128, S::TABLE, 0, P_INT_EXT},
    {{320, 40, 639, 49}, 91, D_D10_NAME, AT(TONE_NAME), &RPTKEDIT_NAME_2, 120, S::NAME},
    {{6, 319, 634, 350}, KEYBOARD_TOPIC, D_KEYS, 0, nullptr, 0, S::NOTHING},
};
#undef AT

void draw_row(const TimbreRow& row, const uint8_t* data) {
  switch (row.shown) {
    case Shown::TONE: draw_value(row.rect, row.d, timbre_tone_text(data[0], data[1])); break;
    case Shown::NUMBER: draw_value(row.rect, row.d, number_text(data[0] + row.shift)); break;
    case Shown::TABLE: draw_value(row.rect, row.d, display_text(row.table, data[0])); break;
    case Shown::ASSIGN: draw_value(row.rect, row.d, timbre_assign_text(data[0])); break;
    case Shown::NAME:
      draw_value(row.rect, row.d, std::string(reinterpret_cast<const char*>(data), 10));
      break;
    case Shown::NOTHING: break;
  }
}
}  // namespace

void PTKGRAPI_DATA(bool REDRAW) {
  if (!REDRAW) start_mice(PTKGRAPI_FREE_MICE);   // the first area starts a new list
  ScreenBuilder b(REDRAW);
  uint8_t* const timbre = reinterpret_cast<uint8_t*>(&TIMBRE);
  for (const TimbreRow& row : ROWS) {
    b.area(row.rect, row.desc, row.help);
    if (!row.rtn) continue;
    b.field(row.rect, timbre + row.offset, *row.rtn);
    draw_row(row, timbre + row.offset);
  }
}

}  // namespace ptk
