// The sound records byte for byte, the wave-name table and the name conversions.
#include <gtest/gtest.h>

#include <cstring>

#include "store/records.h"

using namespace ptk;

namespace {

// A record whose byte i holds the value i, so that every field shows its offset.
template <typename R>
R counting_record() {
  R r;
  auto* p = reinterpret_cast<uint8_t*>(&r);
  // A byte holds values up to 255 and the longest record here has 247 bytes, so no value comes
  // twice and each one names a single offset.
  for (size_t i = 0; i < sizeof r; ++i) p[i] = uint8_t(i);
  return r;
}

// A pointer to a member names the field without naming a record, so one table serves all four
// partials of a tone.
struct FieldAt {
  const char* name;
  uint8_t T_PARTIAL_RECORD::*field;
  int offset;
};

}  // namespace

// The records are written to the library files as they lie in memory, so a field that moves would
// make existing files read wrongly.
TEST(SoundRecords, EveryPartialFieldLiesAtItsOffset) {
  const FieldAt fields[] = {
      {"WG_PITCH_COARSE", &T_PARTIAL_RECORD::WG_PITCH_COARSE, 0},
      {"WG_PITCH_FINE", &T_PARTIAL_RECORD::WG_PITCH_FINE, 1},
      {"WG_PITCH_KEYFOLLOW", &T_PARTIAL_RECORD::WG_PITCH_KEYFOLLOW, 2},
      {"WG_PITCH_BENDER", &T_PARTIAL_RECORD::WG_PITCH_BENDER, 3},
      {"WG_WAVEFORM", &T_PARTIAL_RECORD::WG_WAVEFORM, 4},
      {"WG_PCM_NO", &T_PARTIAL_RECORD::WG_PCM_NO, 5},
      {"WG_PULSE_WIDTH", &T_PARTIAL_RECORD::WG_PULSE_WIDTH, 6},
      {"WG_PW_VELO", &T_PARTIAL_RECORD::WG_PW_VELO, 7},
      {"P_ENV_DEPTH", &T_PARTIAL_RECORD::P_ENV_DEPTH, 8},
      {"P_ENV_VELO_SENSE", &T_PARTIAL_RECORD::P_ENV_VELO_SENSE, 9},
      {"P_ENV_TIME_KEYF", &T_PARTIAL_RECORD::P_ENV_TIME_KEYF, 10},
      {"P_ENV_TIME_1", &T_PARTIAL_RECORD::P_ENV_TIME_1, 11},
      {"P_ENV_TIME_2", &T_PARTIAL_RECORD::P_ENV_TIME_2, 12},
      {"P_ENV_TIME_3", &T_PARTIAL_RECORD::P_ENV_TIME_3, 13},
      {"P_ENV_TIME_4", &T_PARTIAL_RECORD::P_ENV_TIME_4, 14},
      {"P_ENV_LEVEL_0", &T_PARTIAL_RECORD::P_ENV_LEVEL_0, 15},
      {"P_ENV_LEVEL_1", &T_PARTIAL_RECORD::P_ENV_LEVEL_1, 16},
      {"P_ENV_LEVEL_2", &T_PARTIAL_RECORD::P_ENV_LEVEL_2, 17},
      {"P_ENV_DUMMY", &T_PARTIAL_RECORD::P_ENV_DUMMY, 18},
      {"P_ENV_LEVEL_END", &T_PARTIAL_RECORD::P_ENV_LEVEL_END, 19},
      {"P_LFO_RATE", &T_PARTIAL_RECORD::P_LFO_RATE, 20},
      {"P_LFO_DEPTH", &T_PARTIAL_RECORD::P_LFO_DEPTH, 21},
      {"P_LFO_MOD_SENSE", &T_PARTIAL_RECORD::P_LFO_MOD_SENSE, 22},
      {"TVF_CUTOFF_FREQ", &T_PARTIAL_RECORD::TVF_CUTOFF_FREQ, 23},
      {"TVF_RESONANCE", &T_PARTIAL_RECORD::TVF_RESONANCE, 24},
      {"TVF_KEYFOLLOW", &T_PARTIAL_RECORD::TVF_KEYFOLLOW, 25},
      {"TVF_BIAS_POINT", &T_PARTIAL_RECORD::TVF_BIAS_POINT, 26},
      {"TVF_BIAS_LEVEL", &T_PARTIAL_RECORD::TVF_BIAS_LEVEL, 27},
      {"TVF_ENV_DEPTH", &T_PARTIAL_RECORD::TVF_ENV_DEPTH, 28},
      {"TVF_ENV_VELO_SENSE", &T_PARTIAL_RECORD::TVF_ENV_VELO_SENSE, 29},
      {"TVF_ENV_DEPTH_KEYF", &T_PARTIAL_RECORD::TVF_ENV_DEPTH_KEYF, 30},
      {"TVF_ENV_TIME_KEYF", &T_PARTIAL_RECORD::TVF_ENV_TIME_KEYF, 31},
      {"TVF_ENV_TIME_1", &T_PARTIAL_RECORD::TVF_ENV_TIME_1, 32},
      {"TVF_ENV_TIME_2", &T_PARTIAL_RECORD::TVF_ENV_TIME_2, 33},
      {"TVF_ENV_TIME_3", &T_PARTIAL_RECORD::TVF_ENV_TIME_3, 34},
      {"TVF_ENV_TIME_RES", &T_PARTIAL_RECORD::TVF_ENV_TIME_RES, 35},
      {"TVF_ENV_TIME_4", &T_PARTIAL_RECORD::TVF_ENV_TIME_4, 36},
      {"TVF_ENV_LEVEL_1", &T_PARTIAL_RECORD::TVF_ENV_LEVEL_1, 37},
      {"TVF_ENV_LEVEL_2", &T_PARTIAL_RECORD::TVF_ENV_LEVEL_2, 38},
      {"TVF_ENV_LEVEL_DUMMY", &T_PARTIAL_RECORD::TVF_ENV_LEVEL_DUMMY, 39},
      {"TVF_ENV_SUSTAIN_LEVEL", &T_PARTIAL_RECORD::TVF_ENV_SUSTAIN_LEVEL, 40},
      {"TVA_LEVEL", &T_PARTIAL_RECORD::TVA_LEVEL, 41},
      {"TVA_VELO_SENSE", &T_PARTIAL_RECORD::TVA_VELO_SENSE, 42},
      {"TVA_BIAS_POINT_1", &T_PARTIAL_RECORD::TVA_BIAS_POINT_1, 43},
      {"TVA_BIAS_LEVEL_1", &T_PARTIAL_RECORD::TVA_BIAS_LEVEL_1, 44},
      {"TVA_BIAS_POINT_2", &T_PARTIAL_RECORD::TVA_BIAS_POINT_2, 45},
      {"TVA_BIAS_LEVEL_2", &T_PARTIAL_RECORD::TVA_BIAS_LEVEL_2, 46},
      {"TVA_ENV_TIME_KEYF", &T_PARTIAL_RECORD::TVA_ENV_TIME_KEYF, 47},
      {"TVA_ENV_TIME_V_FOLLOW", &T_PARTIAL_RECORD::TVA_ENV_TIME_V_FOLLOW, 48},
      {"TVA_ENV_TIME_1", &T_PARTIAL_RECORD::TVA_ENV_TIME_1, 49},
      {"TVA_ENV_TIME_2", &T_PARTIAL_RECORD::TVA_ENV_TIME_2, 50},
      {"TVA_ENV_TIME_3", &T_PARTIAL_RECORD::TVA_ENV_TIME_3, 51},
      {"TVA_ENV_TIME_DUMMY", &T_PARTIAL_RECORD::TVA_ENV_TIME_DUMMY, 52},
      {"TVA_ENV_TIME_5", &T_PARTIAL_RECORD::TVA_ENV_TIME_5, 53},
      {"TVA_ENV_LEVEL_1", &T_PARTIAL_RECORD::TVA_ENV_LEVEL_1, 54},
      {"TVA_ENV_LEVEL_2", &T_PARTIAL_RECORD::TVA_ENV_LEVEL_2, 55},
      {"TVA_ENV_LEVEL_DUMMY", &T_PARTIAL_RECORD::TVA_ENV_LEVEL_DUMMY, 56},
      {"TVA_ENV_LEVEL_SUSTAIN", &T_PARTIAL_RECORD::TVA_ENV_LEVEL_SUSTAIN, 57},
  };
  // Every field is one byte, so 58 rows with the offsets 0 to 57 cover the whole struct. A field
  // added without a row here makes the sizes differ.
  ASSERT_EQ(std::size(fields), sizeof(T_PARTIAL_RECORD));
  const auto tone = counting_record<T_TONE_RECORD>();
  // The first partial follows the 14 common bytes and each one takes 58, hence 14, 72, 130 and
  // 188. WG_PITCH_FINE of the second must read 72 + 1 = 73.
  const int partial_start[4] = {14, 72, 130, 188};
  for (int k = 0; k < 4; ++k)
    for (const auto& f : fields)
      EXPECT_EQ(tone.PARTIAL_X[k].*f.field, partial_start[k] + f.offset)
          << "partial " << k + 1 << " " << f.name;
}

TEST(SoundRecords, ToneCommonFieldsAndFlag) {
  const auto tone = counting_record<T_TONE_RECORD>();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(tone.NAME[i], i);
  EXPECT_EQ(tone.S_PARTIAL_1, 10);
  EXPECT_EQ(tone.S_PARTIAL_2, 11);
  EXPECT_EQ(tone.MUTE, 12);
  EXPECT_EQ(tone.ENV_MODE, 13);
  // The fourth partial ends at 188 + 58 = 246, which leaves the flag as the last byte.
  EXPECT_EQ(tone.FLAG, 246);
  // 10 bytes of name, 4 common bytes, 4 * 58 for the partials and 1 flag make 247, with no padding
  // between them.
  EXPECT_EQ(sizeof(T_TONE_RECORD), 247u);
}

TEST(SoundRecords, TimbreFieldsLieAtTheirOffsets) {
  const auto t = counting_record<T_TIMBRE_RECORD>();
  // Gathered in the order of the struct, so that one loop can compare each field with its offset.
  const uint8_t bytes[] = {t.TONE_GROUP, t.TONE_NUMBER, t.KEY_SHIFT,    t.FINE_TUNE,
                           t.BENDER_RANGE, t.ASSIGN_MODE, t.REVERB_SWITCH, t.DUMMY1,
                           t.OUTPUT_LEVEL, t.PANPOT};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(bytes[i], i);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(t.DUMMY2[i], 10 + i);
  // Here the flag comes before the name, while in a tone it is the last byte. Code that works on
  // the raw bytes needs an offset for each kind of record.
  EXPECT_EQ(t.FLAG, 16);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(t.NAME[i], 17 + i);
  EXPECT_EQ(t.FLAG1, 27);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(t.TONE_NAME[i], 28 + i);
  // The tone name starts at 28 and takes 10 bytes, so the record ends at 38.
  EXPECT_EQ(sizeof(T_TIMBRE_RECORD), 38u);
  EXPECT_EQ(uint8_t(T_ASSIGN::MULTI_FIRST), 3);
}

TEST(SoundRecords, NoneIsNoneAndSixBlanks) {
  // Exactly ten bytes are compared, so the test asks for no terminating zero after them.
  EXPECT_EQ(std::memcmp(NONE, "NONE      ", 10), 0);
}

TEST(WaveNames, RowsArePaddedTo30AndReadAsListed) {
  // 256 rows are two banks of 128 waves. The full width matters to any comparison, because the
  // blanks count as part of the name.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(P_PCM[i].size(), 30u) << "row " << i;
  // A sample, taken mostly where one group of names gives way to the next, as at 110 and 111 or
  // 157 and 158; a row lost or doubled shifts all those after it. The spelling must agree with the
  // table letter for letter.
  const struct {
    int row;
    const char* name;
  } rows[] = {
      {0, "Bass Drum - 1"},          {9, "High-Hat"},
      {12, "Crash Cymbal - 2 (Loop)"}, {31, "Timpani"},
      {82, "Accoustic Bass (Loop)"},  {89, "Celllo (Loop)"},
      {96, "Female Voice - (Loop)"},  {99, "Male Voice - 2 (Loop)"},
      {100, "Spectrum - 1 (Loop)"},   {109, "Spectrum - 10 (Loop)"},
      {110, "Noise (Loop)"},          {111, "Shot - 1"},
      {127, "Shot - 17"},             {128, "Bass Drum - 1*"},
      {132, "Snare Drum - 2*"},       {138, "High Hat* (Loop)"},
      {157, "Cabasa*"},               {158, "Loop - 1"},
      {221, "Loop - 64"},             {222, "Jam - 1 (Loop)"},
      {255, "Jam - 34 (Loop)"},
  };
  for (const auto& r : rows) {
    std::string padded(r.name);
    padded.resize(30, ' ');
    EXPECT_EQ(P_PCM[r.row], padded) << "row " << r.row;
  }
}

TEST(WaveNames, BankTwoWaveFiveIsRow132) {
  // Halving drops the remainder, so waveforms 2 and 3 both select the second bank; 0 and 1 would
  // give the first.
  for (uint8_t waveform : {2, 3}) {
    T_PARTIAL_RECORD p{};
    p.WG_WAVEFORM = waveform;
    // Wave numbers are stored from 0, so the fifth wave is 4 and its row is 1 * 128 + 4 = 132.
    p.WG_PCM_NO = 4;
    // The first 15 characters are the name itself; the rest of the row is padding.
    EXPECT_EQ(P_PCM[(p.WG_WAVEFORM / 2) * 128 + p.WG_PCM_NO].substr(0, 15), "Snare Drum - 2*");
  }
}

TEST(NameConversions, KeepTrailingBlanksAndEveryByte) {
  T_BYTE_NAME bass = {'B', 'A', 'S', 'S', ' ', ' ', ' ', ' ', ' ', ' '};
  T_NAME s = PTKCOM_NAME_STR(bass);
  EXPECT_EQ(s, std::string("BASS      "));
  // The blanks are part of the converted name, so a text to be compared with it has to be padded
  // to ten first.
  EXPECT_NE(s, std::string("BASS"));

  // The zero stands first on purpose: a conversion that stopped at a zero byte would return an
  // empty name. The bytes from 0x80 up must come through unchanged as well.
  T_BYTE_NAME odd = {0x00, 0x01, 0x7F, 0x80, 0xFF, 'a', ' ', 0x1B, 0x09, 0xB0};
  T_NAME odd_s = PTKCOM_NAME_STR(odd);
  ASSERT_EQ(odd_s.size(), 10u);
  T_BYTE_NAME back;
  // The buffer starts with a value that does not occur in the name, so a byte the conversion
  // failed to write would show.
  std::memset(back, 0xAA, sizeof back);
  PTKCOM_STR_NAME(odd_s, back);
  EXPECT_EQ(std::memcmp(back, odd, 10), 0);

  // The text has 15 characters; "PIANO 1" and its three blanks fill the ten, and "extra" must not
  // be written past the end of the array.
  PTKCOM_STR_NAME("PIANO 1   extra", back);   // only the first 10 characters count
  EXPECT_EQ(std::memcmp(back, "PIANO 1   ", 10), 0);
}
