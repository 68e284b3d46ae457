// The display tables of the edit screens and their editors: the text a stored byte is
// shown as. The entries of one table all have the same width.
//
// display_text is the one way to look an entry up. Records come from files and from the
// D10, so a stored byte may lie outside its table: such an index shows "?" padded with
// blanks to the width of the table's entries, and the byte itself stays as it is until
// an editor changes it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ptk {

using DisplayTable = std::span<const std::string>;

std::string display_text(DisplayTable table, size_t index);

// A number right-aligned in `width` characters: "  5", " -7", "-50", "100".
std::string number_text(int value, int width = 3);

// Notes 0..96, " C1" .. " C9"; the octave digit changes at A.
extern const std::array<std::string, 97> P_NOTE_ALL;
// Bias points: bit 6 the direction ("<" 0, ">" 1), bits 0..5 the point A1..C7.
extern const std::array<std::string, 128> P_BIAS;
// Key follow ratios "  -1" .. "   2", "  s1", "  s2".
extern const std::array<std::string, 17> P_PITCH_FOLLOW;
extern const std::array<std::string, 2> P_OFF_ON;       // "Off", " On"
extern const std::array<std::string, 4> P_WAVEFORM;     // "Square  ", "Sawtooth", ...
extern const std::array<std::string, 2> P_SUSTAIN;      // "Normal    ", "No Sustain"
extern const std::array<std::string, 2> P_MUTE;         // "Play", "Mute"
extern const std::array<std::string, 2> P_INT_EXT;      // "D10     ", "PATCHKIT"
extern const std::array<std::string, 4> P_TONE_GROUP;   // "a", "b", "i", "r"
extern const std::array<std::string, 4> P_ASSIGN;       // "Single - Last " ...
extern const std::array<std::string, 15> P_PAN;         // ">7 " .. "> <" .. " 7<"
// The bit of each partial in a tone's MUTE byte (set: the partial plays).
extern const std::array<uint8_t, 4> MUTE_MASK;

}  // namespace ptk
