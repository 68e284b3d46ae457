// Saving the settings block into a program file (Options > Save is PTKCOLOR_SAVE in
// options/ptkcolor.h, on the running program's own file).
#pragma once
#include <cstdint>
#include <string>

namespace pc {
struct ByteFile;
}

namespace ptk {

enum class SaveResult : uint8_t { SAVED, NOT_OPENED, NO_HEADER, NOT_WRITTEN };
struct SaveOutcome {
  SaveResult result;
  std::string reason;   // the system's reason for a failure ("" for a missing header)
};

// Where the settings header lies in the file, or -1: not found, or (io_error) the file
// could not be sized or read.
int64_t PTKCOLOR_FIND_HEADER(pc::ByteFile* f, bool& io_error);
// Writes the settings in memory into `program_file` through a patched copy beside it.
SaveOutcome PTKCOLOR_SAVE_FILE(const std::string& program_file);
// The message a failed save shows.
std::string PTKCOLOR_SAVE_MESSAGE(const std::string& program_file, const SaveOutcome& out);

}  // namespace ptk
