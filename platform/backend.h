// What a backend gives the emulated PC: input, time and a picture of the screen.
// `poll_input` is called each time the program polls the keyboard or the mouse; the
// headless backend applies its next script step there. `wait_input` is called when a
// keyboard or mouse poll found nothing, `wait_event` when another poll did (the MIDI
// card's status): each waits (or moves the virtual clock) for at most `ms`, except that
// a backend may stretch the wait of an input poll while the program is at rest, as long
// as it still returns at the first input event.
#pragma once
#include <cstdint>
#include <memory>

namespace pc {

struct Backend {
  virtual ~Backend() = default;
  virtual void poll_input() = 0;
  virtual void wait_event(unsigned ms) = 0;
  virtual void wait_input(unsigned ms) { wait_event(ms); }
  virtual uint64_t now_ms() = 0;
  // The same clock in microseconds (MIDI wire timing); backends with a finer clock
  // override it.
  virtual uint64_t now_us() { return now_ms() * 1000; }
  virtual void delay(unsigned ms) = 0;
  virtual void shutdown() {}   // at the end of the run, however it ends
  // True when no input will ever come again (a used-up script): a key wait then ends
  // the run with exit code 70 instead of waiting for ever, unless a close request stands
  // (the program ends by itself; a headless run still ends after a minute in vain).
  virtual bool input_exhausted() { return false; }
};

void set_backend(std::unique_ptr<Backend> b);
Backend& backend();
bool has_backend();

// A backend with a virtual clock and no input at all, the default until another is set.
// Tests that drive modules directly use it; key waits then find nothing and end the run.
std::unique_ptr<Backend> make_null_backend();
// No input, the real clock, and waits that sleep: for runs without a window that talk
// to a device outside the program in real time.
std::unique_ptr<Backend> make_realtime_backend();
void advance_virtual_clock(uint64_t ms);   // for backends with a virtual clock
uint64_t virtual_clock_ms();               // the virtual clock those backends share

}  // namespace pc
