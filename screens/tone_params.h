// The tone's parameter description: every byte of the tone record that an editor of the
// tone screen changes, with its valid values and its kind. The panel, the sections and
// the misc rows build it from their own table rows (tone_panel.cpp, tone_sections.cpp,
// tone_misc.cpp), so the editors and what reads the description never disagree; the
// editors take their ranges from the same constants (EDIT_RANGE below). The name and the
// bytes no editor changes (the envelopes' unused bytes, the record's flag) are not in it.
//
// - A NUMBER is a value LO..HI where near values sound alike; a CHOICE one of LO..HI
//   taken from a list (a waveform, a key follow ratio, a bias point, a switch); the
//   STRUCTURE a pair's structure 0..12, which decides its partials' wave kinds.
// - A PCM_WAVE spans two bytes from OFFSET: the bank byte (bank * 2) and the number, as
//   one value bank * 128 + number, 0..255.
// - MASK is the bits of the byte the parameter holds (a mute switch is one bit of MUTE,
//   sustain bit 0 of ENV_MODE); 0xFF for the whole byte.
// - WAVE says which kind of partial uses the byte: a synthesizer partial's waveform,
//   pulse width and pulse-width velocity, a PCM partial's wave, or any partial.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "screens/mice.h"
#include "store/records.h"

namespace ptk {

enum class PARAM_KIND : uint8_t { NUMBER, CHOICE, STRUCTURE, PCM_WAVE };

// The valid values of an editor (and of every field it edits) and their kind.
struct EDIT_RANGE {
  uint16_t LO, HI;
  PARAM_KIND KIND;
};
inline constexpr EDIT_RANGE RANGE_3{0, 3, PARAM_KIND::NUMBER}, RANGE_4{0, 4, PARAM_KIND::NUMBER},
    RANGE_10{0, 10, PARAM_KIND::NUMBER}, RANGE_12{0, 12, PARAM_KIND::NUMBER},
    RANGE_7{0, 14, PARAM_KIND::NUMBER}, RANGE_30{0, 30, PARAM_KIND::NUMBER},
    RANGE_50{0, 100, PARAM_KIND::NUMBER}, RANGE_100{0, 100, PARAM_KIND::NUMBER},
    RANGE_128{0, 127, PARAM_KIND::NUMBER}, RANGE_24{0, 48, PARAM_KIND::NUMBER},
    RANGE_0_24{0, 24, PARAM_KIND::NUMBER}, RANGE_NOTE{0, 96, PARAM_KIND::NUMBER},
    RANGE_ENVELOPE{0, 100, PARAM_KIND::NUMBER}, RANGE_OFF_ON{0, 1, PARAM_KIND::CHOICE},
    RANGE_BIAS{0, 127, PARAM_KIND::CHOICE}, RANGE_KEY_FOLLOW{0, 16, PARAM_KIND::CHOICE},
    RANGE_KEY_FOLLOW_14{0, 14, PARAM_KIND::CHOICE}, RANGE_STRUCTURE{0, 12, PARAM_KIND::STRUCTURE},
    RANGE_PCM{0, 255, PARAM_KIND::PCM_WAVE};
// The bit of ENV_MODE that the sustain switch changes.
inline constexpr uint8_t SUSTAIN_BIT = 1;
// The bias point's own range within its direction (bit 6).
inline constexpr uint8_t BIAS_POINT_LAST = 63;

// The groups of the screen a parameter belongs to.
enum class PARAM_GROUP : uint8_t { COMMON, STRUCTURE, WAVE, PITCH, TVF, TVA };
enum class PARAM_WAVE : uint8_t { ANY, SYNTH, PCM };

// The offset in T_TONE_RECORD of byte OFFSET of partial P's record.
constexpr size_t PARTIAL_OFFSET(int P, size_t OFFSET) {
  return offsetof(T_TONE_RECORD, PARTIAL_X) + sizeof(T_PARTIAL_RECORD) * size_t(P) + OFFSET;
}

struct TONE_PARAM {
  size_t OFFSET;           // in T_TONE_RECORD
  EDIT_RANGE RANGE;
  uint8_t MASK;
  PARAM_GROUP GROUP;
  int8_t PARTIAL;          // 0..3; -1 for the common bytes
  PARAM_WAVE WAVE;
  const EDIT_RTN* EDITOR;  // the registry's pointer of its editor
};

// The whole description: the panel's rows for each partial, the envelopes, the wave
// section, the structures, sustain and the mutes.
std::span<const TONE_PARAM> TONE_PARAMS();

// The value of a parameter in a record (the PCM wave over its two bytes; a switch as 0
// or 1), and its storing; SET stores VALUE clamped to the range.
uint16_t PARAM_VALUE(const TONE_PARAM& P, const uint8_t* RECORD);
void PARAM_SET(const TONE_PARAM& P, uint8_t* RECORD, uint16_t VALUE);
// Whether a record's partial uses the parameter: its wave kind as the record's structure
// gives it (a structure above 12 makes both partials of its pair PCM partials).
bool PARAM_USED(const TONE_PARAM& P, const uint8_t* RECORD);

// What the builders add to the description (tone_panel.cpp, tone_sections.cpp,
// tone_misc.cpp), in this order.
void tone_panel_params(void (*ADD)(const TONE_PARAM&));
void tone_section_params(void (*ADD)(const TONE_PARAM&));
void tone_misc_params(void (*ADD)(const TONE_PARAM&));

}  // namespace ptk
