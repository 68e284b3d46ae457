// The hill-climb window; see hill_climb.h.
#include "explore/hill_climb.h"

#include <cstdio>

#include "device/ptkint.h"
#include "explore/audition.h"
#include "explore/window.h"
#include "help/ptkhelp.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/kit/window.h"
#include "screens/egamouse.h"
#include "screens/history.h"
#include "store/settings.h"

namespace ptk {

namespace {
// Runs the hill-climb as a loop over one HILL_CLIMB state: draw it, poll until a key comes, let
// on_key change the state, and repeat until the outcome is KEEP or CLOSE. The loop also drives the
// audition's timed note-off, so it must keep polling while it waits. The working tone is not
// touched until the window has closed, and then only for KEEP.
EXPLORE_WINDOW W{{112, 30, 527, 210}, {}};

std::string title(const HILL_CLIMB& h) {
  char s[64];
  std::snprintf(s, sizeof s, "Hill-climb  Generation %u  Amount %u %%", h.NUMBER,
                unsigned(EXPLORE.AMOUNT));
  return s;
}

std::string candidate_line(const HILL_CLIMB& h, size_t i, const T_TONE_RECORD& working) {
  char s[64];
  std::snprintf(s, sizeof s, "%c%zu  %3u changed  %s", int(i) == h.HEARD ? '>' : ' ', i + 1,
                EXPLORE_DIFFERENCES(working, h.NOW.CANDIDATE[i]), h.NOW.LIKED[i] ? "liked" : "     ");
  return s;
}

enum class Outcome { STAY, KEEP, CLOSE };

void breed(HILL_CLIMB& h) {
  // Drops the oldest generation when full. After 20 breeds the number is 21 and generations 5 to
  // 20 are held, so Backspace reaches back to 5 and no further.
  if (h.BACK.size() == HILL_CLIMB_BACK) h.BACK.pop_front();
  h.BACK.push_back(h.NOW);
  h.NOW = NEXT_GENERATION(h.NOW, TONE, EXPLORE);
  ++h.NUMBER;
  // HEARD is an index into NOW; left as it was, Space and K would act on a candidate of the new
  // generation that was not auditioned.
  h.HEARD = -1;
}

void back(HILL_CLIMB& h) {
  if (h.BACK.empty()) return;
  h.NOW = h.BACK.back();
  // The generation that was on show is not saved, so breeding again from here draws new
  // candidates.
  h.BACK.pop_back();
  --h.NUMBER;
  h.HEARD = -1;
}

void help() {
  // The timed note-off comes from the poll in run, which does not go on while this routine is
  // busy, so the note is ended first.
  AUDITION_STOP();
  PTKHELP_HELP(0, nullptr, HILL_CLIMB_TOPIC);
  EXPLORE_WINDOW_OPEN(W);   // the screen was drawn again under it
}

Outcome on_key(HILL_CLIMB& h, uint16_t key) {
  const uint8_t ch = uint8_t(key & 0xFF);
  if (ch >= '1' && ch <= '9') {
    // The digit is the low byte of the key word: '3' gives HEARD = 2, the third candidate.
    h.HEARD = ch - '1';
    AUDITION_START(h.NOW.CANDIDATE[size_t(h.HEARD)]);
    h.SENT = true;
  } else if (key == pc::keys::SPACE && h.HEARD >= 0) {
    h.NOW.LIKED[size_t(h.HEARD)] = !h.NOW.LIKED[size_t(h.HEARD)];
  } else if (key == pc::keys::ENTER) {
    breed(h);
  } else if (key == pc::keys::BACKSPACE) {
    back(h);
  } else if ((ch == 'k' || ch == 'K') && h.HEARD >= 0) {
    return Outcome::KEEP;
  } else if (key == pc::keys::ESC) {
    return Outcome::CLOSE;
  } else if (key == pc::keys::F1) {
    help();
  }
  return Outcome::STAY;
}

Outcome run(HILL_CLIMB& h) {
  for (;;) {
    HILL_CLIMB_DRAW(h, TONE);
    do {
      AUDITION_POLL();   // each poll of the keyboard waits a little when nothing came
      if (pc::close_requested()) return Outcome::CLOSE;   // as Esc: the screen ends next
    } while (!kit::KEYPRESSED());
    const Outcome o = on_key(h, kit::READKEYWORD());
    if (o != Outcome::STAY) return o;
  }
}
}  // namespace

void HILL_CLIMB_DRAW(const HILL_CLIMB& H, const T_TONE_RECORD& WORKING) {
  EXPLORE_WINDOW_CLEAR(W);
  EXPLORE_WINDOW_LINE(W, 0, title(H), SETTINGS.COLOR_MG_TITLE);
  for (size_t i = 0; i < CANDIDATES; ++i)
    EXPLORE_WINDOW_LINE(W, int(i) + 2, candidate_line(H, i, WORKING),
                        int(i) == H.HEARD ? SETTINGS.COLOR_MG_DATA_EDIT : SETTINGS.COLOR_MG_DATA);
  EXPLORE_WINDOW_LINE(W, 12, "1-9 hear  Space like  Enter breed  Bksp back", SETTINGS.COLOR_MG_DESC);
  EXPLORE_WINDOW_LINE(W, 13, "K keep  Esc close  F1 help", SETTINGS.COLOR_MG_DESC);
}

bool EXPLORE_HILL_CLIMB() {
  HISTORY_CLICK();   // while comparing: back to the working tone, whose candidates these are
  HILL_CLIMB h;
  h.NOW = FIRST_GENERATION(TONE, EXPLORE);
  EXPLORE_WINDOW_OPEN(W);
  const Outcome o = run(h);
  AUDITION_STOP();
  EXPLORE_WINDOW_CLOSE(W);
  if (o == Outcome::KEEP) {
    // KEEP is returned only with HEARD at 0 or above, so the index is valid here.
    const T_TONE_RECORD kept = h.NOW.CANDIDATE[size_t(h.HEARD)];
    HISTORY_RUN_EDIT([&] { TONE = kept; });
  } else if (h.SENT) {
    PTKINT_WRITE_TONE_TEMP(0, TONE);   // a failure has been reported
  }
  SHOWMOUSE();
  return true;
}

}  // namespace ptk
