// How the timbre screen and its editors show the two values that are not a plain number
// or a display table: the tone (group letter and number) and the assign mode. A byte
// outside its range shows "?" padded to the width of its part, as display_text does, so
// a damaged record keeps the texts' widths.
#pragma once
#include <cstdint>
#include <string>

namespace ptk {

// "a01" .. "r64": P_TONE_GROUP[GROUP], then NUMBER + 1 in two digits.
std::string timbre_tone_text(unsigned GROUP, unsigned NUMBER);
// "1 Single - Last " .. "4 Multi - First ": VALUE + 1 in one digit, a blank, P_ASSIGN.
std::string timbre_assign_text(unsigned VALUE);

}  // namespace ptk
