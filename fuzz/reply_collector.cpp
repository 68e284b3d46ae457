// Fuzzes the collection and checking of the D10's reply to a data request: any bytes
// come back on the wire after the request. The result and the stored reply must be what
// a plain reading of the rules gives: the reply begins at the first F0, keeps its 7-bit
// bytes (status and real-time bytes in it are dropped) up to F7, is too long past 255 of
// them, is no answer without F7; then its header, command, address, length and checksum
// are checked in that order. The request sent is the data request asked for.
//
// Input: three bytes of address and one of size (the 7-bit parts are used), a byte of
// mode, then the bytes the wire brings. With an odd mode the wire brings first the bytes
// as far as the mode's upper bits say, then a correct reply to the request (its data
// taken from the input), then the rest: so that a whole reply with noise around and in
// it is tried as often as a broken one.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "device/ptkint.h"
#include "fuzz_support.h"
#include "platform/backend.h"
#include "platform/ports.h"
#include "sim/lib/d10.h"

using ptk::PtkintResult;

namespace {

using Bytes = std::vector<uint8_t>;

// The wire: the fuzzer's bytes come once the request has been sent.
struct FuzzLink : pc::MidiLink {
  Bytes sent, answer;
  std::deque<uint8_t> incoming;
  void send(uint8_t b) override {
    sent.push_back(b);
    if (b == 0xF7) incoming.assign(answer.begin(), answer.end());
  }
  bool receive(uint8_t& b) override {
    if (incoming.empty()) return false;
    b = incoming.front();
    incoming.pop_front();
    return true;
  }
};

PtkintResult model(const Bytes& wire, const ptk::T_ADDR& addr, uint32_t n, Bytes& reply) {
  auto at = std::find(wire.begin(), wire.end(), 0xF0);
  if (at == wire.end()) return PtkintResult::NO_ANSWER;
  reply.clear();
  for (++at; at != wire.end() && *at != 0xF7; ++at)
    if (*at < 0x80) reply.push_back(*at);
  if (at == wire.end()) return PtkintResult::NO_ANSWER;
  if (reply.size() > 255) return PtkintResult::TOO_LONG;
  auto get = [&](size_t i) { return i < reply.size() ? int(reply[i]) : -1; };
  if (get(0) != 0x41 || get(1) != 0x10 || get(2) != 0x16) return PtkintResult::BAD_HEADER;
  if (get(3) != 0x12) return PtkintResult::BAD_COMMAND;
  if (get(4) != addr[0] || get(5) != addr[1] || get(6) != addr[2]) return PtkintResult::BAD_ADDRESS;
  if (reply.size() != 8 + n) return PtkintResult::BAD_LENGTH;
  unsigned sum = 0;
  for (size_t i = 4; i < reply.size(); ++i) sum += reply[i];
  return sum % 128 == 0 ? PtkintResult::OK : PtkintResult::BAD_CHECKSUM;
}

Bytes wire_of(const uint8_t* data, size_t size, uint32_t addr, uint32_t n, uint8_t mode) {
  Bytes wire(data, data + size);
  if (!(mode & 1)) return wire;
  Bytes values(n);
  for (uint32_t i = 0; i < n; ++i) values[i] = i < size ? data[i] & 0x7F : uint8_t(i);
  const Bytes reply = sim::data_set(addr, values.data(), n);
  const size_t at = std::min<size_t>(mode >> 1, size);
  wire.insert(wire.begin() + at, reply.begin(), reply.end());
  return wire;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const ptk::T_ADDR addr = {uint8_t(data[0] & 0x7F), uint8_t(data[1] & 0x7F),
                            uint8_t(data[2] & 0x7F)};
  const ptk::T_ADDR count = {0, uint8_t(data[3] >> 7), uint8_t(data[3] & 0x7F)};
  const uint32_t n = data[3];
  auto link = std::make_shared<FuzzLink>();
  link->answer = wire_of(data + 5, size - 5, sim::address(addr[0], addr[1], addr[2]), n, data[4]);

  pc::set_backend(pc::make_null_backend());
  pc::mpu_power_on();
  pc::set_pic_mask(0xB8);
  pc::set_midi_link(link);
  CHECK(ptk::PTKINT_RESET_INTERFACE() == PtkintResult::OK);
  ptk::T_BUFFER buffer{};
  const PtkintResult got = ptk::PTKINT_READ_STUFF(addr, count, buffer);
  pc::set_midi_link(nullptr);

  CHECK(link->sent == sim::data_request(sim::address(addr[0], addr[1], addr[2]), n));
  Bytes want;
  const PtkintResult expected = model(link->answer, addr, n, want);
  CHECK(got == expected);
  if (got == PtkintResult::OK) {
    CHECK(std::equal(want.begin(), want.end(), buffer.begin()));
    CHECK(buffer[want.size()] == 0xF7);
  }
  return 0;
}
