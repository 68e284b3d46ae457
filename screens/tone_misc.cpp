// PTKGRAPH_DATA_MISC: the tone screen's areas after the parameter panel, in this order:
// keyboard, name, note velocity, the three graph rows, sustain, mute, structure; then the
// wave section. Where an area has one field, the field has the area's rectangle.
#include <cstddef>

#include "screens/ptkgraph.h"
#include "screens/registry.h"
#include "screens/tone_params.h"
#include "screens/tone_sections.h"
#include "screens/tone_texts.h"
#include "store/display_tables.h"
#include "store/records.h"
#include "store/settings.h"

namespace ptk {

namespace {
using namespace tone_texts;

// F1 over the keyboard shows the keyboard's topic (the one the keyboard routine itself
// shows), over the name the screen's general topic.
constexpr uint16_t KEYBOARD_TOPIC = 95, NAME_TOPIC = 6;

constexpr T_POINT4 KEYBOARD_AREA = {6, 319, 634, 350};
constexpr T_POINT4 NAME_AREA = {1, 1, 640, 15};
constexpr T_POINT4 VELOCITY_AREA = {416, 170, 496, 179};
constexpr T_POINT4 SUSTAIN_AREA = {320, 170, 416, 179};
constexpr T_POINT4 MUTE_AREA = {320, 160, 639, 169};
const EDIT_RTN* const MUTE_RTN[4] = {&RPTKEDIT_MUTE_0, &RPTKEDIT_MUTE_1, &RPTKEDIT_MUTE_2,
                                     &RPTKEDIT_MUTE_3};

// The one field of an area, with the area's rectangle.
void single(ScreenBuilder& b, const T_POINT4& p, const char* desc, uint16_t help, uint8_t* data,
            EDIT_RTN rtn) {
  b.area(p, desc, help);
  b.field(p, data, rtn);
}
}  // namespace

void tone_keyboard_name_velocity(ScreenBuilder& b) {
  b.area(KEYBOARD_AREA, D_KEYS, KEYBOARD_TOPIC);
  single(b, NAME_AREA, D_NAME, NAME_TOPIC, TONE.NAME, RPTKEDIT_NAME);
  single(b, VELOCITY_AREA, D_VELOCITY, 39, &SETTINGS.VELOCITY, RPTKEDIT_128);
  draw_value(VELOCITY_AREA, 16, number_text(SETTINGS.VELOCITY));
}

void tone_misc_params(void (*ADD)(const TONE_PARAM&)) {
  ADD({offsetof(T_TONE_RECORD, ENV_MODE), RANGE_OFF_ON, SUSTAIN_BIT, PARAM_GROUP::COMMON, -1,
       PARAM_WAVE::ANY, &RPTKEDIT_SUSTAIN});
  for (int p = 0; p < 4; ++p)
    ADD({offsetof(T_TONE_RECORD, MUTE), RANGE_OFF_ON, MUTE_MASK[size_t(p)], PARAM_GROUP::COMMON,
         int8_t(p), PARAM_WAVE::ANY, MUTE_RTN[p]});
}

void tone_sustain_mute(ScreenBuilder& b) {
  single(b, SUSTAIN_AREA, D_SUSTAIN, 38, &TONE.ENV_MODE, RPTKEDIT_SUSTAIN);
  draw_value(SUSTAIN_AREA, 8, display_text(P_SUSTAIN, TONE.ENV_MODE));
  b.area(MUTE_AREA, D_MUTE, 37);
  for (int i = 0; i < 4; ++i) {
    const T_POINT4 p = {int16_t(320 + 80 * i), 160, int16_t(400 + 80 * i), 169};
    b.field(p, &TONE.MUTE, *MUTE_RTN[i]);
    draw_value(p, 24, P_MUTE[(TONE.MUTE & MUTE_MASK[size_t(i)]) ? 0 : 1]);
  }
}

void PTKGRAPH_DATA_MISC(bool REDRAW) {
  ScreenBuilder b(REDRAW);
  tone_keyboard_name_velocity(b);
  tone_graph_areas(b);
  tone_sustain_mute(b);
  tone_structure_area(b);
  tone_wave_section(b);
}

}  // namespace ptk
