// The registry of edit routines: one pointer for each parameter editor, named RPTKEDIT_
// and the editor's suffix. The screen builders take their editors only from here and
// never name an editor; the editors' module fills every pointer when it initialises
// (PTKEDIT_INIT). A pointer still nil makes its fields inert: a click on them does
// nothing, and a nil drawing routine draws nothing.
#pragma once
#include <cstdint>

#include "screens/mice.h"

namespace ptk {

// Draws the picture of a structure into a rectangle.
using EDIT_RTN2 = void (*)(T_POINT4 P, uint8_t STRUCT);
// Derives the partials' wave kinds from the tone's structures.
using EDIT_RTN3 = void (*)();

extern EDIT_RTN RPTKEDIT_ASSIGN, RPTKEDIT_BIAS, RPTKEDIT_C1_C9, RPTKEDIT_GRAPH_PITCH,
    RPTKEDIT_GRAPH_TV, RPTKEDIT_INT_EXT, RPTKEDIT_KEY_FOLLOW, RPTKEDIT_KEY_FOLLOW_14,
    RPTKEDIT_KEYS, RPTKEDIT_MUTE_0, RPTKEDIT_MUTE_1, RPTKEDIT_MUTE_2, RPTKEDIT_MUTE_3,
    RPTKEDIT_NAME, RPTKEDIT_NAME_2, RPTKEDIT_OFF_ON, RPTKEDIT_OFF_ON_X, RPTKEDIT_PAN,
    RPTKEDIT_PCM, RPTKEDIT_PITCH, RPTKEDIT_STRUCTURE, RPTKEDIT_SUSTAIN, RPTKEDIT_TONE_GROUP,
    RPTKEDIT_TV, RPTKEDIT_WAVEFORM, RPTKEDIT_0_24, RPTKEDIT_3, RPTKEDIT_4, RPTKEDIT_7,
    RPTKEDIT_7_X, RPTKEDIT_10, RPTKEDIT_12, RPTKEDIT_24, RPTKEDIT_30, RPTKEDIT_50,
    RPTKEDIT_50_X, RPTKEDIT_100_Y, RPTKEDIT_100, RPTKEDIT_100_X, RPTKEDIT_128;
extern EDIT_RTN2 RPTKEDIT_DRAW_STRUCTURE;
extern EDIT_RTN3 RPTKEDIT_PICK_WAVES;

// Calls a drawing routine of the registry with a field, if it is there.
inline void call_rtn(EDIT_RTN rtn, P_MOUSE_2 field) {
  if (rtn && field) rtn(field);
}

}  // namespace ptk
