// Ending the run. Every path that ends the program goes through `halt`, which runs the
// exit hooks (the headless backend writes its exit screen there, the MIDI link closes)
// and then exits with the code. The hooks run once, in reverse order of registration.
// A side output that failed (the MIDI trace, the exit screen, the simulator's dump) is
// noted with `fail_at_exit`: a run that would end with 0 then ends with the first code
// noted, so that no such failure goes unseen; a run that ends with another code keeps it.
#pragma once
#include <functional>

namespace pc {

[[noreturn]] void halt(int code);
void at_halt(std::function<void()> hook);
void fail_at_exit(int code);

}  // namespace pc
