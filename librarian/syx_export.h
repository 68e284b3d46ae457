// patchkit --export FILE.syx: library sounds as the data sets a D10 loads when the file
// is played into it. The tones named go into the internal tone memories i 1, i 2, ...
// in the order given (at most 64), the timbres into the internal timbre memories A- 1 ...
// B-64 (at most 128); "all" takes the whole list in its sorted order while it fits. A
// timbre that plays a library tone takes that tone along into the next free internal
// tone memory of the file (once for all timbres that play it; a tone named in the tone
// list keeps its memory) and plays it from there. The file is made in memory; nothing is
// written when any sound is missing or does not fit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ptk {

struct ExportChoice {
  std::vector<std::string> names;   // as typed, each at most 10 characters
  bool all = false;
};

enum class ExportResult : uint8_t { OK, NOT_FOUND, TOO_MANY, NO_FREE_TONE };

struct ExportOutcome {
  ExportResult result = ExportResult::OK;
  std::string message;                // why it failed
  std::vector<std::string> notes;     // what the user should know (left out, not found)
  std::vector<uint8_t> bytes;         // the data sets, one after the other
  unsigned tones = 0, timbres = 0;    // tone memories (library tones included) and timbres
};

// The file for `tones` and `timbres`, with data sets for device byte `device`.
ExportOutcome PTKLIB_EXPORT_SYX(const ExportChoice& tones, const ExportChoice& timbres,
                                uint8_t device);

// "A,B,C" into its names ("all" alone sets `all`).
ExportChoice parse_export_names(const std::string& list);

}  // namespace ptk
