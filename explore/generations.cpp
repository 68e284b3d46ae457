// The hill-climb's generations; see generations.h.
#include "explore/generations.h"

#include <vector>

#include "explore/random.h"

namespace ptk {

namespace {
// Builds whole generations by value from the working tone or from the liked candidates. Both
// generation functions leave their inputs alone, so a caller may assign the result over the
// generation it passed in.
T_TONE_RECORD mutation_of(const T_TONE_RECORD& t, const EXPLORE_SETTINGS& s) {
  T_TONE_RECORD m = t;
  EXPLORE_MUTATE(m, s.AMOUNT, s.KEPT);
  return m;
}

T_TONE_RECORD child_of(const std::vector<const T_TONE_RECORD*>& liked, const EXPLORE_SETTINGS& s) {
  const uint32_t a = EXPLORE_DRAW(uint32_t(liked.size()));
  // Needs at least two liked tones. Drawing from one fewer and stepping over a keeps the choice
  // even: with three liked and a = 1, a draw of 0 stays 0 and a draw of 1 becomes 2.
  uint32_t b = EXPLORE_DRAW(uint32_t(liked.size() - 1));
  if (b >= a) ++b;   // two different parents
  T_TONE_RECORD child = EXPLORE_CROSS(*liked[a], *liked[b], s.KEPT);
  EXPLORE_MUTATE_CHILD(child, s.AMOUNT, s.KEPT);
  return child;
}
}  // namespace

GENERATION FIRST_GENERATION(const T_TONE_RECORD& WORKING, const EXPLORE_SETTINGS& S) {
  GENERATION g;
  for (T_TONE_RECORD& c : g.CANDIDATE) c = mutation_of(WORKING, S);
  return g;
}

GENERATION NEXT_GENERATION(const GENERATION& G, const T_TONE_RECORD& WORKING,
                           const EXPLORE_SETTINGS& S) {
  std::vector<const T_TONE_RECORD*> liked;
  for (size_t i = 0; i < CANDIDATES; ++i)
    if (G.LIKED[i]) liked.push_back(&G.CANDIDATE[i]);
  if (liked.empty()) return FIRST_GENERATION(WORKING, S);
  GENERATION next;
  size_t n = 0;
  for (const T_TONE_RECORD* t : liked) next.CANDIDATE[n++] = *t;
  for (; n < CANDIDATES; ++n)
    next.CANDIDATE[n] = liked.size() == 1 ? mutation_of(*liked[0], S) : child_of(liked, S);
  return next;
}

}  // namespace ptk
