// The state of the graphic edit screens that every dialog must know: whether the
// graphics screen or the text screen is shown (GRAPH_MODE), which edit screen it is
// (GRAPH_TYPE), and the switch between them, so that any dialog can be shown while an
// edit screen is open and the edit screen comes back afterwards.
#pragma once
#include <cstdint>

namespace ptk {

enum class T_GRAPH_MODE : uint8_t { GRAPHIC = 0, TEXT = 1 };
enum class T_GRAPH_TYPE : uint8_t { G_TONE = 0, G_TIMBRE = 1 };
extern T_GRAPH_MODE GRAPH_MODE;
extern T_GRAPH_TYPE GRAPH_TYPE;

// The edit screens' redraw, set by the edit screens when they initialise (called by
// PTKCOM_RESTORE_GRAPH).
using RedrawProc = void (*)();
extern RedrawProc REDRAW_TONE_SCREEN;
extern RedrawProc REDRAW_TIMBRE_SCREEN;

// To the text screen (nothing when it is shown already), and back to the edit screen of
// GRAPH_TYPE, redrawn (nothing when the graphics screen is shown).
void PTKCOM_SAVE_GRAPH();
void PTKCOM_RESTORE_GRAPH();

}  // namespace ptk
