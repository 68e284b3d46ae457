// The main program: its menu loop and the dispatcher that runs a chosen item's command.
#pragma once
#include <cstdint>

namespace ptk {

extern int32_t KEY;   // the key code of the item the last menu choice returned
extern char CH;       // the key that closed it (27: Esc on the menu bar)

// Runs the command of this key code and returns when it is done; other codes do nothing.
void PATCHKIT_SELECT(int32_t key);
[[noreturn]] void PATCHKIT_RUN();

}  // namespace ptk
