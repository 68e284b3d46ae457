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

#include "wire_d10.h"

namespace {

using wirebench::Clock;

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
  auto d10 = wirebench::start_wire_d10();
  if (!d10) return 1;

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
  if (wirebench::g_failures) std::printf("%d exchanges failed\n", wirebench::g_failures);
  return wirebench::g_failures ? 1 : 0;
}
