// The program's own command-line options, beside the platform's: the .syx modes
// (--import, --export with --tones, --timbres and --on-duplicate), the bank transfers
// with the instrument (--send, --receive with --timeout), the settings for a real
// instrument (--device-id, --pace) and for the simulated one (--sim-device-id,
// --sim-bulk-dump-after), live sending on the edit screens (--live, which takes no
// value) and the seed of exploration's random choices (--seed).
// They are taken out of the command line first; what is left goes to the platform's
// option parser, which reports anything it does not know.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "librarian/syx_import.h"
#include "librarian/syx_transfer.h"

namespace ptk {

struct ProgramOptions {
  std::string import_file, export_file;
  std::string tones, timbres;   // --tones, --timbres as typed
  bool tones_given = false, timbres_given = false;
  OnDuplicate on_duplicate = OnDuplicate::SKIP;
  bool on_duplicate_given = false;
  std::string send_file, receive_file;
  unsigned timeout_s = RECEIVE_QUIET_S;
  bool timeout_given = false;
  uint8_t device_id = 0x10;       // the device byte: unit number - 1
  unsigned pace_ms = 0;
  bool pace_given = false;
  uint8_t sim_device_id = 0x10;
  // Exploration: --seed makes every random choice of the run repeatable.
  uint64_t seed = 0;
  bool seed_given = false;
  bool live = false;              // --live: the edit screens send each change as it is made
  int64_t sim_bulk_dump_after_s = -1;   // -1: the simulated D10 sends no bulk dump

  bool operator==(const ProgramOptions&) const = default;
};

// The program's options by name (without "--"), and whether each takes a value.
struct ProgramOptionName {
  const char* name;
  bool takes_value;
};
std::vector<ProgramOptionName> program_option_names();

// Takes the program's options out of argv into `options`; `rest` is argv[0] and every
// other argument, in order. False with `error` for a bad value or a bad combination.
bool take_program_options(int argc, char** argv, ProgramOptions& options,
                          std::vector<char*>& rest, std::string& error);

// The part of --help that tells the program's own options and exit codes.
std::string program_usage();

}  // namespace ptk
