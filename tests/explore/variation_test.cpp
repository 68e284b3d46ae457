// Mutation, blend, cross and the hill-climb's generations on the tone's description:
// ranges hold, kept groups, the name and the bytes outside the description are never
// written, the amount and the weight do what they say, and a seed repeats a run.
#include <gtest/gtest.h>

#include <algorithm>

#include "explore/generations.h"
#include "explore/random.h"
#include "explore/variation.h"
#include "tones.h"

using namespace ptk;
using namespace exploretest;

namespace {
// Kept groups of every kind, and none.
std::vector<EXPLORE_KEPT> kept_sets() {
  EXPLORE_KEPT none;
  none.STRUCTURE = false;
  EXPLORE_KEPT partial = none;
  partial.PARTIAL[1] = true;
  // Starts from the defaults and not from `none`, so STRUCTURE keeps its default here, while
  // `partial` and `pitch_tvf` inherit the cleared flag.
  EXPLORE_KEPT columns;
  columns.WAVE = columns.TVA = true;
  EXPLORE_KEPT pitch_tvf = none;
  pitch_tvf.PITCH = pitch_tvf.TVF = true;
  pitch_tvf.PARTIAL[3] = true;
  return {EXPLORE_KEPT{}, none, partial, columns, pitch_tvf};
}

}  // namespace

TEST(Mutate, RangesHoldAndNothingKeptOrUndescribedIsWritten) {
  for (const EXPLORE_KEPT& kept : kept_sets())
    for (unsigned amount : {1u, 10u, 50u, 100u})
      for (unsigned seed = 1; seed <= 20; ++seed) {
        EXPLORE_SEED(seed);
        // 7 and 13 share no factor, so over 20 seeds both structures pass through all of 0 to 12
        // in different orders: seed 1 gives 1 and 7, seed 2 gives 2 and 1, seed 13 gives 0 and 0.
        const T_TONE_RECORD before = valid_tone(seed, uint8_t(seed % 13), uint8_t(seed * 7 % 13));
        T_TONE_RECORD t = before;
        // Steps pile up on one tone, so the second and third start from values, and perhaps
        // structures, that a mutation has already written.
        for (int step = 0; step < 3; ++step) EXPLORE_MUTATE(t, amount, kept);
        EXPECT_EQ(out_of_range(t), "") << amount << " " << seed;
        EXPECT_EQ(differs_under(before, t, untouchable(kept)), "") << amount << " " << seed;
        // Checked apart from the mask, which is built from the description itself and would let
        // the name through if a parameter ever covered it.
        EXPECT_EQ(std::memcmp(before.NAME, t.NAME, 10), 0);
      }
}

TEST(Mutate, TheAmountIsTheShareOfParametersThatChange) {
  double at_100 = 0, at_1 = 0, at_10 = 0;
  EXPLORE_KEPT free;
  free.STRUCTURE = false;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    EXPLORE_SEED(seed);
    const T_TONE_RECORD t = valid_tone(seed);
    // Each amount works on its own copy of the tone, and its sum grows by a thirtieth per seed,
    // ending as the mean share over the 30 tones.
    for (auto [amount, sum] : {std::pair<unsigned, double*>{100, &at_100}, {1, &at_1}, {10, &at_10}}) {
      T_TONE_RECORD m = t;
      EXPLORE_MUTATE(m, amount, free);
      *sum += changed_share(t, m) / 30;
    }
  }
  EXPECT_GT(at_100, 0.8);
  EXPECT_LT(at_1, 0.03);
  // Amount 10 should change about 0.10 of the parameters; the draws are random, so the mean may
  // lie anywhere between 0.05 and 0.15.
  EXPECT_GT(at_10, 0.05);
  EXPECT_LT(at_10, 0.15);
}

TEST(Mutate, ANumberMovesByAtMostTheAmountOfItsRange) {
  EXPLORE_SEED(3);
  const T_TONE_RECORD t = valid_tone(3);
  T_TONE_RECORD m = t;
  EXPLORE_MUTATE(m, 10, EXPLORE_KEPT{});
  for (const TONE_PARAM& p : TONE_PARAMS())
    if (p.RANGE.KIND == PARAM_KIND::NUMBER) {
      const int step = std::abs(int(PARAM_VALUE(p, bytes(m))) - int(PARAM_VALUE(p, bytes(t))));
      // A range of 0 to 100 allows a step of 10. A range of 0 to 4 gives 0.4, which rounds to 0,
      // so the floor of 1 still lets a small range move.
      EXPECT_LE(step, std::max(1, int(std::lround((p.RANGE.HI - p.RANGE.LO) / 10.0)))) << p.OFFSET;
    }
}

TEST(Mutate, TheSameSeedGivesTheSameBytesAndAnotherOthers) {
  auto run = [](uint64_t seed) {
    // Must come before the mutation and the generation, which draw from the run's generator. The
    // tone has its own fixed seed 9, so only this seed can make two runs differ.
    EXPLORE_SEED(seed);
    T_TONE_RECORD t = valid_tone(9);
    EXPLORE_MUTATE(t, 30, EXPLORE_KEPT{});
    const GENERATION g = FIRST_GENERATION(t, EXPLORE_SETTINGS{});
    return std::string(reinterpret_cast<const char*>(&g), sizeof g);
  };
  EXPECT_EQ(run(42), run(42));
  EXPECT_NE(run(42), run(43));
}

TEST(Mutate, ANewStructureBringsTheWaveValuesIntoTheirNewKind) {
  EXPLORE_KEPT free;
  free.STRUCTURE = false;
  unsigned changed = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    EXPLORE_SEED(seed);
    const T_TONE_RECORD t = valid_tone(seed, 5, 5);   // all PCM, bank bytes 0 or 2
    T_TONE_RECORD m = t;
    EXPLORE_MUTATE(m, 100, free);
    changed += m.S_PARTIAL_1 != 5;
    // The check reads the new structure: a bank byte 2 left behind in a partial that became a
    // synthesizer one would count as a waveform above 1.
    EXPECT_EQ(out_of_range(m), "") << seed;   // a synthesizer waveform 0 or 1
  }
  EXPECT_GT(changed, 50u);
}

TEST(Blend, TheWeightMovesEveryParameterItsShareOfTheWay) {
  // Both tones have structures 3 and 9, so they use the same parameters and a value means the same
  // kind of thing in each.
  const T_TONE_RECORD a = valid_tone(1, 3, 9), b = valid_tone(2, 3, 9, "Other     ");
  const std::vector<uint8_t> kept = untouchable(EXPLORE_KEPT{});
  T_TONE_RECORD t = a;
  EXPLORE_BLEND(t, b, 0, EXPLORE_KEPT{});
  EXPECT_EQ(std::memcmp(&t, &a, sizeof t), 0);
  t = a;
  EXPLORE_BLEND(t, b, 100, EXPLORE_KEPT{});
  std::vector<uint8_t> described(kept.size());
  // The complement of kept or undescribed bits is the bits described and not kept. Each bit thus
  // falls under exactly one of the next two checks: B's value here, A's there, including
  // parameters the structure leaves unused.
  for (size_t i = 0; i < kept.size(); ++i) described[i] = uint8_t(~kept[i]);
  EXPECT_EQ(differs_under(t, b, described), "");
  EXPECT_EQ(differs_under(t, a, kept), "");
  EXPECT_EQ(std::memcmp(t.NAME, a.NAME, 10), 0);
  // Half way: numbers at the rounded middle, choices the other's.
  t = a;
  EXPLORE_BLEND(t, b, 50, EXPLORE_KEPT{});
  for (const TONE_PARAM& p : TONE_PARAMS()) {
    if (!PARAM_USED(p, bytes(t)) || PARAM_KEPT(p, EXPLORE_KEPT{})) continue;
    const int va = PARAM_VALUE(p, bytes(a)), vb = PARAM_VALUE(p, bytes(b));
    // lround takes halves away from zero, so the middle leans towards B: 10 to 15 gives 10 + 3 =
    // 13, 15 to 10 gives 15 - 3 = 12. Dividing by 2 instead of 2.0 would cut the half off.
    const int want = p.RANGE.KIND == PARAM_KIND::NUMBER ? va + int(std::lround((vb - va) / 2.0)) : vb;
    EXPECT_EQ(PARAM_VALUE(p, bytes(t)), want) << p.OFFSET;
  }
}

TEST(Cross, AChildTakesEachParameterFromAParentOrBetweenThem) {
  EXPLORE_KEPT free;
  free.STRUCTURE = false;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    EXPLORE_SEED(seed);
    const T_TONE_RECORD a = valid_tone(seed, 2, 4), b = valid_tone(seed + 100, 2, 4, "Other     ");
    const T_TONE_RECORD c = EXPLORE_CROSS(a, b, free);
    EXPECT_EQ(std::memcmp(c.NAME, a.NAME, 10), 0);
    for (const TONE_PARAM& p : TONE_PARAMS()) {
      if (!PARAM_USED(p, bytes(c))) continue;
      const int va = PARAM_VALUE(p, bytes(a)), vb = PARAM_VALUE(p, bytes(b)), vc = PARAM_VALUE(p, bytes(c));
      if (p.RANGE.KIND == PARAM_KIND::NUMBER)
        EXPECT_TRUE(std::min(va, vb) <= vc && vc <= std::max(va, vb)) << p.OFFSET;
      else
        EXPECT_TRUE(vc == va || vc == vb) << p.OFFSET;
    }
  }
}

TEST(Generations, TheLikedStayFirstAndTheRestAreBredFromThem) {
  EXPLORE_SEED(5);
  const T_TONE_RECORD w = valid_tone(5);
  const EXPLORE_SETTINGS s;
  GENERATION g = FIRST_GENERATION(w, s);
  for (const T_TONE_RECORD& c : g.CANDIDATE) EXPECT_LT(changed_share(w, c), 0.3);
  // None liked: new mutations of the working tone.
  const GENERATION again = NEXT_GENERATION(g, w, s);
  EXPECT_NE(std::memcmp(&again.CANDIDATE, &g.CANDIDATE, sizeof g.CANDIDATE), 0);
  // Two liked: they come first, unmarked; the others differ from both.
  g.LIKED[4] = g.LIKED[7] = true;
  const GENERATION next = NEXT_GENERATION(g, w, s);
  // Liked candidates 4 and 7 move to places 0 and 1 in their old order, byte for byte.
  EXPECT_EQ(std::memcmp(&next.CANDIDATE[0], &g.CANDIDATE[4], sizeof w), 0);
  EXPECT_EQ(std::memcmp(&next.CANDIDATE[1], &g.CANDIDATE[7], sizeof w), 0);
  EXPECT_EQ(std::ranges::count(next.LIKED, true), 0);
  for (size_t i = 2; i < CANDIDATES; ++i) {
    EXPECT_GT(EXPLORE_DIFFERENCES(next.CANDIDATE[i], g.CANDIDATE[4]), 0u);
    EXPECT_GT(EXPLORE_DIFFERENCES(next.CANDIDATE[i], g.CANDIDATE[7]), 0u);
  }
  // One liked: its variations, near it.
  GENERATION one = next;
  // `next` came back with no marks, so this is the only liked candidate and its variations are
  // measured against it, not against the working tone.
  one.LIKED[0] = true;
  const GENERATION bred = NEXT_GENERATION(one, w, s);
  EXPECT_EQ(std::memcmp(&bred.CANDIDATE[0], &next.CANDIDATE[0], sizeof w), 0);
  for (size_t i = 1; i < CANDIDATES; ++i) EXPECT_LT(changed_share(next.CANDIDATE[0], bred.CANDIDATE[i]), 0.3);
}

// A bred child changes a tenth as many parameters as a mutation, at least one, each by a
// step of at most the amount of its range.
TEST(Generations, ABredChildChangesAFewParametersAndAtLeastOne) {
  EXPLORE_KEPT free;
  free.STRUCTURE = false;
  for (unsigned amount : {1u, 10u, 50u}) {
    double share = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
      EXPLORE_SEED(seed);
      const T_TONE_RECORD t = valid_tone(seed, 3, 5);
      T_TONE_RECORD c = t;
      EXPLORE_MUTATE_CHILD(c, amount, free);
      // At amount 1 a tenth of the share is about one parameter in a thousand, so many children
      // would equal their parent without the guaranteed change.
      EXPECT_GT(EXPLORE_DIFFERENCES(c, t), 0u) << amount << " " << seed;
      EXPECT_EQ(out_of_range(c), "") << amount << " " << seed;
      EXPECT_EQ(differs_under(t, c, untouchable(free)), "") << amount << " " << seed;
      for (const TONE_PARAM& p : TONE_PARAMS())
        if (p.RANGE.KIND == PARAM_KIND::NUMBER && PARAM_USED(p, bytes(t))) {
          const int step = std::abs(int(PARAM_VALUE(p, bytes(c))) - int(PARAM_VALUE(p, bytes(t))));
          EXPECT_LE(step, std::max(1, int(std::lround((p.RANGE.HI - p.RANGE.LO) * amount / 100.0))));
        }
      share += changed_share(t, c) / 40;
    }
    // The expected share is amount / 1000 and the limit twice that: 0.1 for 50, 0.02 for 10. For 1
    // it would be 0.002, less than the one guaranteed change may weigh, so 0.02 holds there too.
    EXPECT_LT(share, std::max(0.02, 2.0 * amount / 1000)) << amount;
    // Half the expected 0.05, so a child that only ever made its one guaranteed change would not
    // pass as following the amount.
    if (amount == 50) EXPECT_GT(share, 0.025);
  }
}
