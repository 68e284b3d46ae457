// Banks to and from the instrument over the MIDI port.
//
// Sending (patchkit --send): the D10 data sets of a .syx file (for any unit number),
// whole and with a right checksum, in the order of the file, each with the device byte
// of the unit number chosen (the checksum covers only the address and the data, so it
// stays). Everything else in the file is not sent and is counted: other messages,
// data sets cut short and those with a wrong checksum. The data sets go out through the
// MIDI module; after each one the send waits the time the wire takes to carry it (an
// interface takes the bytes at once and passes them on at 31250 baud) and then the
// pace, so the instrument gets that long to store each data set before the next one
// starts (the MIDI module's own pace is then 0). `stop` is asked before each data set,
// so a send stops between two of them.
//
// Receiving (patchkit --receive): the bytes that come on the port are split into
// messages; every whole D10 data set with a right checksum is kept as it came, the
// others are counted (data sets with a wrong checksum, cut short, other messages;
// real-time bytes such as active sensing are neither kept nor counted, and do not count
// as a byte that came). The wait ends `quiet_ms` after the last byte that came (or after
// the start when none came), when `stop` is true, or when RECEIVE_LIMIT bytes are kept.
// It polls the MIDI module in waits of at most RECEIVE_POLL_MS, each bounded and
// yielding.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "librarian/syx_sounds.h"
#include "platform/midi/assembler.h"

namespace ptk {

// The pace of a send unless --pace says otherwise: twice the 20 ms Roland asks for
// between data sets, as the D10 stores each one in its memory before it takes the next.
constexpr unsigned SEND_PACE_MS = 40;
constexpr unsigned RECEIVE_QUIET_S = 10;   // a receive ends this long after the last byte
constexpr unsigned RECEIVE_POLL_MS = 100;
constexpr size_t RECEIVE_LIMIT = size_t(4) << 20;   // far beyond the D10's whole memory

using Message = std::vector<uint8_t>;

struct SendPlan {
  std::vector<Message> data_sets;   // as they are sent: the device byte is the one chosen
  size_t bytes = 0;                 // of all of them
  SyxCounts skipped;                // what is not sent (no sounds are counted)
};

// The data sets of `file` for device byte `device`.
SendPlan plan_send(const std::vector<uint8_t>& file, uint8_t device);

// How long `bytes` take on the wire with `gaps` pauses of `pace_ms` between them.
uint64_t wire_time_ms(size_t bytes, size_t gaps, unsigned pace_ms);

struct SendProgress {
  size_t sent = 0, total = 0;
  uint64_t ms_left = 0;   // at the wire speed, with the pace
};

enum class TransferEnd : uint8_t {
  DONE,        // send: every data set went out; receive: the wire went quiet
  STOPPED,     // `stop` was true
  NOT_READY,   // send: the interface did not take a byte in time
  FULL,        // receive: RECEIVE_LIMIT bytes are kept
};

// Sends the plan's data sets; `progress` is told before the first and after each one.
// `sent` is the number that went out whole.
TransferEnd send_bank(const SendPlan& plan, unsigned pace_ms, const std::function<bool()>& stop,
                      const std::function<void(const SendProgress&)>& progress, size_t& sent);

// What came on the port.
class ReceivedBank {
 public:
  ReceivedBank();
  void feed(uint8_t byte);
  void finish();   // at the end: a message still open is cut short

  const std::vector<uint8_t>& bytes() const { return bytes_; }   // the data sets kept
  SyxCounts counts;   // the data sets kept and what was left out (no sounds are counted)

 private:
  void message(const pc::MidiMessage& m);
  pc::MidiAssembler split_;
  std::vector<uint8_t> bytes_;
};

struct ReceiveProgress {
  const ReceivedBank& bank;
  bool any = false;        // a byte came
  uint64_t ms_left = 0;    // until the wait ends if nothing more comes
};

TransferEnd receive_bank(ReceivedBank& bank, unsigned quiet_ms, const std::function<bool()>& stop,
                         const std::function<void(const ReceiveProgress&)>& progress);

// What a send did and left out, and what a receive got, as printed on standard output,
// one item a line.
std::string send_summary_text(const std::string& file, uint8_t device, size_t sent, const SendPlan& plan);
std::string send_skipped_text(const SendPlan& plan);
std::string receive_summary_text(const ReceivedBank& bank);

// The whole sounds among data sets (as split_syx_sounds finds them).
struct WholeSounds {
  uint32_t tones = 0, timbres = 0;
};
WholeSounds whole_sounds(const std::vector<uint8_t>& data_sets);

}  // namespace ptk
