// The wave section: its relinking after a change of structure, the waveform switch and
// the PCM wave editor. A PCM wave is one value V = bank * 128 + number over both banks,
// 0..255, dragged like a number but with the pointer centred again at every poll, so that
// one drag crosses the whole range; moving right past the last wave of bank 1 goes on
// with the first of bank 2.
#include <algorithm>

#include "editors/ptkedit.h"
#include "editors/ptkedit_sections.h"
#include "screens/egamouse.h"
#include "screens/ptkgraph.h"
#include "screens/screen_draw.h"
#include "screens/tone_params.h"
#include "screens/tone_sections.h"
#include "store/display_tables.h"
#include "store/waves.h"

namespace ptk {

namespace {
constexpr int16_t LAST_PCM = RANGE_PCM.HI;

std::string pcm_text_of(int16_t v) { return PCM_TEXT(unsigned(v) / 128, unsigned(v) % 128); }
}  // namespace

void PTKEDIT_WAVE_CHAIN() {
  if (!MOUSE_WAVE_START) return;
  P_MOUSE_1 tail = MOUSE_WAVE_START;
  tail->NEXT = MOUSE_WAVE_END;
  for (size_t i = 0; i < 4; ++i) {
    P_MOUSE_1 first = WAVE_TYPE[i] ? MOUSE_WAVE_PCM[i] : MOUSE_WAVE_SYN[i];
    P_MOUSE_1 last = WAVE_TYPE[i] ? MOUSE_WAVE_PCM[i] : MOUSE_WAVE_SYN_END[i];
    if (!first || !last) continue;
    tail->NEXT = first;
    last->NEXT = MOUSE_WAVE_END;
    tail = last;
    draw_wave_values(int(i));
  }
}

void PTKEDIT_WAVEFORM(P_MOUSE_2 MOUSE) {
  *MOUSE->DATA = *MOUSE->DATA == 0 ? 1 : 0;
  HIDEMOUSE();
  draw_value(MOUSE->POINT, 8, display_text(P_WAVEFORM, *MOUSE->DATA));
}

void PTKEDIT_PCM(P_MOUSE_2 MOUSE) {
  const int16_t start = int16_t(PCM_WAVE_OF(MOUSE->DATA));
  const ValueShow show = [](const T_POINT4& p, int16_t v, uint8_t colour) {
    draw_field_text(p, 8, pcm_text_of(v), colour);
  };
  // A damaged bank byte can make the start value lie past the last wave; a release
  // before the first poll must still store a wave of the two banks.
  const ValueStore store = [](P_MOUSE_2 m, int16_t v) { SET_PCM_WAVE(m->DATA, unsigned(v)); };
  const int16_t value =
      std::clamp<int16_t>(PTKEDIT_RECENTRED(MOUSE, start, LAST_PCM, show, store), 0, LAST_PCM);
  draw_value(MOUSE->POINT, 8, pcm_text_of(value));
  store(MOUSE, value);
}

}  // namespace ptk
