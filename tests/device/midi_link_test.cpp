// The MIDI links behind the MPU-401: splitting a byte stream into messages, the trace
// file, and choosing a link from the command-line options.
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "device_fixture.h"
#include "platform/midi/trace_link.h"
#include "platform/signals.h"
#include "shell/host.h"
#include "support/support.h"

using namespace devtest;

namespace {

// A real-time byte (F8, FE) comes out as soon as it arrives, ahead of the message it interrupts:
// F0 41 F8 10 FE F7 gives F8, FE and only then F0 41 10 F7. A new status byte closes an open
// exclusive without adding F7, and stray data bytes are kept together as one message.
TEST(Assembler, SplitsEveryKindOfMessage) {
  struct Case {
    const char* what;
    Bytes stream;
    std::vector<Bytes> messages;
  };
  const Case cases[] = {
      {"running status", {0x90, 0x3C, 0x40, 0x3E, 0x40}, {{0x90, 0x3C, 0x40}, {0x90, 0x3E, 0x40}}},
      {"two-byte messages", {0xC1, 0x05, 0xD2, 0x10}, {{0xC1, 0x05}, {0xD2, 0x10}}},
      {"real time inside exclusive",
       {0xF0, 0x41, 0xF8, 0x10, 0xFE, 0xF7},
       {{0xF8}, {0xFE}, {0xF0, 0x41, 0x10, 0xF7}}},
      {"real time inside a note", {0x90, 0xF8, 0x3C, 0x40}, {{0xF8}, {0x90, 0x3C, 0x40}}},
      {"status ends exclusive", {0xF0, 0x41, 0x10, 0x90, 0x3C, 0x40},
       {{0xF0, 0x41, 0x10}, {0x90, 0x3C, 0x40}}},
      {"stray data", {0x01, 0x02, 0xF8, 0x03, 0xF0, 0xF7}, {{0xF8}, {0x01, 0x02, 0x03}, {0xF0, 0xF7}}},
      {"system common", {0xF2, 0x01, 0x02, 0xF3, 0x05, 0xF6, 0x7F},
       {{0xF2, 0x01, 0x02}, {0xF3, 0x05}, {0xF6}, {0x7F}}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.stream), c.messages) << c.what;
}

std::string read_text(const std::string& path) { return testsupport::read_file(path); }

TEST(Trace, OneLinePerMessageEachWay) {
  const std::string dir = testsupport::make_temp_dir("trace");
  auto inner = std::make_shared<RecordingLink>();
  std::string error;
  auto trace = pc::make_trace_link(inner, dir + "/midi.txt", error);
  ASSERT_TRUE(trace) << error;
  // The request goes out byte by byte but has to end up as a single line. Its checksum follows
  // from address and size: 08+02+00+00+01+76 is 81 hex, and 7F brings that to a multiple of 80
  // hex.
  for (uint8_t b : request({0x08, 0x02, 0x00}, {0x00, 0x01, 0x76})) trace->send(b);
  inner->queue({0xFE, 0xF0, 0x41, 0x10, 0x16, 0x12, 0x05, 0x00, 0x00, 0x01, 0xF8, 0x02, 0x78,
                0xF7, 0x90, 0x3C});
  uint8_t b;
  // The trace sees incoming bytes only as they are read through it, so the queue is drained
  // although the values are not used here.
  while (trace->receive(b)) {
  }
  // The closing comes before the file is read: 90 3C still lacks a data byte, so only the end of
  // the stream can turn it into a line.
  trace->close();
  EXPECT_EQ(read_text(dir + "/midi.txt"),
            "> F0 41 10 16 11 08 02 00 00 01 76 7F F7\n"
            "< FE\n"
            "< F8\n"
            "< F0 41 10 16 12 05 00 00 01 02 78 F7\n"
            "< 90 3C\n");   // unfinished at the end: as it stands
}

// A file-size limit stands for a full disk: the write that crosses it fails (EFBIG).
[[noreturn]] void trace_twenty_lines_into_100_bytes(const std::string& path) {
  // Crossing the limit raises SIGXFSZ, whose default action kills the process; the signals must be
  // set up first so that the write returns an error instead.
  pc::set_up_signals();   // as the program does at its start
  const rlimit limit{100, 100};
  setrlimit(RLIMIT_FSIZE, &limit);
  std::string error;
  auto trace = pc::make_trace_link(std::make_shared<RecordingLink>(), path, error);
  for (int i = 0; i < 20; ++i)
    for (uint8_t b : Bytes{0x90, 0x3C, 0x40}) trace->send(b);   // 11 bytes a line
  // Taken before close(), so that exit code 0 proves the failure was noticed while sending and not
  // just at closing.
  const bool stopped = !trace->error().empty();
  trace->close();
  std::fprintf(stderr, "%s\n", trace->error().c_str());
  std::exit(stopped ? 0 : 1);
}

TEST(Trace, AFailedWriteStopsTheTraceAfterItsLastWholeLine) {
  const std::string dir = testsupport::make_temp_dir("trace-full");
  const std::string path = dir + "/midi.txt";
  // EXPECT_EXIT runs the function in a child process, which keeps the lowered file-size limit and
  // the exit away from the other tests; the file stays behind for the check below.
  EXPECT_EXIT(trace_twenty_lines_into_100_bytes(path), testing::ExitedWithCode(0),
              "writing failed: File too large");
  std::string lines;
  // Nine lines make 99 bytes and a tenth would end at 110. One more byte would fit under the
  // limit, but no piece of the tenth line may remain.
  for (int i = 0; i < 9; ++i) lines += "> 90 3C 40\n";
  EXPECT_EQ(read_text(path), lines);
}

class OpenMidi : public DeviceTest {
 protected:
  void TearDown() override {
    // After a refused open there may be no link, hence the test for null.
    if (auto link = pc::midi_link()) link->close();
    DeviceTest::TearDown();
  }
  // Folds both results into one number: 0 for success, otherwise the exit code reported for the
  // failure.
  int open(const pc::MachineOptions& o, std::string& error) {
    int code = 0;
    return ptk::try_open_midi(o, error, code) ? 0 : code;
  }
};

TEST_F(OpenMidi, TheSimulatorIsTheDefaultAndCanBeTraced) {
  const std::string dir = testsupport::make_temp_dir("open-midi");
  pc::MachineOptions o;
  o.midi_trace = dir + "/trace.txt";
  std::string error;
  ASSERT_EQ(open(o, error), 0) << error;
  ASSERT_TRUE(ptk::PTKINT_INIT());
  ptk::T_TIMBRE_RECORD t{};
  ASSERT_TRUE(ptk::PTKINT_READ_I_TIMBRE(0, t));
  pc::midi_link()->close();
  sim::TimbreData want = sim::generated_timbre(0);
  // The request asks for 8 bytes at 05 00 00, so the expected reply carries the first 8 bytes of
  // the generated timbre. The whole file is compared, which also shows that PTKINT_INIT adds no
  // line of its own.
  std::string reply = pc::TraceLink::line('<', data_set({0x05, 0x00, 0x00},
                                                        Bytes(want.begin(), want.begin() + 8)));
  EXPECT_EQ(read_text(dir + "/trace.txt"),
            "> F0 41 10 16 11 05 00 00 00 00 08 73 F7\n" + reply + "\n");
}

TEST_F(OpenMidi, SimulatorStartsFromAndDumpsToSyxFiles) {
  const std::string dir = testsupport::make_temp_dir("open-midi");
  pc::MachineOptions o;
  o.sim_dump = dir + "/first.syx";
  std::string error;
  ASSERT_EQ(open(o, error), 0) << error;
  ASSERT_TRUE(ptk::PTKINT_INIT());
  ASSERT_TRUE(ptk::PTKINT_SEND_TEXT("Dumped", "memory"));
  // The first simulator has to be closed before its dump is used as the load file of the second,
  // which can know the text only from there.
  pc::midi_link()->close();

  o.sim_load = dir + "/first.syx";
  o.sim_dump = "";
  ASSERT_EQ(open(o, error), 0) << error;
  auto d10 = std::dynamic_pointer_cast<sim::SimLink>(pc::midi_link());
  ASSERT_TRUE(d10);
  const auto& shown = d10->device.d10.memory.display;
  // Each of the two texts fills 16 characters, padded with blanks.
  EXPECT_EQ(std::string(shown.begin(), shown.end()), "Dumped          memory          ");
}

TEST_F(OpenMidi, BadOptionsEndTheRunWithTheirCodes) {
  const std::string dir = testsupport::make_temp_dir("open-midi");
  testsupport::write_file(dir + "/junk.syx", "not a sysex file");
  struct Case {
    const char* what;
    pc::MachineOptions o;
    int code;
  };
  // Each case spoils a single option and leaves the others at their defaults, so the code can come
  // only from that option.
  std::vector<Case> cases(5);
  cases[0] = {"fault", {}, pc::EXIT_BAD_FAULT};
  cases[0].o.sim_fault = "grumpy";
  cases[1] = {"missing load", {}, pc::EXIT_BAD_SIM_LOAD};
  cases[1].o.sim_load = dir + "/none.syx";
  cases[2] = {"junk load", {}, pc::EXIT_BAD_SIM_LOAD};
  cases[2].o.sim_load = dir + "/junk.syx";
  cases[3] = {"trace", {}, pc::EXIT_BAD_TRACE};
  cases[3].o.midi_trace = dir + "/no/such/dir/trace.txt";
  cases[4] = {"port", {}, pc::EXIT_NO_MIDI_PORT};
  cases[4].o.midi_port = "no-such-port-anywhere";
  for (const Case& c : cases) {
    // A fresh string for each case, so a message left by an earlier one cannot pass the check for
    // a non-empty error.
    std::string error;
    EXPECT_EQ(open(c.o, error), c.code) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST_F(OpenMidi, EveryFaultNameIsKnown) {
  for (const char* name : {"silent", "bad-checksum", "truncate", "stall", "overlong", "noise"}) {
    sim::Fault f;
    EXPECT_TRUE(sim::parse_fault(name, f)) << name;
    // Going back from the fault to its name also catches two names parsed to the same fault.
    EXPECT_STREQ(sim::fault_name(f), name);
  }
}

}  // namespace
