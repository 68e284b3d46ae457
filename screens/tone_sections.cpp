// The tone screen's envelope graphs, structure pictures and wave section.
//
// The graph rows hold one field per partial inside its MG_WINDOWS box (the box made one
// pixel smaller on every side), pointing at the first time byte of the envelope; the
// graphs are drawn by the registry's drawing routines. The structure area holds the two
// pictures. The wave section makes, for every partial, a chain of three synthesizer
// areas (pulse-width velocity, pulse width, waveform) and a PCM area; only the set that
// the partial's kind asks for is linked into the list, after MOUSE_WAVE_START (the
// structure area), and the other one is held in reserve for a change of structure.
#include <cstddef>

#include "platform/graph.h"
#include "screens/ptkgraph.h"
#include "screens/registry.h"
#include "screens/tone_params.h"
#include "screens/tone_sections.h"
#include "screens/tone_texts.h"
#include "store/display_tables.h"
#include "store/records.h"
#include "store/waves.h"

namespace ptk {

namespace {
using namespace tone_texts;

void whole_screen() { pc::SETVIEWPORT(0, 0, pc::GETMAXX(), pc::GETMAXY(), true); }

struct GraphRow {
  T_POINT4 area;
  const char* desc;
  size_t first_box;        // in MG_WINDOWS
  size_t offset;           // of the envelope's first time in T_PARTIAL_RECORD
  const EDIT_RTN* rtn;     // the editor
  const EDIT_RTN* draw;    // the small graph's drawing routine
  PARAM_GROUP group;
  std::span<const uint8_t> edited;   // the bytes of the block its editor changes
};

// The envelope blocks' bytes that the large editor changes: a pitch envelope's four
// times and four levels (not its byte 7), a TVF or TVA envelope's times 0, 1, 2 and 4
// and levels 5, 6 and 8.
constexpr uint8_t PITCH_EDITED[] = {0, 1, 2, 3, 4, 5, 6, 8};
constexpr uint8_t TV_EDITED[] = {0, 1, 2, 4, 5, 6, 8};

const GraphRow GRAPH_ROWS[] = {
    {{0, 222, 639, 254}, D_PITCH_GRAPH, 8, offsetof(T_PARTIAL_RECORD, P_ENV_TIME_1),
     &RPTKEDIT_PITCH, &RPTKEDIT_GRAPH_PITCH, PARAM_GROUP::PITCH, PITCH_EDITED},
    {{0, 255, 639, 286}, D_GRAPH_TVF, 4, offsetof(T_PARTIAL_RECORD, TVF_ENV_TIME_1),
     &RPTKEDIT_TV, &RPTKEDIT_GRAPH_TV, PARAM_GROUP::TVF, TV_EDITED},
    {{0, 285, 639, 318}, D_GRAPH_TVA, 0, offsetof(T_PARTIAL_RECORD, TVA_ENV_TIME_1),
     &RPTKEDIT_TV, &RPTKEDIT_GRAPH_TV, PARAM_GROUP::TVA, TV_EDITED},
};
constexpr uint16_t GRAPH_TOPIC = 40, STRUCTURE_TOPIC = 36;

uint8_t* partial_byte(int p, size_t offset) {
  return reinterpret_cast<uint8_t*>(&TONE.PARTIAL_X[p]) + offset;
}

// Makes a field (or, redrawing, nothing) and draws it with `draw` if that is set: the
// drawing routine gets the field made, or a copy of it when none is made.
void drawn_field(ScreenBuilder& b, const T_POINT4& p, uint8_t* data, EDIT_RTN rtn,
                 EDIT_RTN draw) {
  P_MOUSE_2 made = b.field(p, data, rtn);
  T_MOUSE_2 copy{p, nullptr, data, rtn};
  if (draw) draw(made ? made : &copy);
}

constexpr T_POINT4 STRUCTURE_AREA = {0, 160, 319, 189};
constexpr T_POINT4 STRUCTURE_FIELDS[2] = {{0, 160, 159, 189}, {160, 160, 319, 189}};
constexpr size_t STRUCTURE_OFFSETS[2] = {offsetof(T_TONE_RECORD, S_PARTIAL_1),
                                         offsetof(T_TONE_RECORD, S_PARTIAL_2)};

// The wave section's geometry: partials 1 and 2 on the left, 1 and 3 on the upper row.
int16_t wave_x(int p) { return int16_t(p < 2 ? 0 : 320); }
int16_t wave_y(int p) { return int16_t(130 + 10 * (p % 2)); }
T_POINT4 wave_rect(int p, int dx1, int dx2) {
  return {int16_t(wave_x(p) + dx1), wave_y(p), int16_t(wave_x(p) + dx2), int16_t(wave_y(p) + 9)};
}
T_POINT4 waveform_rect(int p) { return wave_rect(p, 0, 79); }
T_POINT4 pulse_width_rect(int p) { return wave_rect(p, 80, 119); }
T_POINT4 pw_velo_rect(int p) { return wave_rect(p, 120, 159); }
T_POINT4 pcm_rect(int p) { return wave_rect(p, 0, 319); }

// Puts the areas first..last, already chained, right after MOUSE_WAVE_START.
void insert_after_start(P_MOUSE_1 first, P_MOUSE_1 last) {
  if (!first || !MOUSE_WAVE_START) return;
  last->NEXT = MOUSE_WAVE_START->NEXT;
  MOUSE_WAVE_START->NEXT = first;
}

// The wave section's fields of a partial: the three synthesizer areas (waveform, pulse
// width, pulse-width velocity) and the PCM area, in the order they are made.
struct WaveRow {
  T_POINT4 (*rect)(int p);
  const char* desc;
  uint16_t help;
  size_t offset;           // in T_PARTIAL_RECORD
  const EDIT_RTN* rtn;
  EDIT_RANGE range;
  PARAM_WAVE wave;
};
const WaveRow WAVE_ROWS[] = {
    {waveform_rect, D_SYN_WAVE_TYPE, 32, offsetof(T_PARTIAL_RECORD, WG_WAVEFORM),
     &RPTKEDIT_WAVEFORM, RANGE_OFF_ON, PARAM_WAVE::SYNTH},
    {pulse_width_rect, D_SYN_PULSE_WIDTH, 33, offsetof(T_PARTIAL_RECORD, WG_PULSE_WIDTH),
     &RPTKEDIT_100_X, RANGE_100, PARAM_WAVE::SYNTH},
    {pw_velo_rect, D_SYN_PULSE_VELOCITY, 34, offsetof(T_PARTIAL_RECORD, WG_PW_VELO),
     &RPTKEDIT_7_X, RANGE_7, PARAM_WAVE::SYNTH},
    {pcm_rect, D_PCM_WAVE, 35, offsetof(T_PARTIAL_RECORD, WG_WAVEFORM), &RPTKEDIT_PCM,
     RANGE_PCM, PARAM_WAVE::PCM},
};
P_MOUSE_1 wave_area(ScreenBuilder& b, int p, const WaveRow& row) {
  P_MOUSE_1 a = b.loose_area(row.rect(p), row.desc, row.help);
  b.field(row.rect(p), partial_byte(p, row.offset), *row.rtn);
  return a;
}

// Partial p's three synthesizer areas, chained pulse-width velocity -> pulse width ->
// waveform, and its PCM area; each area has one field of its own rectangle.
void make_wave_sets(ScreenBuilder& b, int p) {
  P_MOUSE_1 wave = wave_area(b, p, WAVE_ROWS[0]);
  P_MOUSE_1 width = wave_area(b, p, WAVE_ROWS[1]);
  P_MOUSE_1 velo = wave_area(b, p, WAVE_ROWS[2]);
  if (!b.redraw()) {
    velo->NEXT = width;
    width->NEXT = wave;
    MOUSE_WAVE_SYN[size_t(p)] = velo;
    MOUSE_WAVE_SYN_END[size_t(p)] = wave;
    if (!WAVE_TYPE[size_t(p)]) insert_after_start(velo, wave);
  }
  P_MOUSE_1 pcm = wave_area(b, p, WAVE_ROWS[3]);
  if (!b.redraw()) {
    MOUSE_WAVE_PCM[size_t(p)] = pcm;
    if (WAVE_TYPE[size_t(p)]) insert_after_start(pcm, pcm);
  }
  draw_wave_values(p);
}

}  // namespace

void tone_section_params(void (*ADD)(const TONE_PARAM&)) {
  for (int p = 0; p < 4; ++p) {
    for (const GraphRow& row : GRAPH_ROWS)
      for (uint8_t k : row.edited)
        ADD({PARTIAL_OFFSET(p, row.offset + k), RANGE_ENVELOPE, 0xFF, row.group, int8_t(p),
             PARAM_WAVE::ANY, row.rtn});
    for (const WaveRow& row : WAVE_ROWS)
      ADD({PARTIAL_OFFSET(p, row.offset), row.range, 0xFF, PARAM_GROUP::WAVE, int8_t(p), row.wave,
           row.rtn});
  }
  for (size_t offset : STRUCTURE_OFFSETS)
    ADD({offset, RANGE_STRUCTURE, 0xFF, PARAM_GROUP::STRUCTURE, -1, PARAM_WAVE::ANY,
         &RPTKEDIT_STRUCTURE});
}

void tone_graph_areas(ScreenBuilder& b) {
  for (const GraphRow& row : GRAPH_ROWS) {
    b.area(row.area, row.desc, GRAPH_TOPIC);
    for (int p = 0; p < 4; ++p) {
      const T_POINT4& box = MG_WINDOWS[row.first_box + size_t(p)];
      const T_POINT4 inner = {int16_t(box.X1 + 1), int16_t(box.Y1 + 1), int16_t(box.X2 - 1),
                              int16_t(box.Y2 - 1)};
      drawn_field(b, inner, partial_byte(p, row.offset), *row.rtn, *row.draw);
    }
  }
  whole_screen();
}

void tone_structure_area(ScreenBuilder& b) {
  b.area(STRUCTURE_AREA, D_STRUCTURE, STRUCTURE_TOPIC);
  for (int k = 0; k < 2; ++k) {
    uint8_t* byte = reinterpret_cast<uint8_t*>(&TONE) + STRUCTURE_OFFSETS[k];
    b.field(STRUCTURE_FIELDS[k], byte, RPTKEDIT_STRUCTURE);
    if (RPTKEDIT_DRAW_STRUCTURE) RPTKEDIT_DRAW_STRUCTURE(STRUCTURE_FIELDS[k], *byte);
  }
  whole_screen();
}

void tone_wave_section(ScreenBuilder& b) {
  if (RPTKEDIT_PICK_WAVES) RPTKEDIT_PICK_WAVES();
  if (!b.redraw()) {
    MOUSE_WAVE_START = MICE_1;
    MOUSE_WAVE_END = MICE_1 ? MICE_1->NEXT : nullptr;
  }
  for (int p = 0; p < 4; ++p) make_wave_sets(b, p);
}

void draw_wave_values(int p) {
  const T_PARTIAL_RECORD& part = TONE.PARTIAL_X[p];
  if (WAVE_TYPE[size_t(p)]) {
    draw_value(pcm_rect(p), 8, PCM_TEXT(part.WG_WAVEFORM / 2u, part.WG_PCM_NO));
    return;
  }
  draw_value(waveform_rect(p), 10, display_text(P_WAVEFORM, part.WG_WAVEFORM));
  draw_value(pulse_width_rect(p), 8, number_text(part.WG_PULSE_WIDTH));
  draw_value(pw_velo_rect(p), 8, number_text(part.WG_PW_VELO - 7));
}

}  // namespace ptk
