// How close the MIDI module comes to the wire: reads all 64 internal tones, all 128
// internal timbres and all 256 tone numbers (groups a, b and r through the dummy
// timbre of part 1) from the simulated D10 at the wire speed of 31250 baud, on a real
// clock, and prints for each the elapsed time as a ratio to the wire time of the bytes
// that passed both ways (320 us a byte). The goal is a ratio of at most 1.02. Everything
// runs twice: with no pace between data sets (the figure of the goal) and with a pace of
// 20 ms beside it (the dummy timbres of groups a, b and r are data sets).
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

#include "device/ptkint.h"
#include "platform/backend.h"
#include "platform/ports.h"
#include "sim/lib/link.h"

namespace {

using Clock = std::chrono::steady_clock;

// A backend with a real clock and no input: waiting sleeps.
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

int g_failures = 0;
void count_failure(const std::string& message) {
  ++g_failures;
  std::fprintf(stderr, "%s\n", message.c_str());
}

struct Totals {
  double elapsed_us = 0, wire_us = 0;
};

void phase(const char* what, sim::SimLink& d10, Totals& totals, const std::function<void()>& run) {
  const uint64_t bytes0 = d10.device.bytes_in + d10.device.bytes_out;
  const auto t0 = Clock::now();
  run();
  const double elapsed = double(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count());
  const uint64_t bytes = d10.device.bytes_in + d10.device.bytes_out - bytes0;
  const double wire = double(bytes) * sim::BYTE_US;
  totals.elapsed_us += elapsed;
  totals.wire_us += wire;
  std::printf("%-26s %7llu bytes  wire %8.1f ms  elapsed %8.1f ms  ratio %.4f\n", what,
              static_cast<unsigned long long>(bytes), wire / 1000, elapsed / 1000, elapsed / wire);
}

}  // namespace

int main() {
  pc::set_backend(std::make_unique<RealClock>());
  pc::mpu_power_on();
  sim::DeviceOptions options;
  options.wire_speed = true;
  auto d10 = std::make_shared<sim::SimLink>(options);
  pc::set_midi_link(d10);
  ptk::set_ptkint_reporter(&count_failure);
  if (!ptk::PTKINT_INIT()) return 1;

  const unsigned paces[] = {0, 20};
  double ratios[2] = {};
  for (int p = 0; p < 2; ++p) {
    ptk::PTKINT_SET_PACE(paces[p]);
    std::printf("pace %u ms:\n", paces[p]);
    Totals totals;
    ptk::T_TONE_RECORD tone{};
    ptk::T_TIMBRE_RECORD timbre{};
    phase("64 internal tones", *d10, totals, [&] {
      for (int16_t t = 0; t < 64; ++t) ptk::PTKINT_READ_I_TONE(t, tone);
    });
    phase("128 internal timbres", *d10, totals, [&] {
      for (int16_t t = 0; t < 128; ++t) ptk::PTKINT_READ_I_TIMBRE(t, timbre);
    });
    phase("256 tone numbers", *d10, totals, [&] {
      for (int16_t t = 0; t < 256; ++t) ptk::PTKINT_READ_TONE(t, tone);
    });
    ratios[p] = totals.elapsed_us / totals.wire_us;
    std::printf("%-26s              wire %8.1f ms  elapsed %8.1f ms  ratio %.4f\n", "all",
                totals.wire_us / 1000, totals.elapsed_us / 1000, ratios[p]);
  }
  std::printf("ratio %.4f at pace 0 (goal <= 1.02); %.4f at pace 20 ms\n", ratios[0], ratios[1]);
  if (g_failures) std::printf("%d exchanges failed\n", g_failures);
  return g_failures ? 1 : 0;
}
