// The settings file of an installed program. A program file that this user cannot
// replace (it belongs to root, in a directory users cannot write) cannot take Options >
// Save; the settings then go to $XDG_CONFIG_HOME/patchkit/settings (~/.config/... when
// unset) instead: the settings block's 14-byte header followed by the 315 bytes that Save
// writes into a program file, 329 bytes in all, in the block's own layout. Start-up reads
// it only for such a program file, and only when it is whole: exactly 329 bytes, the
// header of this program's block, and every value one that the block can hold (names of
// at most 80 characters, switches of 0 or 1, mouse speeds above 0). Any other file is
// ignored with a message and the program file's settings stay.
#include <cerrno>
#include <cstring>
#include <string>

#include "options/ptkcolor_save.h"
#include "platform/byte_file.h"
#include "store/settings.h"

namespace ptk {

namespace {
constexpr size_t FILE_SIZE = SETTINGS_HEAD_SIZE + SETTINGS_WRITTEN_SIZE;   // 329

// Why a block read from the file cannot be used; "" when it can.
std::string fault_of(const SettingsBlock& b) {
  if (std::memcmp(b.HEAD, SETTINGS.HEAD, SETTINGS_HEAD_SIZE) != 0)
    return "it is not a settings file of this program";
  for (const PStr80* name : {&b.NAME_PATCH, &b.NAME_TIMBRE, &b.NAME_TONE})
    if (name->len > 80) return "a file name in it is longer than 80 characters";
  for (uint8_t flag : {b.MM_EXPLODE, b.MM_SHADOW, b.MM_NOISE})
    if (flag > 1) return "a switch in it is neither on nor off";
  for (int16_t m : {b.MICKEY_X_SLOW, b.MICKEY_Y_SLOW, b.MICKEY_X_FAST, b.MICKEY_Y_FAST})
    if (m < 1) return "a mouse speed in it is not above 0";
  return "";
}
}  // namespace

std::string PTKCOLOR_SETTINGS_FILE() {
  const std::string dir = pc::user_config_dir();
  return dir.empty() ? "" : dir + "/patchkit/settings";
}

bool PTKCOLOR_WRITE_SETTINGS_FILE(const std::string& path) {
  if (path.empty()) {
    pc::note_file_error(ENOENT);
    return false;
  }
  return pc::write_whole_file(path, &SETTINGS, FILE_SIZE);
}

SettingsFileResult PTKCOLOR_READ_SETTINGS_FILE(const std::string& path, std::string& fault) {
  fault.clear();
  pc::ByteFile* f = path.empty() ? nullptr : pc::byte_file_open(path, false);
  if (!f) {
    if (path.empty() || pc::file_error() == std::strerror(ENOENT)) return SettingsFileResult::NONE;
    fault = pc::file_error();
    return SettingsFileResult::DAMAGED;
  }
  const int64_t size = pc::byte_file_size(f);
  SettingsBlock b = SETTINGS;
  if (size < 0 || (size == int64_t(FILE_SIZE) &&
                   pc::byte_file_read(f, &b, FILE_SIZE) != int64_t(FILE_SIZE)))
    fault = pc::file_error();
  else if (size != int64_t(FILE_SIZE))
    fault = "it holds " + std::to_string(size) + " bytes, not " + std::to_string(FILE_SIZE);
  else
    fault = fault_of(b);
  pc::byte_file_close(f);
  if (!fault.empty()) return SettingsFileResult::DAMAGED;
  std::memcpy(reinterpret_cast<uint8_t*>(&SETTINGS) + SETTINGS_HEAD_SIZE,
              reinterpret_cast<const uint8_t*>(&b) + SETTINGS_HEAD_SIZE, SETTINGS_WRITTEN_SIZE);
  return SettingsFileResult::READ;
}

std::string PTKCOLOR_START_SETTINGS() {
  const std::string program = pc::own_program_file();
  if (!program.empty() && pc::can_replace(program)) return "";
  const std::string path = PTKCOLOR_SETTINGS_FILE();
  std::string fault;
  if (PTKCOLOR_READ_SETTINGS_FILE(path, fault) != SettingsFileResult::DAMAGED) return "";
  return "PTKCOLOR 4 - The settings file " + path + " was not used (" + fault +
         "). The settings of the program file stay.";
}

}  // namespace ptk
