#include "shell/syx_modes.h"

#include <cstdio>

#include "librarian/ptklib.h"
#include "librarian/read_screen.h"
#include "librarian/syx_export.h"
#include "librarian/syx_import.h"
#include "platform/byte_file.h"
#include "platform/exit_codes.h"
#include "platform/halt.h"
#include "platform/record_file.h"
#include "platform/signals.h"
#include "shell/host.h"
#include "shell/ptkinit.h"
#include "store/library.h"
#include "store/settings.h"

namespace ptk {

namespace {
// Halts without closing the library files, so it is for the time before they are open.
[[noreturn]] void fail(int code, const std::string& message) {
  std::fprintf(stderr, "patchkit: %s\n", message.c_str());
  pc::halt(code);
}

// The library files as start-up opens them; with `build`, a directory holding neither
// gets both, empty, as "Build files" makes them.
void open_library(bool build) {
  bool tim = false, ton = false;
  PTKINIT_FIND_FILES(tim, ton);   // what is not a file in place of one is fatal
  if (!tim && !ton) {
    if (!build)
      fail(EXIT_EXPORT_REFUSED, "no library here: " + SETTINGS.NAME_TONE.str() + " and " +
                                    SETTINGS.NAME_TIMBRE.str() + " are missing");
    PTKINIT_OPEN_FILES(true);   // the lock is taken before the files are made and kept
    PTKINIT_READ_TONES();
    PTKINIT_READ_TIMBRES();
    return;
  }
  // Reached with both files, or with just one, which PTKINIT_FILES reports as fatal. Its menu of
  // missing files cannot come up here, as the case of neither is dealt with above.
  PTKINIT_FILES();
}

[[noreturn]] void end(int code) {
  PTKINIT_CLOSE_FILES();
  std::fflush(stdout);
  pc::halt(code);
}

bool library_here() {
  bool tim = false, ton = false;
  PTKINIT_FIND_FILES(tim, ton);   // what is not a file in place of one is fatal
  return tim || ton;
}

// The import, unless the file holds no whole sound and there is no library: then nothing
// would be stored, and no library is made for it.
ImportSummary import_or_count(const ProgramOptions& p, const std::vector<uint8_t>& bytes) {
  ImportSummary s;
  if (!library_here()) {
    bool sound = false;
    s.file = split_syx_sounds(bytes.data(), bytes.size(), [&sound](const SyxSound&) { sound = true; });
    if (!sound) return s;
  }
  open_library(true);
  pc::StopSignals stop;   // Ctrl+C, SIGTERM, SIGHUP: the import ends between two sounds
  return PTKLIB_IMPORT_SYX(bytes, p.on_duplicate);
}

// An import that a signal stopped ends with 128 and the signal's number, as the shell
// says of a program that the signal ended.
[[noreturn]] void stopped(const ProgramOptions& p, const ImportSummary& s) {
  std::fprintf(stderr, "patchkit: --import %s stopped by %s. %s %u sounds of the file were not.\n",
               p.import_file.c_str(), pc::signal_name(s.stopped_by).c_str(),
               stored_before_it({{s.tones.stored + s.tones.replaced, "tone"},
                                 {s.timbres.stored + s.timbres.replaced, "timbre"}},
                                "the file")
                   .c_str(),
               unsigned(s.not_stored));
  end(EXIT_SIGNAL_BASE + s.stopped_by);
}

[[noreturn]] void import_file(const ProgramOptions& p) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!pc::read_byte_file(p.import_file, bytes, error, SYX_FILE_LIMIT)) fail(EXIT_IMPORT_FILE, error);
  const ImportSummary s = import_or_count(p, bytes);
  std::fputs(import_summary_text(p.import_file, s).c_str(), stdout);
  if (s.stopped_by) stopped(p, s);
  if (s.file.data_sets == 0) {
    std::fprintf(stderr, "patchkit: %s holds no D10 data set%s\n", p.import_file.c_str(),
                 s.file.none_usable());
    end(EXIT_IMPORT_FILE);
  }
  end(EXIT_OK);
}

// Labels the first and last of n places counted from 1: 0 gives "no tones", 1 gives one label, 5
// gives label(1) "to" label(5).
std::string memory_range(const char* what, unsigned n, std::string (*label)(uint16_t)) {
  if (n == 0) return std::string("no ") + what;
  return std::to_string(n) + " " + what + " (" + label(1) + (n > 1 ? " to " + label(uint16_t(n)) : "") + ")";
}

std::string tone_label(uint16_t i) { return "i" + PTKTONE_LIT_INTERNAL(uint16_t(128 + i)).substr(1); }
std::string timbre_label(uint16_t i) { return PTKTIMBR_INTERNAL_LIT(i); }

[[noreturn]] void export_file(const ProgramOptions& p) {
  open_library(false);
  // Compares the files themselves before anything is written, since the export would otherwise
  // replace the library it reads from.
  for (const std::string& library_file : {SETTINGS.NAME_TONE.str(), SETTINGS.NAME_TIMBRE.str()})
    if (pc::same_file(p.export_file, library_file)) {
      std::fprintf(stderr, "patchkit: --export %s: that is a library file; nothing written\n",
                   p.export_file.c_str());
      end(EXIT_EXPORT_REFUSED);
    }
  // Stands for an option that was not typed. One typed with an empty value still goes through
  // parse_export_names.
  ExportChoice none;
  const ExportOutcome o = PTKLIB_EXPORT_SYX(p.tones_given ? parse_export_names(p.tones) : none,
                                            p.timbres_given ? parse_export_names(p.timbres) : none,
                                            p.device_id);
  for (const std::string& note : o.notes) std::printf("note: %s\n", note.c_str());
  if (o.result != ExportResult::OK) {
    std::fprintf(stderr, "patchkit: --export %s: %s; nothing written\n", p.export_file.c_str(),
                 o.message.c_str());
    end(EXIT_EXPORT_REFUSED);
  }
  std::string error;
  if (!pc::write_byte_file_whole(p.export_file, o.bytes, error)) {
    std::fprintf(stderr, "patchkit: --export: %s; nothing written\n", error.c_str());
    end(EXIT_EXPORT_WRITE);
  }
  std::printf("Exported %s: %s, %s\n", p.export_file.c_str(),
              memory_range("tones", o.tones, tone_label).c_str(),
              memory_range("timbres", o.timbres, timbre_label).c_str());
  end(EXIT_OK);
}
}  // namespace

void PATCHKIT_SYX_MODE(const ProgramOptions& program, pc::MachineOptions machine) {
  machine.headless = true;
  start_host(machine);
  // Import wins if a file is named for it; export_file is then never reached, because import_file
  // does not return.
  if (!program.import_file.empty()) import_file(program);
  export_file(program);
}

}  // namespace ptk
