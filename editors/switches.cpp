// The tone's switches: sustain (bit 0 of ENV_MODE) and the four partial mutes (one bit
// each of MUTE: set, the partial plays). A click changes them at once.
#include "editors/ptkedit.h"
#include "screens/screen_draw.h"
#include "screens/tone_params.h"
#include "store/display_tables.h"

namespace ptk {

void PTKEDIT_SUSTAIN(P_MOUSE_2 MOUSE) {
  *MOUSE->DATA ^= SUSTAIN_BIT;
  draw_value(MOUSE->POINT, 8, display_text(P_SUSTAIN, *MOUSE->DATA));
}

void PTKEDIT_MUTE(T_POINT4 POINT, uint8_t FLAG) {
  draw_value(POINT, 24, P_MUTE[FLAG ? 0 : 1]);
}

namespace {
void mute(P_MOUSE_2 MOUSE, int partial) {
  *MOUSE->DATA ^= MUTE_MASK[size_t(partial)];
  PTKEDIT_MUTE(MOUSE->POINT, *MOUSE->DATA & MUTE_MASK[size_t(partial)]);
}
}  // namespace

void PTKEDIT_MUTE_0(P_MOUSE_2 MOUSE) { mute(MOUSE, 0); }
void PTKEDIT_MUTE_1(P_MOUSE_2 MOUSE) { mute(MOUSE, 1); }
void PTKEDIT_MUTE_2(P_MOUSE_2 MOUSE) { mute(MOUSE, 2); }
void PTKEDIT_MUTE_3(P_MOUSE_2 MOUSE) { mute(MOUSE, 3); }

}  // namespace ptk
