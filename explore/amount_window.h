// The amount window (Alt+X on the tone screen): the exploration amount, 1 to 100 %, and
// the groups that mutate, blend and hill-climb leave alone, for the rest of the run.
// Up and Down choose a line; on the amount, Left and Right change it by 1 and PgDn and
// PgUp by 10; on a group, Space keeps it or lets it change. Enter takes the settings,
// Esc leaves them as they were; F1 shows the window's help.
#pragma once
#include <cstdint>

namespace ptk {

inline constexpr uint16_t AMOUNT_TOPIC = 172;

bool EXPLORE_AMOUNT_WINDOW();

}  // namespace ptk
