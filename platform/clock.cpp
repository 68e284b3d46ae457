/*
 * Passes each call straight to the object backend() returns; no time is kept here.
 */
#include "platform/clock.h"

#include "platform/backend.h"

namespace pc {

uint64_t now_ms() { return backend().now_ms(); }

uint64_t now_us() { return backend().now_us(); }

void DELAY(unsigned ms) { backend().delay(ms); }

void idle(unsigned ms) { backend().wait_event(ms); }

}  // namespace pc
