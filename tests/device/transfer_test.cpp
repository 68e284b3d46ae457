// Tone, timbre and display-text transfers against the simulated D10: the messages of
// every kind of read and write, the addresses of every part and slot, what a read
// copies into its record, and a timbre that takes its library tone along.
#include <cstring>

#include "device_fixture.h"
#include "store/library.h"
#include "store/namelist.h"
#include "store/settings.h"
#include "support/support.h"

using namespace devtest;

namespace {

class Transfer : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    // The simulator has to be in place before PTKINT_INIT. Some tests count messages without
    // clearing first, so they also rely on the initialisation sending none.
    d10 = use_sim();
    ASSERT_TRUE(ptk::PTKINT_INIT());
  }
  std::shared_ptr<RecordedSim> d10;
};

// Copies n raw bytes starting at p, which may run on past one field into those behind it; the
// timbre tests use this to look at the tail of a record.
Bytes bytes_of(const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  return Bytes(b, b + n);
}

// The address follows the five header bytes F0 41 10 16 12, so the message must have at least
// eight bytes.
Bytes addr_of(const Bytes& m) { return Bytes(m.begin() + 5, m.begin() + 8); }

// Fills the 246 bytes that travel with a pattern that depends on the seed, so that tones of
// different parts or slots cannot be mistaken for each other. For seed 3, byte 20 is 143 & 0x7F =
// 15. Keeping to seven bits means that sending does not change the bytes, and tests can compare
// them directly.
ptk::T_TONE_RECORD sample_tone(uint8_t seed) {
  ptk::T_TONE_RECORD t{};
  auto* b = reinterpret_cast<uint8_t*>(&t);
  for (int i = 0; i < 246; ++i) b[i] = uint8_t((i * 7 + seed) & 0x7F);
  std::memcpy(t.NAME, "Test Tone ", 10);
  return t;
}

TEST_F(Transfer, InternalToneIsOneRequestAndNoDataSet) {
  ptk::T_TONE_RECORD t{};
  ASSERT_TRUE(ptk::PTKINT_READ_TONE(128, t));
  ASSERT_EQ(d10->messages().size(), 1u);
  // Sizes are in digits of seven bits: 01 76 is 1 * 128 + 118 = 246 bytes.
  EXPECT_EQ(d10->messages()[0], request({0x08, 0x00, 0x00}, {0x00, 0x01, 0x76}));
  EXPECT_EQ(bytes_of(&t, 246), bytes_of(d10->device.d10.memory.int_tone[0].data(), 246));
}

// A preset tone is fetched in two steps: a data set points the temporary timbre of part 1 at the
// tone, then a request reads that part's temporary tone. The read therefore changes what part 1
// holds.
TEST_F(Transfer, PresetToneGoesThroughTheDummyTimbreOfPart1) {
  ptk::T_TONE_RECORD t{};
  ASSERT_TRUE(ptk::PTKINT_READ_TONE(0, t));
  auto m = d10->messages();
  ASSERT_EQ(m.size(), 2u);
  Bytes dummy = {0xF0, 0x41, 0x10, 0x16, 0x12, 0x03, 0x00, 0x00};
  dummy.insert(dummy.end(), 16, 0x00);
  // The address sums to 3 and the data to 0, so the checksum is 128 - 3 = 0x7D.
  dummy.insert(dummy.end(), {0x7D, 0xF7});
  EXPECT_EQ(m[0], dummy);
  EXPECT_EQ(m[0].size(), 26u);
  EXPECT_EQ(m[1], request({0x04, 0x00, 0x00}, {0x00, 0x01, 0x76}));
  sim::ToneData want = sim::generated_tone(sim::GROUP_A, 0);
  EXPECT_EQ(bytes_of(&t, 246), Bytes(want.begin(), want.end()));
  EXPECT_EQ(t.FLAG, 0);
}

TEST_F(Transfer, ToneNumberPicksGroupAndNumber) {
  struct Case {
    int16_t no;
    uint8_t group, number;
  };
  // The group is the tone number divided by 64 and the number is the remainder: 255 is 3 * 64 +
  // 63. Numbers from 128 belong to the internal tones, which are read directly, so none of them is
  // here.
  for (Case c : {Case{255, 3, 63}, Case{64, 1, 0}, Case{127, 1, 63}, Case{192, 3, 0}}) {
    d10->sent.clear();
    ptk::T_TONE_RECORD t{};
    ASSERT_TRUE(ptk::PTKINT_READ_TONE(c.no, t));
    EXPECT_EQ(ptk::DUMMY_TIMBRE.TONE_GROUP, c.group);
    EXPECT_EQ(ptk::DUMMY_TIMBRE.TONE_NUMBER, c.number);
    EXPECT_EQ(d10->messages()[0][8], c.group);
    EXPECT_EQ(d10->messages()[0][9], c.number);
    sim::ToneData want = sim::generated_tone(c.group, c.number);
    EXPECT_EQ(bytes_of(&t, 246), Bytes(want.begin(), want.end())) << c.no;
  }
}

TEST_F(Transfer, TemporaryTonesOfEveryPart) {
  // Parts lie 246 bytes apart, counted in digits of seven bits. The third part starts at 2 * 246 =
  // 492 = 3 * 128 + 108, which is 03 6C.
  const Bytes addrs[8] = {{0x04, 0x00, 0x00}, {0x04, 0x01, 0x76}, {0x04, 0x03, 0x6C},
                          {0x04, 0x05, 0x62}, {0x04, 0x07, 0x58}, {0x04, 0x09, 0x4E},
                          {0x04, 0x0B, 0x44}, {0x04, 0x0D, 0x3A}};
  for (uint8_t k = 0; k < 8; ++k) {
    d10->sent.clear();
    ptk::T_TONE_RECORD t = sample_tone(k);
    ASSERT_TRUE(ptk::PTKINT_WRITE_TONE_TEMP(k, t));
    ptk::T_TONE_RECORD back{};
    ASSERT_TRUE(ptk::PTKINT_READ_T_TONE(k, back));
    auto m = d10->messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(addr_of(m[0]), addrs[k]);
    EXPECT_EQ(m[1], request(addrs[k], {0x00, 0x01, 0x76}));
    EXPECT_EQ(bytes_of(&back, 246), bytes_of(&t, 246));
  }
}

TEST_F(Transfer, InternalToneSlotsCountFromOneWhenWrittenAndZeroWhenRead) {
  struct Case {
    uint8_t write_no;
    int16_t read_no;
    Bytes addr;
  };
  // Slots lie 256 bytes apart although a tone has only 246, so the middle digit goes up by two for
  // each slot: slot 63 counted from zero is at 63 * 2 = 0x7E.
  for (const Case& c : {Case{1, 0, {0x08, 0x00, 0x00}}, Case{2, 1, {0x08, 0x02, 0x00}},
                        Case{64, 63, {0x08, 0x7E, 0x00}}}) {
    d10->sent.clear();
    ptk::T_TONE_RECORD t = sample_tone(c.write_no), back{};
    ASSERT_TRUE(ptk::PTKINT_WRITE_TONE_INT(c.write_no, t));
    ASSERT_TRUE(ptk::PTKINT_READ_I_TONE(c.read_no, back));
    auto m = d10->messages();
    EXPECT_EQ(addr_of(m[0]), c.addr);
    EXPECT_EQ(m[1], request(c.addr, {0x00, 0x01, 0x76}));
    EXPECT_EQ(bytes_of(&back, 246), bytes_of(&t, 246));
  }
}

TEST_F(Transfer, ToneWriteIsExactly256BytesAndLeavesOutFlag) {
  ptk::T_TONE_RECORD a = sample_tone(3), b = a;
  a.FLAG = 0;
  b.FLAG = 1;
  ASSERT_TRUE(ptk::PTKINT_WRITE_TONE({0x04, 0x00, 0x00}, a));
  ASSERT_TRUE(ptk::PTKINT_WRITE_TONE({0x04, 0x00, 0x00}, b));
  auto m = d10->messages();
  ASSERT_EQ(m.size(), 2u);
  // Five header bytes, three of address, 246 of data, the checksum and F7.
  EXPECT_EQ(m[0].size(), 256u);
  EXPECT_EQ(m[0], m[1]);
  EXPECT_EQ(m[0], data_set({0x04, 0x00, 0x00}, bytes_of(&a, 246)));
  EXPECT_EQ(m[0][255], 0xF7);
}

TEST_F(Transfer, DamagedRecordBytesTravelAsSevenBits) {
  ptk::T_TONE_RECORD t = sample_tone(2);
  t.PARTIAL_X[0].WG_PCM_NO = 0xFF;   // would be a system reset on the wire
  t.NAME[3] = 0xF7;                  // would end the message
  ASSERT_TRUE(ptk::PTKINT_WRITE_TONE_TEMP(0, t));
  auto m = d10->messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].size(), 256u);
  // The data starts at byte 8 and the record starts with the name. The top bit is cleared, so 0xF7
  // travels as 0x77.
  EXPECT_EQ(m[0][8 + 3], 0x77);
  // The first partial begins 14 bytes into the record, and WG_PCM_NO is the sixth byte in it.
  EXPECT_EQ(m[0][8 + 14 + 5], 0x7F);
}

TEST_F(Transfer, WritesResetTheInterfaceFirstAndTheDisplayTextDoesNot) {
  ptk::T_TIMBRE_RECORD timbre{};
  pc::mpu_power_on();   // out of UART mode: only a write that resets gets through
  ASSERT_TRUE(ptk::PTKINT_WRITE_TIMBRE_INT(0, timbre));
  EXPECT_EQ(d10->messages().size(), 1u);
  pc::mpu_power_on();
  ASSERT_TRUE(ptk::PTKINT_WRITE_TONE_TEMP(0, sample_tone(1)));
  EXPECT_EQ(d10->messages().size(), 2u);
  pc::mpu_power_on();
  // The call still reports success, but with the interface out of UART mode nothing reaches the
  // D10, so the count stays at two.
  ASSERT_TRUE(ptk::PTKINT_SEND_TEXT("a", "b"));
  EXPECT_EQ(d10->messages().size(), 2u);
}

TEST_F(Transfer, TemporaryTimbresOfParts) {
  struct Case {
    int16_t part;
    uint8_t low;
  };
  // This read counts parts from 1, while PTKINT_WRITE_TIMBRE_TEMP counts them from 0. Each part
  // takes 16 bytes, hence steps of 0x10.
  for (Case c : {Case{1, 0x00}, Case{2, 0x10}, Case{3, 0x20}, Case{8, 0x70}}) {
    d10->sent.clear();
    ptk::T_TIMBRE_RECORD t;
    // A known filler shows which bytes the read touches: the first 16 must change to the D10's
    // data and the 22 behind them must not.
    std::memset(&t, 0x33, sizeof t);
    ASSERT_TRUE(ptk::PTKINT_READ_T_TIMBRE(c.part, t));
    EXPECT_EQ(d10->messages()[0], request({0x03, 0x00, c.low}, {0x00, 0x00, 0x10}));
    const auto& want = d10->device.d10.memory.temp_timbre[c.part - 1];
    EXPECT_EQ(bytes_of(&t, 16), Bytes(want.begin(), want.end()));
    EXPECT_EQ(bytes_of(&t.FLAG, 22), Bytes(22, 0x33));   // the library's fields stay
  }
}

TEST_F(Transfer, InternalTimbresOfSlots) {
  struct Case {
    int16_t slot;
    Bytes addr;
  };
  // A slot takes eight bytes: slot 16 is at 128, written 01 00, and slot 127 at 1016 = 7 * 128 +
  // 120, written 07 78.
  for (const Case& c : {Case{0, {0x05, 0x00, 0x00}}, Case{16, {0x05, 0x01, 0x00}},
                        Case{64, {0x05, 0x04, 0x00}}, Case{127, {0x05, 0x07, 0x78}}}) {
    d10->sent.clear();
    ptk::T_TIMBRE_RECORD t;
    std::memset(&t, 0x44, sizeof t);
    ASSERT_TRUE(ptk::PTKINT_READ_I_TIMBRE(c.slot, t));
    EXPECT_EQ(d10->messages()[0], request(c.addr, {0x00, 0x00, 0x08}));
    const auto& want = d10->device.d10.memory.int_timbre[c.slot];
    EXPECT_EQ(bytes_of(&t, 8), Bytes(want.begin(), want.end()));
    // An internal timbre ends before OUTPUT_LEVEL, so the read must leave that field and
    // everything behind it alone.
    EXPECT_EQ(bytes_of(&t.OUTPUT_LEVEL, 30), Bytes(30, 0x44));
  }
}

TEST_F(Transfer, TimbreWritesCarry16Or8Bytes) {
  ptk::T_TIMBRE_RECORD t{};
  t.TONE_GROUP = 1;
  t.TONE_NUMBER = 5;
  t.KEY_SHIFT = 24;
  t.OUTPUT_LEVEL = 90;
  t.PANPOT = 3;
  t.FLAG = 1;   // the library's own fields never travel
  std::memcpy(t.NAME, "Some Name ", 10);
  ASSERT_TRUE(ptk::PTKINT_WRITE_TIMBRE_TEMP(0, t));
  ASSERT_TRUE(ptk::PTKINT_WRITE_TIMBRE_TEMP(7, t));
  ASSERT_TRUE(ptk::PTKINT_WRITE_TIMBRE_INT(127, t));
  auto m = d10->messages();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0], data_set({0x03, 0x00, 0x00}, bytes_of(&t, 16)));
  EXPECT_EQ(m[0].size(), 26u);
  EXPECT_EQ(m[1], data_set({0x03, 0x00, 0x70}, bytes_of(&t, 16)));
  EXPECT_EQ(m[2], data_set({0x05, 0x07, 0x78}, bytes_of(&t, 8)));
  EXPECT_EQ(m[2].size(), 18u);
  // Part 8 now plays tone b 6.
  sim::ToneData want = sim::generated_tone(sim::GROUP_B, 5);
  // Writing a part's temporary timbre makes the simulator load the tone it names into that part's
  // temporary tone.
  EXPECT_EQ(d10->device.d10.memory.temp_tone[7], want);
}

TEST_F(Transfer, DisplayTextIsTwoLinesOf16) {
  struct Case {
    std::string s1, s2, shown;
  };
  const Case cases[] = {
      {"", "", std::string(32, ' ')},
      {"", "Hello", std::string(16, ' ') + "Hello           "},
      {"Sixteen chars ok", "", "Sixteen chars ok" + std::string(16, ' ')},
      {"A line of twenty ch.", "x", "A line of twentyx               "},
      {"caf\x82 \xFF", "\xF7", "caf? ?          ?               "},   // ASCII only
  };
  // Each text is cut or filled with blanks to 16 characters, and bytes outside ASCII turn into
  // question marks, so the message has 8 + 32 + 2 = 42 bytes whatever the input.
  for (const Case& c : cases) {
    d10->sent.clear();
    ASSERT_TRUE(ptk::PTKINT_SEND_TEXT(c.s1, c.s2));
    auto m = d10->messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].size(), 42u);
    EXPECT_EQ(m[0], data_set({0x20, 0x00, 0x00}, bytes_of(c.shown.data(), 32)));
    const auto& shown = d10->device.d10.memory.display;
    EXPECT_EQ(std::string(shown.begin(), shown.end()), c.shown);
  }
}

TEST_F(Transfer, TimbreWithAMissingLibraryToneIsReportedAndSentAlone) {
  ptk::T_TIMBRE_RECORD t{};
  // FLAG1 set to 1 makes the write look up TONE_NAME in the library. A failed lookup is reported
  // but does not fail the call.
  t.FLAG1 = 1;
  std::memcpy(t.TONE_NAME, "Lost Tone ", 10);
  ASSERT_TRUE(ptk::PTKINT_WRITE_TIMBRE_TEMP(1, t));
  EXPECT_EQ(d10->messages().size(), 1u);
  EXPECT_EQ(addr_of(d10->messages()[0]), (Bytes{0x03, 0x00, 0x10}));
  ASSERT_EQ(reports().size(), 1u);
  // The two blanks before "not found" are right: the name is printed with its tenth character, a
  // blank.
  EXPECT_EQ(reports()[0], "PTKINT - 1 Tone Lost Tone  not found.");
}

TEST_F(Transfer, TimbreWithALibraryToneTakesItToTheSamePart) {
  const std::string dir = testsupport::make_temp_dir("ptkint");
  ptk::SETTINGS.NAME_TONE.set(dir + "/PATCHKIT.TON");
  ptk::SETTINGS.NAME_TIMBRE.set(dir + "/PATCHKIT.TIM");
  ptk::PTKINIT_OPEN_FILES(true);
  ptk::T_TONE_RECORD tone = sample_tone(9);
  std::memcpy(tone.NAME, "Lib Tone 1", 10);
  auto* node = new ptk::T_TONE_M_RECORD;
  node->NAME = "Lib Tone 1";
  // The lookup needs both the stored tone and a list node with its name and RECNO, so the tone is
  // written before the node goes into the list.
  ptk::PTKCOM_TONE_WRITE_DB(tone, node->RECNO);
  ptk::PTKCOM_NAME_INSERT(ptk::TONE_M, node, ptk::TONE_COUNT);

  ptk::T_TIMBRE_RECORD t{};
  t.FLAG1 = 1;
  std::memcpy(t.TONE_NAME, "Lib Tone 1", 10);
  ASSERT_TRUE(ptk::PTKINT_WRITE_TIMBRE_TEMP(1, t));
  auto m = d10->messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].size(), 26u);
  EXPECT_EQ(addr_of(m[0]), (Bytes{0x03, 0x00, 0x10}));
  // The tone must follow the timbre: a timbre arriving at a part loads a tone there and would
  // overwrite one sent earlier.
  EXPECT_EQ(m[1], data_set({0x04, 0x01, 0x76}, bytes_of(&tone, 246)));
  EXPECT_TRUE(reports().empty());

  // The list, its count and the library files are global, so they are put back for the tests that
  // run later in the same process.
  ptk::PTKMISC_FREE(ptk::TONE_M);
  ptk::TONE_COUNT = 0;
  ptk::PTKINIT_CLOSE_FILES();
}

}  // namespace
