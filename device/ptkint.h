// The MIDI module: the MPU-401 port driver, Roland exclusive messages to and from the
// D10, and every tone, timbre and display-text transfer.
#pragma once
#include <cstdint>
#include <string>

#include "store/records.h"

namespace ptk {

void PTKINT_INIT();   // masks IRQ 2, resets the MPU-401 into UART mode
void PTKINT_END();    // unmasks IRQ 2

}  // namespace ptk
