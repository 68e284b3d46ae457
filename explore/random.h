// The run's one generator of random choices, for exploration. The shell seeds it once at
// start-up: with --seed N the whole run is repeatable (the same seed, tone and steps give
// the same candidates and bytes); without it the seed comes from the clock. The draws
// are the generator's own arithmetic, the same on every build.
#pragma once
#include <cstdint>

namespace ptk {

void EXPLORE_SEED(uint64_t SEED);
// A whole number 0 .. N - 1 (0 when N is 0), every one as likely.
uint32_t EXPLORE_DRAW(uint32_t N);
// A whole number LO .. HI.
int32_t EXPLORE_BETWEEN(int32_t LO, int32_t HI);

}  // namespace ptk
