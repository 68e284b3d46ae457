// The partials' wave kinds and the text of a PCM wave. A tone's two structures decide,
// for each pair of partials, which is a synthesizer partial and which a PCM partial;
// WAVE_TYPE holds that kind (true: PCM) for partials 1 to 4. It is derived state, set by
// the structure editors' PTKEDIT_PICK_WAVES and never stored in a record.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace ptk {

extern std::array<bool, 4> WAVE_TYPE;

// The kind a structure gives partial p (0..3) of a tone: true for a PCM partial. The
// first structure decides partials 1 and 2 (top, bottom), the second 3 and 4; a
// structure above 12 (a damaged record) makes both partials of its pair PCM partials.
bool STRUCTURE_PCM(uint8_t STRUCT, bool BOTTOM);
bool PARTIAL_IS_PCM(uint8_t S_PARTIAL_1, uint8_t S_PARTIAL_2, int p);

// The text of a PCM wave, bank and number counted from 0: the bank + 1 as one character,
// a blank, the number + 1 right-aligned in 3 characters, a blank and the wave's name of
// P_PCM[bank * 128 + number]. A bank above 8 shows "?" for its digit, a wave outside the
// 256 names shows "?" padded to the names' width.
std::string PCM_TEXT(unsigned bank, unsigned number);
// A partial's PCM wave as one number 0..255 from its two bytes (the bank byte, 0 or 2
// for the two banks of 128, and the number in the bank), and back.
inline unsigned PCM_WAVE_OF(const uint8_t* BYTES) { return BYTES[0] / 2u * 128u + BYTES[1]; }
inline void SET_PCM_WAVE(uint8_t* BYTES, unsigned WAVE) {
  BYTES[0] = uint8_t(WAVE / 128 * 2);
  BYTES[1] = uint8_t(WAVE % 128);
}

}  // namespace ptk
