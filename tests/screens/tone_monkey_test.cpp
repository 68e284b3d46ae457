// Random clicks, drags and keys on the tone screen, its envelope editors and structure
// picker included, over a sound tone and a damaged one (bytes 0 to 245 all 0xFF), and on
// the timbre screen, over a sound timbre and a damaged one (every byte 0xFF but its
// flag): the program never crashes, and the library files always hold whole records.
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

// Runs the random steps of 32 seeds on the edit screen of the first or (odd seeds) the
// second sound of `menu_key`'s pick list, over these library files, and checks that every
// run ends in one of the program's own ways and leaves whole records of at least
// `min_bytes` in `checked` (the file the screen edits). Random keys may reach Options >
// Save, which rewrites the program: the runs use a copy.
void run_monkey(const std::string& tag, const std::string& menu_key, const std::string& timbres,
                const std::string& tones, unsigned seed_base, const std::string& checked,
                size_t record, size_t min_bytes) {
  const std::string bin = testsupport::make_temp_dir(tag + "-bin");
  const std::string exe = testsupport::copy_of_program(bin);
  for (unsigned seed = 1; seed <= 32; ++seed) {
    std::string dir = testsupport::make_temp_dir(tag);
    testsupport::write_file(dir + "/PATCHKIT.TIM", timbres);
    testsupport::write_file(dir + "/PATCHKIT.TON", tones);
    const std::string pick = seed % 2 ? "key Right\n" : "";
    auto r = testsupport::run_program(exe, dir, "key " + menu_key + "\nkey e\n" + pick +
                                                    "key Enter\nwait 10\n" +
                                                    random_steps(seed_base + seed, 400));
    EXPECT_TRUE(r.exit_code == 0 || r.exit_code == 3 || r.exit_code == 70)
        << "seed " << seed << " exit " << r.exit_code << "\n" << r.err << r.screen;
    const std::string after = testsupport::read_file(dir + "/" + checked);
    EXPECT_EQ(after.size() % record, 0u) << "seed " << seed;
    EXPECT_GE(after.size(), min_bytes) << "seed " << seed;
    EXPECT_EQ(testsupport::read_file(dir + "/PATCHKIT.TIM").size() % 38, 0u) << "seed " << seed;
    EXPECT_EQ(testsupport::read_file(dir + "/PATCHKIT.TON").size() % 247, 0u) << "seed " << seed;
  }
  std::filesystem::remove_all(bin);
}

template <class Rec>
std::string bytes_of(const Rec& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}
}  // namespace

TEST(ToneScreenMonkey, RandomInputNeverCrashesNorLeavesAPartialRecord) {
  ptk::T_TONE_RECORD sound, damaged;
  std::memset(&sound, 0, sizeof sound);
  std::memcpy(sound.NAME, "Sound     ", 10);
  std::memset(&damaged, 0xFF, sizeof damaged);
  damaged.FLAG = 0;
  // The damaged tone's name (0xFF bytes) sorts after "Sound": Right picks it.
  run_monkey("tone-monkey", "t", "", bytes_of(damaged) + bytes_of(sound), 0, "PATCHKIT.TON",
             247, 247);
}

TEST(TimbreScreenMonkey, RandomInputNeverCrashesNorLeavesAPartialRecord) {
  ptk::T_TIMBRE_RECORD sound, damaged;
  std::memset(&sound, 0, sizeof sound);
  std::memcpy(sound.NAME, "Sound     ", 10);
  sound.FLAG1 = 1;   // its library tone goes along when the keys are played
  std::memcpy(sound.TONE_NAME, "Tone      ", 10);
  std::memset(&damaged, 0xFF, sizeof damaged);   // and it names a tone that is not there
  damaged.FLAG = 0;
  ptk::T_TONE_RECORD tone;
  std::memset(&tone, 0, sizeof tone);
  std::memcpy(tone.NAME, "Tone      ", 10);
  run_monkey("timbre-monkey", "i", bytes_of(damaged) + bytes_of(sound), bytes_of(tone), 100,
             "PATCHKIT.TIM", 38, 76);
}
