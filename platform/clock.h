// The machine's clock. In a window it is real time; in a headless run it is virtual
// and moves only by DELAY, script waits and the small steps of idle polling.
#pragma once
#include <cstdint>

namespace pc {

uint64_t now_ms();
uint64_t now_us();   // the same clock in microseconds
void DELAY(unsigned ms);   // pause; pumps the backend meanwhile
// Called by a polling loop that found nothing: waits up to `ms` for something to happen
// (real time in a window, a virtual step in a headless run).
void idle(unsigned ms);

}  // namespace pc
