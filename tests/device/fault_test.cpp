// A D10 that misbehaves: every kind of spoiled reply ends in its message within the
// time-out, the record asked for is left as it was, and the next exchange works again.
#include <cstring>

#include "device_fixture.h"
#include "platform/keyboard.h"
#include "platform/kit/text.h"

using namespace devtest;

namespace {

class Faults : public DeviceTest {};

struct FaultCase {
  sim::Fault fault;
  const char* message;
};
const FaultCase FAULT_CASES[] = {
    {sim::Fault::silent, "PTKINT 2 - No answer from the D10."},
    {sim::Fault::stall, "PTKINT 2 - No answer from the D10."},
    {sim::Fault::bad_checksum, "PTKINT 3 - Bad reply from the D10: wrong checksum."},
    {sim::Fault::truncate, "PTKINT 3 - Bad reply from the D10: wrong length."},
    {sim::Fault::overlong, "PTKINT 3 - Bad reply from the D10: too long."},
    {sim::Fault::noise, "PTKINT 3 - Bad reply from the D10: wrong length."},
};

TEST_F(Faults, EachSpoiledReplyEndsInItsMessageAndReturnsNoSound) {
  for (const FaultCase& c : FAULT_CASES) {
    SCOPED_TRACE(sim::fault_name(c.fault));
    reports().clear();
    sim::DeviceOptions o;
    o.fault = c.fault;
    o.fault_count = 1;
    auto d10 = use_sim(o);
    ASSERT_TRUE(ptk::PTKINT_INIT());
    ptk::T_TONE_RECORD t;
    std::memset(&t, 0x5A, sizeof t);
    const uint64_t t0 = pc::now_ms();
    EXPECT_FALSE(ptk::PTKINT_READ_I_TONE(3, t));
    EXPECT_LE(pc::now_ms() - t0, ptk::PTKINT_REPLY_TIME_OUT_MS + 10);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0], c.message);
    const auto* b = reinterpret_cast<const uint8_t*>(&t);
    EXPECT_TRUE(std::all_of(b, b + sizeof t, [](uint8_t x) { return x == 0x5A; }));
    // The fault is spent: the next read gets the tone.
    ASSERT_TRUE(ptk::PTKINT_READ_I_TONE(3, t));
    EXPECT_EQ(0, std::memcmp(&t, d10->device.d10.memory.int_tone[3].data(), 246));
    EXPECT_EQ(reports().size(), 1u);
  }
}

TEST_F(Faults, ReadThroughTheDummyTimbreFailsOnce) {
  sim::DeviceOptions o;
  o.fault = sim::Fault::silent;
  use_sim(o);
  ASSERT_TRUE(ptk::PTKINT_INIT());
  ptk::T_TONE_RECORD t{};
  ptk::T_TIMBRE_RECORD timbre{};
  EXPECT_FALSE(ptk::PTKINT_READ_TONE(5, t));
  EXPECT_FALSE(ptk::PTKINT_READ_I_TIMBRE(5, timbre));
  EXPECT_FALSE(ptk::PTKINT_READ_T_TIMBRE(5, timbre));
  EXPECT_EQ(reports(), std::vector<std::string>(3, "PTKINT 2 - No answer from the D10."));
}

TEST_F(Faults, NoDeviceAtAllIsNoAnswer) {
  ASSERT_TRUE(ptk::PTKINT_INIT());
  ptk::T_TIMBRE_RECORD t{};
  EXPECT_FALSE(ptk::PTKINT_READ_T_TIMBRE(1, t));
  EXPECT_EQ(reports(), std::vector<std::string>{"PTKINT 2 - No answer from the D10."});
}

TEST_F(Faults, WireSpeedAndRealTimeBytesStillRead) {
  sim::DeviceOptions o;
  o.wire_speed = true;
  o.realtime = true;
  auto d10 = use_sim(o);
  ASSERT_TRUE(ptk::PTKINT_INIT());
  const uint64_t t0 = pc::now_ms();
  ptk::T_TONE_RECORD t{};
  ASSERT_TRUE(ptk::PTKINT_READ_TONE(10, t));   // a data set, a request and its reply
  const uint64_t wire_ms = (26 + 13 + 256 + 1 + 256 / 16) * sim::BYTE_US / 1000;
  EXPECT_GE(pc::now_ms() - t0, wire_ms);
  EXPECT_LE(pc::now_ms() - t0, wire_ms + 5);
  sim::ToneData want = sim::generated_tone(sim::GROUP_A, 10);
  EXPECT_EQ(0, std::memcmp(&t, want.data(), 246));
  EXPECT_TRUE(reports().empty());
}

// Through the real error window: the user answers no to "Abort run?" and the command
// goes on.
TEST_F(Faults, TheErrorWindowShowsTheMessageAndTheRunGoesOn) {
  ptk::set_ptkint_reporter(nullptr);
  sim::DeviceOptions o;
  o.fault = sim::Fault::bad_checksum;
  use_sim(o);
  ASSERT_TRUE(ptk::PTKINT_INIT());
  pc::clear_keys();
  pc::push_key(pc::key_word_for_char('n'));
  ptk::T_TONE_RECORD t{};
  EXPECT_FALSE(ptk::PTKINT_READ_I_TONE(0, t));
  EXPECT_EQ(pc::keys_waiting(), 0u);
}

}  // namespace
