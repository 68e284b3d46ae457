// Random keys and clicks into whole runs: whatever the user sends, the program ends in one
// of its own ways (Exit, an abort it chose, or the script running out), never by a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "support/support.h"

namespace {
std::string random_script(unsigned seed, int steps) {
  static const char* KEYS[] = {"Up", "Down", "Left", "Right", "Enter", "Enter", "Tab",
                               "Home", "End", "PgUp", "PgDn", "F1", "Backspace", "Del",
                               "Shift+Tab", "Space", "y", "n", "1", "2", "a", "b", "i", "r",
                               "t", "d", "l", "m", "q", "Z", "0x0000", "0xFFFF", "Alt+X"};
  std::mt19937 rng(seed);
  std::string s = "key t\n";   // start in a submenu so that Esc does not end the run at once
  for (int i = 0; i < steps; ++i) {
    unsigned r = rng() % 100;
    if (r < 85) {
      s += std::string("key ") + KEYS[rng() % (sizeof KEYS / sizeof *KEYS)] + "\n";
    } else if (r < 95) {
      s += "click " + std::to_string(1 + rng() % 640) + " " + std::to_string(1 + rng() % 200) + "\n";
    } else {
      s += "rclick " + std::to_string(1 + rng() % 640) + " " + std::to_string(1 + rng() % 200) + "\n";
    }
  }
  return s;
}
}  // namespace

TEST(Monkey, RandomInputNeverCrashesTheProgram) {
  int ran_out = 0;
  // Random keys may reach Options > Save, which rewrites the program: run a copy.
  const std::string bin = testsupport::make_temp_dir("monkey-bin");
  const std::string exe = testsupport::copy_of_program(bin);
  for (unsigned seed = 1; seed <= 24; ++seed) {
    std::string dir = testsupport::make_temp_dir("monkey");
    testsupport::write_file(dir + "/PATCHKIT.TIM", "");
    testsupport::write_file(dir + "/PATCHKIT.TON", "");
    auto r = testsupport::run_program(exe, dir, random_script(seed, 400));
    EXPECT_TRUE(r.exit_code == 0 || r.exit_code == 3 || r.exit_code == 70)
        << "seed " << seed << " exit " << r.exit_code << "\n" << r.err << r.screen;
    ran_out += r.exit_code == 70;
  }
  // Most runs go through the whole script rather than leaving early by Exit.
  EXPECT_GE(ran_out, 12);
  std::filesystem::remove_all(bin);
}
