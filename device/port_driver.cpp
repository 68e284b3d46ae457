// The MPU-401 port driver: polled, unbuffered, with the interface's interrupt line
// masked for the whole run. Every wait gives up after its time-out on the machine's
// clock; the status poll of the emulated card waits a little by itself when nothing
// comes, and these loops add a pause of their own now and then so that they always let
// the clock move on.
#include "device/ptkint.h"

#include "platform/clock.h"
#include "platform/ports.h"

namespace ptk {

namespace {
constexpr unsigned READS_BEFORE_PAUSE = 1024;

// Calls `ready` until it is true or `time_out_ms` have passed; false for a time-out.
template <class Ready>
bool poll_until(unsigned time_out_ms, Ready ready) {
  const uint64_t deadline = pc::now_ms() + time_out_ms;
  for (unsigned reads = 1;; ++reads) {
    if (ready()) return true;
    if (pc::now_ms() >= deadline) return false;
    if (reads % READS_BEFORE_PAUSE == 0) pc::idle(1);
  }
}

void set_irq2_mask(bool masked) {
  pc::disable_interrupts();
  uint8_t m = pc::port_in(PIC_MASK_PORT);
  pc::port_out(PIC_MASK_PORT, masked ? uint8_t(m | IRQ2_MASK) : uint8_t(m & ~IRQ2_MASK));
  pc::enable_interrupts();
}
}  // namespace

bool WAIT(uint16_t XPORT, uint8_t FLAG, unsigned TIME_OUT_MS) {
  return poll_until(TIME_OUT_MS, [&] { return (pc::port_in(XPORT) & FLAG) == 0; });
}

bool PUTDATA(uint8_t MIDIDATA) {
  bool ready = poll_until(PTKINT_PORT_TIME_OUT_MS, [] {
    uint8_t s = pc::port_in(STATPORT);
    if ((s & DRS) == 0) pc::port_in(DATAPORT);   // a byte that came meanwhile is dropped
    return (s & DRR) == 0;
  });
  if (ready) pc::port_out(DATAPORT, MIDIDATA);
  return ready;
}

bool GETDATA(uint8_t& MIDIDATA, unsigned TIME_OUT_MS) {
  if (!WAIT(STATPORT, DRS, TIME_OUT_MS)) return false;
  MIDIDATA = pc::port_in(DATAPORT);
  return true;
}

PtkintResult PTKINT_RESET_INTERFACE() {
  set_irq2_mask(true);
  pc::port_out(STATPORT, RESET);
  pc::port_in(DATAPORT);   // at once, without waiting
  if (!WAIT(STATPORT, DRR)) return PtkintResult::NOT_READY;
  pc::port_out(STATPORT, UARTMODE);
  pc::port_in(DATAPORT);
  // The acknowledgement of UART mode: waiting, not read here (the next byte sent drains
  // it, and a reply collection skips it).
  if (!WAIT(STATPORT, DRS)) return PtkintResult::NOT_READY;
  return PtkintResult::OK;
}

bool PTKINT_INIT() { return PTKINT_REPORT(PTKINT_RESET_INTERFACE()); }

void PTKINT_END() { set_irq2_mask(false); }

}  // namespace ptk
