/*
 * Splits the command line in two: options found in one table are applied to a ProgramOptions, and
 * the remaining arguments are handed back in their order for the platform's parser.
 * take_program_options walks argv once, looks each name up with find_option and lets the table
 * entry's function check and store the value; the first bad value ends the walk with a message in
 * `error`. Rules that span several options are checked after the walk, so the order of typing does
 * not matter to them. The table also supplies program_option_names, but the help text is written
 * out by hand, so a new option needs both.
 */
#include "shell/program_options.h"

#include <charconv>
#include <cstring>

namespace ptk {

namespace {
constexpr unsigned MAX_PACE_MS = 10000;
constexpr long MAX_WAIT_S = 3600;

// from_chars accepts no leading blank or plus sign and stops at the first character that is not
// part of the number, so comparing r.ptr with the end refuses "20x". An empty string, or a number
// too large for a long, is refused through r.ec.
bool number(const std::string& v, long lo, long hi, long& n) {
  auto r = std::from_chars(v.data(), v.data() + v.size(), n);
  return r.ec == std::errc() && r.ptr == v.data() + v.size() && n >= lo && n <= hi;
}

bool unit_number(const std::string& name, const std::string& v, uint8_t& device, std::string& error) {
  long n = 0;
  if (!number(v, 17, 32, n)) {
    error = "--" + name + " needs the unit number set on the D10, 17 to 32, not \"" + v + "\"";
    return false;
  }
  // Unit 17 becomes 0x10 and unit 32 becomes 0x1F; the range check above keeps the cast from
  // losing anything.
  device = uint8_t(n - 1);
  return true;
}

// The lower limit is the caller's, because a wait of 0 is refused for --timeout but accepted for
// --sim-bulk-dump-after.
bool seconds(const std::string& name, const std::string& v, long lo, long& n, std::string& error) {
  if (number(v, lo, MAX_WAIT_S, n)) return true;
  error = "--" + name + " needs seconds, " + std::to_string(lo) + " to " + std::to_string(MAX_WAIT_S) +
          ", not \"" + v + "\"";
  return false;
}

using Apply = bool (*)(ProgramOptions&, const std::string& value, std::string& error);

// `apply` stores a value and returns true, or fills `error` and returns false; the walk stops on
// false, so an entry must not return it without a message.
struct OptionDef {
  const char* name;
  Apply apply;
  bool takes_value = true;
};

const OptionDef OPTIONS[] = {
    {"import", [](ProgramOptions& o, const std::string& v, std::string&) { o.import_file = v; return true; }},
    {"export", [](ProgramOptions& o, const std::string& v, std::string&) { o.export_file = v; return true; }},
    {"tones", [](ProgramOptions& o, const std::string& v, std::string&) {
       o.tones = v;
       // The assignment is also the result: it sets the flag and returns true for success. The
       // entries below that end this way do the same.
       return o.tones_given = true;
     }},
    {"timbres", [](ProgramOptions& o, const std::string& v, std::string&) {
       o.timbres = v;
       return o.timbres_given = true;
     }},
    {"on-duplicate", [](ProgramOptions& o, const std::string& v, std::string& error) {
       static const std::pair<const char*, OnDuplicate> CHOICES[] = {
           {"skip", OnDuplicate::SKIP}, {"replace", OnDuplicate::REPLACE}, {"rename", OnDuplicate::RENAME}};
       for (const auto& [name, choice] : CHOICES)
         if (v == name) {
           o.on_duplicate = choice;
           // The flag is needed because skip is also the default: check_combination can refuse
           // "--on-duplicate skip" without --import only by knowing that it was typed.
           return o.on_duplicate_given = true;
         }
       error = "--on-duplicate needs skip, replace or rename, not \"" + v + "\"";
       return false;
     }},
    {"send", [](ProgramOptions& o, const std::string& v, std::string&) { o.send_file = v; return true; }},
    {"receive", [](ProgramOptions& o, const std::string& v, std::string&) { o.receive_file = v; return true; }},
    {"timeout", [](ProgramOptions& o, const std::string& v, std::string& error) {
       long n = 0;
       if (!seconds("timeout", v, 1, n, error)) return false;
       o.timeout_s = unsigned(n);
       return o.timeout_given = true;
     }},
    {"sim-bulk-dump-after", [](ProgramOptions& o, const std::string& v, std::string& error) {
       long n = 0;
       if (!seconds("sim-bulk-dump-after", v, 0, n, error)) return false;
       // 0 is a real choice here, distinct from the default of -1, which patchkit_main does not
       // pass on to the simulator.
       o.sim_bulk_dump_after_s = n;
       return true;
     }},
    {"device-id", [](ProgramOptions& o, const std::string& v, std::string& error) {
       return unit_number("device-id", v, o.device_id, error);
     }},
    {"sim-device-id", [](ProgramOptions& o, const std::string& v, std::string& error) {
       return unit_number("sim-device-id", v, o.sim_device_id, error);
     }},
    {"pace", [](ProgramOptions& o, const std::string& v, std::string& error) {
       long n = 0;
       if (!number(v, 0, MAX_PACE_MS, n)) {
         error = "--pace needs milliseconds, 0 to " + std::to_string(MAX_PACE_MS) + ", not \"" + v + "\"";
         return false;
       }
       o.pace_ms = unsigned(n);
       return o.pace_given = true;
     }},
    // Exploration.
    {"seed", [](ProgramOptions& o, const std::string& v, std::string& error) {
       uint64_t n = 0;
       // Parsed directly as 64 unsigned bits, since number() works in a signed long and could not
       // reach the upper half of the range. from_chars takes no minus sign for an unsigned type,
       // so "-1" is refused instead of wrapping round.
       auto r = std::from_chars(v.data(), v.data() + v.size(), n);
       if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
         error = "--seed needs a whole number, 0 to " + std::to_string(UINT64_MAX) + ", not \"" + v + "\"";
         return false;
       }
       o.seed = n;
       return o.seed_given = true;
     }},
    {"live", [](ProgramOptions& o, const std::string&, std::string&) { return o.live = true; }, false},
};

const OptionDef* find_option(const std::string& name) {
  for (const OptionDef& d : OPTIONS)
    if (name == d.name) return &d;
  return nullptr;
}

// The first rule broken gives the message. The result is read from `error`, so the caller must
// pass it in empty.
bool check_combination(const ProgramOptions& o, std::string& error) {
  const bool importing = !o.import_file.empty(), exporting = !o.export_file.empty();
  // Each bool counts as 0 or 1, so --import with --send gives 2 and is refused. An empty file name
  // can stand for "not given" because the walk refuses empty values.
  const int modes = importing + exporting + !o.send_file.empty() + !o.receive_file.empty();
  if (modes > 1) error = "--import, --export, --send and --receive cannot be given together";
  else if ((o.tones_given || o.timbres_given) && !exporting) error = "--tones and --timbres go with --export";
  else if (exporting && !o.tones_given && !o.timbres_given) error = "--export needs --tones or --timbres";
  else if (o.on_duplicate_given && !importing) error = "--on-duplicate goes with --import";
  else if (o.timeout_given && o.receive_file.empty()) error = "--timeout goes with --receive";
  return error.empty();
}
}  // namespace

std::vector<ProgramOptionName> program_option_names() {
  std::vector<ProgramOptionName> names;
  for (const OptionDef& d : OPTIONS) names.push_back({d.name, d.takes_value});
  return names;
}

bool take_program_options(int argc, char** argv, ProgramOptions& options,
                          std::vector<char*>& rest, std::string& error) {
  // argv[0] is kept because the platform's parser expects a full argument list; with argc 0 the
  // list stays empty.
  rest.assign(argv, argv + (argc > 0 ? 1 : 0));
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Arguments without "--", and a bare "--", get an empty name and so pass to `rest` untouched.
    std::string name = arg.size() > 2 && arg.compare(0, 2, "--") == 0 ? arg.substr(2) : "";
    const size_t eq = name.find('=');
    const bool has_value = eq != std::string::npos;
    // The value is copied out before the name is cut: "--pace=5" has its '=' at 4, giving the
    // value "5" and the name "pace". Only the first '=' splits, so a file name may contain others.
    std::string value = has_value ? name.substr(eq + 1) : "";
    if (has_value) name.resize(eq);
    const OptionDef* d = name.empty() ? nullptr : find_option(name);
    if (!d) {
      // The original argument is passed on, with any "=value" still attached. A value typed
      // separately is looked at on the next turn as an argument of its own.
      rest.push_back(argv[i]);
      continue;
    }
    if (!d->takes_value) {
      if (has_value) {
        error = "--" + name + " takes no value";
        return false;
      }
      if (!d->apply(options, value, error)) return false;
      continue;
    }
    if (!has_value) {
      if (i + 1 >= argc) {
        error = "--" + name + " needs a value";
        return false;
      }
      // The next argument is taken as the value whatever it looks like, and advancing `i` keeps it
      // from being read as an option.
      value = argv[++i];
    }
    // Catches both "--import=" and an empty argument after the name.
    if (value.empty()) {
      error = "--" + name + " needs a value";
      return false;
    }
    if (!d->apply(options, value, error)) return false;
  }
  return check_combination(options, error);
}

std::string program_usage() {
  return
      "\n"
      "Sound banks (no window; the library of the current directory):\n"
      "  --import FILE.syx     store the tones and timbres of the D10 data sets in FILE\n"
      "                        and print a summary of what was stored and skipped\n"
      "  --on-duplicate HOW    a name already in the library: skip (default), replace\n"
      "                        the sound of that name, or rename (NAME 2, NAME 3, ...)\n"
      "  --export FILE.syx     write library sounds as data sets for the D10's internal\n"
      "                        memory, with one or both of:\n"
      "  --tones NAME,...      into tone memories i 1, i 2, ... (at most 64; all: the\n"
      "                        whole list while it fits)\n"
      "  --timbres NAME,...    into timbre memories A- 1 ... B-64 (at most 128; all);\n"
      "                        a timbre's library tone goes into the next free tone memory\n"
      "\n"
      "Banks to and from the instrument (no window; the MIDI port of --midi):\n"
      "  --send FILE.syx       send the D10 data sets of FILE into the D10's memory, in\n"
      "                        order, for the unit number of --device-id; Ctrl+C stops\n"
      "                        between two data sets\n"
      "  --receive FILE.syx    wait for a bulk dump started on the D10 and write its\n"
      "                        whole data sets into FILE\n"
      "  --timeout S           --receive ends S seconds after the last byte, or after\n"
      "                        the start when none came (default " + std::to_string(RECEIVE_QUIET_S) + ")\n"
      "\n"
      "The instrument:\n"
      "  --device-id N         the D10's unit number, 17 to 32 (default 17)\n"
      "  --pace MS             at least MS milliseconds between data sets sent (default\n"
      "                        0; " + std::to_string(SEND_PACE_MS) + " for --send)\n"
      "  --sim-device-id N     the simulated D10's unit number (default 17)\n"
      "  --sim-bulk-dump-after S  the simulated D10 sends its whole memory as data sets\n"
      "                        S seconds after the start\n"
      "\n"
      "Exploration:\n"
      "  --seed N              the seed of every random choice of mutate, blend and\n"
      "                        hill-climb, so that a run can be repeated (default: from\n"
      "                        the clock)\n"
      "Edit screens:\n"
      "  --live                start with live sending on: each change goes to the D10\n"
      "                        as it is made (Alt+L switches it on an edit screen)\n"
      "\n"
      "Exit codes of the program: 0 done, 2 a fatal error (\"Run aborted\"), 3 the user\n"
      "chose to abort, 9, 99, 100, 101 no graphics driver or window; 65 the --import file\n"
      "cannot be read or holds no D10 data set, 67 --export refused (a name not in the\n"
      "library, more sounds than fit, no free tone memory, no library), 68 the --export\n"
      "or --receive file cannot be written, 76 the library is in use by another program,\n"
      "79 --receive got no whole D10 data set (nothing written), 128 + N an --import\n"
      "stopped by signal N (Ctrl+C 130, SIGTERM 143, SIGHUP 129); 65 also for a --send\n"
      "file, 3 also for a --send or --receive stopped by Ctrl+C.\n";
}

}  // namespace ptk
