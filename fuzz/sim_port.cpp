// Fuzzes the simulated D10 with any bytes on its MIDI input, at any pace. Whatever comes
// in, its memory keeps 7-bit bytes only, it answers no more often than it was asked, and
// every byte it sends counts. Without a fault, what it sends is only whole, correct data
// sets of at most 256 data bytes, and real-time bytes when it was asked to send them.
//
// Input: one byte of options (wire speed, real-time bytes, a fault), then pairs of a
// byte for the wire and the pause before it in units of 64 us.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/midi/assembler.h"
#include "sim/lib/device.h"

namespace {

bool is_data_set(const pc::MidiMessage& m) {
  return m.size() >= 10 && m.size() <= 266 && m[0] == 0xF0 && m[1] == 0x41 && m[2] == 0x10 &&
         m[3] == 0x16 && m[4] == 0x12 && m.back() == 0xF7 &&
         sim::roland_checksum(m.data() + 5, m.size() - 7) == m[m.size() - 2];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  sim::DeviceOptions options;
  options.wire_speed = data[0] & 1;
  options.realtime = data[0] & 2;
  options.fault = sim::Fault((data[0] >> 2) % 7);
  options.reply_delay_us = (data[0] >> 5) * 1000u;
  sim::Device device(options);

  std::vector<uint8_t> out;
  uint64_t now = 0;
  auto drain = [&](uint64_t until) {
    uint8_t b;
    for (;;) {
      while (device.get(b, now)) out.push_back(b);
      const uint64_t due = device.next_due_us(now);
      if (due == UINT64_MAX || due > until) break;
      now = due > now ? due : now + 1;
    }
    now = until > now ? until : now;
  };
  for (size_t i = 1; i + 1 < size; i += 2) {
    drain(now + uint64_t(data[i + 1]) * 64);
    device.put(data[i], now);
  }
  drain(now + 10'000'000);   // ten seconds for the last answers

  const auto* memory = reinterpret_cast<const uint8_t*>(&device.d10.memory);
  for (size_t i = 0; i < sizeof device.d10.memory; ++i) CHECK(memory[i] < 0x80);
  CHECK(device.bytes_out == out.size());
  CHECK(device.replies <= device.d10.counters.requests);
  if (options.fault != sim::Fault::none) return 0;
  int sets = 0;
  pc::MidiAssembler split([&](const pc::MidiMessage& m) {
    if (m.size() == 1 && (m[0] == 0xF8 || m[0] == 0xFE)) {
      CHECK(options.realtime);
      return;
    }
    CHECK(is_data_set(m));
    ++sets;
  });
  for (uint8_t b : out) split.feed(b);
  split.flush();
  CHECK(sets >= device.replies);
  return 0;
}
