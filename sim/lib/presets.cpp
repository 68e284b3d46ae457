#include "sim/lib/presets.h"

namespace sim {

const std::array<uint8_t, 14> TONE_COMMON_MAX = {127, 127, 127, 127, 127, 127, 127,
                                                 127, 127, 127, 12,  12,  15,  1};

const std::array<uint8_t, PARTIAL_BYTES> PARTIAL_MAX = {
    96, 100, 16, 1, 3, 127, 100, 14,                                  // wave generator
    10, 3, 4, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,   // pitch env, LFO
    100, 30, 14, 127, 14, 100, 100, 4, 4, 100, 100, 100, 100, 100, 100, 100, 100, 100,   // TVF
    100, 100, 127, 12, 127, 12, 4, 4, 100, 100, 100, 100, 100, 100, 100, 100, 100};    // TVA

const std::array<uint8_t, TEMP_TIMBRE_BYTES> TIMBRE_MAX = {3,   63, 48, 100, 24, 3, 1, 0,
                                                           100, 14, 0,  0,   0,  0, 0, 0};

namespace {

const char* const PREFIX[4] = {"Sim ", "Syn ", "Usr ", "Rhy "};
const char* const MELODIC[16] = {"Bass", "Pno", "Str", "Brs", "Orgn", "Pad", "Lead", "Bell",
                                 "Voc",  "Gtr", "Flut", "Harp", "Mllt", "Swp", "Reed", "Fx"};
const char* const RHYTHM[16] = {"Kick", "Snr",  "HHat", "Tom",  "Cym",  "Clap", "Cowb", "Cnga",
                                "Bngo", "Timb", "Agog", "Shkr", "Whst", "Guir", "Clav", "Tamb"};

// A small deterministic generator, one sequence per sound.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x9E3779B9u) { next(); }
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  uint8_t upto(uint8_t max) { return uint8_t(next() % (uint32_t(max) + 1)); }
  uint8_t between(uint8_t lo, uint8_t hi) { return uint8_t(lo + next() % (uint32_t(hi - lo) + 1)); }
};

}  // namespace

std::string generated_tone_name(int group, int number) {
  const char* const* words = group == GROUP_R ? RHYTHM : MELODIC;
  std::string name = std::string(PREFIX[group & 3]) + words[(number / 4) & 15] + " " +
                     char('1' + number % 4);
  name.resize(10, ' ');
  return name;
}

ToneData generated_tone(int group, int number) {
  ToneData t{};
  Rng rng(uint32_t(group * 64 + number + 1));
  std::string name = generated_tone_name(group, number);
  for (int i = 0; i < 10; ++i) t[i] = uint8_t(name[i]);
  t[10] = rng.upto(12);             // structure of partials 1 and 2
  t[11] = rng.upto(12);             // structure of partials 3 and 4
  t[12] = rng.between(1, 15);       // partial mute: at least one partial sounds
  t[13] = rng.upto(1);              // envelope mode
  for (int p = 0; p < 4; ++p) {
    uint8_t* part = &t[14 + p * PARTIAL_BYTES];
    for (int i = 0; i < PARTIAL_BYTES; ++i) part[i] = rng.upto(PARTIAL_MAX[i]);
    part[0] = rng.between(24, 60);    // pitch near the middle of the keyboard
    part[1] = 50;                     // fine tune centred
    part[41] = rng.between(70, 100);  // a level that is heard
  }
  return t;
}

TimbreData generated_timbre(int number) {
  TimbreData t{};
  t[0] = uint8_t(number % 4);             // tone group a, b, i, r in turn
  t[1] = uint8_t((number * 7) % 64);      // tone number
  t[2] = 24;                              // no key shift
  t[3] = 50;                              // fine tune centred
  t[4] = uint8_t(2 + number % 11);        // bender range
  t[5] = uint8_t(number % 4);             // assign mode
  t[6] = uint8_t(number % 2);             // reverb
  t[8] = 80;                              // output level
  t[9] = 7;                               // pan centred
  return t;
}

}  // namespace sim
