// What the MIDI module's tests share: a link that records what the program sends and
// plays back prepared bytes, the simulated D10 behind a recorder, and a fixture with a
// fresh emulated PC (virtual clock, MPU-401 after power-on, mask register 0xB8) whose
// error reports are collected instead of shown.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "device/ptkint.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/midi/assembler.h"
#include "platform/midi/roland.h"
#include "platform/ports.h"
#include "sim/lib/link.h"

namespace devtest {

using Bytes = std::vector<uint8_t>;

inline std::vector<Bytes> split(const Bytes& stream) {
  std::vector<Bytes> out;
  pc::MidiAssembler a([&](const pc::MidiMessage& m) { out.push_back(m); });
  for (uint8_t b : stream) a.feed(b);
  a.flush();
  return out;
}

// Records every byte sent; hands out the bytes of `incoming` one by one. Each F7 sent
// (the end of a message) puts the next of `answers` into `incoming`.
struct RecordingLink : pc::MidiLink {
  Bytes sent;
  std::deque<uint8_t> incoming;
  std::deque<Bytes> answers;
  void send(uint8_t b) override {
    sent.push_back(b);
    if (b == 0xF7 && !answers.empty()) {
      queue(answers.front());
      answers.pop_front();
    }
  }
  bool receive(uint8_t& b) override {
    if (incoming.empty()) return false;
    b = incoming.front();
    incoming.pop_front();
    return true;
  }
  void queue(const Bytes& bytes) { incoming.insert(incoming.end(), bytes.begin(), bytes.end()); }
  std::vector<Bytes> messages() const { return split(sent); }
};

// The simulated D10, with a record of every byte the program sent it.
struct RecordedSim : sim::SimLink {
  using sim::SimLink::SimLink;
  Bytes sent;
  void send(uint8_t b) override {
    sent.push_back(b);
    sim::SimLink::send(b);
  }
  std::vector<Bytes> messages() const { return split(sent); }
};

inline std::vector<std::string>& reports() {
  static std::vector<std::string> r;
  return r;
}
inline void record_report(const std::string& message) { reports().push_back(message); }

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::set_backend(pc::make_null_backend());
    pc::mpu_power_on();
    pc::set_pic_mask(0xB8);
    reports().clear();
    ptk::set_ptkint_reporter(&record_report);
  }
  void TearDown() override {
    ptk::set_ptkint_reporter(nullptr);
    pc::set_midi_link(nullptr);
  }
  std::shared_ptr<RecordingLink> use_recorder() {
    auto link = std::make_shared<RecordingLink>();
    pc::set_midi_link(link);
    return link;
  }
  std::shared_ptr<RecordedSim> use_sim(sim::DeviceOptions options = {}) {
    auto link = std::make_shared<RecordedSim>(options);
    pc::set_midi_link(link);
    return link;
  }
};

// A data set as the D10 sends it, with the right checksum.
inline Bytes data_set(Bytes addr, const Bytes& data) {
  Bytes m = {0xF0, 0x41, 0x10, 0x16, 0x12};
  m.insert(m.end(), addr.begin(), addr.end());
  m.insert(m.end(), data.begin(), data.end());
  m.push_back(pc::roland_checksum(m.data() + 5, m.size() - 5));
  m.push_back(0xF7);
  return m;
}

inline Bytes request(Bytes addr, Bytes size) {
  Bytes m = {0xF0, 0x41, 0x10, 0x16, 0x11};
  m.insert(m.end(), addr.begin(), addr.end());
  m.insert(m.end(), size.begin(), size.end());
  m.push_back(pc::roland_checksum(m.data() + 5, m.size() - 5));
  m.push_back(0xF7);
  return m;
}

}  // namespace devtest
