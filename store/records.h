// The sound records of the D10, byte for byte as kept in the library files and (their
// first 246 or 16 bytes) as exchanged with the D10: the tone (247 bytes) made of common
// settings and four partials (58 bytes each), and the timbre (38 bytes). Names exist as
// 10 blank-padded bytes in the records and as 10-character strings in the name lists.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace ptk {

using T_BYTE_NAME = uint8_t[10];
using T_NAME = std::string;   // at most 10 characters; in the name lists always exactly 10

// The characters the D10 can show, the only ones a name prompt takes: printable ASCII.
// (Bytes outside it that come from a damaged file are masked to 7 bits on the way out.)
constexpr bool IS_NAME_CHAR(uint8_t ch) { return ch >= 0x20 && ch <= 0x7E; }

#pragma pack(push, 1)
struct T_PARTIAL_RECORD {
  uint8_t WG_PITCH_COARSE, WG_PITCH_FINE, WG_PITCH_KEYFOLLOW, WG_PITCH_BENDER,
      WG_WAVEFORM, WG_PCM_NO, WG_PULSE_WIDTH, WG_PW_VELO;
  uint8_t P_ENV_DEPTH, P_ENV_VELO_SENSE, P_ENV_TIME_KEYF;
  uint8_t P_ENV_TIME_1, P_ENV_TIME_2, P_ENV_TIME_3, P_ENV_TIME_4;
  uint8_t P_ENV_LEVEL_0, P_ENV_LEVEL_1, P_ENV_LEVEL_2, P_ENV_DUMMY, P_ENV_LEVEL_END;
  uint8_t P_LFO_RATE, P_LFO_DEPTH, P_LFO_MOD_SENSE;
  uint8_t TVF_CUTOFF_FREQ, TVF_RESONANCE, TVF_KEYFOLLOW, TVF_BIAS_POINT, TVF_BIAS_LEVEL,
      TVF_ENV_DEPTH, TVF_ENV_VELO_SENSE, TVF_ENV_DEPTH_KEYF, TVF_ENV_TIME_KEYF;
  uint8_t TVF_ENV_TIME_1, TVF_ENV_TIME_2, TVF_ENV_TIME_3, TVF_ENV_TIME_RES, TVF_ENV_TIME_4;
  uint8_t TVF_ENV_LEVEL_1, TVF_ENV_LEVEL_2, TVF_ENV_LEVEL_DUMMY, TVF_ENV_SUSTAIN_LEVEL;
  uint8_t TVA_LEVEL, TVA_VELO_SENSE, TVA_BIAS_POINT_1, TVA_BIAS_LEVEL_1, TVA_BIAS_POINT_2,
      TVA_BIAS_LEVEL_2, TVA_ENV_TIME_KEYF, TVA_ENV_TIME_V_FOLLOW;
  uint8_t TVA_ENV_TIME_1, TVA_ENV_TIME_2, TVA_ENV_TIME_3, TVA_ENV_TIME_DUMMY,
      TVA_ENV_TIME_5;
  uint8_t TVA_ENV_LEVEL_1, TVA_ENV_LEVEL_2, TVA_ENV_LEVEL_DUMMY, TVA_ENV_LEVEL_SUSTAIN;
};

struct T_TONE_RECORD {
  T_BYTE_NAME NAME;
  uint8_t S_PARTIAL_1, S_PARTIAL_2, MUTE, ENV_MODE;
  T_PARTIAL_RECORD PARTIAL_X[4];
  uint8_t FLAG;   // 0 live, not 0 deleted
};

enum class T_ASSIGN : uint8_t { SINGLE_LAST = 0, SINGLE_FIRST = 1, MULTI_LAST = 2, MULTI_FIRST = 3 };

struct T_TIMBRE_RECORD {
  uint8_t TONE_GROUP, TONE_NUMBER, KEY_SHIFT, FINE_TUNE, BENDER_RANGE, ASSIGN_MODE,
      REVERB_SWITCH, DUMMY1, OUTPUT_LEVEL, PANPOT;
  uint8_t DUMMY2[6];
  uint8_t FLAG;
  T_BYTE_NAME NAME;
  uint8_t FLAG1;
  T_BYTE_NAME TONE_NAME;
};
#pragma pack(pop)

static_assert(sizeof(T_PARTIAL_RECORD) == 58);
static_assert(sizeof(T_TONE_RECORD) == 247);
static_assert(sizeof(T_TIMBRE_RECORD) == 38);
static_assert(offsetof(T_PARTIAL_RECORD, TVF_CUTOFF_FREQ) == 23);
static_assert(offsetof(T_PARTIAL_RECORD, TVA_LEVEL) == 41);
static_assert(offsetof(T_PARTIAL_RECORD, TVA_ENV_LEVEL_SUSTAIN) == 57);
static_assert(offsetof(T_TONE_RECORD, PARTIAL_X) == 14);
static_assert(offsetof(T_TONE_RECORD, FLAG) == 246);
static_assert(offsetof(T_TIMBRE_RECORD, FLAG) == 16);
static_assert(offsetof(T_TIMBRE_RECORD, NAME) == 17);
static_assert(offsetof(T_TIMBRE_RECORD, FLAG1) == 27);
static_assert(offsetof(T_TIMBRE_RECORD, TONE_NAME) == 28);

// The working records that commands and edit screens work on.
extern T_TONE_RECORD TONE;
extern T_TIMBRE_RECORD TIMBRE;

// "NONE" and six blanks: the TONE_NAME of a timbre that uses no library tone.
extern T_BYTE_NAME NONE;

// PCM wave names, rows 0..127 bank 1, 128..255 bank 2, each padded to 30 characters.
extern const std::string P_PCM[256];

T_NAME PTKCOM_NAME_STR(const T_BYTE_NAME& ARR);
void PTKCOM_STR_NAME(const T_NAME& ARR, T_BYTE_NAME& X);

}  // namespace ptk
