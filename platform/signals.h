// The signals the program handles itself.
//
// `set_up_signals`, once at the start of every run: SIGXFSZ is ignored, so that a write
// past a limit on the size of files (ulimit -f) fails with "File too large" and is
// reported as every other failed write, instead of ending the run in the middle of it.
//
// While a `StopSignals` lives, SIGINT (Ctrl+C), SIGTERM and SIGHUP do not end the run:
// the first of them is noted, and the work in hand asks `stop_signal()` between two steps
// that leave its files whole, ends there and says how far it came. Outside such a scope
// they keep their usual effect.
#pragma once
#include <string>

namespace pc {

void set_up_signals();

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
};

// The signal noted while a StopSignals lives; 0 when none came.
int stop_signal();
// "SIGINT", "SIGTERM", "SIGHUP" (another signal: "signal N").
std::string signal_name(int sig);

}  // namespace pc
