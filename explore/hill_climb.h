// The hill-climb window (Alt+H on the tone screen): nine candidates made from the working
// tone, heard one at a time, bred generation after generation from the liked ones.
//
// Keys: 1 to 9 audition a candidate (audition.h); Space marks the auditioned one liked,
// or unmarks it; Enter breeds the next generation (generations.h); Backspace goes back
// one generation (the last HILL_CLIMB_BACK are kept); K keeps the auditioned candidate
// as the working tone, one edit of the history, and closes the window; Esc closes it and
// leaves the working tone as it was (sent back to part 1 when a candidate was heard);
// F1 shows the window's help. Other keys do nothing. The window shows the generation,
// the amount and, for each candidate, how many parameters differ from the working tone
// and whether it is liked; the auditioned one is marked with ">".
#pragma once
#include <deque>

#include "explore/generations.h"

namespace ptk {

inline constexpr size_t HILL_CLIMB_BACK = 16;
inline constexpr uint16_t HILL_CLIMB_TOPIC = 171;

struct HILL_CLIMB {
  GENERATION NOW;
  std::deque<GENERATION> BACK;   // the generations before, the last one at the end
  unsigned NUMBER = 1;           // of the generation on show
  int HEARD = -1;                // the candidate auditioned last in this generation
  bool SENT = false;             // a candidate went to part 1
};

// The window's text for H against the working tone, drawn into its box.
void HILL_CLIMB_DRAW(const HILL_CLIMB& H, const T_TONE_RECORD& WORKING);
// The key's routine: true (the screen is drawn again or put back as it was).
bool EXPLORE_HILL_CLIMB();

}  // namespace ptk
