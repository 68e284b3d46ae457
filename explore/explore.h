// Sound exploration on the tone screen: the keys EXPLORE_INIT registers in the edit
// screens' table (screens/edit_keys.h), for the tone screen only.
//
// - Alt+M (key word 0x3200) mutates the working tone (variation.h), one edit of the
//   history; the screen is drawn afresh as undo draws it.
// - Alt+B (0x3000) blends it towards a library tone picked from the tone list as Tones >
//   Edit shows it (Esc there changes nothing), at a weight typed at a prompt, 0 to 100
//   (Enter takes 50; Esc changes nothing); one edit of the history. Weight 100 gives the
//   picked tone's parameters under the working tone's name.
// - Alt+H (0x2300) opens the hill-climb window (hill_climb.h).
// - Alt+X (0x2D00) opens the amount window (amount_window.h).
#pragma once
#include <cstdint>

namespace ptk {

inline constexpr long BLEND_DEFAULT = 50;

void EXPLORE_INIT();

}  // namespace ptk
