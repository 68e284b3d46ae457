// Whole headless runs of exploration on the tone screen with --seed: mutate, blend and
// hill-climb checked on the library after saving (ranges, kept groups, the name, undo),
// the same seed giving the same bytes, and the MIDI of an audition in the trace.
#include <gtest/gtest.h>

#include <sstream>

#include "../librarian/edit_runs.h"
#include "explore/variation.h"
#include "store/settings.h"
#include "support/glyph_cells.h"
#include "support/png_reader.h"
#include "tones.h"

using namespace editruns;
using namespace exploretest;
using ptk::T_TONE_RECORD;

namespace {
const T_TONE_RECORD ALPHA = valid_tone(1, 3, 5, "Alpha     ");
const T_TONE_RECORD BETA = valid_tone(2, 3, 5, "Beta      ");

std::string k(const std::string& key, int n = 1) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "key " + key + "\nwait 10\n";
  return s;
}
// The amount window: from 10 %, up or down by tens, then Enter.
std::string amount(int tens) {
  return k("Alt+X") + k(tens > 0 ? "PgUp" : "PgDn", std::abs(tens)) + k("Enter");
}
const std::string MUTATE = k("Alt+M"), UNDO = k("Ctrl+Z");
// Blend towards Beta (the second name) at WEIGHT typed over the 50 offered.
std::string blend(const std::string& weight) {
  return k("Alt+B") + k("Right") + k("Enter") + k("Backspace", 2) + "type \"" + weight + "\"\n" +
         k("Enter");
}

struct Outcome {
  T_TONE_RECORD alpha;   // as stored after the run
  std::vector<std::string> sent;
  std::string dir;
};
Outcome run(const std::string& tag, const std::string& steps, const std::string& seed = "7",
        const char* answer = "y") {
  Outcome r;
  r.dir = library(tag, "", bytes_of(std::vector<T_TONE_RECORD>{ALPHA, BETA}));
  const auto res = testsupport::run_patchkit(r.dir, edit("t", 0) + steps + end_screen(answer),
                                             "--seed " + seed + " --midi-trace trace.txt");
  EXPECT_EQ(res.exit_code, 0) << res.err << res.screen;
  const auto tones = records_of<T_TONE_RECORD>(r.dir + "/PATCHKIT.TON");
  EXPECT_EQ(tones.size(), 2u);
  if (!tones.empty()) r.alpha = tones[0];
  r.sent = sent_of(r.dir);
  return r;
}

bool same(const T_TONE_RECORD& a, const T_TONE_RECORD& b) { return std::memcmp(&a, &b, sizeof a) == 0; }


// The hex of a tone's data set to part 1's temporary tone.
std::string data_set_of(const T_TONE_RECORD& t) {
  std::ostringstream s;
  s << "F0 41 10 16 12 04 00 00";
  unsigned sum = 0x04;
  for (size_t i = 0; i < 246; ++i) {
    const unsigned b = bytes(t)[i] & 0x7F;
    sum += b;
    char h[4];
    std::snprintf(h, sizeof h, " %02X", b);
    s << h;
  }
  char tail[8];
  std::snprintf(tail, sizeof tail, " %02X F7", (128 - sum % 128) % 128);
  return s.str() + tail;
}
}  // namespace

TEST(ExploreRuns, MutateKeepsRangesKeptGroupsAndTheNameAndTheAmountCounts) {
  for (auto [tens, low, high] : {std::tuple{9, 0.8, 1.0}, std::tuple{-1, 0.0, 0.05}}) {
    const Outcome r = run("mutate", amount(tens) + MUTATE);
    EXPECT_EQ(out_of_range(r.alpha), "");
    EXPECT_EQ(differs_under(ALPHA, r.alpha, untouchable()), "");
    const double share = changed_share(ALPHA, r.alpha);
    EXPECT_GT(share, low);
    EXPECT_LE(share, high);
    EXPECT_FALSE(same(r.alpha, ALPHA));
  }
}

TEST(ExploreRuns, TheSameSeedGivesTheSameBytesTwiceAndAnotherSeedOthers) {
  const std::string steps = MUTATE + k("Alt+H") + k("4") + k("K") + MUTATE;
  const Outcome a = run("seed-a", steps, "11"), b = run("seed-b", steps, "11"), c = run("seed-c", steps, "12");
  EXPECT_TRUE(same(a.alpha, b.alpha));
  EXPECT_EQ(a.sent, b.sent);
  EXPECT_FALSE(same(a.alpha, c.alpha));
}

TEST(ExploreRuns, BlendAtOneHundredGivesThePickedToneUnderTheWorkingName) {
  const Outcome full = run("blend-100", blend("100"));
  std::vector<uint8_t> described = untouchable();
  for (uint8_t& m : described) m = uint8_t(~m);
  EXPECT_EQ(differs_under(full.alpha, BETA, described), "");
  EXPECT_EQ(differs_under(full.alpha, ALPHA, untouchable()), "");
  EXPECT_EQ(out_of_range(full.alpha), "");
  // Weight 0, Esc at the pick list and Esc at the prompt change nothing.
  EXPECT_TRUE(same(run("blend-0", blend("0")).alpha, ALPHA));
  EXPECT_TRUE(same(run("blend-esc", k("Alt+B") + k("Esc")).alpha, ALPHA));
  EXPECT_TRUE(same(run("blend-esc2", k("Alt+B") + k("Right") + k("Enter") + k("Esc")).alpha, ALPHA));
  // Enter on the prompt takes 50: half way.
  const Outcome half = run("blend-50", k("Alt+B") + k("Right") + k("Enter") + k("Enter"));
  T_TONE_RECORD want = ALPHA;
  ptk::EXPLORE_BLEND(want, BETA, 50, ptk::EXPLORE_KEPT{});
  EXPECT_TRUE(same(half.alpha, want));
}

TEST(ExploreRuns, UndoAfterEachGivesTheToneAsItWasByteForByte) {
  const std::string ops[] = {MUTATE, blend("70"), k("Alt+H") + k("2") + k("K")};
  for (const std::string& op : ops) {
    EXPECT_FALSE(same(run("op", op).alpha, ALPHA));
    EXPECT_TRUE(same(run("op-undone", op + UNDO).alpha, ALPHA));
  }
}

TEST(ExploreRuns, AnAuditionSendsTheCandidateAndPlaysItsNoteForOneSecond) {
  const Outcome r = run("audition", k("Alt+H") + k("1") + "wait 1100\n" + k("Esc"), "7", "n");
  ASSERT_GE(r.sent.size(), 4u);
  const std::vector<std::string> last(r.sent.end() - 4, r.sent.end());
  EXPECT_EQ(last[0].rfind("F0 41 10 16 12 04 00 00 ", 0), 0u);
  EXPECT_NE(last[0], data_set_of(ALPHA));   // a candidate, not the working tone
  EXPECT_EQ(last[1], "90 3C 40");           // middle C at the note velocity
  EXPECT_EQ(last[2], "90 3C 00");
  EXPECT_EQ(last[3], data_set_of(ALPHA));   // Esc sends the working tone back
  // Closing the window before the second is over ends the note and the window as Esc
  // does: the working tone goes back.
  const Outcome early = run("audition-early", k("Alt+H") + k("1") + "wait 900\nquit\n", "7", "n");
  ASSERT_GE(early.sent.size(), 3u);
  EXPECT_EQ(early.sent[early.sent.size() - 3], "90 3C 40");
  EXPECT_EQ(early.sent[early.sent.size() - 2], "90 3C 00");
  EXPECT_EQ(early.sent.back(), data_set_of(ALPHA));
  // K keeps the candidate heard: the tone stored is the one sent.
  const Outcome kept = run("audition-keep", k("Alt+H") + k("6") + k("K"));
  EXPECT_EQ(kept.sent[kept.sent.size() - 3], data_set_of(kept.alpha));
  EXPECT_EQ(std::memcmp(kept.alpha.NAME, ALPHA.NAME, 10), 0);
  EXPECT_EQ(out_of_range(kept.alpha), "");
  EXPECT_EQ(differs_under(ALPHA, kept.alpha, untouchable()), "");
}

TEST(ExploreRuns, TheWindowShowsTheGenerationAndTheLikedOnesAndGoesBack) {
  const std::string steps = k("Alt+H") + k("1") + k("Space") + k("3") + k("Space") + "shot g1.png\n" +
                            k("Enter") + "shot g2.png\n" + k("Backspace") + "shot back.png\n" + k("Esc");
  const Outcome r = run("window", steps, "7", "n");
  const ptk::SettingsBlock& s = ptk::SETTINGS;
  struct Shot { const char* file; const char* title; const char* line1; const char* line3; };
  const Shot shots[] = {
      {"g1.png", "Hill-climb  Generation 1", "liked", "liked"},
      {"g2.png", "Hill-climb  Generation 2", "     ", "     "},
      {"back.png", "Hill-climb  Generation 1", "liked", "liked"},
  };
  for (const Shot& sh : shots) {
    const testsupport::Png png = testsupport::read_png(r.dir + "/" + sh.file);
    ASSERT_TRUE(png.ok) << sh.file;
    const auto px = testsupport::png_pixels(png);
    EXPECT_EQ(testsupport::text_cells_mismatch(px, 120, 38, 8, sh.title, s.COLOR_MG_TITLE, s.COLOR_MG_BG), "") << sh.file;
    // Candidate lines from y 62: "?1  nnn changed  liked"; the liked text at x 256.
    EXPECT_EQ(testsupport::text_cells_mismatch(px, 256, 62, 8, sh.line1, s.COLOR_MG_DATA, s.COLOR_MG_BG), "") << sh.file;
    const uint8_t fg3 = std::string(sh.file) == "g1.png" ? s.COLOR_MG_DATA_EDIT : s.COLOR_MG_DATA;
    EXPECT_EQ(testsupport::text_cells_mismatch(px, 256, 86, 8, sh.line3, fg3, s.COLOR_MG_BG), "") << sh.file;
  }
}

TEST(ExploreRuns, ASeedThatIsNoWholeNumberIsABadCommandLine) {
  const std::string dir = testsupport::make_temp_dir("seed-option");
  for (const char* bad : {"--seed -1", "--seed 1x", "--seed=18446744073709551616", "--seed"}) {
    const auto r = testsupport::run_patchkit_with(dir, bad);
    EXPECT_EQ(r.exit_code, 64) << bad;
    EXPECT_NE(r.err.find("--seed needs"), std::string::npos) << bad << "\n" << r.err;
  }
  const auto help = testsupport::run_patchkit_with(dir, "--help");
  EXPECT_NE(help.out.find("  --seed N "), std::string::npos);
}

TEST(ExploreRuns, AClickWhileAWindowIsOpenStartsNoEdit) {
  // The mute switch of partial 4 lies outside both windows.
  const std::string click = "click 600 165\nwait 10\n";
  EXPECT_TRUE(same(run("click-hill", k("Alt+H") + click + k("Esc")).alpha, ALPHA));
  EXPECT_TRUE(same(run("click-amount", k("Alt+X") + click + k("Esc")).alpha, ALPHA));
  EXPECT_FALSE(same(run("click-after", k("Alt+X") + k("Esc") + click).alpha, ALPHA));
}

TEST(ExploreRuns, TheKeyboardPlaysAgainAfterAnExplorationWindowOpenedOverIt) {
  // The pointer rests on the keys; Alt+X opens the amount window there and Esc closes it.
  // A press on a key then plays at once, without the pointer leaving the keys first.
  const std::string steps = "move 320 330\nwait 10\n" + k("Alt+X") + k("Esc") +
                            "press left\nwait 20\nrelease left\nwait 10\nmove 320 100\nwait 10\n";
  const Outcome r = run("keys-again", steps, "7", "n");
  size_t on = 0;
  for (const std::string& m : r.sent) on += m.rfind("90 ", 0) == 0 && m.size() == 8 && m.substr(6) != "00";
  EXPECT_EQ(on, 1u);
}
