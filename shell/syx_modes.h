// The command-line modes --import and --export: no window and no MIDI; the library of
// the current directory is opened by the normal start-up path (so the same rules hold:
// both files or neither, and an import into a directory with neither builds them), the
// mode runs, the summary goes to standard output, and the run ends with the mode's
// exit code after the library files are closed.
#pragma once
#include "platform/machine.h"
#include "shell/program_options.h"

namespace ptk {

[[noreturn]] void PATCHKIT_SYX_MODE(const ProgramOptions& program, pc::MachineOptions machine);

}  // namespace ptk
