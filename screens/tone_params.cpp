// The tone's parameter description, gathered once from the builders' rows; see
// tone_params.h.
#include "screens/tone_params.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "store/records.h"
#include "store/waves.h"

namespace ptk {

namespace {
// The list lives in a local static, so it is made at the first call and does not depend on the
// order in which other files' globals are set up.
std::vector<TONE_PARAM>& gathered() {
  static std::vector<TONE_PARAM> params;
  return params;
}
void add(const TONE_PARAM& p) { gathered().push_back(p); }

constexpr size_t S1 = offsetof(T_TONE_RECORD, S_PARTIAL_1), S2 = offsetof(T_TONE_RECORD, S_PARTIAL_2);
}  // namespace

// The first call fills the list and later calls find it filled. Nothing is added after that, so a
// span handed out earlier stays valid.
std::span<const TONE_PARAM> TONE_PARAMS() {
  if (gathered().empty()) {
    tone_panel_params(add);
    tone_section_params(add);
    tone_misc_params(add);
  }
  return gathered();
}

uint16_t PARAM_VALUE(const TONE_PARAM& P, const uint8_t* RECORD) {
  const uint8_t* b = RECORD + P.OFFSET;
  switch (P.RANGE.KIND) {
    case PARAM_KIND::PCM_WAVE: return uint16_t(PCM_WAVE_OF(b));
    default:
      if (P.MASK == 0xFF) return *b;
      // The shift drops the places below the mask: mask 0x04 on byte 0x0C leaves 0x04, which
      // becomes 1.
      return uint16_t((*b & P.MASK) >> std::countr_zero(P.MASK));
  }
}

void PARAM_SET(const TONE_PARAM& P, uint8_t* RECORD, uint16_t VALUE) {
  const uint16_t v = std::clamp(VALUE, P.RANGE.LO, P.RANGE.HI);
  uint8_t* b = RECORD + P.OFFSET;
  if (P.RANGE.KIND == PARAM_KIND::PCM_WAVE) {
    SET_PCM_WAVE(b, v);
  } else if (P.MASK == 0xFF) {
    *b = uint8_t(v);
  } else {
    // Bits outside the mask must survive, because the four mutes share one byte: value 1 with mask
    // 0x04 turns 0x03 into 0x07.
    const uint8_t bits = uint8_t(uint8_t(v << std::countr_zero(P.MASK)) & P.MASK);
    *b = uint8_t((*b & ~P.MASK) | bits);
  }
}

bool PARAM_USED(const TONE_PARAM& P, const uint8_t* RECORD) {
  if (P.WAVE == PARAM_WAVE::ANY || P.PARTIAL < 0) return true;
  const bool pcm = PARTIAL_IS_PCM(RECORD[S1], RECORD[S2], P.PARTIAL);
  return pcm == (P.WAVE == PARAM_WAVE::PCM);
}

}  // namespace ptk
