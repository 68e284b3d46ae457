// The coalescing sender of live changes: which runs of changed bytes make a data set,
// their addresses in 7-bit arithmetic, and the pace on the machine's clock (one data
// set in each interval at most, none before the last has left the wire, the last state
// always sent, no run held back by a byte that keeps changing). The simulated D10 at
// wire speed ends holding exactly the record.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "device/live_send.h"
#include "device_fixture.h"
#include "platform/backend.h"
#include "platform/midi/roland.h"

using namespace devtest;
using ptk::LIVE_TIMBRE_AREA;
using ptk::LIVE_TONE_AREA;

namespace {
// The recorder, with the clock's time at the start of every message.
struct TimedRecorder : RecordingLink {
  std::vector<uint64_t> starts;
  void send(uint8_t b) override {
    if (b == 0xF0) starts.push_back(pc::now_us());
    RecordingLink::send(b);
  }
};

class LiveSend : public DeviceTest {
 protected:
  std::shared_ptr<TimedRecorder> link = std::make_shared<TimedRecorder>();
  void SetUp() override {
    DeviceTest::SetUp();
    pc::set_midi_link(link);
    ASSERT_TRUE(ptk::PTKINT_INIT());   // UART mode
  }
  void TearDown() override {
    ptk::live_send_end();
    ptk::PTKINT_SET_PACE(0);
    ptk::PTKINT_SET_DEVICE_ID(0x10);
    DeviceTest::TearDown();
  }
  // One poll every millisecond for MS milliseconds, CHANGE run before each.
  template <class F>
  void polls(std::vector<uint8_t>& record, int ms, F change) {
    for (int t = 0; t < ms; ++t) {
      change(t);
      ASSERT_TRUE(ptk::live_send_poll(record));
      pc::advance_virtual_clock(1);
    }
  }
};

std::string runs_of(std::vector<ptk::LiveRun> runs) {
  std::string s;
  for (const auto& r : runs) s += std::to_string(r.start) + "-" + std::to_string(r.end) + " ";
  return s;
}
}  // namespace

TEST_F(LiveSend, RunsCloserThanADataSetsOwnBytesAreJoined) {
  struct Case {
    std::vector<size_t> changed;
    const char* runs;
  };
  const Case cases[] = {
      {{}, ""},
      {{5}, "5-6 "},
      {{5, 6, 7}, "5-8 "},
      {{5, 15}, "5-16 "},        // 9 unchanged between: cheaper than a second message
      {{5, 16}, "5-6 16-17 "},   // 10 between: the same wire time, two messages
      {{0, 30, 31, 245}, "0-1 30-32 245-246 "},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> sent(246, 0), record(246, 0);
    for (size_t i : c.changed) record[i] = 1;
    EXPECT_EQ(runs_of(ptk::live_changed_runs(sent, record)), c.runs);
  }
}

TEST_F(LiveSend, AddressesCountSevenBitsAByteAndCarryTheDeviceId) {
  EXPECT_EQ(ptk::live_address({0x04, 0x00, 0x00}, 130), (ptk::T_ADDR{0x04, 0x01, 0x02}));
  EXPECT_EQ(ptk::live_address({0x04, 0x00, 0x00}, 245), (ptk::T_ADDR{0x04, 0x01, 0x75}));
  EXPECT_EQ(ptk::live_address({0x03, 0x00, 0x00}, 9), (ptk::T_ADDR{0x03, 0x00, 0x09}));
  ptk::PTKINT_SET_DEVICE_ID(0x11);
  std::vector<uint8_t> record(247, 0);
  ptk::live_send_begin(LIVE_TONE_AREA, record, 256);
  pc::advance_virtual_clock(100);
  record[127] = 0x11;
  record[129] = 0x22;
  record[246] = 1;   // the library's FLAG byte never travels
  ASSERT_TRUE(ptk::live_send_poll(record));
  EXPECT_EQ(link->messages(), std::vector<Bytes>({{0xF0, 0x41, 0x11, 0x16, 0x12, 0x04, 0x00, 0x7F,
                                                   0x11, 0x00, 0x22, 0x4A, 0xF7}}));
  EXPECT_FALSE(ptk::live_send_changed(record));
}

TEST_F(LiveSend, ADragSendsOneDataSetAnIntervalAndItsLastValue) {
  struct Case {
    unsigned pace_ms, interval_ms;
  };
  for (const Case c : {Case{0, 20}, Case{5, 20}, Case{45, 45}}) {
    link->sent.clear();
    link->starts.clear();
    ptk::PTKINT_SET_PACE(c.pace_ms);
    std::vector<uint8_t> record(16, 0);
    ptk::live_send_begin(LIVE_TIMBRE_AREA, record, 26);
    // The output level moves every millisecond for 300 ms, then rests.
    polls(record, 300, [&](int t) { record[8] = uint8_t(t / 3); });
    polls(record, 100, [](int) {});
    const std::vector<Bytes> sets = link->messages();
    ASSERT_FALSE(sets.empty());
    EXPECT_LE(sets.size(), 300 / c.interval_ms + 2);
    for (size_t i = 0; i < sets.size(); ++i) {
      const pc::DataSetView v = pc::view_data_set(sets[i].data(), sets[i].size());
      EXPECT_EQ(v.kind, pc::DataSetKind::good);
      EXPECT_EQ(v.address, pc::roland_address(0x03, 0x00, 0x08));
      if (i > 0) EXPECT_GE(link->starts[i] - link->starts[i - 1], c.interval_ms * 1000u);
    }
    EXPECT_EQ(sets.back()[8], 99);   // the value the drag ended on
    EXPECT_FALSE(ptk::live_send_changed(record));
  }
}

TEST_F(LiveSend, NoDataSetLeavesBeforeTheLastHasLeftTheWire) {
  std::vector<uint8_t> record(246, 0);
  ptk::live_send_begin(LIVE_TONE_AREA, record, 0);
  for (size_t i = 0; i < 246; ++i) record[i] = 1;   // one data set of 256 bytes: 81.92 ms
  ASSERT_TRUE(ptk::live_send_poll(record));
  polls(record, 200, [&](int t) { record[0] = uint8_t(2 + t); });
  ASSERT_GE(link->starts.size(), 2u);
  EXPECT_GE(link->starts[1] - link->starts[0], ptk::wire_us(256));
  EXPECT_LT(link->starts[1] - link->starts[0], ptk::wire_us(256) + 2000);
}

TEST_F(LiveSend, AByteThatKeepsChangingHoldsNoOtherRunBack) {
  std::vector<uint8_t> record(246, 0);
  ptk::live_send_begin(LIVE_TONE_AREA, record, 0);
  record[200] = 5;   // changed once
  polls(record, 60, [&](int t) { record[10] = uint8_t(t); });
  bool far_sent = false;
  for (const Bytes& m : link->messages())
    far_sent |= pc::view_data_set(m.data(), m.size()).address == pc::roland_address(0x04, 0x01, 0x48);
  EXPECT_TRUE(far_sent);
}

TEST_F(LiveSend, TheSimulatedD10AtWireSpeedEndsHoldingTheRecord) {
  sim::DeviceOptions wire;
  wire.wire_speed = true;
  auto d10 = use_sim(wire);
  std::vector<uint8_t> record(246, 0);
  d10->device.d10.write(pc::roland_address(0x04, 0, 0), record.data(), record.size());
  ptk::live_send_begin(LIVE_TONE_AREA, record, 0);
  // Two fields dragged at once, one of them envelope times and levels far apart.
  polls(record, 500, [&](int t) {
    record[14 + 58 + 30] = uint8_t(t % 101);
    record[14 + 3 * 58 + 40] = uint8_t((t / 7) % 101);
    if (t % 50 == 0) record[t / 50] = uint8_t(t / 50);
  });
  for (int i = 0; i < 20 && ptk::live_send_changed(record); ++i) {
    ptk::live_send_wait();
    ASSERT_TRUE(ptk::live_send_poll(record));
  }
  d10->device.finish();
  std::vector<uint8_t> held;
  ASSERT_TRUE(d10->device.d10.read(pc::roland_address(0x04, 0, 0), 246, held));
  EXPECT_EQ(held, record);
}
