/*
 * Keeps the one current backend, which callers reach through backend(), and supplies two kinds
 * without input: one whose time is a counter moved by waits, one that sleeps on the steady clock.
 */
#include "platform/backend.h"

#include <chrono>
#include <thread>

namespace pc {

namespace {
// Outlives each backend, so a newly made one continues from the time already reached.
uint64_t g_virtual_ms = 0;

// No input, a virtual clock. A key wait with nothing to come ends the run (code 70),
// as a headless run does when its script is used up.
struct NullBackend : Backend {
  void poll_input() override {}
  bool input_exhausted() override { return true; }
  // A wait of 0 still adds 1, so a loop polling for a deadline reaches it.
  void wait_event(unsigned ms) override { g_virtual_ms += ms ? ms : 1; }
  uint64_t now_ms() override { return g_virtual_ms; }
  void delay(unsigned ms) override { g_virtual_ms += ms; }
};

struct RealtimeBackend : Backend {
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  void poll_input() override {}
  bool input_exhausted() override { return true; }
  void wait_event(unsigned ms) override { delay(ms ? ms : 1); }
  uint64_t now_ms() override { return now_us() / 1000; }
  // now_ms() divides this (1999 gives 1), while the inherited version calls now_ms(): without this
  // override the two would recurse endlessly.
  uint64_t now_us() override {
    using namespace std::chrono;
    return uint64_t(duration_cast<microseconds>(steady_clock::now() - start).count());
  }
  void delay(unsigned ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

std::unique_ptr<Backend> g_backend;
}  // namespace

void advance_virtual_clock(uint64_t ms) { g_virtual_ms += ms; }

uint64_t virtual_clock_ms() { return g_virtual_ms; }

std::unique_ptr<Backend> make_null_backend() { return std::make_unique<NullBackend>(); }

std::unique_ptr<Backend> make_realtime_backend() { return std::make_unique<RealtimeBackend>(); }

// Destroys the previous backend, so references obtained earlier from backend() must not be kept.
void set_backend(std::unique_ptr<Backend> b) { g_backend = std::move(b); }

bool has_backend() { return g_backend != nullptr; }

Backend& backend() {
  if (!g_backend) g_backend = make_null_backend();
  return *g_backend;
}

}  // namespace pc
