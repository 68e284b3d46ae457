// How closely live sending follows the hand: a continuous drag of 5 s (one byte of the
// working tone, the TVF cut-off of partial 1, changes every millisecond), each change
// handed to the live sender as the edit loop's drag hook hands it, into the simulated
// D10 at the wire speed of 31250 baud on a real clock. For every change it takes the
// moment the D10 first holds it (or a later value), and prints the largest lag as a
// ratio to one pace interval plus one data set's wire time (the goal is at most 1),
// with no pace and with a pace of 50 ms.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "device/live_send.h"
#include "platform/clock.h"
#include "store/records.h"
#include "wire_d10.h"

namespace {

constexpr uint64_t DRAG_US = 5'000'000, STEP_US = 1000;
constexpr size_t CUTOFF = offsetof(ptk::T_TONE_RECORD, PARTIAL_X) + offsetof(ptk::T_PARTIAL_RECORD, TVF_CUTOFF_FREQ);
constexpr unsigned VALUES = 101;   // the cut-off's range, 0 to 100

// The drag; returns the largest lag in microseconds.
double drag(sim::SimLink& d10, unsigned& data_sets) {
  std::vector<uint8_t> tone(246, 0);
  const uint32_t at = pc::roland_address(0x04, 0, 0) + uint32_t(CUTOFF);
  const uint64_t in0 = d10.device.bytes_in;
  ptk::live_send_begin(ptk::LIVE_TONE_AREA, tone, 0);
  d10.device.d10.write(pc::roland_address(0x04, 0, 0), tone.data(), tone.size());
  std::vector<uint64_t> changed_at;   // change k sets the value k mod VALUES
  size_t carried = 0;                 // changes the D10 holds (or has gone past)
  double worst = 0;
  const uint64_t start = pc::now_us();
  for (uint64_t now = start;; now = pc::now_us()) {
    const bool dragging = now - start < DRAG_US;
    if (dragging && now - start >= changed_at.size() * STEP_US) {
      changed_at.push_back(now);
      tone[CUTOFF] = uint8_t((changed_at.size() - 1) % VALUES);
    }
    if (!ptk::live_send_poll(tone)) return -1;
    d10.device.next_due_us(now);   // the bytes that have arrived by now are handled
    std::vector<uint8_t> held;
    d10.device.d10.read(at, 1, held);
    // The latest change with the value the D10 holds: it and every one before are carried
    // (a value comes round again only after VALUES ms, far beyond any lag).
    for (size_t k = changed_at.size(); k > carried; --k)
      if ((k - 1) % VALUES == held[0]) {
        for (size_t j = carried; j < k; ++j) worst = std::max(worst, double(now - changed_at[j]));
        carried = k;
        break;
      }
    if (!dragging && carried == changed_at.size()) break;
    if (now - start > DRAG_US + 1'000'000) return -1;   // the last state never arrived
  }
  ptk::live_send_end();
  data_sets = unsigned((d10.device.bytes_in - in0) / 11);
  return worst;
}

}  // namespace

int main() {
  auto d10 = wirebench::start_wire_d10();
  if (!d10) return 1;
  double worst_ratio = 0;
  for (unsigned pace : {0u, 50u}) {
    ptk::PTKINT_SET_PACE(pace);
    unsigned sets = 0;
    const double lag = drag(*d10, sets);
    if (lag < 0) {
      std::printf("pace %2u ms: the drag's last value never reached the D10\n", pace);
      return 1;
    }
    const double interval_us = std::max(ptk::LIVE_INTERVAL_MS, pace) * 1000.0;
    const double bound = interval_us + double(ptk::wire_us(1 + ptk::DATA_SET_OVERHEAD));
    const double ratio = lag / bound;
    worst_ratio = std::max(worst_ratio, ratio);
    std::printf("pace %2u ms: %5u data sets, largest lag %6.2f ms, interval + wire %6.2f ms, ratio %.4f\n",
                pace, sets, lag / 1000, bound / 1000, ratio);
  }
  std::printf("largest ratio %.4f (goal: at most 1)\n", worst_ratio);
  return wirebench::g_failures ? 1 : 0;
}
