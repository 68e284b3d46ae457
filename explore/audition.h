// The hill-climb's audition: a candidate is sent with the tone transfer to part 1's
// temporary tone and the audition note plays on MIDI channel 1 for one second of the
// run's clock, then its note-off. The audition note is the note last played on the
// on-screen keyboard (middle C when none was), at the note velocity (at most 127; at 0
// no note-on is sent). A new audition ends the note that sounds first. A failed transfer
// or note has been reported once; the audition then sends nothing more.
#pragma once
#include "store/records.h"

namespace ptk {

inline constexpr unsigned AUDITION_MS = 1000;

void AUDITION_START(const T_TONE_RECORD& TONE);
// The note-off once its second has passed; called while the window waits for keys.
void AUDITION_POLL();
// The note-off now, if a note sounds.
void AUDITION_STOP();

}  // namespace ptk
