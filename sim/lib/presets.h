// The simulated D10's own sounds, generated here: three preset tone banks (groups a, b
// and r, 64 tones each), the internal tone memory and the internal timbre memory as the
// simulator starts with them. Every value lies in the range of its parameter and every
// name is 10 printable characters, blank padded, and unique within its group ("Sim Bass 1",
// "Syn Pad 3", "Usr Bell 2", "Rhy Kick 1"). Nothing comes from a real instrument.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace sim {

constexpr int TONE_BYTES = 246, PARTIAL_BYTES = 58, TEMP_TIMBRE_BYTES = 16,
              INT_TIMBRE_BYTES = 8, DISPLAY_BYTES = 32;
using ToneData = std::array<uint8_t, TONE_BYTES>;
using TimbreData = std::array<uint8_t, TEMP_TIMBRE_BYTES>;

enum Group { GROUP_A = 0, GROUP_B = 1, GROUP_I = 2, GROUP_R = 3 };

// Tone `number` (0..63) of `group`; for GROUP_I the internal tone the simulator starts with.
ToneData generated_tone(int group, int number);
// Internal timbre `number` (0..127) as the simulator starts with it (16 bytes; the last
// eight, level, pan and the rest, are those a part gets when it plays it).
TimbreData generated_timbre(int number);
// The name of a generated tone as 10 characters.
std::string generated_tone_name(int group, int number);

// The highest value of each byte of a tone and of a temporary timbre.
extern const std::array<uint8_t, 14> TONE_COMMON_MAX;
extern const std::array<uint8_t, PARTIAL_BYTES> PARTIAL_MAX;
extern const std::array<uint8_t, TEMP_TIMBRE_BYTES> TIMBRE_MAX;

}  // namespace sim
