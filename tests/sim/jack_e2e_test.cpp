// PATCHKIT's MIDI module against d10sim over a real MIDI system (RtMidi). These run only
// inside scripts/test.d/40-jack-e2e, which starts a JACK server and d10sim, has a
// headless PATCHKIT read the internal sounds into a fresh library (PATCHKIT_E2E_LIBRARY),
// names the port in PATCHKIT_E2E_MIDI and then the dump d10sim wrote in
// PATCHKIT_E2E_DUMP (and a tone edited live, the last of the library), and has a bank
// written for patchkit --send to PATCHKIT_E2E_BANK; under ctest they are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "device/ptkint.h"
#include "platform/backend.h"
#include "platform/midi/rtmidi_link.h"
#include "platform/ports.h"
#include "sim/lib/syx.h"
#include "store/records.h"
#include "support/support.h"

namespace {

std::vector<std::string> g_reports;
void record(const std::string& m) { g_reports.push_back(m); }

const char* env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

ptk::T_TONE_RECORD written_tone() {
  ptk::T_TONE_RECORD t{};
  sim::ToneData src = sim::generated_tone(sim::GROUP_B, 33);
  std::memcpy(&t, src.data(), 246);
  std::memcpy(t.NAME, "Over JACK ", 10);
  return t;
}
const char* const LINE1 = "Read over JACK";
const char* const LINE2 = "by PATCHKIT";

TEST(JackEndToEnd, ReadsEveryInternalToneAndTimbreThroughRtMidi) {
  const char* port = env("PATCHKIT_E2E_MIDI");
  if (!port) GTEST_SKIP() << "needs a JACK server and d10sim (scripts/test.d/40-jack-e2e)";
  pc::set_backend(pc::make_null_backend());   // a virtual clock: the link waits in real time
  pc::mpu_power_on();
  std::string error;
  auto link = pc::open_rtmidi(port, "PATCHKIT", error);
  ASSERT_TRUE(link) << error;
  pc::set_midi_link(link);
  ptk::set_ptkint_reporter(&record);
  ASSERT_TRUE(ptk::PTKINT_INIT());

  const sim::D10 expected;   // d10sim runs from its generated memory
  for (int t = 0; t < 64; ++t) {
    ptk::T_TONE_RECORD tone{};
    ASSERT_TRUE(ptk::PTKINT_READ_I_TONE(int16_t(t), tone)) << "tone " << t << ": " << g_reports.back();
    EXPECT_EQ(0, std::memcmp(&tone, expected.memory.int_tone[t].data(), 246)) << "tone " << t;
  }
  for (int t = 0; t < 128; ++t) {
    ptk::T_TIMBRE_RECORD timbre{};
    ASSERT_TRUE(ptk::PTKINT_READ_I_TIMBRE(int16_t(t), timbre)) << "timbre " << t;
    EXPECT_EQ(0, std::memcmp(&timbre, expected.memory.int_timbre[t].data(), 8)) << "timbre " << t;
  }
  for (int no : {0, 100, 255}) {   // through the dummy timbre of part 1
    ptk::T_TONE_RECORD tone{};
    ASSERT_TRUE(ptk::PTKINT_READ_TONE(int16_t(no), tone)) << "tone number " << no;
    sim::ToneData want = sim::generated_tone(no / 64, no % 64);
    EXPECT_EQ(0, std::memcmp(&tone, want.data(), 246)) << "tone number " << no;
  }
  // Writes, checked by reading back here and in d10sim's dump afterwards.
  ptk::T_TONE_RECORD tone = written_tone(), back{};
  ASSERT_TRUE(ptk::PTKINT_WRITE_TONE_INT(64, tone));
  ASSERT_TRUE(ptk::PTKINT_READ_I_TONE(63, back));
  EXPECT_EQ(0, std::memcmp(&tone, &back, 246));
  ASSERT_TRUE(ptk::PTKINT_SEND_TEXT(LINE1, LINE2));
  EXPECT_TRUE(g_reports.empty()) << g_reports.front();
  ptk::set_ptkint_reporter(nullptr);
  link->close();
  pc::set_midi_link(nullptr);
}

using testsupport::records;

TEST(JackEndToEnd, LibraryHoldsExactlyTheSimulatorsSounds) {
  const char* dir = env("PATCHKIT_E2E_LIBRARY");
  if (!dir) GTEST_SKIP() << "needs the library a headless PATCHKIT read (scripts/test.d/40-jack-e2e)";
  const sim::D10 expected;
  auto tones = records<ptk::T_TONE_RECORD>(std::string(dir) + "/PATCHKIT.TON");
  ASSERT_EQ(tones.size(), 64u);
  for (int t = 0; t < 64; ++t) {
    EXPECT_EQ(0, std::memcmp(&tones[t], expected.memory.int_tone[t].data(), 246)) << "tone " << t;
    EXPECT_EQ(tones[t].FLAG, 0);
  }
  auto timbres = records<ptk::T_TIMBRE_RECORD>(std::string(dir) + "/PATCHKIT.TIM");
  ASSERT_EQ(timbres.size(), 128u);
  for (int t = 0; t < 128; ++t) {
    EXPECT_EQ(0, std::memcmp(&timbres[t], expected.memory.int_timbre[t].data(), 8)) << "timbre " << t;
    char name[11];
    std::snprintf(name, sizeof name, "Int %c-%2d  ", t < 64 ? 'A' : 'B', t % 64 + 1);
    EXPECT_EQ(std::string(timbres[t].NAME, timbres[t].NAME + 10), name);
  }
}

TEST(JackEndToEnd, DumpHoldsWhatWasWritten) {
  const char* dump = env("PATCHKIT_E2E_DUMP");
  if (!dump) GTEST_SKIP() << "needs the dump of d10sim (scripts/test.d/40-jack-e2e)";
  sim::D10 d10;
  std::string error;
  ASSERT_TRUE(sim::load_syx(d10, dump, error)) << error;
  ptk::T_TONE_RECORD tone = written_tone();
  EXPECT_EQ(0, std::memcmp(d10.memory.int_tone[63].data(), &tone, 246));
  std::string shown(d10.memory.display.begin(), d10.memory.display.end());
  EXPECT_EQ(shown, "Read over JACK  by PATCHKIT     ");
  const sim::D10 fresh;
  for (int t = 0; t < 63; ++t) EXPECT_EQ(d10.memory.int_tone[t], fresh.memory.int_tone[t]);
}

TEST(JackEndToEnd, ALiveEditLeavesTheSavedToneInPartOne) {
  const char* dump = env("PATCHKIT_E2E_DUMP");
  const char* dir = env("PATCHKIT_E2E_LIBRARY");
  if (!dump || !dir) GTEST_SKIP() << "needs the dump of d10sim and the library (scripts/test.d/40-jack-e2e)";
  sim::D10 d10;
  std::string error;
  ASSERT_TRUE(sim::load_syx(d10, dump, error)) << error;
  auto tones = records<ptk::T_TONE_RECORD>(std::string(dir) + "/PATCHKIT.TON");
  ASSERT_EQ(tones.size(), 65u);   // the tone saved under its new name is the last
  EXPECT_EQ(std::string(tones[64].NAME, tones[64].NAME + 10), "Live JACK ");
  EXPECT_EQ(0, std::memcmp(d10.memory.temp_tone[0].data(), &tones[64], 246));
}

// The memory of a D10 whose internal tones and timbres are in reverse order and whose
// display says so, as a dump: patchkit --send plays it into d10sim, whose own dump at
// its end must then be this file, byte for byte.
TEST(JackEndToEnd, WritesABankToSend) {
  const char* path = env("PATCHKIT_E2E_BANK");
  if (!path) GTEST_SKIP() << "writes the bank scripts/test.d/40-jack-e2e sends";
  sim::D10 d10;
  std::reverse(d10.memory.int_tone.begin(), d10.memory.int_tone.end());
  std::reverse(d10.memory.int_timbre.begin(), d10.memory.int_timbre.end());
  std::copy_n("Sent over JACK  by PATCHKIT     ", sim::DISPLAY_BYTES, d10.memory.display.begin());
  std::string error;
  ASSERT_TRUE(sim::dump_syx(d10, path, error)) << error;
}

}  // namespace
