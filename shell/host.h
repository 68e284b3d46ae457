// What a run is connected to, as the command line says: a window or a headless script
// (start_host), and the MPU-401's MIDI side (open_midi): the simulated D10 in the
// same process ("sim", the default), or a real port through RtMidi, optionally wrapped
// in a trace. The link is closed at the end of the run (the simulator dumps its memory
// then, when asked to).
//
// Exit codes (on stderr a line that says why):
//   64  --sim-fault names no fault
//   66  the --sim-load file cannot be read, is not a regular file, is larger than
//       pc::INPUT_FILE_LIMIT, or holds anything but D10 data sets
//   73  the --midi-trace file cannot be made, or cannot be written to its end (a full
//       disk), or the --sim-dump file cannot be written; these two turn an exit code
//       of 0 into 73 when the run ends
//   75  the chosen MIDI port cannot be opened: no MIDI system is available (no sound
//       devices, no JACK server), or no port matches
#pragma once
#include <string>

#include "platform/exit_codes.h"
#include "platform/machine.h"

namespace ptk {

// Sets the machine up with the backend the options ask for: the headless backend of
// --script, or a window (one that cannot open ends the run with 69).
void start_host(const pc::MachineOptions& options);

// For the modes without a window that talk to the D10: no input, and the machine's
// clock is the real one against a real MIDI port, the virtual one (its waits take no
// time) against the simulated D10 in the program.
void start_windowless_host(const pc::MachineOptions& options);

// Sets the MIDI link from --midi, --midi-trace, --sim-load, --sim-dump, --sim-fault and
// --sim-bulk-dump-after;
// on failure tells why on stderr and ends the run with one of the codes above.
void open_midi(const pc::MachineOptions& options);

// The same without ending the run: false and `error`, `exit_code` on failure.
bool try_open_midi(const pc::MachineOptions& options, std::string& error, int& exit_code);

// --list-midi: prints every MIDI system and its numbered output and input ports on
// standard output; returns the exit code for the run (0, or 75 when no MIDI system is
// available at all).
int list_midi_ports();

}  // namespace ptk
