// What a run cut short (a kill, a crash) can leave in a library file, put right each
// time the file is opened, before anything reads it:
// - the journal of an import's overwrites (the file's name and ".JNL", beside it): its
//   records are written over the file (again), and it goes;
// - a last record cut short (an append that was under way): the whole records stay, the
//   bytes of the cut one are moved to a file beside it (the file's name and ".CUT", or
//   ".CUT2", ".CUT3" ... when that is taken), and a message says so.
// A file damaged in any other way is left as it is, and reading it fails as before.
#pragma once
#include <string>

#include "platform/record_file.h"

namespace ptk {

// `name`: the file's name as the settings give it; `read_error`: the fatal message a
// repair that cannot be done begins with ("PTKINIT 1 - Read error for tone db: ").
void repair_library_file(pc::RecordFile* f, const std::string& name, const std::string& read_error);

}  // namespace ptk
