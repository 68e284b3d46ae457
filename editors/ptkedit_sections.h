// PTKEDIT's editors of the tone screen's envelope graphs, structures and waves.
//
// Envelopes (envelope.cpp, envelope_editor.cpp). A graph field's DATA points at the first
// time byte of an envelope; the nine bytes from there are its block (T_STUFF). The block
// becomes a polyline of six points, x the time in steps from the start and y 100 - level,
// drawn into any rectangle at the scale 420 steps by 100 levels. A click on a small graph
// opens the large editor: the graph at one pixel per step in B2, a strip of numbers under
// it in B3, and a drag of one point at a time that stores into TONE at every movement.
// The right button closes it; still held, it ends the edit screen too.
//
// Structures and waves (structure.cpp, wave.cpp). Each pair's structure decides which of
// its partials are synthesizer and which PCM partials (WAVE_TYPE); the structure picker
// stores a structure and relinks the wave section of the screen's list to the new kinds.
#pragma once
#include <array>
#include <cstdint>

#include "screens/mice.h"

namespace ptk {

using T_STUFF = std::array<uint8_t, 9>;
using T_POINT_GRAPH = std::array<std::array<int16_t, 2>, 6>;

// The large editor's box, its graph (420 x 100 pixels) and the number strip under it.
inline constexpr T_POINT4 B1 = {108, 79, 530, 181};
inline constexpr T_POINT4 B2 = {109, 80, 529, 180};
inline constexpr T_POINT4 B3 = {128, 182, 512, 202};

void PTKEDIT_GRAPH_PITCH_X(T_POINT_GRAPH& P, const T_STUFF& S);
void PTKEDIT_GRAPH_TV_X(T_POINT_GRAPH& P, const T_STUFF& S);
// The polyline of the block at DATA, read afresh from TONE.
T_POINT_GRAPH envelope_polyline(const uint8_t* DATA, bool PITCH);
// Draws P into W (the viewport is left on W); a pitch graph gets its zero line and runs
// on to the right edge at its last level.
void PTKEDIT_GRAPH(T_POINT4 W, T_POINT_GRAPH P, bool PITCH);
void PTKEDIT_GRAPH_PITCH(P_MOUSE_2 MOUSE);   // the small graphs, into the field's POINT
void PTKEDIT_GRAPH_TV(P_MOUSE_2 MOUSE);
void PTKEDIT_PITCH(P_MOUSE_2 MOUSE);         // the large editors
void PTKEDIT_TV(P_MOUSE_2 MOUSE);
void PTKEDIT_EDIT_GRAPH(T_MOUSE_EDIT ME, P_MOUSE_2 MOUSE, bool PITCH);
// One movement of a drag: the point's time moved by DX and its level by DY (each clamped
// to 0..100 and stored), the large graph drawn again and the point's numbers with it.
void envelope_drag_step(const T_MOUSE_EDIT& ME, P_MOUSE_2 MOUSE, bool PITCH, int DX, int DY);

void PTKEDIT_PICK_WAVES_X(uint8_t STRUCT, uint8_t OFS);
void PTKEDIT_PICK_WAVES();
// The picture of a structure 0..12 in P (the viewport is left on P); above 12 nothing.
void PTKEDIT_DRAW_STRUCTURE(T_POINT4 P, uint8_t STRUCT);
void PTKEDIT_STRUCTURE(P_MOUSE_2 MOUSE);
// Links each partial's wave set of its kind between MOUSE_WAVE_START and MOUSE_WAVE_END,
// in partial order, and draws their values.
void PTKEDIT_WAVE_CHAIN();
void PTKEDIT_WAVEFORM(P_MOUSE_2 MOUSE);
void PTKEDIT_PCM(P_MOUSE_2 MOUSE);

}  // namespace ptk
