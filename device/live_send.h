// Live sending: a record goes to the D10's temporary area as it changes, a tone to part
// 1's temporary tone (04 00 00), a timbre to part 1's temporary timbre (03 00 00). The
// sender keeps the bytes it last sent; each poll compares the record with them and sends
// what changed, one data set at a time:
//
// - A run of changed bytes is one data set. Two runs with fewer unchanged bytes between
//   them than a data set's own ten (F0 41 dd 16 12, the address, the checksum, F7) go
//   as one, unchanged bytes and all: that costs less wire time than a second message.
// - Pace: a data set leaves no sooner than LIVE_INTERVAL_MS after the start of the one
//   before (the --pace interval when it is longer), nor before that one has left the
//   wire (MIDI_BYTE_US a byte), so nothing ever queues up behind the hand.
// - Changes made meanwhile are merged: a poll sends the record as it is then. The runs
//   are taken in turn from where the last one ended, so that a byte that keeps changing
//   never holds the others back, and whatever the record's last state, it leaves as soon
//   as the pace allows: the D10 ends holding exactly the record.
// - Addresses: the area's base plus the byte's offset in 7-bit arithmetic (04 00 00 +
//   130 is 04 01 02); the device byte is PREFIX's (--device-id).
//
// A data set that cannot be sent is reported once, as every transfer reports it, and the
// call returns false.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "device/ptkint.h"
#include "platform/midi/roland.h"

namespace ptk {

constexpr unsigned LIVE_INTERVAL_MS = 20;

struct LiveArea {
  T_ADDR base;
  size_t size;   // the record's bytes that travel
};
constexpr LiveArea LIVE_TONE_AREA = {{0x04, 0x00, 0x00}, 246};
constexpr LiveArea LIVE_TIMBRE_AREA = {{0x03, 0x00, 0x00}, 16};

// The D10 holds HELD in AREA now (a whole write has just sent it, MESSAGE_BYTES long: the
// pace runs from it).
void live_send_begin(const LiveArea& area, std::span<const uint8_t> held, unsigned message_bytes);
void live_send_end();
bool live_send_active();
// Whether RECORD differs from what the D10 was last sent.
bool live_send_changed(std::span<const uint8_t> record);
// Bytes [FROM, TO) of RECORD go again at the next polls, changed or not.
void live_send_resend(std::span<const uint8_t> record, size_t from, size_t to);
// Whether the pace lets a data set leave now.
bool live_send_due();
// A data set of MESSAGE_BYTES that left just now by another way (a library tone): the
// pace runs from it.
void live_send_count(unsigned message_bytes);
// When RECORD changed and the pace allows: one data set, of the next run. The offsets of
// the bytes it carried go to SENT_FROM, SENT_TO (nothing sent: equal).
bool live_send_poll(std::span<const uint8_t> record);
bool live_send_poll(std::span<const uint8_t> record, size_t& sent_from, size_t& sent_to);
// Waits until the pace lets a data set leave.
void live_send_wait();

// The runs of bytes [start, end) in which RECORD differs from SENT, joined as above.
struct LiveRun {
  size_t start, end;
};
std::vector<LiveRun> live_changed_runs(std::span<const uint8_t> sent, std::span<const uint8_t> record);
// The address of the byte OFFSET bytes after BASE.
T_ADDR live_address(const T_ADDR& base, size_t offset);
// How long a message of BYTES takes on the wire, in microseconds.
constexpr uint64_t wire_us(unsigned bytes) { return uint64_t(bytes) * pc::MIDI_BYTE_US; }
constexpr unsigned DATA_SET_OVERHEAD = 10;

}  // namespace ptk
