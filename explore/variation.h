// The variations of a tone that exploration makes, over the tone's parameter description
// (screens/tone_params.h): mutation, blend and the cross of two parents. The settings
// they share hold for the whole run: the amount and the groups that are kept. A kept
// parameter, the name and every byte outside the description are never written; a
// parameter is written only when its value changes.
//
// - Mutate: each parameter changes with a probability of the amount; a number moves by a
//   random step of 1 .. amount x its range (at least 1) up or down, clamped to its range;
//   a choice, a structure and a PCM wave take a random valid value other than their own.
// - A bred child's mutation (EXPLORE_MUTATE_CHILD) is Mutate with each parameter's chance
//   a tenth of the amount (CHILD_SHARE) and the steps at the full amount; when nothing
//   changed, one parameter drawn at random changes (a few draws at most): the cross of two liked tones varies the child already, and changing the
//   amount's share of all ~200 parameters on top would bury what the user liked under
//   fresh changes each generation, so that breeding could not home in on a sound.
// - Blend: each number moves WEIGHT % of the way from the tone to the other (rounded);
//   each choice, structure and PCM wave is the other's at a weight of 50 or more.
// - Cross: each parameter the child uses is taken from one parent or the other, a number
//   also from anywhere between them; the rest of the child is A.
// The structures go first; the parameters that a partial's wave kind uses follow the
// structure the result has. When a partial's kind changed, its wave values are brought
// into the ranges of its new kind. A structure that would change the kind of a partial
// whose wave values are kept (its wave section or the partial as a whole) is not taken.
#pragma once
#include <array>
#include <cstdint>

#include "screens/tone_params.h"
#include "store/records.h"

namespace ptk {

struct EXPLORE_KEPT {
  bool STRUCTURE = true;
  bool WAVE = false, PITCH = false, TVF = false, TVA = false;
  std::array<bool, 4> PARTIAL{};   // each partial as a whole (its mute included)
};

struct EXPLORE_SETTINGS {
  uint8_t AMOUNT = 10;   // per cent, 1 .. 100
  EXPLORE_KEPT KEPT;
};
extern EXPLORE_SETTINGS EXPLORE;
inline constexpr uint8_t AMOUNT_MIN = 1, AMOUNT_MAX = 100;

bool PARAM_KEPT(const TONE_PARAM& P, const EXPLORE_KEPT& KEPT);

void EXPLORE_MUTATE(T_TONE_RECORD& TONE, unsigned AMOUNT, const EXPLORE_KEPT& KEPT);
inline constexpr unsigned CHILD_SHARE = 10;   // a bred child's chance: the amount / 10
void EXPLORE_MUTATE_CHILD(T_TONE_RECORD& TONE, unsigned AMOUNT, const EXPLORE_KEPT& KEPT);
void EXPLORE_BLEND(T_TONE_RECORD& TONE, const T_TONE_RECORD& OTHER, unsigned WEIGHT,
                   const EXPLORE_KEPT& KEPT);
// A child of A and B (A's name and every byte outside the description come from A).
T_TONE_RECORD EXPLORE_CROSS(const T_TONE_RECORD& A, const T_TONE_RECORD& B,
                            const EXPLORE_KEPT& KEPT);

// How many parameters that B uses differ between A and B.
unsigned EXPLORE_DIFFERENCES(const T_TONE_RECORD& A, const T_TONE_RECORD& B);

}  // namespace ptk
