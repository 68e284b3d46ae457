// The simulated D10's memory as a .syx file: a row of data set messages (F0 41 10 16 12
// address data checksum F7). A dump holds the temporary timbres, the temporary tones,
// the internal timbres, the internal tones and the display, in that order, so that
// loading it gives back the same memory. Loading applies every data set in order; bytes
// of areas the simulator does not keep are skipped. A file with anything but whole,
// correct D10 data sets (and real-time bytes between them) is refused and changes
// nothing.
#pragma once
#include <string>

#include "sim/lib/d10.h"

namespace sim {

std::vector<Message> dump_messages(const D10& d10);
bool load_syx(D10& d10, const std::string& path, std::string& error);
// Written to a temporary file beside `path` and renamed over it.
bool dump_syx(const D10& d10, const std::string& path, std::string& error);

}  // namespace sim
