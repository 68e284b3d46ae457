/*
 * Runs the simulated D10 as two queues of timestamped bytes, one for each direction. Input waits
 * in in_ until its arrival time, then goes through the assembler to the D10; the answers, spoiled
 * if a fault applies, wait in out_ until get finds them due. Nothing runs by itself: put, get and
 * next_due_us move the state up to the caller's time through advance, so that time must not go
 * backwards.
 */
#include "sim/lib/device.h"

#include <algorithm>
#include <limits>

#include "sim/lib/syx.h"

namespace sim {

namespace {
struct FaultName {
  Fault fault;
  const char* name;
};
constexpr FaultName FAULTS[] = {{Fault::none, "none"},         {Fault::silent, "silent"},
                                {Fault::bad_checksum, "bad-checksum"},
                                {Fault::truncate, "truncate"}, {Fault::stall, "stall"},
                                {Fault::overlong, "overlong"}, {Fault::noise, "noise"}};
constexpr size_t HEADER = 8;   // F0 41 10 16 12 and the address
constexpr int OVERLONG_EXTRA = 300;

// The reply as the fault makes it.
std::vector<Message> apply_fault(Fault f, std::vector<Message> reply) {
  // Silent leaves before front(), which needs at least one message in reply. The other faults
  // alter only the first message, so any later ones of a long answer go out intact.
  if (f == Fault::silent) return {};
  Message& m = reply.front();
  // The 2 are the checksum and F7: a message of 266 bytes has 256 of data, and truncate then keeps
  // 8 + 128 bytes and adds F7.
  const size_t data = m.size() - HEADER - 2;
  switch (f) {
    case Fault::bad_checksum: m[m.size() - 2] = (m[m.size() - 2] + 1) & 0x7F; break;
    case Fault::truncate:
      m.resize(HEADER + data / 2);
      m.push_back(0xF7);
      break;
    case Fault::stall: m.resize(HEADER + data / 2); break;
    case Fault::overlong: {
      m.resize(m.size() - 2);
      for (int i = 0; i < OVERLONG_EXTRA; ++i) m.push_back(uint8_t(i & 0x7F));
      m.push_back(roland_checksum(m.data() + 5, m.size() - 5));
      m.push_back(0xF7);
      break;
    }
    case Fault::noise:
      // The stray byte goes in while m is still valid; the insert into reply below moves the
      // messages.
      m.insert(m.begin() + long(HEADER + data / 2), 0x55);
      reply.insert(reply.begin(), {Message{0x90, 0x3C, 0x40}, Message{0xB0, 0x07, 0x64},
                                   Message{0x80, 0x3C, 0x00}});
      break;
    default: break;
  }
  return reply;
}
}  // namespace

bool parse_fault(const std::string& name, Fault& fault) {
  for (const auto& f : FAULTS)
    if (name == f.name) {
      fault = f.fault;
      return true;
    }
  return false;
}

const char* fault_name(Fault fault) {
  for (const auto& f : FAULTS)
    if (f.fault == fault) return f.name;
  return "none";
}

Device::Device(DeviceOptions o)
    : options(o), assembler_([this](const pc::MidiMessage& m) { on_message(m); }) {
  d10.device_id = o.device_id;
}

void Device::put(uint8_t byte, uint64_t now_us) {
  ++bytes_in;
  uint64_t at = now_us;
  // Each byte waits for the one before it: two put at 1000 on a free wire arrive at 1320 and 1640.
  if (options.wire_speed) at = in_free_ = std::max(now_us, in_free_) + BYTE_US;
  in_.push_back({at, byte});
  advance(now_us);
}

void Device::take_in(uint64_t until_us) {
  while (!in_.empty() && in_.front().at <= until_us) {
    Timed t = in_.front();
    in_.pop_front();
    // Set before feed, because on_message runs from there and times the answer from this arrival,
    // not from the later poll.
    handled_at_ = t.at;
    assembler_.feed(t.byte);
  }
}

void Device::advance(uint64_t now_us) {
  take_in(now_us);
  if (bulk_dump_at_ <= now_us) {
    const uint64_t start = bulk_dump_at_;
    bulk_dump_at_ = std::numeric_limits<uint64_t>::max();
    for (Message& m : dump_messages(d10)) send_reply({std::move(m)}, start);
  }
  if (options.realtime && out_.empty() && last_out_ + SENSING_US <= now_us)
    queue_out(0xFE, now_us);
}

void Device::on_message(const pc::MidiMessage& msg) {
  std::vector<Message> reply = d10.handle(msg);
  if (!reply.empty()) send_reply(std::move(reply), handled_at_ + options.reply_delay_us);
}

bool Device::spoil() {
  if (options.fault == Fault::none || options.fault_count == 0) return false;
  if (options.fault_count > 0) --options.fault_count;
  return true;
}

void Device::send_reply(std::vector<Message> reply, uint64_t start) {
  ++replies;
  if (spoil()) {
    ++spoiled;
    reply = apply_fault(options.fault, std::move(reply));
  }
  if (options.realtime && !reply.empty()) queue_out(0xFE, start);
  int n = 0;
  for (const Message& m : reply)
    for (uint8_t b : m) {
      queue_out(b, start);
      if (options.realtime && m[0] == 0xF0 && ++n % 16 == 0) queue_out(0xF8, start);
    }
}

void Device::queue_out(uint8_t byte, uint64_t earliest) {
  // Starting no earlier than out_free_ keeps out_ in time order, so get need look only at its
  // front.
  uint64_t at = std::max(earliest, out_free_);
  if (options.wire_speed) at += BYTE_US;
  out_free_ = at;
  last_out_ = at;
  out_.push_back({at, byte});
}

// This does not use advance, which at this time would also start a bulk dump: even the unset
// bulk_dump_at_ would compare as due.
void Device::finish() { take_in(std::numeric_limits<uint64_t>::max()); }

bool Device::get(uint8_t& byte, uint64_t now_us) {
  advance(now_us);
  if (out_.empty() || out_.front().at > now_us) return false;
  byte = out_.front().byte;
  out_.pop_front();
  ++bytes_out;
  return true;
}

uint64_t Device::next_due_us(uint64_t now_us) {
  advance(now_us);
  if (!out_.empty()) return out_.front().at;
  if (!in_.empty()) return in_.front().at;   // an answer may follow when it has come in
  if (bulk_dump_at_ != std::numeric_limits<uint64_t>::max()) return bulk_dump_at_;
  return std::numeric_limits<uint64_t>::max();
}

}  // namespace sim
