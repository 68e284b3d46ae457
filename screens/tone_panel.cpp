// The tone screen's parameter panel: three columns (pitch, TVF, TVA) of rows 10 pixels
// high from y 20, each row an area of the column's width with one field per partial.
// One table row per panel row: its y, help topic, description, the partial's byte it
// shows, the edit routine (from the registry), the column offset d of the value text,
// how the value is shown (a display table, or the number plus a shift) and the values
// its editor gives (for the tone's parameter description).
#include <cstddef>
#include <span>

#include "screens/ptkgraph.h"
#include "screens/registry.h"
#include "screens/tone_params.h"
#include "screens/tone_texts.h"
#include "store/display_tables.h"
#include "store/records.h"

namespace ptk {

namespace {
using namespace tone_texts;

struct PanelRow {
  int16_t y;
  uint16_t help;
  const char* desc;
  size_t offset;          // of the parameter in T_PARTIAL_RECORD
  const EDIT_RTN* rtn;    // the registry's pointer
  int16_t d;
  DisplayTable table;     // empty: the value is a number
  int16_t shift;          // added to a number before it is shown
  EDIT_RANGE range;       // the values its editor gives
};

#define AT(member) offsetof(T_PARTIAL_RECORD, member)
const DisplayTable NUMBER{};

const PanelRow PITCH_ROWS[] = {
    {20, 7, D_PITCH_COARSE, AT(WG_PITCH_COARSE), &RPTKEDIT_C1_C9, 18, P_NOTE_ALL, 0, RANGE_NOTE},
    {30, 8, D_PITCH_FINE, AT(WG_PITCH_FINE), &RPTKEDIT_50, 18, NUMBER, -50, RANGE_50},
    {40, 9, D_PITCH_KEY_FOLLOW, AT(WG_PITCH_KEYFOLLOW), &RPTKEDIT_KEY_FOLLOW, 10, P_PITCH_FOLLOW, 0, RANGE_KEY_FOLLOW},
    {50, 10, D_LFO_RATE, AT(P_LFO_RATE), &RPTKEDIT_100, 18, NUMBER, 0, RANGE_100},
    {60, 11, D_LFO_DEPTH, AT(P_LFO_DEPTH), &RPTKEDIT_100, 18, NUMBER, 0, RANGE_100},
    {70, 12, D_MODULATION, AT(P_LFO_MOD_SENSE), &RPTKEDIT_100, 18, NUMBER, 0, RANGE_100},
    {80, 13, D_BENDER, AT(WG_PITCH_BENDER), &RPTKEDIT_OFF_ON, 18, P_OFF_ON, 0, RANGE_OFF_ON},
    {90, 14, D_P_ENV_DEPTH, AT(P_ENV_DEPTH), &RPTKEDIT_10, 18, NUMBER, 0, RANGE_10},
    {100, 15, D_P_VELO_SENSE, AT(P_ENV_VELO_SENSE), &RPTKEDIT_3, 18, NUMBER, 0, RANGE_3},
    {110, 16, D_P_ENV_KEYF, AT(P_ENV_TIME_KEYF), &RPTKEDIT_4, 18, NUMBER, 0, RANGE_4},
};

const PanelRow TVF_ROWS[] = {
    {20, 17, D_TVF_CUTOFF, AT(TVF_CUTOFF_FREQ), &RPTKEDIT_100, 18, NUMBER, 0, RANGE_100},
    {30, 18, D_TVF_RESONANCE, AT(TVF_RESONANCE), &RPTKEDIT_30, 18, NUMBER, 0, RANGE_30},
    {40, 19, D_TVF_KEYF, AT(TVF_KEYFOLLOW), &RPTKEDIT_KEY_FOLLOW_14, 10, P_PITCH_FOLLOW, 0, RANGE_KEY_FOLLOW_14},
    {50, 20, D_TVF_BIAS_POINT, AT(TVF_BIAS_POINT), &RPTKEDIT_BIAS, 10, P_BIAS, 0, RANGE_BIAS},
    {60, 21, D_TVF_BIAS_LEVEL, AT(TVF_BIAS_LEVEL), &RPTKEDIT_7, 18, NUMBER, -7, RANGE_7},
    {70, 22, D_TVF_ENV_DEPTH, AT(TVF_ENV_DEPTH), &RPTKEDIT_100, 18, NUMBER, 0, RANGE_100},
    {80, 23, D_TVF_ENV_DEPTH_VELO, AT(TVF_ENV_VELO_SENSE), &RPTKEDIT_100, 18, NUMBER, 0, RANGE_100},
    {90, 24, D_TVF_ENV_DEPTH_KEYF, AT(TVF_ENV_DEPTH_KEYF), &RPTKEDIT_4, 18, NUMBER, 0, RANGE_4},
    {100, 25, D_TVF_ENV_TIME_KEYF, AT(TVF_ENV_TIME_KEYF), &RPTKEDIT_4, 18, NUMBER, 0, RANGE_4},
};

const PanelRow TVA_ROWS[] = {
    {20, 26, D_TVA_LEVEL, AT(TVA_LEVEL), &RPTKEDIT_100, 18, NUMBER, 0, RANGE_100},
    {30, 27, D_TVA_VELO, AT(TVA_VELO_SENSE), &RPTKEDIT_50, 18, NUMBER, -50, RANGE_50},
    {40, 28, D_TVA_BIAS_POINT_1, AT(TVA_BIAS_POINT_1), &RPTKEDIT_BIAS, 10, P_BIAS, 0, RANGE_BIAS},
    {50, 29, D_TVA_BIAS_LEVEL_1, AT(TVA_BIAS_LEVEL_1), &RPTKEDIT_12, 18, NUMBER, -12, RANGE_12},
    {60, 28, D_TVA_BIAS_POINT_2, AT(TVA_BIAS_POINT_2), &RPTKEDIT_BIAS, 10, P_BIAS, 0, RANGE_BIAS},
    {70, 29, D_TVA_BIAS_LEVEL_2, AT(TVA_BIAS_LEVEL_2), &RPTKEDIT_12, 18, NUMBER, -12, RANGE_12},
    {80, 30, D_TVA_VELO_FOLLOW, AT(TVA_ENV_TIME_V_FOLLOW), &RPTKEDIT_4, 18, NUMBER, 0, RANGE_4},
    {90, 31, D_TVA_KEY_FOLLOW, AT(TVA_ENV_TIME_KEYF), &RPTKEDIT_4, 18, NUMBER, 0, RANGE_4},
};
#undef AT

// A column: the area's x range; partial 1's field starts at the area's left edge, and
// partial p's field is (x1 + 54 i, y)-(x1 + 53 + 53 i, y + 9), i = p - 1.
struct PanelColumn {
  int16_t area_x1, area_x2;
  std::span<const PanelRow> rows;
  PARAM_GROUP group;
};
const PanelColumn PITCH = {0, 213, PITCH_ROWS, PARAM_GROUP::PITCH};
const PanelColumn TVF = {214, 426, TVF_ROWS, PARAM_GROUP::TVF};
const PanelColumn TVA = {427, 639, TVA_ROWS, PARAM_GROUP::TVA};

std::string value_text(const PanelRow& row, uint8_t value) {
  if (row.table.empty()) return number_text(value + row.shift);
  return display_text(row.table, value);
}

void build_column(const PanelColumn& col, bool redraw) {
  ScreenBuilder b(redraw);
  for (const PanelRow& row : col.rows) {
    const int16_t y = row.y;
    b.area({col.area_x1, y, col.area_x2, int16_t(y + 9)}, row.desc, row.help);
    for (int i = 0; i < 4; ++i) {
      const T_POINT4 p = {int16_t(col.area_x1 + 54 * i), y, int16_t(col.area_x1 + 53 + 53 * i),
                          int16_t(y + 9)};
      uint8_t* data = reinterpret_cast<uint8_t*>(&TONE.PARTIAL_X[i]) + row.offset;
      b.field(p, data, *row.rtn);
      draw_value(p, row.d, value_text(row, *data));
    }
  }
}
}  // namespace

void tone_panel_params(void (*ADD)(const TONE_PARAM&)) {
  for (int p = 0; p < 4; ++p)
    for (const PanelColumn* col : {&PITCH, &TVF, &TVA})
      for (const PanelRow& row : col->rows)
        ADD({PARTIAL_OFFSET(p, row.offset),
             row.range, 0xFF, col->group, int8_t(p), PARAM_WAVE::ANY, row.rtn});
}

void PTKGRAPH_DATA_PITCH(bool REDRAW) {
  if (!REDRAW) start_mice(PTKGRAPH_FREE_MICE);   // the first area starts a new list
  build_column(PITCH, REDRAW);
}

void PTKGRAPH_DATA_TVF(bool REDRAW) { build_column(TVF, REDRAW); }

void PTKGRAPH_DATA_TVA(bool REDRAW) { build_column(TVA, REDRAW); }

}  // namespace ptk
