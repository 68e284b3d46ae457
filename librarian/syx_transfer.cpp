/*
 * Moves D10 data sets between memory and the MIDI port. A send goes in two steps: plan_send splits
 * a file into messages and keeps the usable ones, then send_bank plays that plan out at the speed
 * of the wire. A receive feeds port bytes one at a time into a ReceivedBank, whose splitter calls
 * back with each message. Both directions sort messages through sort_message, so they agree on
 * what is usable, and the summary texts are built from the counts this leaves.
 */
#include "librarian/syx_transfer.h"

#include <algorithm>

#include "device/ptkint.h"
#include "librarian/syx_sounds.h"
#include "platform/clock.h"
#include "platform/midi/roland.h"

namespace ptk {

namespace {
constexpr size_t DEVICE_BYTE = 2;
constexpr unsigned BYTES_BEFORE_LOOKING_UP = 4096;   // taken in a row before stop and progress are asked

bool real_time(uint8_t byte) { return byte >= 0xF8; }

// Adds one message to the counts by its kind; true for a whole data set with a right checksum.
bool sort_message(const pc::MidiMessage& m, SyxCounts& c) {
  // A good data set is not counted here: plan_send takes its number from the list it builds,
  // ReceivedBank::message counts its own.
  switch (pc::view_data_set(m.data(), m.size()).kind) {
    case pc::DataSetKind::good: return true;
    case pc::DataSetKind::bad_checksum: ++c.bad_checksums; break;
    case pc::DataSetKind::cut_short: ++c.cut_short; break;
    case pc::DataSetKind::not_data_set: ++c.other_messages; break;
  }
  return false;
}
}  // namespace

SendPlan plan_send(const std::vector<uint8_t>& file, uint8_t device) {
  SendPlan plan;
  pc::MidiAssembler split([&](const pc::MidiMessage& m) {
    if (!sort_message(m, plan.skipped)) return;
    plan.data_sets.push_back(m);
    // Patched in the copy, so the file's bytes stay as they were. A message sorted as good is long
    // enough to have this byte.
    plan.data_sets.back()[DEVICE_BYTE] = device;
    plan.bytes += m.size();
  });
  split.feed(file.data(), file.size());
  // A message still open at the end of the file comes out here, so that it is counted too.
  split.flush();
  return plan;
}

uint64_t wire_time_ms(size_t bytes, size_t gaps, unsigned pace_ms) {
  // Rounded up to whole milliseconds so a wait is never shorter than the wire needs: at 320 us a
  // byte, 101 bytes take 32.32 ms and give 33.
  return (uint64_t(bytes) * pc::MIDI_BYTE_US + 999) / 1000 + uint64_t(gaps) * pace_ms;
}

TransferEnd send_bank(const SendPlan& plan, unsigned pace_ms, const std::function<bool()>& stop,
                      const std::function<void(const SendProgress&)>& progress, size_t& sent) {
  const size_t total = plan.data_sets.size();
  size_t bytes_left = plan.bytes;
  sent = 0;
  auto tell = [&] {
    // No pause follows the last data set, so 3 left have 2 gaps and none left gives 0 ms.
    const size_t left = total - sent, gaps = left ? left - 1 : 0;
    progress({sent, total, wire_time_ms(bytes_left, gaps, pace_ms)});
  };
  tell();
  for (const Message& m : plan.data_sets) {
    if (stop()) return TransferEnd::STOPPED;
    // A data set that fails here is not counted in `sent`, which the caller can read after any way
    // of ending.
    if (PTKINT_SEND_MESSAGE(m.data(), m.size()) != PtkintResult::OK) return TransferEnd::NOT_READY;
    // The interface takes the bytes at once; the wire carries them at its own speed.
    const bool last = sent + 1 == total;
    pc::DELAY(unsigned(wire_time_ms(m.size(), last ? 0 : 1, pace_ms)));
    ++sent;
    bytes_left -= m.size();
    tell();
  }
  return TransferEnd::DONE;
}

// The lambda holds this object's address, so the bank must stay where it was built while bytes are
// fed.
ReceivedBank::ReceivedBank() : split_([this](const pc::MidiMessage& m) { message(m); }) {}

void ReceivedBank::feed(uint8_t byte) { split_.feed(byte); }

void ReceivedBank::finish() { split_.flush(); }

void ReceivedBank::message(const pc::MidiMessage& m) {
  // Dropped before sorting, which would count it among the other messages.
  if (m.size() == 1 && real_time(m[0])) return;
  if (!sort_message(m, counts)) return;
  ++counts.data_sets;
  bytes_.insert(bytes_.end(), m.begin(), m.end());
}

TransferEnd receive_bank(ReceivedBank& bank, unsigned quiet_ms, const std::function<bool()>& stop,
                         const std::function<void(const ReceiveProgress&)>& progress) {
  uint64_t last = pc::now_ms();   // of the last byte that came (or of the start)
  bool any = false;
  TransferEnd end = TransferEnd::DONE;
  for (;;) {
    const uint64_t quiet = pc::now_ms() - last;
    if (stop()) end = TransferEnd::STOPPED;
    else if (bank.bytes().size() >= RECEIVE_LIMIT) end = TransferEnd::FULL;
    // Leaving here when the time is up also keeps quiet_ms - quiet above 0 in the unsigned
    // subtractions below.
    if (end != TransferEnd::DONE || quiet >= quiet_ms) break;
    progress({bank, any, quiet_ms - quiet});
    uint8_t b = 0;
    if (!GETDATA(b, unsigned(std::min<uint64_t>(RECEIVE_POLL_MS, quiet_ms - quiet)))) continue;
    // Every byte that is waiting, up to a bound, before stop and progress are asked again.
    for (unsigned n = 1;; ++n) {
      // Active sensing repeats while an instrument is idle; if it restarted the clock, the wait
      // would not end.
      if (!real_time(b)) {
        any = true;
        last = pc::now_ms();
      }
      bank.feed(b);
      // The size limit is looked at between these runs, so the bytes kept can go somewhat past
      // RECEIVE_LIMIT.
      if (n == BYTES_BEFORE_LOOKING_UP || !GETDATA(b, 0)) break;
    }
  }
  bank.finish();
  return end;
}

namespace {
std::string left_out(const char* how, const SyxCounts& c) {
  auto line = [how](uint32_t n, const char* what) {
    return std::string("  ") + how + std::to_string(n) + " " + what + "\n";
  };
  return line(c.bad_checksums, "data sets with a wrong checksum") + line(c.cut_short, "data sets cut short") +
         line(c.other_messages, "messages that are not D10 data sets");
}
}  // namespace

std::string send_summary_text(const std::string& file, uint8_t device, size_t sent, const SendPlan& plan) {
  // Unit numbers count from 1 and device bytes from 0: byte 16 is unit 17.
  return "Sent " + file + " into the memory of the D10 of unit " + std::to_string(device + 1) + ": " +
         std::to_string(sent) + " of " + std::to_string(plan.data_sets.size()) + " data sets\n";
}

std::string send_skipped_text(const SendPlan& plan) { return left_out("not sent: ", plan.skipped); }

std::string receive_summary_text(const ReceivedBank& bank) {
  const WholeSounds w = whole_sounds(bank.bytes());
  return "Received " + std::to_string(bank.counts.data_sets) + " data sets, " + std::to_string(bank.bytes().size()) +
         " bytes\n  whole among them: " + std::to_string(w.tones) + " tones, " + std::to_string(w.timbres) +
         " timbres\n" + left_out("left out: ", bank.counts);
}

WholeSounds whole_sounds(const std::vector<uint8_t>& data_sets) {
  WholeSounds w;
  split_syx_sounds(data_sets.data(), data_sets.size(), [&w](const SyxSound& s) {
    const bool tone = s.area == SyxArea::TEMP_TONE || s.area == SyxArea::INT_TONE;
    ++(tone ? w.tones : w.timbres);
  });
  return w;
}

}  // namespace ptk
