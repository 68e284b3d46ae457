// For the benchmarks of the MIDI module: a real clock with no input (waiting sleeps), the
// simulated D10 at the wire speed of 31250 baud behind the MPU-401 in UART mode, and the
// module's reports counted and printed.
#pragma once
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "device/ptkint.h"
#include "platform/backend.h"
#include "platform/ports.h"
#include "sim/lib/link.h"

namespace wirebench {

using Clock = std::chrono::steady_clock;

struct RealClock : pc::Backend {
  Clock::time_point start = Clock::now();
  void poll_input() override {}
  void wait_event(unsigned ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms ? ms : 1)); }
  uint64_t now_us() override {
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
  }
  uint64_t now_ms() override { return now_us() / 1000; }
  void delay(unsigned ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

inline int g_failures = 0;
inline void count_failure(const std::string& message) {
  ++g_failures;
  std::fprintf(stderr, "%s\n", message.c_str());
}

// The machine as above; nullptr when the interface cannot be set up.
inline std::shared_ptr<sim::SimLink> start_wire_d10() {
  pc::set_backend(std::make_unique<RealClock>());
  pc::mpu_power_on();
  sim::DeviceOptions options;
  options.wire_speed = true;
  auto d10 = std::make_shared<sim::SimLink>(options);
  pc::set_midi_link(d10);
  ptk::set_ptkint_reporter(&count_failure);
  return ptk::PTKINT_INIT() ? d10 : nullptr;
}

}  // namespace wirebench
