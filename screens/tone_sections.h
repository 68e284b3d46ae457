// The groups of areas that PTKGRAPH_DATA_MISC makes after the parameter panel, in the
// order of the list. Each takes the builder of the misc rows, so that it builds or only
// redraws as the builder does.
#pragma once
#include "screens/mice.h"

namespace ptk {

void tone_keyboard_name_velocity(ScreenBuilder& b);   // tone_misc.cpp
void tone_graph_areas(ScreenBuilder& b);              // the pitch, TVF and TVA graphs
void tone_sustain_mute(ScreenBuilder& b);             // tone_misc.cpp
void tone_structure_area(ScreenBuilder& b);           // the two structure pictures
// PTKEDIT_PICK_WAVES, MOUSE_WAVE_START and MOUSE_WAVE_END, and the wave sets of the four
// partials, linked into the list after MOUSE_WAVE_START as their partials' kinds say.
void tone_wave_section(ScreenBuilder& b);

// Draws partial p's (0..3) wave values as WAVE_TYPE says: its synthesizer values (the
// waveform name, the pulse width, the pulse-width velocity - 7) or its PCM text, each at
// its column of the wave section, in COLOR_MG_DATA.
void draw_wave_values(int p);

}  // namespace ptk
