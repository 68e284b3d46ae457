#include "platform/midi/assembler.h"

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

void MidiAssembler::flush() { emit(); }

}  // namespace pc
