// The timbre screen's tone and assign texts; see timbre_values.h.
#include "screens/timbre_values.h"

#include <cstdio>

#include "store/display_tables.h"

namespace ptk {

namespace {
// Builds the tone and assign texts, checking each byte before adding 1. NUMBER 63 gives "64",
// while 64 gives "? ".
constexpr unsigned TONES_PER_GROUP = 64;
}

std::string timbre_tone_text(unsigned GROUP, unsigned NUMBER) {
  char number[4] = "? ";
  if (NUMBER < TONES_PER_GROUP) std::snprintf(number, sizeof number, "%02u", NUMBER + 1);
  return display_text(P_TONE_GROUP, GROUP) + number;
}

std::string timbre_assign_text(unsigned VALUE) {
  // The size of P_ASSIGN sets the limit, so digit and text cover the same values.
  const std::string digit = VALUE < P_ASSIGN.size() ? std::to_string(VALUE + 1) : "?";
  return digit + " " + display_text(P_ASSIGN, VALUE);
}

}  // namespace ptk
