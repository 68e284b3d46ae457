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
  // false: the copy beside the file could not be made or renamed, and this user cannot
  // replace the file (pc::can_replace), so start-up reads the settings file instead
  bool replaceable = true;
};

// Where the settings header lies in the file, or -1: not found, or (io_error) the file
// could not be sized or read.
int64_t PTKCOLOR_FIND_HEADER(pc::ByteFile* f, bool& io_error);
// Writes the settings in memory into `program_file` through a patched copy beside it.
SaveOutcome PTKCOLOR_SAVE_FILE(const std::string& program_file);
// The message a failed save shows; `settings_file` is where the settings went instead
// ("" when they went nowhere, `settings_reason` then says why not there either).
std::string PTKCOLOR_SAVE_MESSAGE(const std::string& program_file, const SaveOutcome& out,
                                  const std::string& settings_file = "",
                                  const std::string& settings_reason = "");

// The settings file, for a program file that cannot be replaced
// (options/ptkcolor_settings_file.cpp): $XDG_CONFIG_HOME/patchkit/settings, or
// ~/.config/patchkit/settings; "" when neither is known.
std::string PTKCOLOR_SETTINGS_FILE();
// Writes the settings block with its header as the whole of `path`; false with the
// reason in pc::file_error().
bool PTKCOLOR_WRITE_SETTINGS_FILE(const std::string& path);
enum class SettingsFileResult : uint8_t { NONE, READ, DAMAGED };
// Takes the settings from `path` when it is a whole settings file (READ); NONE when there
// is no such file; DAMAGED (with `fault` saying why) leaves the settings as they are.
SettingsFileResult PTKCOLOR_READ_SETTINGS_FILE(const std::string& path, std::string& fault);
// At start-up: when the program file cannot be replaced, the settings file's settings;
// the message to show when that file was damaged and ignored, otherwise "".
std::string PTKCOLOR_START_SETTINGS();

}  // namespace ptk
