// The partials' wave kinds and the PCM text; see waves.h.
#include "store/waves.h"

#include <span>

#include "store/display_tables.h"
#include "store/records.h"

namespace ptk {

std::array<bool, 4> WAVE_TYPE{};

std::string PCM_TEXT(unsigned bank, unsigned number) {
  const std::string digit = bank < 9 ? std::to_string(bank + 1) : "?";
  return digit + " " + number_text(int(number) + 1) + " " +
         display_text(std::span<const std::string>(P_PCM), bank * 128 + number);
}

}  // namespace ptk
