// PTKGRAPH: the tone edit screen for the working tone TONE. PTKGRAPH_DRAW_MAIN draws it
// (the keyboard, the frame boxes, the title "Edit Tone: " and the name, and the values of
// every field) and, with OPTS[MICE], builds its list of areas and fields; without MICE it
// draws the same picture over the list that exists. The builders run in the order
// pitch, TVF, TVA, misc; the rows they make are tables of their own (tone_panel.cpp for
// the parameter panel, tone_misc.cpp for the rest). Every DATA points into TONE or at
// the setting VELOCITY.
//
// PTKGRAPH_INIT installs the redraw that PTKCOM_RESTORE_GRAPH uses after a text dialog.
#pragma once
#include <array>
#include <cstdint>

#include "screens/mice.h"
#include "screens/screen_draw.h"

namespace ptk {

// The twelve envelope boxes: rows 0-3 TVA, 4-7 TVF, 8-11 pitch, partials 1 to 4.
extern const std::array<T_POINT4, 12> MG_WINDOWS;

// The wave section of the tone screen's list: per partial the first and last of its
// three synthesizer-wave areas and its PCM area (only one set of each partial is in the
// list at a time), and the areas just before and just after the section.
extern std::array<P_MOUSE_1, 4> MOUSE_WAVE_SYN, MOUSE_WAVE_SYN_END, MOUSE_WAVE_PCM;
extern P_MOUSE_1 MOUSE_WAVE_START, MOUSE_WAVE_END;

void PTKGRAPH_INIT();
void PTKGRAPH_DRAW_MAIN(T_DRAW_MAIN_OPTS OPTS);
void PTKGRAPH_DRAW_BOXES();
void PTKGRAPH_DRAW_TITLE();
void PTKGRAPH_DRAW_MISC();   // draws nothing
void PTKGRAPH_DATA_PITCH(bool REDRAW);
void PTKGRAPH_DATA_TVF(bool REDRAW);
void PTKGRAPH_DATA_TVA(bool REDRAW);
void PTKGRAPH_DATA_MISC(bool REDRAW);
void PTKGRAPH_FREE_MOUSE_2(P_MOUSE_2 M);
// Frees every area and field of the tone screen, the wave sets included, and leaves
// MICE_1 and the wave pointers nil.
void PTKGRAPH_FREE_MICE();

}  // namespace ptk
