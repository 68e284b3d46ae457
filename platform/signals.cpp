/*
 * Catches the stopping signals while a StopSignals lives and restores the earlier actions when it
 * ends. The handler stores the signal's number in an atomic, which stop_signal reads.
 */
#include "platform/signals.h"

#include <atomic>
#include <csignal>

namespace pc {

namespace {
constexpr int STOPPING[] = {SIGINT, SIGTERM, SIGHUP};
std::atomic<int> g_stop{0};
struct sigaction g_before[3];

void note_stop(int sig) {
  int none = 0;
  // Swaps from 0 only: SIGINT followed by SIGTERM leaves SIGINT noted.
  g_stop.compare_exchange_strong(none, sig);
}
}  // namespace

void set_up_signals() { std::signal(SIGXFSZ, SIG_IGN); }

StopSignals::StopSignals() {
  // Cleared before the handlers go in, so a signal arriving during set-up is kept.
  g_stop = 0;
  struct sigaction sa {};
  sa.sa_handler = note_stop;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;   // a write under way goes on to its end
  for (int i = 0; i < 3; ++i) sigaction(STOPPING[i], &sa, &g_before[i]);
}

StopSignals::~StopSignals() {
  for (int i = 0; i < 3; ++i) sigaction(STOPPING[i], &g_before[i], nullptr);
}

int stop_signal() { return g_stop; }

std::string signal_name(int sig) {
  switch (sig) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
  }
  return "signal " + std::to_string(sig);
}

}  // namespace pc
