// A MIDI link that writes every message going through another link to a text file, one
// line per message as it completes: "> " for bytes sent to the device, "< " for bytes
// received from it, then the bytes as two-digit upper-case hex separated by single
// blanks ("> F0 41 10 16 11 08 00 00 00 01 76 01 F7"). A real-time byte (F8 to FF) that
// comes in the middle of another message gets its own line at the moment it passes, so
// it stands before the line of the message it interrupted. Stray data bytes with no
// status form one line up to the next status byte. What is unfinished when the link
// closes is written as it stands. Every line is flushed as it is written, and every
// write and the close are checked: after a failure (a full disk, say) the trace stops,
// cut back to its last whole line, and `error` says what went wrong.
#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "platform/midi/assembler.h"
#include "platform/ports.h"

namespace pc {

class TraceLink : public MidiLink {
 public:
  // `file` is open for writing; the link closes it.
  TraceLink(std::shared_ptr<MidiLink> inner, std::FILE* file);
  ~TraceLink() override;
  void send(uint8_t byte) override;
  bool receive(uint8_t& byte) override;
  void close() override;
  void wait_for_input(unsigned max_us) override {
    if (inner_) inner_->wait_for_input(max_us);
  }
  int64_t next_byte_due_us() override { return inner_ ? inner_->next_byte_due_us() : -1; }

  // The trace line of one message.
  static std::string line(char direction, const MidiMessage& msg);
  // Empty while every line has been written; else why the trace stopped.
  const std::string& error() const { return error_; }

 private:
  void write(char direction, const MidiMessage& msg);
  std::shared_ptr<MidiLink> inner_;
  std::FILE* file_;
  size_t whole_ = 0;    // bytes of whole lines in the file
  std::string error_;
  MidiAssembler out_, in_;
};

// Opens `path` for writing and wraps `inner`; nullptr (and `error`) when the file cannot
// be made.
std::shared_ptr<TraceLink> make_trace_link(std::shared_ptr<MidiLink> inner,
                                          const std::string& path, std::string& error);

}  // namespace pc
