// How the store (and help, above it) tells the user that something failed: through one
// reporting hook, which the shell points at the error window at start-up. Without it
// (tests, fuzzers, tools) a report is written to standard error, and a fatal one ends
// the run with its exit code as the error window does, so the store's logic runs without
// the dialogs. A reporter that throws lets a fatal error end only the work in hand.
#pragma once
#include <functional>
#include <string>

#include "platform/exit_codes.h"

namespace ptk {

// Shows MESSAGE; ABORT: the run ends with EXIT_CODE (the error window never returns then).
using StoreReporter = void (*)(const std::string& message, bool abort, int exit_code);
void set_store_reporter(StoreReporter reporter);   // nullptr: standard error

void STORE_REPORT(const std::string& message, bool abort);
// Reports MESSAGE as fatal; should the reporter come back, the run ends all the same.
[[noreturn]] void STORE_FATAL(const std::string& message, int exit_code = EXIT_ABORTED);
// The same with ": " and the reason the last file service that failed gave (pc::file_error).
[[noreturn]] void STORE_FILE_FATAL(const std::string& message);

// While a command that stores many sounds runs, what it has done so far ("2 tones were
// stored before it."), added to the end of every fatal report. Empty: nothing is added.
extern std::function<std::string()> STORE_FATAL_NOTE;

}  // namespace ptk
