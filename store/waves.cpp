// The partials' wave kinds and the PCM text; see waves.h.
#include "store/waves.h"

#include <span>

#include "store/display_tables.h"
#include "store/records.h"

namespace ptk {

std::array<bool, 4> WAVE_TYPE{};

namespace {
// Structures 0..12: whether the top and the bottom partial of the pair are PCM partials.
constexpr bool KINDS[13][2] = {
    {false, false}, {false, false}, {true, false}, {true, false}, {false, true},
    {true, true},   {true, true},   {false, false}, {true, true}, {false, false},
    {true, false},  {false, true},  {true, true},
};
}  // namespace

bool STRUCTURE_PCM(uint8_t STRUCT, bool BOTTOM) { return STRUCT > 12 || KINDS[STRUCT][BOTTOM]; }

bool PARTIAL_IS_PCM(uint8_t S_PARTIAL_1, uint8_t S_PARTIAL_2, int p) {
  return STRUCTURE_PCM(p < 2 ? S_PARTIAL_1 : S_PARTIAL_2, p % 2 == 1);
}

std::string PCM_TEXT(unsigned bank, unsigned number) {
  const std::string digit = bank < 9 ? std::to_string(bank + 1) : "?";
  return digit + " " + number_text(int(number) + 1) + " " +
         display_text(std::span<const std::string>(P_PCM), bank * 128 + number);
}

}  // namespace ptk
