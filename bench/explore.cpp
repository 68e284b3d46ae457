// Exploration: a simulated listener and the time of a generation.
//
// The listener has a hidden target tone in mind and always likes the two candidates
// nearest to it (a distance over the parameters the target uses, each number's
// difference as a share of its range and each choice 0 or 1, averaged). Over 100
// targets it prints the median number of candidates heard until one lies at a quarter of
// the start tone's distance or nearer, for the hill-climb (nine candidates, the two liked
// ones bred into the next generation and only its new candidates heard) and for a random
// search that hears mutations of the start tone alone; each is capped at 2,000
// candidates, and a search that does not get there counts as the cap. Goal: the
// hill-climb's median at most a third of the random search's. Beside it, the median of
// the nearest distance each search heard, as a share of the start's. The start is a
// random tone; the targets are two sets of 100: random tones on the same structures, and
// sounds related to the start (the start mutated at RELATED_AMOUNT %). The settings are
// those a run starts with (amount 10 %, the structure kept), or the amount given as the
// argument, the same for both searches and the whole search.
//
// Figures (this machine, seed 1): neither set meets the goal, both searches reach the cap
// on all targets but one related one. Nearest heard, hill-climb / random search, at 10 %:
// random targets 0.54 / 0.95, related 0.42 / 0.91; at 20 %: 0.39 / 0.94 and 0.54 / 1.00.
// While a bred child was mutated at the full amount the hill-climb's were 0.63 and 0.89
// at 10 %, 0.64 and 1.00 at 20 %. A quarter is out of reach of seven new candidates a
// generation over some 200 parameters in 2,000 candidates: a plain evolution strategy on
// 209 numbers from 0 to 1 (the best of seven children, every number varied, the step
// adapted and tuned) needs a median of some 2,700 for random targets.
//
// Then the time to make a generation and draw the window, as a ratio to one frame of
// 60 Hz. Goal: at most 0.1. Runs without a window.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "editors/ptkedit.h"
#include "explore/generations.h"
#include "explore/hill_climb.h"
#include "explore/random.h"
#include "frame_timing.h"
#include "platform/graph.h"
#include "screens/ptkgraph.h"
#include "store/records.h"

using namespace ptk;

namespace {
constexpr int TARGETS = 100;
constexpr unsigned CAP = 2000;
constexpr unsigned RELATED_AMOUNT = 30;

const uint8_t* bytes(const T_TONE_RECORD& t) { return reinterpret_cast<const uint8_t*>(&t); }
uint8_t* bytes(T_TONE_RECORD& t) { return reinterpret_cast<uint8_t*>(&t); }

// A tone with every parameter it uses at a random valid value, on structures s1 and s2.
T_TONE_RECORD random_tone(std::mt19937& g, uint8_t s1, uint8_t s2) {
  T_TONE_RECORD t{};
  std::memcpy(t.NAME, "Bench     ", 10);
  t.S_PARTIAL_1 = s1;
  t.S_PARTIAL_2 = s2;
  for (const TONE_PARAM& p : TONE_PARAMS())
    if (p.RANGE.KIND != PARAM_KIND::STRUCTURE && PARAM_USED(p, bytes(t)))
      PARAM_SET(p, bytes(t), uint16_t(p.RANGE.LO + g() % (p.RANGE.HI - p.RANGE.LO + 1u)));
  return t;
}

double distance(const T_TONE_RECORD& a, const T_TONE_RECORD& target) {
  double sum = 0;
  int n = 0;
  for (const TONE_PARAM& p : TONE_PARAMS()) {
    if (!PARAM_USED(p, bytes(target))) continue;
    const int va = PARAM_VALUE(p, bytes(a)), vb = PARAM_VALUE(p, bytes(target));
    sum += p.RANGE.KIND == PARAM_KIND::NUMBER ? std::abs(va - vb) / double(p.RANGE.HI - p.RANGE.LO)
                                              : double(va != vb);
    ++n;
  }
  return sum / n;
}

// A search's outcome: the candidates heard (CAP when it did not get there) and the
// nearest distance it heard, as a share of the start's.
struct Search {
  unsigned heard;
  double nearest;
};

// Hears a candidate: false when the search ends with it.
struct Ear {
  double start, nearest;
  unsigned heard = 0;
  bool hear(double d) {
    nearest = std::min(nearest, d);
    return ++heard < CAP && d > start / 4;
  }
  Search outcome() const { return {nearest <= start / 4 ? heard : CAP, nearest / start}; }
};

Search hill_climb(const T_TONE_RECORD& start, const T_TONE_RECORD& target, const EXPLORE_SETTINGS& s) {
  Ear ear{distance(start, target), distance(start, target)};
  GENERATION g = FIRST_GENERATION(start, s);
  size_t fresh_from = 0;   // the candidates before it were heard in a generation before
  for (;;) {
    std::vector<std::pair<double, size_t>> d;
    for (size_t i = 0; i < CANDIDATES; ++i) {
      d.push_back({distance(g.CANDIDATE[i], target), i});
      if (i >= fresh_from && !ear.hear(d.back().first)) return ear.outcome();
    }
    std::sort(d.begin(), d.end());
    g.LIKED = {};
    g.LIKED[d[0].second] = g.LIKED[d[1].second] = true;
    g = NEXT_GENERATION(g, start, s);
    fresh_from = 2;
  }
}

Search random_search(const T_TONE_RECORD& start, const T_TONE_RECORD& target, const EXPLORE_SETTINGS& s) {
  Ear ear{distance(start, target), distance(start, target)};
  for (;;) {
    T_TONE_RECORD c = start;
    EXPLORE_MUTATE(c, s.AMOUNT, s.KEPT);
    if (!ear.hear(distance(c, target))) return ear.outcome();
  }
}

template <class T>
T median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void report(const char* name, const std::vector<Search>& runs) {
  std::vector<unsigned> heard;
  std::vector<double> nearest;
  unsigned capped = 0;
  for (const Search& r : runs) {
    heard.push_back(r.heard);
    nearest.push_back(r.nearest);
    capped += r.heard == CAP;
  }
  std::printf("  %-14s median %4u heard (%u of %zu capped at %u); nearest heard: median %.3f of the start's distance\n",
              name, median(heard), capped, runs.size(), CAP, median(nearest));
}

// The targets of one set and the two searches towards each, side by side.
void run_set(const char* title, const T_TONE_RECORD& start, const std::vector<T_TONE_RECORD>& targets,
             const EXPLORE_SETTINGS& s) {
  std::vector<Search> climbs, searches;
  for (const T_TONE_RECORD& target : targets) {
    climbs.push_back(hill_climb(start, target, s));
    searches.push_back(random_search(start, target, s));
  }
  std::printf("simulated listener, %zu %s, amount %u %%: candidates heard until the distance is a quarter of the start's\n",
              targets.size(), title, unsigned(s.AMOUNT));
  report("hill-climb:", climbs);
  report("random search:", searches);
  std::vector<unsigned> hc, rs;
  for (const Search& r : climbs) hc.push_back(r.heard);
  for (const Search& r : searches) rs.push_back(r.heard);
  std::printf("  ratio of the medians %.3f (goal: at most 0.333)\n", double(median(hc)) / median(rs));
}

}  // namespace

int main(int argc, char** argv) {
  EXPLORE_SEED(1);
  std::mt19937 g(1);
  // The settings a run starts with (amount 10 %, the structure kept), or AMOUNT % given.
  EXPLORE_SETTINGS s;
  if (argc > 1) s.AMOUNT = uint8_t(std::clamp(std::atoi(argv[1]), 1, 100));
  // The start and the targets: random tones on the same structures (which are kept), and
  // sounds related to the start: the start mutated at RELATED_AMOUNT %.
  const T_TONE_RECORD start = random_tone(g, 3, 5);
  std::vector<T_TONE_RECORD> random_targets, related_targets;
  for (int i = 0; i < TARGETS; ++i) random_targets.push_back(random_tone(g, start.S_PARTIAL_1, start.S_PARTIAL_2));
  for (int i = 0; i < TARGETS; ++i) {
    related_targets.push_back(start);
    EXPLORE_MUTATE(related_targets.back(), RELATED_AMOUNT, s.KEPT);
  }
  run_set("random targets", start, random_targets, s);
  char related[64];
  std::snprintf(related, sizeof related, "targets mutated from the start at %u %%", RELATED_AMOUNT);
  run_set(related, start, related_targets, s);

  int driver = pc::VGA, mode = pc::EGAHI;
  pc::INITGRAPH(driver, mode, "");
  PTKEDIT_INIT();
  TONE = start;
  PTKGRAPH_DRAW_MAIN(DRAW_ALL);
  HILL_CLIMB h;
  h.NOW = FIRST_GENERATION(TONE, s);
  h.NOW.LIKED[0] = h.NOW.LIKED[3] = true;
  const double ms_gen = ms_per_call([&] {
    GENERATION next = NEXT_GENERATION(h.NOW, TONE, s);
    next.LIKED[0] = next.LIKED[3] = true;
    h.NOW = next;
    HILL_CLIMB_DRAW(h, TONE);
  }, 500);
  PTKGRAPH_FREE_MICE();
  std::printf("hill-climb, one generation bred and the window drawn: %.3f ms = %.3f frames of 60 Hz (goal: at most 0.1)\n",
              ms_gen, ms_gen / FRAME_MS);
}
