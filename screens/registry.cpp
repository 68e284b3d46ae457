// The registry of edit routines; see registry.h.
#include "screens/registry.h"

namespace ptk {

// Defines the registry's pointers, all nil until the editors' module fills them.
// ScreenBuilder::field copies the pointer's value into the field, so filling must come before a
// list is built: a field made earlier keeps its nil routine.
EDIT_RTN RPTKEDIT_ASSIGN = nullptr, RPTKEDIT_BIAS = nullptr, RPTKEDIT_C1_C9 = nullptr,
         RPTKEDIT_GRAPH_PITCH = nullptr, RPTKEDIT_GRAPH_TV = nullptr,
         RPTKEDIT_INT_EXT = nullptr, RPTKEDIT_KEY_FOLLOW = nullptr,
         RPTKEDIT_KEY_FOLLOW_14 = nullptr, RPTKEDIT_KEYS = nullptr, RPTKEDIT_MUTE_0 = nullptr,
         RPTKEDIT_MUTE_1 = nullptr, RPTKEDIT_MUTE_2 = nullptr, RPTKEDIT_MUTE_3 = nullptr,
         RPTKEDIT_NAME = nullptr, RPTKEDIT_NAME_2 = nullptr, RPTKEDIT_OFF_ON = nullptr,
         RPTKEDIT_OFF_ON_X = nullptr, RPTKEDIT_PAN = nullptr, RPTKEDIT_PCM = nullptr,
         RPTKEDIT_PITCH = nullptr, RPTKEDIT_STRUCTURE = nullptr, RPTKEDIT_SUSTAIN = nullptr,
         RPTKEDIT_TONE_GROUP = nullptr, RPTKEDIT_TV = nullptr, RPTKEDIT_WAVEFORM = nullptr,
         RPTKEDIT_0_24 = nullptr, RPTKEDIT_3 = nullptr, RPTKEDIT_4 = nullptr,
         RPTKEDIT_7 = nullptr, RPTKEDIT_7_X = nullptr, RPTKEDIT_10 = nullptr,
         RPTKEDIT_12 = nullptr, RPTKEDIT_24 = nullptr, RPTKEDIT_30 = nullptr,
         RPTKEDIT_50 = nullptr, RPTKEDIT_50_X = nullptr, RPTKEDIT_100_Y = nullptr,
         RPTKEDIT_100 = nullptr, RPTKEDIT_100_X = nullptr, RPTKEDIT_128 = nullptr;
// Takes a rectangle and a structure instead of a field, so call_rtn cannot make the nil test for
// it.
EDIT_RTN2 RPTKEDIT_DRAW_STRUCTURE = nullptr;
// Has no parameters, so it too needs its own nil test before a call.
EDIT_RTN3 RPTKEDIT_PICK_WAVES = nullptr;

}  // namespace ptk
