// The run's generator of random choices; see random.h.
#include "explore/random.h"

#include <random>

namespace ptk {

namespace {
std::mt19937_64& generator() {
  static std::mt19937_64 g(0);
  return g;
}
}  // namespace

void EXPLORE_SEED(uint64_t SEED) { generator().seed(SEED); }

uint32_t EXPLORE_DRAW(uint32_t N) {
  if (N == 0) return 0;
  // The largest multiple of N below 2^64 bounds the draws, so that no value is favoured.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % N;
  uint64_t v = 0;
  do v = generator()();
  while (v >= limit);
  return uint32_t(v % N);
}

int32_t EXPLORE_BETWEEN(int32_t LO, int32_t HI) {
  if (HI <= LO) return LO;
  return LO + int32_t(EXPLORE_DRAW(uint32_t(HI - LO + 1)));
}

}  // namespace ptk
