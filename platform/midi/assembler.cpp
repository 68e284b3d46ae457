#include "platform/midi/assembler.h"

#include <algorithm>
#include <cstring>

namespace pc {

size_t MidiAssembler::expected_length(uint8_t status) {
  if (status < 0xF0) return (status & 0xE0) == 0xC0 ? 2 : 3;   // Cn, Dn take one data byte
  switch (status) {
    case 0xF1: case 0xF3: return 2;
    case 0xF2: return 3;
    default: return 1;   // F6, F7 alone, and the undefined F4, F5
  }
}

void MidiAssembler::emit() {
  if (!msg_.empty()) sink_(msg_);
  msg_.clear();
  in_exclusive_ = false;
  stray_ = false;
  expected_ = 0;
}

void MidiAssembler::start(uint8_t status) {
  emit();
  msg_.push_back(status);
  if (status == 0xF0) {
    in_exclusive_ = true;
    running_ = 0;
    return;
  }
  running_ = status < 0xF0 ? status : 0;
  expected_ = expected_length(status);
  if (msg_.size() == expected_) emit();
}

void MidiAssembler::feed(uint8_t b) {
  if (b >= 0xF8) {   // real time: a message of its own, the current one goes on
    sink_(MidiMessage{b});
    return;
  }
  if (in_exclusive_) {
    if (b == 0xF7 || b < 0x80) {
      msg_.push_back(b);
      if (b == 0xF7) emit();
      else if (msg_.size() >= MAX_MESSAGE) {   // hand on a piece, the message goes on
        sink_(msg_);
        msg_.clear();
      }
      return;
    }
    start(b);   // a status byte ends an unfinished exclusive message
    return;
  }
  if (b >= 0x80) {
    start(b);
    return;
  }
  if (stray_ || (msg_.empty() && running_ == 0)) {
    stray_ = true;
    msg_.push_back(b);
    if (msg_.size() >= MAX_MESSAGE) emit();
    return;
  }
  if (msg_.empty()) {   // running status
    msg_.push_back(running_);
    expected_ = expected_length(running_);
  }
  msg_.push_back(b);
  if (msg_.size() == expected_) emit();
}

namespace {
// The length of the run of data bytes (below 0x80) from `p` on, at most n; eight bytes
// are looked at in one step.
size_t data_run(const uint8_t* p, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    if (w & 0x8080808080808080ull) break;
  }
  while (i < n && p[i] < 0x80) ++i;
  return i;
}
}  // namespace

void MidiAssembler::feed(const uint8_t* bytes, size_t n) {
  for (size_t i = 0; i < n;) {
    if (in_exclusive_ && bytes[i] < 0x80) {
      const size_t run = data_run(bytes + i, std::min(n - i, MAX_MESSAGE - msg_.size()));
      msg_.insert(msg_.end(), bytes + i, bytes + i + run);
      i += run;
      if (msg_.size() >= MAX_MESSAGE) {   // hand on a piece, the message goes on
        sink_(msg_);
        msg_.clear();
      }
      continue;
    }
    feed(bytes[i++]);
  }
}

void MidiAssembler::flush() { emit(); }

}  // namespace pc
