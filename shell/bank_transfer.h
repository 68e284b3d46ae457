// The command-line modes --send and --receive: a bank to or from the instrument over the
// MIDI port of --midi (the simulated D10 in the program unless a port is chosen), with
// no window and without the library. A progress line goes to standard error, what was
// done to standard output; the run ends with the mode's exit code.
//
// --send FILE: the whole file is read and its data sets chosen before the port is opened
// (an unusable file or one without a D10 data set ends the run with 65, and nothing is
// sent); they go out with the pace of --pace, SEND_PACE_MS unless given. Ctrl+C stops
// between two data sets (exit code 3, and how many went out).
// --receive FILE: waits for data sets until --timeout seconds after the last byte (or
// after the start when none came) or Ctrl+C (exit code 3), then writes the whole D10
// data sets that came to FILE, whole or not at all (68 when that fails); when none came
// nothing is written (79).
#pragma once
#include "platform/machine.h"
#include "shell/program_options.h"

namespace ptk {

[[noreturn]] void PATCHKIT_BANK_MODE(const ProgramOptions& program, pc::MachineOptions machine);

}  // namespace ptk
