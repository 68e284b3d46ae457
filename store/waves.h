// The partials' wave kinds and the text of a PCM wave. A tone's two structures decide,
// for each pair of partials, which is a synthesizer partial and which a PCM partial;
// WAVE_TYPE holds that kind (true: PCM) for partials 1 to 4. It is derived state, set by
// the structure editors' PTKEDIT_PICK_WAVES and never stored in a record.
#pragma once
#include <array>
#include <string>

namespace ptk {

extern std::array<bool, 4> WAVE_TYPE;

// The text of a PCM wave, bank and number counted from 0: the bank + 1 as one character,
// a blank, the number + 1 right-aligned in 3 characters, a blank and the wave's name of
// P_PCM[bank * 128 + number]. A bank above 8 shows "?" for its digit, a wave outside the
// 256 names shows "?" padded to the names' width.
std::string PCM_TEXT(unsigned bank, unsigned number);

}  // namespace ptk
