// The simulated D10 on a MIDI wire: bytes from the computer go in, the D10's answers
// come out, each at its time on a microsecond clock the caller gives.
//
// - Wire speed (on request): a byte takes 320 us each way (31250 baud, 10 bits a byte);
//   otherwise bytes pass at once. A message is handled when its last byte has arrived;
//   the answer starts after the reply delay.
// - Real-time bytes (on request): timing clock F8 after every 16th byte of a reply, and
//   active sensing FE before each reply and after every 300 ms of silence on the wire.
// - Faults, on every reply or on the next N: silent (no reply), bad-checksum (its
//   checksum is off by one), truncate (cut after half its data and ended with F7),
//   stall (cut after half its data with no F7: the wire goes quiet), overlong (300 data
//   bytes more, with a checksum that fits them), noise (a note-on, a controller and a
//   note-off before it, and one stray data byte in the middle of its data).
// - A bulk dump (on request): at a given time the D10 sends its whole memory as the data
//   sets of a dump (dump_messages), each one a reply of its own, so that real-time bytes
//   and faults apply to each as to any reply.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "platform/midi/assembler.h"
#include "platform/midi/roland.h"
#include "sim/lib/d10.h"

namespace sim {

enum class Fault { none, silent, bad_checksum, truncate, stall, overlong, noise };
// "silent", "bad-checksum", "truncate", "stall", "overlong", "noise" or "none".
bool parse_fault(const std::string& name, Fault& fault);
const char* fault_name(Fault fault);

struct DeviceOptions {
  bool wire_speed = false;
  bool realtime = false;
  Fault fault = Fault::none;
  int fault_count = -1;        // replies the fault spoils; -1 for every one
  unsigned reply_delay_us = 0;
  uint8_t device_id = pc::D10_DEFAULT_DEVICE;   // the D10 answers only messages for it
};

constexpr unsigned BYTE_US = pc::MIDI_BYTE_US;
constexpr unsigned SENSING_US = 300000;

class Device {
 public:
  explicit Device(DeviceOptions options = {});

  void put(uint8_t byte, uint64_t now_us);    // a byte from the computer
  bool get(uint8_t& byte, uint64_t now_us);   // the next byte for the computer, if due
  // When the next byte for the computer is due (UINT64_MAX: none is on its way).
  uint64_t next_due_us(uint64_t now_us);
  // Every byte still on its way in arrives and is handled (the run ends: the wire
  // delivers what was sent).
  void finish();
  // The bulk dump starts at `at_us` (UINT64_MAX: none).
  void schedule_bulk_dump(uint64_t at_us) { bulk_dump_at_ = at_us; }

  D10 d10;
  DeviceOptions options;
  uint64_t bytes_in = 0, bytes_out = 0;   // bytes that passed each way
  int replies = 0, spoiled = 0;           // replies sent, and how many a fault changed

 private:
  struct Timed {
    uint64_t at;
    uint8_t byte;
  };
  void advance(uint64_t now_us);
  void take_in(uint64_t until_us);   // the bytes come in by then are handled
  void on_message(const pc::MidiMessage& msg);
  void send_reply(std::vector<Message> reply, uint64_t start);
  bool spoil();   // whether the fault applies to this reply
  void queue_out(uint8_t byte, uint64_t earliest);

  pc::MidiAssembler assembler_;
  std::deque<Timed> in_, out_;
  uint64_t in_free_ = 0, out_free_ = 0;   // when each wire is next free
  uint64_t handled_at_ = 0;               // arrival time of the byte being handled
  uint64_t last_out_ = 0;                 // when the last byte went out
  uint64_t bulk_dump_at_ = UINT64_MAX;
};

}  // namespace sim
