#include "store/settings.h"

#include <cstring>

namespace ptk {

void PStr80::set(const std::string& s) {
  len = uint8_t(s.size() > 80 ? 80 : s.size());
  std::memset(text, 0, sizeof text);
  std::memcpy(text, s.data(), len);
}

// Initialised data: the defaults of every setting. Options > Save overwrites these bytes
// in the program file, so the next start loads the saved values.
SettingsBlock SETTINGS = {
    {13, 'P', 'A', 'T', 'C', 'H', 'K', 'I', 'T', ' ', 'V', '0', '.', '0'},
    {12, "PATCHKIT.PAT"}, 0,
    {12, "PATCHKIT.TIM"}, 0,
    {12, "PATCHKIT.TON"}, 0,
    50, 50, 8, 16,
    64, 0,
    {0x1E, 0x1E, 0x1B, 0x0B, 0x1F, 0x1E, 0x13, 0x03},
    {0x4E, 0x4E, 0x4B, 0x0B, 0x4F, 0x4E, 0x43, 0x03},
    0x4B, 0x4E, 0x0B, 0x4E,
    {0x7B, 0x7E, 0x7E, 0x1B, 0x7F, 0x1F},
    0x1B,
    0, 1, 0,
    0x4B, 0x4E, 0x0B,
    0,
    {0x7E, 0x70, 0x7E, 0x6B, 0x7B, 0x74, 0x72, 0x71},
    0x0B,
    15, 0, 14, 7, 9, 15, 14, 0, 15, 9,
    0x1E, 0x1F, 0x1B, 0x7B, 0x1B, 0x1D,
    0,
};

}  // namespace ptk
