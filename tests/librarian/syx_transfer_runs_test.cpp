// Banks to and from the instrument: whole runs of patchkit --send and --receive against
// the simulated D10 in the program (its bulk dump byte for byte, an import of it equal
// to Tones > Read and Timbres > Read of the same simulator, a send that leaves the
// simulator's memory holding the file), their failures with message and exit code, and
// the send and receive loops themselves on the emulated PC (stopping between two data
// sets, the pace, active sensing on a quiet wire).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "device/ptkint.h"
#include "librarian/syx_transfer.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/ports.h"
#include "sim/lib/link.h"
#include "sim/lib/syx.h"
#include "support/support.h"

using testsupport::make_temp_dir;
using testsupport::read_file;
using testsupport::run_patchkit;
using testsupport::run_patchkit_with;
using testsupport::write_file;

namespace {
using Bytes = std::vector<uint8_t>;

std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }

Bytes dump_of(const sim::D10& d10) {
  Bytes out;
  for (const sim::Message& m : sim::dump_messages(d10)) out.insert(out.end(), m.begin(), m.end());
  return out;
}

// A D10 whose memory differs from the one the simulator starts with in every area.
sim::D10 changed_d10(uint8_t device = pc::D10_DEFAULT_DEVICE) {
  sim::D10 d;
  d.device_id = device;
  std::reverse(d.memory.int_tone.begin(), d.memory.int_tone.end());
  std::reverse(d.memory.int_timbre.begin(), d.memory.int_timbre.end());
  std::reverse(d.memory.temp_tone.begin(), d.memory.temp_tone.end());
  for (auto& t : d.memory.temp_timbre) t[8] = 99;   // output level
  std::copy_n("Sent by PATCHKIT                ", sim::DISPLAY_BYTES, d.memory.display.begin());
  return d;
}

void expect_has(const std::string& all, const std::string& part) {
  EXPECT_NE(all.find(part), std::string::npos) << "missing: " << part << "\nin:\n" << all;
}

// Tones > Read of the temporary tones 1 to 8 and the internal tones i 1 to i 64 (a name
// already read is not added again: Quit), then Timbres > Read of the temporary timbres
// and the internal timbres A- 1 to B-64.
std::string read_everything_script() {
  std::string s;
  auto key = [&s](const char* k, int n = 1) {
    for (int i = 0; i < n; ++i) s += std::string("key ") + k + "\n";
  };
  key("t"), key("r"), key("t"), key("Enter"), key("End"), key("Enter");
  key("r"), key("i"), key("Down", 8), key("Enter"), key("Down", 3), key("Right", 15), key("Enter");
  key("q", 2), key("Esc");   // the two temporary tones of group i are in the library already
  key("i"), key("r"), key("t"), key("Enter"), key("End"), key("Enter");
  key("r"), key("i"), key("Enter"), key("End"), key("Enter"), key("Esc"), key("Esc");
  return s;
}
}  // namespace

TEST(SyxReceive, WritesTheBulkDumpByteForByteAndItImportsAsTheReadsOfTheSameSimulator) {
  const std::string dir = make_temp_dir("receive");
  auto r = run_patchkit_with(dir, "--receive got.syx --sim-bulk-dump-after 3");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(read_file(dir + "/got.syx"), text(dump_of(sim::D10())));
  expect_has(r.out, "Received 82 data sets, 19716 bytes\n  whole among them: 72 tones, 136 timbres\n");
  expect_has(r.err, "Waiting for a bulk dump from the D10");
  expect_has(r.err, "Receiving: 82 data sets, 19716 bytes");
  EXPECT_FALSE(std::filesystem::exists(dir + "/PATCHKIT.TON"));   // no library is touched

  ASSERT_EQ(run_patchkit_with(dir, "--import got.syx").exit_code, 0);
  const std::string read = testsupport::make_library_dir("receive-read");
  r = run_patchkit(read, read_everything_script());
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  EXPECT_EQ(read_file(dir + "/PATCHKIT.TON"), read_file(read + "/PATCHKIT.TON"));
  EXPECT_EQ(read_file(dir + "/PATCHKIT.TIM"), read_file(read + "/PATCHKIT.TIM"));
  EXPECT_EQ(read_file(read + "/PATCHKIT.TON").size(), 70u * 247);
}

TEST(SyxSend, LeavesTheSimulatorsDumpHoldingTheFileForTheUnitChosen) {
  const std::string dir = make_temp_dir("send");
  Bytes bank = dump_of(changed_d10());
  const Bytes bad = pc::roland_data_set(0x10, sim::DISPLAY_BASE, reinterpret_cast<const uint8_t*>("BAD"), 3);
  Bytes spoiled = bad;
  spoiled[spoiled.size() - 2] ^= 1;
  bank.insert(bank.begin() + 8 * 16 + 10, spoiled.begin(), spoiled.end());   // after the first data set
  const Bytes noise = {0xF0, 0x41, 0x10, 0x16, 0x12, 0x20, 0x00, 0x00, 0x41, 0x90, 0x40, 0x40, 0xFE};
  bank.insert(bank.end(), noise.begin(), noise.end());   // a data set cut short, a note, active sensing
  write_file(dir + "/bank.syx", text(bank));
  auto r = run_patchkit_with(dir, "--send bank.syx --device-id 20 --sim-device-id 20 --sim-dump dump.syx");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(read_file(dir + "/dump.syx"), text(dump_of(changed_d10(0x13))));
  EXPECT_EQ(r.out,
            "Sent bank.syx into the memory of the D10 of unit 20: 82 of 82 data sets\n"
            "  not sent: 1 data sets with a wrong checksum\n"
            "  not sent: 1 data sets cut short\n"
            "  not sent: 2 messages that are not D10 data sets\n");
  expect_has(r.err, "Sending bank.syx: 0 of 82 data sets, 0:10 left");   // 19716 bytes and 81 pauses of 40 ms
  expect_has(r.err, "Sending bank.syx: 82 of 82 data sets, 0:00 left");
  r = run_patchkit_with(dir, "--send bank.syx --pace 0");   // the wire's time alone
  ASSERT_EQ(r.exit_code, 0) << r.err;
  expect_has(r.err, "Sending bank.syx: 0 of 82 data sets, 0:07 left");
}

TEST(SyxTransfer, FailuresSayWhyWithTheirExitCodeAndWriteNoFile) {
  const std::string dir = make_temp_dir("transfer-fail");
  Bytes bad_sets;
  for (sim::Message m : sim::dump_messages(sim::D10())) {
    m[m.size() - 2] ^= 1;
    bad_sets.insert(bad_sets.end(), m.begin(), m.end());
  }
  write_file(dir + "/bad.syx", text(bad_sets));
  write_file(dir + "/notes.syx", "\x90\x40\x40\x80\x40\x00");
  write_file(dir + "/good.syx", text(dump_of(sim::D10())));
  std::filesystem::create_directory(dir + "/adir.syx");
  struct Case {
    std::string args;
    int code;
    std::string message, out;
    const char* no_file;   // must not be there afterwards
  } const CASES[] = {
      {"--send missing.syx", 65, "missing.syx: No such file or directory; nothing sent", "", nullptr},
      {"--send bad.syx --sim-dump d.syx", 65,
       "bad.syx holds no D10 data set that is whole and has a right checksum; nothing sent",
       "  not sent: 82 data sets with a wrong checksum\n", "d.syx"},
      {"--send notes.syx", 65, "notes.syx holds no D10 data set; nothing sent", "", nullptr},
      {"--send bad.syx --midi jack:no-such-port", 65, "nothing sent", "", nullptr},   // the file first
      {"--send good.syx --midi no-such-port-anywhere", 75, "--midi no-such-port-anywhere: ", "",
       nullptr},
      {"--receive got.syx", 79, "--receive: no D10 data set came; nothing written to got.syx",
       "Received 0 data sets, 0 bytes\n", "got.syx"},
      {"--receive got.syx --timeout 2 --sim-bulk-dump-after 1 --sim-fault bad-checksum", 79,
       "no D10 data set came that is whole and has a right checksum; nothing written",
       "  left out: 82 data sets with a wrong checksum\n", "got.syx"},
      {"--receive got.syx --midi no-such-port-anywhere", 75, "--midi no-such-port-anywhere: ", "", "got.syx"},
      {"--receive adir.syx --sim-bulk-dump-after 0", 68, "--receive: adir.syx", "Received 82 data sets", nullptr},
      {"--receive PATCHKIT.TON --sim-bulk-dump-after 0", 68, "that is a library file; nothing received", "",
       "PATCHKIT.TON"},
  };
  for (const Case& c : CASES) {
    auto r = run_patchkit_with(dir, c.args);
    EXPECT_EQ(r.exit_code, c.code) << c.args << "\n" << r.err;
    expect_has(r.err, c.message);
    expect_has(r.out, c.out);
    if (c.no_file) EXPECT_FALSE(std::filesystem::exists(dir + "/" + c.no_file)) << c.args;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/adir.syx"));
}

TEST(SyxTransfer, OptionsThatDoNotGoTogetherAreABadCommandLine) {
  const std::string dir = make_temp_dir("transfer-options");
  const char* const CASES[][2] = {
      {"--send a.syx --receive b.syx", "--import, --export, --send and --receive cannot be given together"},
      {"--import a.syx --send b.syx", "cannot be given together"},
      {"--timeout 5", "--timeout goes with --receive"},
      {"--receive a.syx --timeout 0", "--timeout needs seconds, 1 to 3600, not \"0\""},
      {"--receive a.syx --timeout=soon", "--timeout needs seconds"},
      {"--sim-bulk-dump-after -1", "--sim-bulk-dump-after needs seconds, 0 to 3600"},
      {"--send", "--send needs a value"},
  };
  for (const auto& c : CASES) {
    auto r = run_patchkit_with(dir, c[0]);
    EXPECT_EQ(r.exit_code, 64) << c[0];
    expect_has(r.err, c[1]);
  }
}

namespace {
// The emulated PC with the simulated D10 at wire speed on its MIDI port, in UART mode.
struct TransferLoop : ::testing::Test {
  std::shared_ptr<sim::SimLink> d10;
  void connect(sim::DeviceOptions o) {
    o.wire_speed = true;
    pc::set_backend(pc::make_null_backend());
    pc::mpu_power_on();
    d10 = std::make_shared<sim::SimLink>(o);
    pc::set_midi_link(d10);
    ASSERT_EQ(ptk::PTKINT_RESET_INTERFACE(), ptk::PtkintResult::OK);
  }
  void SetUp() override { connect({}); }
  void TearDown() override {
    ptk::PTKINT_SET_PACE(0);
    pc::set_midi_link(nullptr);
  }
  // Lets the wire deliver what was sent.
  void settle() {
    pc::DELAY(10000);
    uint8_t b;
    while (d10->receive(b)) {}
  }
};
}  // namespace

TEST_F(TransferLoop, ASendStopsBetweenTwoDataSetsAndKeepsItsPace) {
  const ptk::SendPlan plan = ptk::plan_send(dump_of(changed_d10()), 0x10);
  ASSERT_EQ(plan.data_sets.size(), 82u);
  bool stop = false;
  size_t sent = 0;
  const uint64_t start = pc::now_ms();
  const ptk::TransferEnd how = ptk::send_bank(
      plan, 40, [&] { return stop; }, [&](const ptk::SendProgress& p) { stop = p.sent == 5; }, sent);
  EXPECT_EQ(how, ptk::TransferEnd::STOPPED);
  EXPECT_EQ(sent, 5u);
  size_t bytes = 0;
  for (size_t k = 0; k < 5; ++k) bytes += plan.data_sets[k].size();
  EXPECT_GE(pc::now_ms() - start, ptk::wire_time_ms(bytes, 5, 40));   // each on the wire, then the pace
  settle();
  EXPECT_EQ(d10->device.d10.counters.data_sets, 5);
  for (int part = 0; part < 4; ++part)   // data sets 2 to 5
    EXPECT_EQ(d10->device.d10.memory.temp_tone[part], changed_d10().memory.temp_tone[part]) << part;
  EXPECT_NE(d10->device.d10.memory.temp_tone[4], changed_d10().memory.temp_tone[4]);
}

TEST_F(TransferLoop, AReceiveStoppedInTheMiddleKeepsTheWholeDataSetsThatCame) {
  d10->device.schedule_bulk_dump(pc::now_us() + 500000);
  ptk::ReceivedBank bank;
  const ptk::TransferEnd how =
      ptk::receive_bank(bank, 2000, [&] { return bank.counts.data_sets >= 10; }, [](const ptk::ReceiveProgress&) {});
  EXPECT_EQ(how, ptk::TransferEnd::STOPPED);
  ASSERT_GE(bank.counts.data_sets, 10u);
  ASSERT_LT(bank.counts.data_sets, 82u);
  const std::vector<sim::Message> all = sim::dump_messages(sim::D10());
  Bytes want;
  for (size_t k = 0; k < bank.counts.data_sets; ++k) want.insert(want.end(), all[k].begin(), all[k].end());
  EXPECT_EQ(bank.bytes(), want);
  EXPECT_LE(bank.counts.cut_short, 1u);   // the one on the wire when it stopped, if any
}

TEST_F(TransferLoop, ActiveSensingOnAQuietWireDoesNotKeepAReceiveWaiting) {
  sim::DeviceOptions o;
  o.realtime = true;
  connect(o);
  ptk::ReceivedBank bank;
  const uint64_t start = pc::now_ms();
  EXPECT_EQ(ptk::receive_bank(bank, 2000, [] { return false; }, [](const ptk::ReceiveProgress&) {}),
            ptk::TransferEnd::DONE);
  EXPECT_LT(pc::now_ms() - start, 2200u);
  EXPECT_GT(d10->device.bytes_out, 4u);   // FE every 300 ms
  EXPECT_EQ(bank.counts.data_sets + bank.counts.other_messages + bank.counts.bad_checksums + bank.counts.cut_short, 0u);
  EXPECT_TRUE(bank.bytes().empty());
}
