// Mutation, blend and cross of tones; see variation.h.
#include "explore/variation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "explore/random.h"
#include "store/waves.h"

namespace ptk {

EXPLORE_SETTINGS EXPLORE;

namespace {
uint8_t* bytes(T_TONE_RECORD& t) { return reinterpret_cast<uint8_t*>(&t); }
const uint8_t* bytes(const T_TONE_RECORD& t) { return reinterpret_cast<const uint8_t*>(&t); }

int32_t value_of(const TONE_PARAM& p, const T_TONE_RECORD& t) {
  return std::clamp<int32_t>(PARAM_VALUE(p, bytes(t)), p.RANGE.LO, p.RANGE.HI);
}

// Stores V unless the parameter holds it already (a byte out of range stays as it is
// when the value read from it is not changed).
void store(const TONE_PARAM& p, T_TONE_RECORD& t, int32_t v) {
  if (v != PARAM_VALUE(p, bytes(t))) PARAM_SET(p, bytes(t), uint16_t(v));
}

// The parameter's bytes (its bits of a shared byte) as FROM has them.
void copy_raw(const TONE_PARAM& p, T_TONE_RECORD& to, const T_TONE_RECORD& from) {
  const size_t n = p.RANGE.KIND == PARAM_KIND::PCM_WAVE ? 2 : 1;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t mask = n == 2 ? 0xFF : p.MASK;
    uint8_t& b = bytes(to)[p.OFFSET + i];
    b = uint8_t((b & ~mask) | (bytes(from)[p.OFFSET + i] & mask));
  }
}

bool is_number(const TONE_PARAM& p) { return p.RANGE.KIND == PARAM_KIND::NUMBER; }
bool is_structure(const TONE_PARAM& p) { return p.RANGE.KIND == PARAM_KIND::STRUCTURE; }

// Calls F(param, used) for every parameter not kept: the structures first, then the
// rest, `used` as the record's structure is at that moment.
template <class F>
void each_param(T_TONE_RECORD& t, const EXPLORE_KEPT& kept, F f) {
  for (bool structures : {true, false})
    for (const TONE_PARAM& p : TONE_PARAMS())
      if (is_structure(p) == structures && !PARAM_KEPT(p, kept)) f(p, PARAM_USED(p, bytes(t)));
}

bool partial_pcm(const T_TONE_RECORD& t, int p) {
  return PARTIAL_IS_PCM(t.S_PARTIAL_1, t.S_PARTIAL_2, p);
}

// The wave values of each partial whose kind BEFORE and T differ, brought into the
// ranges of the new kind.
void fit_new_kinds(T_TONE_RECORD& t, const T_TONE_RECORD& before, const EXPLORE_KEPT& kept) {
  for (const TONE_PARAM& p : TONE_PARAMS()) {
    if (p.WAVE == PARAM_WAVE::ANY || PARAM_KEPT(p, kept) || !PARAM_USED(p, bytes(t))) continue;
    if (partial_pcm(t, p.PARTIAL) == partial_pcm(before, p.PARTIAL)) continue;
    PARAM_SET(p, bytes(t), PARAM_VALUE(p, bytes(t)));
  }
}

// Whether structure V for the pair of P leaves the kind of each partial of the pair
// whose wave values are kept as T has it.
bool keeps_kinds(const TONE_PARAM& p, const T_TONE_RECORD& t, int32_t v, const EXPLORE_KEPT& kept) {
  const int first = p.OFFSET == offsetof(T_TONE_RECORD, S_PARTIAL_1) ? 0 : 2;
  for (int q = first; q < first + 2; ++q) {
    const bool wave_kept = kept.WAVE || kept.PARTIAL[size_t(q)];
    if (wave_kept && STRUCTURE_PCM(uint8_t(v), q % 2 == 1) != partial_pcm(t, q)) return false;
  }
  return true;
}

// A structure other than the pair's own that keeps the kinds of the kept partials (its
// own when there is none).
int32_t other_structure(const TONE_PARAM& p, const T_TONE_RECORD& t, int32_t v,
                        const EXPLORE_KEPT& kept) {
  std::vector<int32_t> allowed;
  for (int32_t s = p.RANGE.LO; s <= p.RANGE.HI; ++s)
    if (s != v && keeps_kinds(p, t, s, kept)) allowed.push_back(s);
  return allowed.empty() ? v : allowed[EXPLORE_DRAW(uint32_t(allowed.size()))];
}

// The structure of FROM for P's pair, when it keeps the kinds of the kept partials.
void take_structure(const TONE_PARAM& p, T_TONE_RECORD& to, const T_TONE_RECORD& from,
                    const EXPLORE_KEPT& kept) {
  const int32_t v = value_of(p, from);
  if (keeps_kinds(p, to, v, kept)) store(p, to, v);
}

int32_t mutated(const TONE_PARAM& p, int32_t v, unsigned amount) {
  const int32_t lo = p.RANGE.LO, hi = p.RANGE.HI;
  if (is_number(p)) {
    const int32_t most = std::max<int32_t>(1, int32_t(std::lround(amount * (hi - lo) / 100.0)));
    const int32_t step = EXPLORE_BETWEEN(1, most);
    return std::clamp(EXPLORE_DRAW(2) ? v + step : v - step, lo, hi);
  }
  if (hi <= lo) return v;
  const int32_t other = lo + int32_t(EXPLORE_DRAW(uint32_t(hi - lo)));
  return other >= v ? other + 1 : other;   // any valid value but its own
}

// Draws for a tone that came out unchanged when at least one change is wanted.
constexpr int CHANGE_TRIES = 16;

// Mutates each parameter T uses with a chance of AMOUNT in PER, every step at AMOUNT;
// when AT_LEAST_ONE and nothing changed, one parameter drawn at random at a time until
// one changes (CHANGE_TRIES at most: a number at the end of its range may stay there).
void mutate(T_TONE_RECORD& t, unsigned amount, uint32_t per, bool at_least_one,
            const EXPLORE_KEPT& kept) {
  const T_TONE_RECORD before = t;
  amount = std::clamp<unsigned>(amount, AMOUNT_MIN, AMOUNT_MAX);
  const auto change = [&](const TONE_PARAM& p) {
    const int32_t v = value_of(p, t);
    store(p, t, is_structure(p) ? other_structure(p, t, v, kept) : mutated(p, v, amount));
  };
  std::vector<const TONE_PARAM*> used_ones;
  each_param(t, kept, [&](const TONE_PARAM& p, bool used) {
    if (!used) return;
    used_ones.push_back(&p);
    if (EXPLORE_DRAW(per) < amount) change(p);
  });
  for (int i = 0; at_least_one && !used_ones.empty() && i < CHANGE_TRIES &&
                  std::memcmp(&t, &before, sizeof t) == 0; ++i)
    change(*used_ones[EXPLORE_DRAW(uint32_t(used_ones.size()))]);
  fit_new_kinds(t, before, kept);
}
}  // namespace

bool PARAM_KEPT(const TONE_PARAM& P, const EXPLORE_KEPT& KEPT) {
  if (P.PARTIAL >= 0 && KEPT.PARTIAL[size_t(P.PARTIAL)]) return true;
  switch (P.GROUP) {
    case PARAM_GROUP::STRUCTURE: return KEPT.STRUCTURE;
    case PARAM_GROUP::WAVE: return KEPT.WAVE;
    case PARAM_GROUP::PITCH: return KEPT.PITCH;
    case PARAM_GROUP::TVF: return KEPT.TVF;
    case PARAM_GROUP::TVA: return KEPT.TVA;
    case PARAM_GROUP::COMMON: return false;
  }
  return false;
}


void EXPLORE_MUTATE(T_TONE_RECORD& TONE, unsigned AMOUNT, const EXPLORE_KEPT& KEPT) {
  mutate(TONE, AMOUNT, 100, false, KEPT);
}

void EXPLORE_MUTATE_CHILD(T_TONE_RECORD& TONE, unsigned AMOUNT, const EXPLORE_KEPT& KEPT) {
  mutate(TONE, AMOUNT, 100 * CHILD_SHARE, true, KEPT);
}

void EXPLORE_BLEND(T_TONE_RECORD& TONE, const T_TONE_RECORD& OTHER, unsigned WEIGHT,
                   const EXPLORE_KEPT& KEPT) {
  if (WEIGHT == 0) return;
  const T_TONE_RECORD before = TONE;
  WEIGHT = std::min(WEIGHT, 100u);
  each_param(TONE, KEPT, [&](const TONE_PARAM& p, bool used) {
    if (is_structure(p)) {
      if (WEIGHT >= 50) take_structure(p, TONE, OTHER, KEPT);
      return;
    }
    if (!used || !is_number(p)) {
      // A choice, and any value the result's wave kinds do not use, goes over whole.
      if (WEIGHT >= 50) copy_raw(p, TONE, OTHER);
      return;
    }
    const int32_t a = value_of(p, TONE), b = value_of(p, OTHER);
    store(p, TONE, a + int32_t(std::lround((b - a) * int(WEIGHT) / 100.0)));
  });
  fit_new_kinds(TONE, before, KEPT);
}

T_TONE_RECORD EXPLORE_CROSS(const T_TONE_RECORD& A, const T_TONE_RECORD& B,
                            const EXPLORE_KEPT& KEPT) {
  T_TONE_RECORD child = A;
  each_param(child, KEPT, [&](const TONE_PARAM& p, bool used) {
    if (!used) return;   // A's, as the rest of the record
    const uint32_t source = EXPLORE_DRAW(is_number(p) ? 3 : 2);
    if (source == 1 && is_structure(p)) take_structure(p, child, B, KEPT);
    else if (source == 1) copy_raw(p, child, B);
    if (source != 2) return;
    const int32_t a = value_of(p, A), b = value_of(p, B);
    store(p, child, EXPLORE_BETWEEN(std::min(a, b), std::max(a, b)));
  });
  fit_new_kinds(child, A, KEPT);
  return child;
}

unsigned EXPLORE_DIFFERENCES(const T_TONE_RECORD& A, const T_TONE_RECORD& B) {
  unsigned n = 0;
  for (const TONE_PARAM& p : TONE_PARAMS())
    if (PARAM_USED(p, bytes(B)) && PARAM_VALUE(p, bytes(A)) != PARAM_VALUE(p, bytes(B))) ++n;
  return n;
}

}  // namespace ptk
