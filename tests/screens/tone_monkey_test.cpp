// Random clicks, drags and keys on the tone screen, its envelope editors and structure
// picker included, over a sound tone and a damaged one (bytes 0 to 245 all 0xFF): the
// program never crashes, and the tone file always holds whole records.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "store/records.h"
#include "support/support.h"

namespace {
std::string random_steps(unsigned seed, int steps) {
  static const char* KEYS[] = {"F1", "Esc", "Enter", "y", "n", "a", "Backspace", "Up", "Space"};
  std::mt19937 rng(seed);
  std::string s;
  for (int i = 0; i < steps; ++i) {
    const unsigned r = rng() % 100;
    const std::string x = std::to_string(1 + rng() % 640), y = std::to_string(1 + rng() % 350);
    if (r < 40) s += "click " + x + " " + y + "\n";
    else if (r < 60) s += "mickeys " + std::to_string(int(rng() % 801) - 400) + " " +
                          std::to_string(int(rng() % 201) - 100) + "\n";
    else if (r < 70) s += "move " + x + " " + y + "\n";
    else if (r < 78) s += std::string(rng() % 2 ? "press" : "release") + " left\n";
    else if (r < 80) s += "press right\nwait 10\nrelease right\n";
    else if (r < 90) s += std::string("key ") + KEYS[rng() % (sizeof KEYS / sizeof *KEYS)] + "\n";
    else if (r < 94) s += "click " + x + " " + std::to_string(223 + rng() % 95) + "\n";   // a graph
    else if (r < 97) s += "click " + x + " " + std::to_string(160 + rng() % 30) + "\n";   // structure
    else s += "wait 10\n";
  }
  // The envelope editor and the structure picker read no keys: the end of the script
  // closes them (a click ends a drag or picks a structure, the right button closes the
  // editor and ends the screen), so that the run ends when the script is used up.
  for (int i = 0; i < 3; ++i) s += "click 320 192\npress right\nwait 10\nrelease right\n";
  return s;
}
}  // namespace

TEST(ToneScreenMonkey, RandomInputNeverCrashesNorLeavesAPartialRecord) {
  ptk::T_TONE_RECORD sound, damaged;
  std::memset(&sound, 0, sizeof sound);
  std::memcpy(sound.NAME, "Sound     ", 10);
  std::memset(&damaged, 0xFF, sizeof damaged);
  damaged.FLAG = 0;
  const std::string records = std::string(reinterpret_cast<const char*>(&damaged), 247) +
                              std::string(reinterpret_cast<const char*>(&sound), 247);
  // Random keys may reach Options > Save, which rewrites the program: run a copy.
  const std::string bin = testsupport::make_temp_dir("tone-monkey-bin");
  const std::string exe = testsupport::copy_of_program(bin);
  for (unsigned seed = 1; seed <= 32; ++seed) {
    std::string dir = testsupport::make_temp_dir("tone-monkey");
    testsupport::write_file(dir + "/PATCHKIT.TIM", "");
    testsupport::write_file(dir + "/PATCHKIT.TON", records);
    // The damaged tone's name (0xFF bytes) sorts after "Sound": Right picks it.
    const std::string pick = seed % 2 ? "key Right\n" : "";
    auto r = testsupport::run_program(exe, dir, "key t\nkey e\n" + pick + "key Enter\nwait 10\n" +
                                                random_steps(seed, 400));
    EXPECT_TRUE(r.exit_code == 0 || r.exit_code == 3 || r.exit_code == 70)
        << "seed " << seed << " exit " << r.exit_code << "\n" << r.err << r.screen;
    const std::string after = testsupport::read_file(dir + "/PATCHKIT.TON");
    EXPECT_EQ(after.size() % 247, 0u) << "seed " << seed;
    EXPECT_GE(after.size(), 247u) << "seed " << seed;
  }
  std::filesystem::remove_all(bin);
}
