// Tones for the exploration tests: every described parameter at a valid value drawn from
// a seed of the test's own (not the run's generator), every other byte a pattern, and
// the masks of the bytes a parameter holds.
#pragma once
#include <cstring>
#include <random>
#include <vector>

#include "explore/variation.h"
#include "screens/tone_params.h"
#include "store/records.h"

namespace exploretest {

inline const uint8_t* bytes(const ptk::T_TONE_RECORD& t) {
  return reinterpret_cast<const uint8_t*>(&t);
}
inline uint8_t* bytes(ptk::T_TONE_RECORD& t) { return reinterpret_cast<uint8_t*>(&t); }

inline ptk::T_TONE_RECORD valid_tone(unsigned seed, uint8_t s1 = 0, uint8_t s2 = 5,
                                     const char* name = "Explore 1 ") {
  std::mt19937 g(seed);
  ptk::T_TONE_RECORD t;
  for (size_t i = 0; i < sizeof t; ++i) bytes(t)[i] = uint8_t(g());
  std::memcpy(t.NAME, name, 10);
  t.FLAG = 0;
  t.S_PARTIAL_1 = s1;
  t.S_PARTIAL_2 = s2;
  for (const ptk::TONE_PARAM& p : ptk::TONE_PARAMS())
    if (p.RANGE.KIND != ptk::PARAM_KIND::STRUCTURE && ptk::PARAM_USED(p, bytes(t)))
      ptk::PARAM_SET(p, bytes(t), uint16_t(p.RANGE.LO + g() % (p.RANGE.HI - p.RANGE.LO + 1u)));
  return t;
}

// The bits of each byte that the parameters PICK holds.
template <class Pick>
std::vector<uint8_t> masks(Pick pick) {
  std::vector<uint8_t> m(sizeof(ptk::T_TONE_RECORD), 0);
  for (const ptk::TONE_PARAM& p : ptk::TONE_PARAMS()) {
    if (!pick(p)) continue;
    m[p.OFFSET] |= p.MASK;
    if (p.RANGE.KIND == ptk::PARAM_KIND::PCM_WAVE) m[p.OFFSET + 1] = 0xFF;
  }
  return m;
}

// "" when A and B agree on every bit of MASK, else the first byte where they do not.
inline std::string differs_under(const ptk::T_TONE_RECORD& a, const ptk::T_TONE_RECORD& b,
                                 const std::vector<uint8_t>& mask) {
  for (size_t i = 0; i < mask.size(); ++i)
    if ((bytes(a)[i] ^ bytes(b)[i]) & mask[i]) return "byte " + std::to_string(i);
  return "";
}

// "" when every parameter the tone uses lies in its range (a PCM wave's bank byte 0 or
// 2), else the first that does not.
inline std::string out_of_range(const ptk::T_TONE_RECORD& t) {
  for (const ptk::TONE_PARAM& p : ptk::TONE_PARAMS()) {
    if (!ptk::PARAM_USED(p, bytes(t))) continue;
    const uint16_t v = ptk::PARAM_VALUE(p, bytes(t));
    const bool bank_ok = p.RANGE.KIND != ptk::PARAM_KIND::PCM_WAVE ||
                         bytes(t)[p.OFFSET] == 0 || bytes(t)[p.OFFSET] == 2;
    if (v < p.RANGE.LO || v > p.RANGE.HI || !bank_ok) return "offset " + std::to_string(p.OFFSET);
  }
  return "";
}

// The bits exploration may never write with KEPT: the kept parameters' and every bit
// outside the description.
inline std::vector<uint8_t> untouchable(const ptk::EXPLORE_KEPT& kept = {}) {
  std::vector<uint8_t> m = masks([&](const ptk::TONE_PARAM& p) { return ptk::PARAM_KEPT(p, kept); });
  const std::vector<uint8_t> described = masks([](const ptk::TONE_PARAM&) { return true; });
  for (size_t i = 0; i < m.size(); ++i) m[i] |= uint8_t(~described[i]);
  return m;
}

// The share of the parameters B uses that differ between A and B.
inline double changed_share(const ptk::T_TONE_RECORD& a, const ptk::T_TONE_RECORD& b) {
  unsigned used = 0;
  for (const ptk::TONE_PARAM& p : ptk::TONE_PARAMS()) used += ptk::PARAM_USED(p, bytes(b));
  return double(ptk::EXPLORE_DIFFERENCES(a, b)) / used;
}

}  // namespace exploretest
