#include "platform/backend.h"


namespace pc {

namespace {
uint64_t g_virtual_ms = 0;

// No input, a virtual clock. A key wait with nothing to come ends the run (code 70),
// as a headless run does when its script is used up.
struct NullBackend : Backend {
  void poll_input() override {}
  bool input_exhausted() override { return true; }
  void wait_event(unsigned ms) override { g_virtual_ms += ms ? ms : 1; }
  uint64_t now_ms() override { return g_virtual_ms; }
  void delay(unsigned ms) override { g_virtual_ms += ms; }
};

std::unique_ptr<Backend> g_backend;
}  // namespace

void advance_virtual_clock(uint64_t ms) { g_virtual_ms += ms; }

uint64_t virtual_clock_ms() { return g_virtual_ms; }

std::unique_ptr<Backend> make_null_backend() { return std::make_unique<NullBackend>(); }

void set_backend(std::unique_ptr<Backend> b) { g_backend = std::move(b); }

bool has_backend() { return g_backend != nullptr; }

Backend& backend() {
  if (!g_backend) g_backend = make_null_backend();
  return *g_backend;
}

}  // namespace pc
