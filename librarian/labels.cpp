// The labels of the read and load pick lists: tone numbers by group letter, internal
// timbres by bank, parts by number.
#include "librarian/ptklib.h"

namespace ptk {

const char* const P_A_B[2] = {"A-", "B-"};

namespace {
std::string two_columns(unsigned n) { return n < 10 ? " " + std::to_string(n) : std::to_string(n); }
}  // namespace

std::string PTKTONE_LIT_INTERNAL(uint16_t ITEM) {
  static const char GROUPS[4] = {'a', 'b', 'i', 'r'};
  const unsigned i = ITEM >= 1 ? ITEM - 1u : 0u;
  return std::string(1, GROUPS[(i / 64) % 4]) + two_columns(i % 64 + 1);
}

std::string PTKTONE_TEMP_LIT(uint16_t ITEM) { return std::to_string(ITEM); }

std::string PTKTIMBR_INTERNAL_LIT(uint16_t ITEM) {
  const unsigned i = ITEM >= 1 ? ITEM - 1u : 0u;
  return std::string(P_A_B[(i / 64) % 2]) + two_columns(i % 64 + 1);
}

std::string PTKTIMBR_TEMP_LIT(uint16_t ITEM) { return std::to_string(ITEM); }

}  // namespace ptk
