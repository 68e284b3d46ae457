// The simulated D10: its generated sounds, its answers to requests and data sets, the
// tone a part loads when its timbre names one, its .syx files, and its wire: timing,
// real-time bytes and every fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/midi/assembler.h"
#include "sim/lib/device.h"
#include "sim/lib/syx.h"
#include "support/support.h"

namespace {

using sim::Message;

// Runs the bytes through the program's own MIDI assembler, so a test counts messages as a receiver
// would. The final flush hands over a message that never got its F7; the stall fault below counts
// on that.
std::vector<Message> split(const std::vector<uint8_t>& bytes) {
  std::vector<Message> out;
  pc::MidiAssembler a([&](const pc::MidiMessage& m) { out.push_back(m); });
  for (uint8_t b : bytes) a.feed(b);
  a.flush();
  return out;
}

TEST(Presets, NamesArePrintableUniqueAndValuesInRange) {
  for (int g = 0; g < 4; ++g) {
    std::set<std::string> names;
    for (int n = 0; n < 64; ++n) {
      // A tone is 10 name characters, 4 common bytes at offsets 10 to 13, then four partials of
      // PARTIAL_BYTES each. TONE_COMMON_MAX is indexed by the offset within the tone, PARTIAL_MAX
      // by the offset within one partial.
      sim::ToneData t = sim::generated_tone(g, n);
      std::string name(t.begin(), t.begin() + 10);
      EXPECT_EQ(name, sim::generated_tone_name(g, n));
      EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return c >= 32 && c < 127; }));
      names.insert(name);
      for (int i = 10; i < 14; ++i) EXPECT_LE(t[i], sim::TONE_COMMON_MAX[i]);
      for (int p = 0; p < 4; ++p)
        for (int i = 0; i < sim::PARTIAL_BYTES; ++i)
          EXPECT_LE(t[14 + p * sim::PARTIAL_BYTES + i], sim::PARTIAL_MAX[i]);
    }
    // A repeated name would make the set smaller than 64. The set is made anew for each group, so
    // names are compared only within their group.
    EXPECT_EQ(names.size(), 64u) << g;
  }
  EXPECT_EQ(sim::generated_tone_name(sim::GROUP_A, 0), "Sim Bass 1");
  for (int n = 0; n < 128; ++n) {
    sim::TimbreData t = sim::generated_timbre(n);
    for (int i = 0; i < 16; ++i) EXPECT_LE(t[i], sim::TIMBRE_MAX[i]);
  }
}

TEST(D10, AnswersARequestFromItsMemory) {
  sim::D10 d10;
  // Address bytes hold 7 bits, so the middle 2 stands for 2 * 128 = 256 bytes. Internal tones
  // start 256 apart, which makes this the second one, int_tone[1].
  auto replies = d10.handle(sim::data_request(sim::address(8, 2, 0), 246));
  ASSERT_EQ(replies.size(), 1u);
  const auto& tone = d10.memory.int_tone[1];
  EXPECT_EQ(replies[0], sim::data_set(sim::address(8, 2, 0), tone.data(), 246));
  // A request across the temporary timbres of part 1 and part 2.
  replies = d10.handle(sim::data_request(sim::address(3, 0, 8), 16));
  ASSERT_EQ(replies.size(), 1u);
  // The data of a reply starts at index 8, after five header bytes and three of address. The
  // request began at byte 8 of a 16-byte timbre, so the first 8 data bytes are the end of part
  // 1's.
  EXPECT_EQ(Message(replies[0].begin() + 8, replies[0].begin() + 16),
            Message(d10.memory.temp_timbre[0].begin() + 8, d10.memory.temp_timbre[0].end()));
}

TEST(D10, LongRequestsAreAnsweredInPacketsOf256) {
  sim::D10 d10;
  auto replies = d10.handle(sim::data_request(sim::TEMP_TONE_BASE, 600));
  ASSERT_EQ(replies.size(), 3u);
  // A data set adds 10 bytes to its data: 8 before it, the checksum and F7 after it. The 600 bytes
  // go out as 256, 256 and 88.
  EXPECT_EQ(replies[0].size(), 256u + 10);
  EXPECT_EQ(replies[1][5], 0x04);
  EXPECT_EQ(replies[1][6], 0x02);   // 256 bytes on: 04 02 00
  EXPECT_EQ(replies[2].size(), 600u - 512 + 10);
}

TEST(D10, IgnoresWhatIsNotForItOrOutsideItsAreas) {
  sim::D10 d10;
  Message wrong_device = sim::data_request(sim::INT_TONE_BASE, 246);
  // Byte 2 is the device number, 0x10 in the messages the simulator answers.
  wrong_device[2] = 0x11;
  Message bad_sum = sim::data_request(sim::INT_TONE_BASE, 246);
  // A request has 13 bytes, with the checksum at index 11. Flipping its lowest bit makes it wrong
  // but still a valid 7-bit data byte.
  bad_sum[11] ^= 1;
  // The third request starts at offset 128 + 112 = 240, inside the tone, but its 16 bytes would
  // end at 256: a range must fit as a whole. The last message ends after two address bytes.
  const Message cases[] = {
      wrong_device,
      bad_sum,
      sim::data_request(sim::address(8, 1, 0x70), 16),   // past a tone's 246 bytes
      sim::data_request(sim::address(0x10, 0, 0), 1),    // an area it does not keep
      sim::data_request(sim::INT_TONE_BASE, 0),
      {0xF0, 0x41, 0x10, 0x16, 0x11, 0x08, 0x00, 0xF7},
  };
  for (const Message& m : cases) EXPECT_TRUE(d10.handle(m).empty());
}

TEST(D10, AppliesOnlyDataSetsWithTheRightChecksum) {
  sim::D10 d10;
  const auto* text = reinterpret_cast<const uint8_t*>("Hello there     world           ");
  Message m = sim::data_set(sim::DISPLAY_BASE, text, 32);
  m[m.size() - 2] ^= 1;
  d10.handle(m);
  EXPECT_EQ(d10.counters.bad_checksums, 1);
  EXPECT_NE(std::string(d10.memory.display.begin(), d10.memory.display.end()).substr(0, 5), "Hello");
  d10.handle(sim::data_set(sim::DISPLAY_BASE, text, 32));
  EXPECT_EQ(std::string(d10.memory.display.begin(), d10.memory.display.end()),
            std::string(reinterpret_cast<const char*>(text), 32));
}

TEST(D10, APartLoadsTheToneItsTimbreNames) {
  sim::D10 d10;
  sim::ToneData mine = sim::generated_tone(sim::GROUP_R, 9);
  // The changed name makes this tone differ from the generated one, so the group 2 case passes
  // only if the part copies from internal memory.
  mine[0] = 'Z';
  d10.handle(sim::data_set(sim::INT_TONE_BASE + 5 * 256, mine.data(), 246));
  struct Case {
    uint8_t group, number;
    sim::ToneData tone;
  };
  const Case cases[] = {{0, 0, sim::generated_tone(0, 0)},
                        {1, 63, sim::generated_tone(1, 63)},
                        {2, 5, mine},
                        {3, 17, sim::generated_tone(3, 17)}};
  for (const Case& c : cases) {
    uint8_t timbre[2] = {c.group, c.number};
    // The first two bytes of a temporary timbre are tone group and number. Timbres lie 16 bytes
    // apart, so this is part 4, whose tone is temp_tone[3].
    d10.handle(sim::data_set(sim::TEMP_TIMBRE_BASE + 16 * 3, timbre, 2));
    EXPECT_EQ(d10.memory.temp_tone[3], c.tone) << int(c.group);
  }
  // Other bytes of the timbre, or a tone that does not exist, leave the tone alone.
  sim::ToneData before = d10.memory.temp_tone[3];
  uint8_t level = 99;
  d10.handle(sim::data_set(sim::TEMP_TIMBRE_BASE + 16 * 3 + 8, &level, 1));
  uint8_t nothing[2] = {7, 0};
  d10.handle(sim::data_set(sim::TEMP_TIMBRE_BASE + 16 * 3, nothing, 2));
  EXPECT_EQ(d10.memory.temp_tone[3], before);
}

TEST(Syx, DumpAndLoadGiveBackTheSameMemory) {
  const std::string dir = testsupport::make_temp_dir("syx");
  sim::D10 a;
  sim::ToneData t = sim::generated_tone(1, 1);
  // Temporary tones follow each other 246 bytes apart, without the padding to 256 that internal
  // ones have.
  a.write(sim::TEMP_TONE_BASE + 246 * 2, t.data(), 246);   // part 3 plays another tone
  uint8_t timbre[8] = {3, 3, 3, 3, 3, 3, 1, 0};
  a.write(sim::INT_TIMBRE_BASE + 8 * 100, timbre, 8);
  std::string error;
  ASSERT_TRUE(sim::dump_syx(a, dir + "/mem.syx", error)) << error;
  sim::D10 b;
  // Drops the sounds b was built with, so that what matches afterwards has come from the file.
  b.memory = sim::Memory{};
  ASSERT_TRUE(sim::load_syx(b, dir + "/mem.syx", error)) << error;
  EXPECT_EQ(b.memory.temp_tone, a.memory.temp_tone);
  EXPECT_EQ(b.memory.temp_timbre, a.memory.temp_timbre);
  EXPECT_EQ(b.memory.int_tone, a.memory.int_tone);
  EXPECT_EQ(b.memory.int_timbre, a.memory.int_timbre);
  EXPECT_EQ(b.memory.display, a.memory.display);
  // These add up to 82 messages, the number the bulk dump test expects to be spoiled.
  EXPECT_EQ(sim::dump_messages(a).size(), 1u + 8 + 8 + 64 + 1);
}

TEST(Syx, RefusesAnythingButD10DataSets) {
  const std::string dir = testsupport::make_temp_dir("syx");
  sim::D10 fresh;
  Message good = sim::data_set(sim::DISPLAY_BASE, reinterpret_cast<const uint8_t*>("XXXX"), 4);
  Message bad_sum = good;
  bad_sum[bad_sum.size() - 2] ^= 1;
  const std::string files[] = {
      "plain text",
      std::string(good.begin(), good.end()) + std::string(bad_sum.begin(), bad_sum.end()),
      std::string(good.begin(), good.end()) + "\x90\x3C\x40",
      "",
  };
  for (const std::string& bytes : files) {
    testsupport::write_file(dir + "/f.syx", bytes);
    sim::D10 d10;
    std::string error;
    EXPECT_FALSE(sim::load_syx(d10, dir + "/f.syx", error));
    EXPECT_FALSE(error.empty());
    // Two of the files begin with a good data set for the display. It must not be applied either:
    // a file is taken whole or not at all.
    EXPECT_EQ(d10.memory.display, fresh.memory.display);
  }
}

// Puts a whole message into the device at `at` and collects what comes out up to `until`.
std::vector<std::pair<uint64_t, uint8_t>> exchange(sim::Device& d, const Message& m,
                                                   uint64_t at, uint64_t until) {
  // All bytes are put at the same moment; with wire speed on, the device itself spaces them out.
  for (uint8_t b : m) d.put(b, at);
  std::vector<std::pair<uint64_t, uint8_t>> out;
  // Steps of 10 us divide the 320 us of a byte, so the recorded times are exact. With `until`
  // equal to `at` there is a single pass.
  for (uint64_t t = at; t <= until; t += 10) {
    uint8_t b;
    while (d.get(b, t)) out.push_back({t, b});
  }
  return out;
}

TEST(Wire, BytesTake320MicrosecondsEachWay) {
  sim::DeviceOptions o;
  o.wire_speed = true;
  sim::Device d(o);
  auto out = exchange(d, sim::data_request(sim::INT_TIMBRE_BASE, 8), 1000, 100000);
  ASSERT_EQ(out.size(), 18u);
  // The request arrives at 1000 + 13 * 320; the reply's bytes follow at 320 us each.
  EXPECT_EQ(out.front().first, 1000u + 14 * 320);
  // The reply has 8 data bytes and 10 around them. The last of the 18 is through at 13 + 18 = 31
  // byte times.
  EXPECT_EQ(out.back().first, 1000u + 31 * 320);
  EXPECT_EQ(d.next_due_us(200000), UINT64_MAX);
}

TEST(Wire, ABulkDumpIsTheWholeMemoryAsDataSetsEachSpoiledByTheFault) {
  sim::DeviceOptions o;
  o.wire_speed = true;
  o.fault = sim::Fault::bad_checksum;
  sim::Device d(o);
  d.schedule_bulk_dump(50000);
  uint8_t b;
  EXPECT_FALSE(d.get(b, 49999));
  EXPECT_EQ(d.next_due_us(0), 50000u);
  Message got;
  // 20000 byte times are 6.4 seconds, more than the dump needs; a larger memory may need a longer
  // loop.
  for (uint64_t t = 50000; t <= 50000 + 20000 * 320; t += 320)
    while (d.get(b, t)) got.push_back(b);
  Message want;
  for (Message m : sim::dump_messages(sim::D10())) {
    // The fault adds one to the checksum and wraps within 7 bits: 0x7F becomes 0, never a status
    // byte.
    m[m.size() - 2] = (m[m.size() - 2] + 1) & 0x7F;
    want.insert(want.end(), m.begin(), m.end());
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(d.spoiled, 82);
  EXPECT_EQ(d.next_due_us(60000000), UINT64_MAX);   // once
}

TEST(Wire, WithoutWireSpeedTheAnswerIsThereAtOnce) {
  sim::Device d;
  auto out = exchange(d, sim::data_request(sim::INT_TIMBRE_BASE, 8), 500, 500);
  EXPECT_EQ(out.size(), 18u);
}

TEST(Wire, RealTimeBytesAreInterleaved) {
  sim::DeviceOptions o;
  o.realtime = true;
  sim::Device d(o);
  auto out = exchange(d, sim::data_request(sim::INT_TONE_BASE, 246), 10, 10);
  std::vector<uint8_t> bytes;
  for (auto& p : out) bytes.push_back(p.second);
  // One active sensing byte comes first, then the 256 bytes of the reply with a clock after each
  // 16, which makes 16 clocks.
  ASSERT_EQ(bytes.size(), 1 + 256 + 16u);
  EXPECT_EQ(bytes[0], 0xFE);
  EXPECT_EQ(bytes[17], 0xF8);   // after the 16th byte of the message
  std::vector<uint8_t> rest;
  // Real-time bytes are F8 and above, so this filter keeps the F0 and F7 of the message itself.
  std::copy_if(bytes.begin(), bytes.end(), std::back_inserter(rest), [](uint8_t b) { return b < 0xF8; });
  EXPECT_EQ(rest, sim::data_set(sim::INT_TONE_BASE, d.d10.memory.int_tone[0].data(), 246));
  // Active sensing on a quiet wire every 300 ms.
  uint8_t b;
  EXPECT_FALSE(d.get(b, 10 + sim::SENSING_US - 1));
  EXPECT_TRUE(d.get(b, 10 + sim::SENSING_US));
  EXPECT_EQ(b, 0xFE);
}

TEST(Wire, EveryFaultSpoilsTheReplyAsItSays) {
  const Message good = [] {
    sim::D10 d10;
    return d10.handle(sim::data_request(sim::INT_TIMBRE_BASE, 8))[0];
  }();
  struct Case {
    sim::Fault fault;
    size_t messages, length;   // of the last message
    bool ends_in_f7, checksum_fits;
  };
  // The good reply has 18 bytes. Truncate and stall keep 8 + 4 of them, and only truncate still
  // closes with F7. Overlong adds 300 bytes and a checksum that fits them. Noise yields three more
  // messages ahead of a reply one byte too long.
  const Case cases[] = {
      {sim::Fault::bad_checksum, 1, 18, true, false},
      {sim::Fault::truncate, 1, 8 + 4 + 1, true, false},
      {sim::Fault::stall, 1, 8 + 4, false, false},
      {sim::Fault::overlong, 1, 18 + 300, true, true},
      {sim::Fault::noise, 4, 19, true, false},
  };
  for (const Case& c : cases) {
    sim::DeviceOptions o;
    o.fault = c.fault;
    sim::Device d(o);
    auto out = exchange(d, sim::data_request(sim::INT_TIMBRE_BASE, 8), 0, 0);
    std::vector<uint8_t> bytes;
    for (auto& p : out) bytes.push_back(p.second);
    auto m = split(bytes);
    ASSERT_EQ(m.size(), c.messages) << sim::fault_name(c.fault);
    const Message& r = m.back();
    EXPECT_EQ(r.size(), c.length) << sim::fault_name(c.fault);
    EXPECT_EQ(r.back() == 0xF7, c.ends_in_f7) << sim::fault_name(c.fault);
    EXPECT_EQ(Message(r.begin(), r.begin() + 8), Message(good.begin(), good.begin() + 8));
    if (c.ends_in_f7) {
      // The sum covers address and data: it leaves out five bytes in front and the checksum and F7
      // behind, so 11 of 18 remain. In the truncated reply the fourth data byte stands where the
      // checksum is read.
      EXPECT_EQ(sim::roland_checksum(r.data() + 5, r.size() - 7) == r[r.size() - 2], c.checksum_fits)
          << sim::fault_name(c.fault);
    }
  }
  sim::DeviceOptions o;
  o.fault = sim::Fault::silent;
  // The fault is used up by the first reply, so the same device answers the second request in
  // full.
  o.fault_count = 1;
  sim::Device d(o);
  EXPECT_TRUE(exchange(d, sim::data_request(sim::INT_TIMBRE_BASE, 8), 0, 0).empty());
  EXPECT_EQ(exchange(d, sim::data_request(sim::INT_TIMBRE_BASE, 8), 0, 0).size(), 18u);
}

}  // namespace
