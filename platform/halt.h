// Ending the run. Every path that ends the program goes through `halt`, which runs the
// exit hooks (the headless backend writes its exit screen there, the MIDI link closes)
// and then exits with the code. The hooks run once, in reverse order of registration.
#pragma once
#include <functional>

namespace pc {

[[noreturn]] void halt(int code);
void at_halt(std::function<void()> hook);

}  // namespace pc
