/*
 * Passes bytes between the caller and an inner link and feeds each to the assembler of its
 * direction, which calls `write` with whole messages. Both directions share the file, the error
 * text and the count of whole lines. After an error no more lines are written, but bytes still
 * pass through.
 */
#include "platform/midi/trace_link.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace pc {

TraceLink::TraceLink(std::shared_ptr<MidiLink> inner, std::FILE* file)
    : inner_(std::move(inner)),
      file_(file),
      out_([this](const MidiMessage& m) { write('>', m); }),
      in_([this](const MidiMessage& m) { write('<', m); }) {}

TraceLink::~TraceLink() { close(); }

std::string TraceLink::line(char direction, const MidiMessage& msg) {
  static const char* HEX = "0123456789ABCDEF";
  std::string s(1, direction);
  for (uint8_t b : msg) {
    s += ' ';
    s += HEX[b >> 4];
    s += HEX[b & 15];
  }
  return s;
}

void TraceLink::write(char direction, const MidiMessage& msg) {
  if (!file_ || !error_.empty()) return;
  std::string s = line(direction, msg);
  s += '\n';
  if (std::fwrite(s.data(), 1, s.size(), file_) == s.size() && std::fflush(file_) == 0) {
    whole_ += s.size();
    return;
  }
  error_ = std::string("writing failed: ") + std::strerror(errno);
  // What reached the file of the line that failed is cut off: the trace ends with
  // its last whole line.
  std::clearerr(file_);
  (void)!::ftruncate(fileno(file_), off_t(whole_));   // a device (/dev/full) cannot be cut
}

void TraceLink::send(uint8_t byte) {
  // Traced first, so a message's line is written before its last byte goes on.
  out_.feed(byte);
  if (inner_) inner_->send(byte);
}

bool TraceLink::receive(uint8_t& byte) {
  if (!inner_ || !inner_->receive(byte)) return false;
  in_.feed(byte);
  return true;
}

void TraceLink::close() {
  if (!file_) return;
  // The assemblers still write to the file, so they are flushed before it is closed.
  out_.flush();
  in_.flush();
  if (std::fclose(file_) != 0 && error_.empty())
    error_ = std::string("closing failed: ") + std::strerror(errno);
  file_ = nullptr;
  if (inner_) inner_->close();
}

std::shared_ptr<TraceLink> make_trace_link(std::shared_ptr<MidiLink> inner,
                                          const std::string& path, std::string& error) {
  // Mode "w" empties the file, as `whole_`, the length to cut back to, starts at 0.
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    error = "cannot write the MIDI trace " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::make_shared<TraceLink>(std::move(inner), f);
}

}  // namespace pc
