// Settings for a real instrument: the D10's unit number in every message and in the
// replies taken, and a pace between the data sets sent.
#include "device/device_fixture.h"

#include "platform/midi/roland.h"

using namespace devtest;

namespace {
class Instrument : public DeviceTest {
 protected:
  void TearDown() override {
    ptk::PTKINT_SET_DEVICE_ID(0x10);
    ptk::PTKINT_SET_PACE(0);
    DeviceTest::TearDown();
  }
};

// The times (microseconds) at which each message sent began and ended.
struct TimedLink : RecordingLink {
  std::vector<std::pair<uint64_t, uint64_t>> spans;
  void send(uint8_t b) override {
    if (b == 0xF0) spans.push_back({pc::now_us(), 0});
    if (b == 0xF7 && !spans.empty()) spans.back().second = pc::now_us();
    RecordingLink::send(b);
  }
};
}  // namespace

TEST_F(Instrument, TheUnitNumberIsInEveryMessageAndRepliesMustCarryIt) {
  ptk::PTKINT_SET_DEVICE_ID(0x13);   // unit 20
  sim::DeviceOptions options;
  options.device_id = 0x13;
  auto d10 = use_sim(options);
  ptk::T_TONE_RECORD tone{};
  ptk::T_TIMBRE_RECORD timbre{};
  ASSERT_TRUE(ptk::PTKINT_INIT());
  ASSERT_TRUE(ptk::PTKINT_READ_I_TONE(0, tone));
  ASSERT_TRUE(ptk::PTKINT_WRITE_TIMBRE_INT(3, timbre));
  ASSERT_TRUE(ptk::PTKINT_SEND_TEXT("A", "B"));
  auto sent = d10->messages();
  ASSERT_EQ(sent.size(), 3u);
  for (const Bytes& m : sent) EXPECT_EQ(Bytes(m.begin(), m.begin() + 4), (Bytes{0xF0, 0x41, 0x13, 0x16}));
  EXPECT_EQ(sent[0], pc::roland_data_request(0x13, pc::roland_address(8, 0, 0), 246));
  EXPECT_TRUE(reports().empty());

  // A D10 of another unit number does not answer; a reply of another unit is refused.
  use_sim();
  ASSERT_TRUE(ptk::PTKINT_INIT());
  EXPECT_FALSE(ptk::PTKINT_READ_I_TONE(0, tone));
  auto link = use_recorder();
  Bytes data(8, 0);
  link->answers.push_back(pc::roland_data_set(0x10, pc::roland_address(5, 0, 0), data.data(), 8));
  EXPECT_FALSE(ptk::PTKINT_READ_I_TIMBRE(0, timbre));
  EXPECT_EQ(reports(), (std::vector<std::string>{
                           "PTKINT 2 - No answer from the D10.",
                           "PTKINT 3 - Bad reply from the D10: not a Roland D10 message."}));
}

TEST_F(Instrument, APaceKeepsDataSetsApartAndRequestsAreNotHeld) {
  for (unsigned pace : {0u, 20u}) {
    ptk::PTKINT_SET_PACE(pace);
    auto link = std::make_shared<TimedLink>();
    pc::set_midi_link(link);
    ptk::T_TIMBRE_RECORD timbre{};
    ASSERT_TRUE(ptk::PTKINT_WRITE_TIMBRE_INT(0, timbre));
    ASSERT_TRUE(ptk::PTKINT_WRITE_TIMBRE_INT(1, timbre));
    ASSERT_TRUE(ptk::PTKINT_SEND_TEXT("A", "B"));
    ptk::PTKINT_READ_I_TIMBRE(0, timbre);   // no answer comes; only its start matters
    ASSERT_EQ(link->spans.size(), 4u);
    const auto& s = link->spans;
    for (int i : {1, 2}) {
      const uint64_t gap = s[size_t(i)].first - s[size_t(i) - 1].second;
      if (pace) EXPECT_GE(gap, pace * 1000u) << i;
      else EXPECT_LT(gap, 20000u) << i;
    }
    EXPECT_LT(s[3].first - s[2].second, 20000u) << pace;   // a request is not held back
  }
}
