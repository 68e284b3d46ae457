// The hill-climb's generations: nine candidates made from the working tone, the ones the
// user likes marked, and the next generation bred from them.
//
// - The first generation is nine mutations of the working tone.
// - The next one keeps the liked candidates (unmarked, first, in their order) and fills
//   the other places: with one liked candidate, with its mutations; with two or more,
//   with children of two different liked ones picked at random (EXPLORE_CROSS), each
//   then mutated as a bred child is (EXPLORE_MUTATE_CHILD); with none liked, with new mutations of the working tone.
// Every random choice comes from the run's generator (random.h).
#pragma once
#include <array>
#include <cstddef>

#include "explore/variation.h"

namespace ptk {

inline constexpr size_t CANDIDATES = 9;

struct GENERATION {
  std::array<T_TONE_RECORD, CANDIDATES> CANDIDATE;
  std::array<bool, CANDIDATES> LIKED{};
};

GENERATION FIRST_GENERATION(const T_TONE_RECORD& WORKING, const EXPLORE_SETTINGS& S);
GENERATION NEXT_GENERATION(const GENERATION& G, const T_TONE_RECORD& WORKING,
                           const EXPLORE_SETTINGS& S);

}  // namespace ptk
