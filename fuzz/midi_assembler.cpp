// Fuzzes the MIDI stream assembler on any bytes. No byte is lost or invented: the data
// bytes come out in their order, every real-time byte comes out alone and in its order,
// and every status byte of the stream begins a message (or ends an exclusive one). Each
// message has a form the assembler promises: a channel or system common message of at
// most its length, an exclusive message F0 ... [F7] of 7-bit bytes, or stray data bytes.
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "platform/midi/assembler.h"

using pc::MidiMessage;

namespace {

size_t length_of(uint8_t status) {
  if (status < 0xF0) return (status & 0xE0) == 0xC0 ? 2 : 3;
  return status == 0xF2 ? 3 : status == 0xF1 || status == 0xF3 ? 2 : 1;
}

void check_form(const MidiMessage& m) {
  CHECK(!m.empty() && m.size() <= pc::MidiAssembler::MAX_MESSAGE);
  const uint8_t first = m[0];
  if (first >= 0xF8) {
    CHECK(m.size() == 1);
    return;
  }
  for (size_t i = 1; i < m.size(); ++i)
    CHECK(m[i] < 0x80 || (first == 0xF0 && m[i] == 0xF7 && i + 1 == m.size()));
  if (first < 0x80 || first == 0xF0) return;   // stray data, exclusive
  CHECK(m.size() <= length_of(first));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<MidiMessage> out;
  pc::MidiAssembler a([&](const MidiMessage& m) { out.push_back(m); });
  for (size_t i = 0; i < size; ++i) a.feed(data[i]);
  a.flush();

  std::vector<uint8_t> in_data, in_realtime, in_status, out_data, out_realtime, out_status;
  for (size_t i = 0; i < size; ++i)
    (data[i] < 0x80 ? in_data : data[i] >= 0xF8 ? in_realtime : in_status).push_back(data[i]);
  for (const MidiMessage& m : out) {
    check_form(m);
    for (uint8_t b : m) (b < 0x80 ? out_data : b >= 0xF8 ? out_realtime : out_status).push_back(b);
  }
  CHECK(in_data == out_data);
  CHECK(in_realtime == out_realtime);
  // Running status adds copies of a channel status; nothing else is added.
  size_t k = 0;
  for (uint8_t s : out_status) {
    if (k < in_status.size() && s == in_status[k]) ++k;
    else CHECK(s < 0xF0);
  }
  CHECK(k == in_status.size());

  // Flushing a second time hands on nothing more.
  const size_t n = out.size();
  a.flush();
  CHECK(out.size() == n);
  return 0;
}
