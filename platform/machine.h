// The machine as the command line sets it up: which backend (a window or a headless
// run driven by a script), the video adapter detection reports, whether a mouse driver
// is installed, the window's scale, the exit screen, and the MIDI options (stored here,
// acted on by the MIDI link).
//
// Exit codes of the platform, beside the program's own:
//   0   the window was closed (or a script's `quit`), the program ended as Exit does
//   64  a bad command line or a bad script (unreadable, not a regular file, larger than
//       pc::INPUT_FILE_LIMIT, or a malformed line)
//   69  no window can be opened (run with --headless)
//   70  a headless run waits for input and its script is used up
//   71  an `expect` step of the script found other text on the screen
//   74  a script step or --exit-screen could not write its file (shot, screen); a
//       failed exit screen turns an exit code of 0 into 74
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/video.h"

namespace pc {

// The window's pointer: the system's own pointer over the picture (seamless), or the
// system's pointer captured while the window has focus, its motion becoming mickeys.
enum class MouseMode { seamless, capture };
// The shape of the picture in the window: that of the monitors of the time (4:3), or
// square pixels (640:350).
enum class Aspect { monitor, square };

struct MachineOptions {
  bool headless = false;
  std::string script;            // headless: the script file; empty: no input at all
  Adapter adapter = Adapter::vga;
  bool no_mouse = false;
  int scale = 2;                 // window: picture pixels are scale x scale screen pixels
  bool fullscreen = false;
  MouseMode mouse = MouseMode::seamless;
  Aspect aspect = Aspect::monitor;
  std::string exit_screen;       // the text page is written here when the run ends
  bool help = false;             // --help: the caller prints platform_usage() and exits 0
  bool version = false;          // --version: the caller prints its version and exits 0
  // MIDI: the link is chosen and set up elsewhere from these.
  std::string midi_port = "sim";
  bool list_midi = false;
  std::string midi_trace, sim_load, sim_dump, sim_fault;
  bool sim_wire = false;         // the simulated D10 sends and takes bytes at 31250 baud
  uint8_t sim_device_id = 0x10;  // the simulated D10's device byte (the program sets it)
  int64_t sim_bulk_dump_after_ms = -1;   // its bulk dump this long after the start (-1: none; the program sets it)
};

// Parses the command line (argv[0] is the program). Options take their value as the next
// argument or after '=' (--scale=3). False with a message in `error` for an unknown
// option, a missing or bad value, or an argument that is not an option.
bool parse_platform_options(int argc, char** argv, MachineOptions& options, std::string& error);

// The usage text that --help prints.
std::string platform_usage();

// Sets the machine up with the backend the caller chose (the shell's host picks it from
// the options): the adapter, the mouse driver (removed with --no-mouse), the backend, and
// a halt hook that writes the exit screen and shuts the backend down, however the run
// ends.
void start_machine(const MachineOptions& options, std::unique_ptr<Backend> backend);

// Ends a run that cannot start: the message on standard error, then the exit code.
[[noreturn]] void fail_start(int code, const std::string& message);

// Closing the window (or a script's `quit`) asks the program to end. Where the program
// answers the request itself (an edit screen ends its note and asks its save question
// first), it holds close requests: a request is then only noted, for the program to see
// with close_requested, and the run ends when the last hold is let go with the request
// still standing. Elsewhere a request ends the run at once: the quit handler runs (the
// shell installs one that ends the program as Exit does), then the run halts with
// EXIT_WINDOW_CLOSED. Without a handler, quit halts at once.
void set_quit_handler(std::function<void()> handler);
// For backends: the user asked to end the program. A request that comes while the
// handler runs is ignored.
void request_quit();
bool close_requested();        // a held request stands
void cancel_close_request();   // the user chose to stay (Esc at the save question)

// Holds close requests while it lives; holds nest.
class CloseHold {
 public:
  CloseHold();
  ~CloseHold();   // the last one ends the run when a request stands
  CloseHold(const CloseHold&) = delete;
  CloseHold& operator=(const CloseHold&) = delete;
};

}  // namespace pc
