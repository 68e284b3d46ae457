// Fuzzes the simulated D10 with any bytes on its MIDI input, at any pace. Whatever comes
// in, its memory keeps 7-bit bytes only, it answers no more often than it was asked, and
// every byte it sends counts. Without a fault, what it sends is only whole, correct data
// sets of at most 256 data bytes, and real-time bytes when it was asked to send them.
//
// Input: one byte of options (wire speed, real-time bytes, a fault, a reply delay) and
// one of mode. With an even mode the rest is pairs of a byte for the wire and the pause
// before it in units of 64 us. With an odd mode the rest is records that become correct
// messages (a kind, three bytes of address, then two bytes of size for a data request
// or a length and that many data bytes for a data set), sent one byte every
// (mode >> 1) * 64 us: so that the D10 is asked and told things as often as it hears
// noise.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "platform/midi/assembler.h"
#include "sim/lib/device.h"

namespace {

bool is_data_set(const pc::MidiMessage& m) {
  return m.size() >= 10 && m.size() <= 266 && m[0] == 0xF0 && m[1] == 0x41 && m[2] == 0x10 &&
         m[3] == 0x16 && m[4] == 0x12 && m.back() == 0xF7 &&
         sim::roland_checksum(m.data() + 5, m.size() - 7) == m[m.size() - 2];
}

struct Timed {
  uint8_t byte;
  unsigned pause;   // in 64 us
};

std::vector<Timed> wire_of(const uint8_t* data, size_t size, uint8_t mode) {
  std::vector<Timed> wire;
  if (!(mode & 1)) {
    for (size_t i = 0; i + 1 < size; i += 2) wire.push_back({data[i], data[i + 1]});
    return wire;
  }
  for (size_t at = 0; at + 6 <= size;) {
    const bool request = data[at] & 1;
    const uint32_t addr =
        sim::address(data[at + 1] & 0x7F, data[at + 2] & 0x7F, data[at + 3] & 0x7F);
    sim::Message m;
    if (request) {
      m = sim::data_request(addr, uint32_t(data[at + 4] & 0x7F) << 7 | (data[at + 5] & 0x7F));
      at += 6;
    } else {
      const size_t n = std::min<size_t>(data[at + 4], size - at - 5);
      std::vector<uint8_t> values(data + at + 5, data + at + 5 + n);
      for (uint8_t& v : values) v &= 0x7F;
      m = sim::data_set(addr, values.data(), values.size());
      at += 5 + n;
    }
    for (uint8_t b : m) wire.push_back({b, unsigned(mode >> 1)});
  }
  return wire;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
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
  for (const Timed& t : wire_of(data + 2, size - 2, data[1])) {
    drain(now + uint64_t(t.pause) * 64);
    device.put(t.byte, now);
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
