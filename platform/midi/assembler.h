// Splits a MIDI byte stream into whole messages: channel messages (with running status),
// system common messages, exclusive messages from F0 to F7, and real-time bytes (F8 to
// FF), which are whole messages of their own even in the middle of another message and
// do not interrupt it. An exclusive message ends at F7, or unfinished at the next status
// byte (or at `flush`). Data bytes with no status to belong to are gathered into one
// stray message that ends at the next status byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace pc {

using MidiMessage = std::vector<uint8_t>;

class MidiAssembler {
 public:
  using Sink = std::function<void(const MidiMessage&)>;
  explicit MidiAssembler(Sink sink) : sink_(std::move(sink)) {}
  void feed(uint8_t byte);
  // The same for n bytes at once; the data bytes of an exclusive message are taken in
  // runs, which makes a large .syx file quick to split.
  void feed(const uint8_t* bytes, size_t n);
  void flush();   // hands on whatever is unfinished

  // Exclusive messages longer than this are handed on in pieces of this size.
  static constexpr size_t MAX_MESSAGE = 65536;

 private:
  void emit();
  void start(uint8_t status);
  static size_t expected_length(uint8_t status);

  Sink sink_;
  MidiMessage msg_;
  uint8_t running_ = 0;     // running status of channel messages, 0 for none
  size_t expected_ = 0;     // length of the message being built, 0 for open-ended
  bool in_exclusive_ = false;
  bool stray_ = false;      // msg_ holds data bytes with no status
};

}  // namespace pc
