/*
 * Turns the command line into a MachineOptions, sets the machine up from it and settles when a
 * close request ends the run. Parsing is driven by the OPTIONS table: an entry tells whether the
 * option takes a value and holds the function that checks and stores it. start_machine installs
 * the backend and registers the halt hook that needs it. Close requests share a request flag, a
 * hold count and a quitting flag, so the run ends either inside request_quit or in the destructor
 * of the last CloseHold.
 */
#include "platform/machine.h"

#include "platform/backend.h"
#include "platform/backends/screen_files.h"
#include "platform/exit_codes.h"
#include "platform/halt.h"
#include "platform/mouse.h"

#include <charconv>
#include <cstdio>

namespace pc {

namespace {

constexpr int MAX_SCALE = 8;

std::function<void()> g_quit_handler;
// Set when a closed run starts to end and not cleared again.
bool g_quitting = false;

enum class Arg { none, text };

// The name is stored without its two hyphens. apply returns false with `error` filled when it
// refuses the value.
struct OptionDef {
  const char* name;
  Arg arg;
  bool (*apply)(MachineOptions&, const std::string& value, std::string& error);
};

// from_chars stops at the first character that is no digit, so the end pointer is compared too:
// "3x" reads 3 but stops at the x and is refused. Empty text and numbers too large for an int come
// back as an error code. o.scale changes only on success.
bool set_scale(MachineOptions& o, const std::string& v, std::string& error) {
  int n = 0;
  auto r = std::from_chars(v.data(), v.data() + v.size(), n);
  if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < 1 || n > MAX_SCALE) {
    error = "--scale needs a number from 1 to " + std::to_string(MAX_SCALE) + ", not \"" + v + "\"";
    return false;
  }
  o.scale = n;
  return true;
}

// The adapter names in the message are typed out by hand and have to follow the ones
// adapter_from_name takes.
bool set_adapter(MachineOptions& o, const std::string& v, std::string& error) {
  if (adapter_from_name(v, o.adapter)) return true;
  error = "unknown adapter \"" + v + "\" (vga, ega, ega64, egamono, cga, mcga, herc)";
  return false;
}

template <class T>
struct Choice {
  const char* name;
  T value;
};
const Choice<MouseMode> MOUSE_MODES[] = {{"seamless", MouseMode::seamless}, {"capture", MouseMode::capture}};
const Choice<Aspect> ASPECTS[] = {{"4:3", Aspect::monitor}, {"square", Aspect::square}};

// One of `choices` by name; otherwise `error` names them all.
template <class T, size_t N>
bool choose(const Choice<T> (&choices)[N], const char* option, const std::string& v, T& out,
            std::string& error) {
  // Collected during the search itself, so a failed search has the full list ready, such as
  // "seamless or capture".
  std::string names;
  for (const Choice<T>& c : choices) {
    if (v == c.name) {
      out = c.value;
      return true;
    }
    names += std::string(names.empty() ? "" : " or ") + c.name;
  }
  error = std::string("--") + option + " needs " + names + ", not \"" + v + "\"";
  return false;
}

// Both macros make lambdas without captures, which is what lets them convert to the plain function
// pointer in OptionDef. FLAG can ignore its value because the parser refuses one for Arg::none.
#define FLAG(field) [](MachineOptions& o, const std::string&, std::string&) { o.field = true; return true; }
#define TEXT(field) [](MachineOptions& o, const std::string& v, std::string&) { o.field = v; return true; }

const OptionDef OPTIONS[] = {
    {"headless", Arg::none, FLAG(headless)},
    {"script", Arg::text, TEXT(script)},
    {"adapter", Arg::text, set_adapter},
    {"no-mouse", Arg::none, FLAG(no_mouse)},
    {"scale", Arg::text, set_scale},
    {"fullscreen", Arg::none, FLAG(fullscreen)},
    {"mouse", Arg::text, [](MachineOptions& o, const std::string& v, std::string& e) {
       return choose(MOUSE_MODES, "mouse", v, o.mouse, e);
     }},
    {"aspect", Arg::text, [](MachineOptions& o, const std::string& v, std::string& e) {
       return choose(ASPECTS, "aspect", v, o.aspect, e);
     }},
    {"exit-screen", Arg::text, TEXT(exit_screen)},
    {"help", Arg::none, FLAG(help)},
    {"version", Arg::none, FLAG(version)},
    {"midi", Arg::text, TEXT(midi_port)},
    {"list-midi", Arg::none, FLAG(list_midi)},
    {"midi-trace", Arg::text, TEXT(midi_trace)},
    {"sim-load", Arg::text, TEXT(sim_load)},
    {"sim-dump", Arg::text, TEXT(sim_dump)},
    {"sim-fault", Arg::text, TEXT(sim_fault)},
    {"sim-wire", Arg::none, FLAG(sim_wire)},
};

#undef FLAG
#undef TEXT

// Compares whole names, so a shortened option is unknown. The pointer leads into the static table;
// null means no match.
const OptionDef* find_option(const std::string& name) {
  for (const auto& d : OPTIONS)
    if (name == d.name) return &d;
  return nullptr;
}

}  // namespace

// Options are applied as they are read: a repeated option keeps its last value, and after a
// failure the earlier ones remain stored in `options`.
bool parse_platform_options(int argc, char** argv, MachineOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // The length test refuses a bare "--", which has no name.
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
      error = "unexpected argument \"" + arg + "\" (see --help)";
      return false;
    }
    std::string name = arg.substr(2), value;
    // Splits at the first '=' only: "--script=a=b" gives the name "script" and the value "a=b".
    size_t eq = name.find('=');
    bool has_value = eq != std::string::npos;
    if (has_value) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    const OptionDef* d = find_option(name);
    if (!d) {
      error = "unknown option --" + name + " (see --help)";
      return false;
    }
    if (d->arg == Arg::none && has_value) {
      error = "--" + name + " takes no value";
      return false;
    }
    if (d->arg == Arg::text && !has_value) {
      if (i + 1 >= argc) {
        error = "--" + name + " needs a value";
        return false;
      }
      // Takes the next argument whatever it looks like, even one that begins with "--", and steps
      // over it so that the loop does not read it as an option.
      value = argv[++i];
    }
    // Catches both "--script=" and an empty next argument.
    if (d->arg == Arg::text && value.empty()) {
      error = "--" + name + " needs a value";
      return false;
    }
    if (!d->apply(options, value, error)) return false;
  }
  // Checked after the loop so that --script and --headless may come in either order.
  if (!options.script.empty() && !options.headless) {
    error = "--script works only with --headless";
    return false;
  }
  return true;
}

// Nothing here is derived from OPTIONS, MAX_SCALE or the defaults in MachineOptions, so a change
// to those needs a matching change in this text.
std::string platform_usage() {
  return
      "Usage: patchkit [options]\n"
      "PATCHKIT, a patch librarian and graphic editor for the Roland D10.\n"
      "\n"
      "Screen and input:\n"
      "  --headless            run without a window, input from --script\n"
      "  --script FILE         the steps of a headless run (keys, mouse, checks)\n"
      "  --exit-screen FILE    write the text page to FILE when the run ends\n"
      "  --adapter NAME        the video adapter the program finds: vga (default),\n"
      "                        ega, ega64, egamono, cga, mcga, herc\n"
      "  --no-mouse            run without a mouse driver\n"
      "  --scale N             window size, N times 640 pixels wide (1 to 8, default 2;\n"
      "                        smaller when the screen is smaller)\n"
      "  --fullscreen          fill the screen (Alt+Enter switches in the window)\n"
      "  --mouse MODE          the window's pointer: seamless (default: the system's\n"
      "                        pointer over the picture) or capture (the pointer is\n"
      "                        captured; Ctrl+F10 releases it)\n"
      "  --aspect SHAPE        the picture's shape: 4:3 (default, as on the monitors of\n"
      "                        the time) or square (square pixels)\n"
      "\n"
      "MIDI:\n"
      "  --midi PORT           the MIDI port, by name or number; sim (default) is the\n"
      "                        simulated D10\n"
      "  --list-midi           list the MIDI ports and exit\n"
      "  --midi-trace FILE     log every MIDI byte in and out to FILE\n"
      "  --sim-load FILE       start the simulated D10 from a .syx file\n"
      "  --sim-dump FILE       write the simulated D10's memory to a .syx file at the end\n"
      "  --sim-fault NAME      make the simulated D10 spoil every reply: silent,\n"
      "                        bad-checksum, truncate, stall, overlong, noise\n"
      "  --sim-wire            run the simulated D10 at the wire speed of 31250 baud\n"
      "\n"
      "  --help                show this text and exit\n"
      "  --version             show the version and exit\n"
      "\n"
      "The window can take any size; the picture is scaled to fit it, with black bars.\n"
      "The --script and --sim-load files must be regular files of at most 4 MiB.\n"
      "\n"
      "Exit codes of the platform:\n"
      "  0   the window was closed (the program ends as Exit does)\n"
      "  64  a bad command line, script or --sim-fault\n"
      "  66  an unusable --sim-load file\n"
      "  69  no window could be opened (no display: run with --headless)\n"
      "  70  the script is used up\n"
      "  71  an expect step failed\n"
      "  73  the --midi-trace file cannot be made or written, or the --sim-dump file\n"
      "      cannot be written\n"
      "  74  a script step or --exit-screen could not write its file\n"
      "  75  the chosen MIDI port cannot be opened\n"
      "A trace, dump or exit screen that fails turns an exit code of 0 into its own.\n";
}

void set_quit_handler(std::function<void()> handler) { g_quit_handler = std::move(handler); }

namespace {
// The number of CloseHold objects alive.
int g_close_holds = 0;
bool g_close_requested = false;

// The flag is set before the handler runs, so a request or a released hold inside the handler
// cannot start the ending a second time. The halt is reached only when the handler returns or none
// is set.
[[noreturn]] void end_closed_run() {
  g_quitting = true;
  if (g_quit_handler) g_quit_handler();
  halt(EXIT_WINDOW_CLOSED);
}
}  // namespace

// Does not return when no hold is alive; otherwise the request stays noted until it is cancelled
// or the last hold goes.
void request_quit() {
  if (g_quitting) return;
  g_close_requested = true;
  if (g_close_holds == 0) end_closed_run();
}

bool close_requested() { return g_close_requested; }

// Leaves the holds alone, so a later request under the same hold is noted afresh.
void cancel_close_request() { g_close_requested = false; }

CloseHold::CloseHold() { ++g_close_holds; }

// With two nested holds and a request standing, the inner one takes the count from 2 to 1 and the
// program goes on; the outer one takes it to 0 and the run ends here.
CloseHold::~CloseHold() {
  if (--g_close_holds == 0 && g_close_requested && !g_quitting) end_closed_run();
}

void fail_start(int code, const std::string& message) {
  std::fprintf(stderr, "patchkit: %s\n", message.c_str());
  halt(code);
}

void start_machine(const MachineOptions& o, std::unique_ptr<Backend> b) {
  video().adapter = o.adapter;
  mouse_set_installed(!o.no_mouse);
  set_backend(std::move(b));
  // Copied because the hook runs at halt, when `o` may no longer exist.
  std::string exit_screen = o.exit_screen;
  at_halt([exit_screen] {
    std::string error;
    if (!exit_screen.empty() && !save_text_page(exit_screen, error)) {
      std::fprintf(stderr, "patchkit: --exit-screen: %s\n", error.c_str());
      fail_at_exit(EXIT_STEP_FAILED);
    }
    // Comes after the text page is saved, and runs even when saving failed.
    backend().shutdown();
  });
}

}  // namespace pc
