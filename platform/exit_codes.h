// Every exit code a run can end with, each with its meaning: the program's own (the
// dialogs, start-up and the commands end the run with these) and those of the platform
// (the command line, the script of a headless run, the window, the MIDI link).
#pragma once

namespace ptk {

constexpr int EXIT_OK = 0;                   // Exit (closing the window: pc::EXIT_WINDOW_CLOSED)
constexpr int EXIT_ABORTED = 2;              // a fatal error: "Run aborted"
constexpr int EXIT_USER_ABORT = 3;           // the user chose to abort the run (also Ctrl+C
                                             // in --send or --receive)
constexpr int EXIT_NO_DRIVER = 9;            // the graphics driver cannot be registered
constexpr int EXIT_PICK_WINDOW = 99;         // a pick list or a command's window cannot be opened
constexpr int EXIT_ERROR_ANSWER_BOX = 100;   // the error window's answer box cannot be opened
constexpr int EXIT_WINDOW = 101;             // a window cannot be made or shown
constexpr int EXIT_IMPORT_FILE = 65;         // the --import or --send file cannot be read or
                                             // holds no D10 data set
constexpr int EXIT_EXPORT_REFUSED = 67;      // --export refused: a name not in the library, more
                                             // sounds than fit, no free tone memory, or no library
constexpr int EXIT_EXPORT_WRITE = 68;        // the --export or --receive file cannot be written
constexpr int EXIT_LIBRARY_IN_USE = 76;      // another program has the library's directory locked
constexpr int EXIT_RECEIVED_NOTHING = 79;    // --receive got no whole D10 data set: no file written
constexpr int EXIT_SIGNAL_BASE = 128;        // an --import stopped by signal N ends with 128 + N

}  // namespace ptk

namespace pc {

// A trace, dump or exit screen that fails ends a run that would end with 0 with its
// code (pc::fail_at_exit); a run that ends with another code keeps it.
constexpr int EXIT_WINDOW_CLOSED = 0;   // the window closed (or a script's `quit`) and the
                                         // program ended as Exit does
constexpr int EXIT_BAD_USAGE = 64;       // a bad command line, script or --sim-fault; a
                                         // script that is not a regular file or is larger
                                         // than INPUT_FILE_LIMIT
constexpr int EXIT_BAD_SIM_LOAD = 66;    // the --sim-load file cannot be read, is not a
                                         // regular file, is too large, or holds other data
constexpr int EXIT_NO_WINDOW = 69;       // no window can be opened: no display (run with
                                         // --headless)
constexpr int EXIT_USED_UP = 70;         // a headless run waits for input, its script used up
constexpr int EXIT_EXPECT_FAILED = 71;   // an `expect` step found other text on the screen
constexpr int EXIT_BAD_TRACE = 73;       // the --midi-trace file cannot be made or written
constexpr int EXIT_BAD_DUMP = 73;        // the --sim-dump file cannot be written
constexpr int EXIT_STEP_FAILED = 74;     // a script step or --exit-screen could not write
                                         // its file
constexpr int EXIT_NO_MIDI_PORT = 75;    // no MIDI system, or no port of the chosen name
constexpr int EXIT_BAD_FAULT = EXIT_BAD_USAGE;   // --sim-fault names no fault

}  // namespace pc

// d10sim, the simulated D10 on a MIDI port of this machine, ends with the platform's codes
// for a bad command line (EXIT_BAD_USAGE), an unusable --load file (EXIT_BAD_SIM_LOAD) and
// a --dump file it cannot write (EXIT_BAD_DUMP), and with these of its own.
namespace pc {

constexpr int EXIT_SIM_ENDED = 0;       // d10sim ended on SIGINT or SIGTERM, or showed --help
constexpr int EXIT_SIM_NO_PORTS = 69;   // d10sim cannot open its virtual MIDI ports

}  // namespace pc
