// How the store (and help, above it) tells the user that something failed: through one
// reporting hook, which the shell points at the error window at start-up. Without it
// (tests, fuzzers, tools) a report is written to standard error, and a fatal one ends
// the run with EXIT_ABORTED as the error window does, so the store's logic runs without
// the dialogs.
#pragma once
#include <string>

namespace ptk {

// Shows MESSAGE; ABORT: the run ends (the error window never returns then).
using StoreReporter = void (*)(const std::string& message, bool abort);
void set_store_reporter(StoreReporter reporter);   // nullptr: standard error

void STORE_REPORT(const std::string& message, bool abort);
// Reports MESSAGE as fatal; should the reporter come back, the run ends all the same.
[[noreturn]] void STORE_FATAL(const std::string& message);

}  // namespace ptk
