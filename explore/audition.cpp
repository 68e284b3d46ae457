// The hill-climb's audition; see audition.h.
#include "explore/audition.h"

#include <algorithm>

#include "device/ptkint.h"
#include "editors/ptkedit.h"
#include "platform/clock.h"
#include "store/settings.h"

namespace ptk {

namespace {
// Plays one candidate note at a time, with S holding what its later note-off needs. AUDITION_START
// ends the old note, then sends the tone before the note-on. Only a note-on that succeeded sets
// S.on, which AUDITION_POLL and AUDITION_STOP go by.
struct Sounding {
  bool on = false;
  uint8_t note = 0;
  uint64_t off_at = 0;
};
Sounding S;

uint8_t audition_note() { return NOTE_PLAY[1] != 0 ? NOTE_PLAY[1] : MIDDLE_C; }

bool send_note(uint8_t note, uint8_t velocity) {
  const uint8_t msg[3] = {0x90, note, velocity};
  return PTKINT_REPORT(PTKINT_SEND(3, msg));
}
}  // namespace

void AUDITION_STOP() {
  if (!S.on) return;
  // Cleared before the send, so a failing note-off is not repeated at every poll.
  S.on = false;
  send_note(S.note, 0);
}

void AUDITION_START(const T_TONE_RECORD& TONE) {
  AUDITION_STOP();
  if (!PTKINT_WRITE_TONE_TEMP(0, TONE)) return;
  const uint8_t velocity = NOTE_VELOCITY();
  if (velocity == 0) return;
  S.note = audition_note();
  if (!send_note(S.note, velocity)) return;
  S.on = true;
  S.off_at = pc::now_ms() + AUDITION_MS;
}

void AUDITION_POLL() {
  if (S.on && pc::now_ms() >= S.off_at) AUDITION_STOP();
}

}  // namespace ptk
