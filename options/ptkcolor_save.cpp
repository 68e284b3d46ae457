// Options > Save. The settings block lies in the program's file exactly as in memory,
// after its 14-byte header; the 315 bytes from the byte after the header up to the end
// marker are written there, and nothing else. The program's file is the one the running
// program was started from. It is never written in place: a copy is made beside it, the
// copy is patched and flushed, and then takes the file's name and access rights in one
// rename, so a failure at any step leaves the program file as it was (and removes the
// copy), and a running program can be replaced.
//
// The header is searched for from the end of the file towards its start, in blocks of
// 1024 bytes that overlap by 13 bytes, so a header that straddles two blocks is found;
// the last block is cut at the start of the file, so the header is found wherever it is.
// Each failure (the file cannot be found or copied; the header is missing or cannot be
// read; the write, the flush or the rename fails) is shown in a message window with the
// system's reason, and waits for a key. When the program file cannot be replaced (the
// copy beside it cannot be made or renamed, and start-up's test finds that this user
// cannot replace it, as for an installed program), the settings go to the settings file
// instead (options/ptkcolor_settings_file.cpp), and the message says why and where they
// went; any other failure saves nothing. When the copy's access rights cannot be made
// those of the program file, the program file stays as it was.
#include "options/ptkcolor_save.h"

#include <cstring>
#include <vector>

#include "dialogs/ptkcom.h"
#include "options/ptkcolor.h"
#include "platform/byte_file.h"
#include "platform/kit/window.h"
#include "platform/record_file.h"
#include "store/settings.h"

namespace ptk {

namespace {
constexpr int64_t BLOCK = 1024;
constexpr int64_t OVERLAP = int64_t(SETTINGS_HEAD_SIZE) - 1;

const uint8_t* header_bytes() { return SETTINGS.HEAD; }
const uint8_t* written_bytes() { return reinterpret_cast<const uint8_t*>(&SETTINGS) + SETTINGS_HEAD_SIZE; }

// The index of the header in `block`, or -1.
int64_t find_in(const std::vector<uint8_t>& block) {
  if (block.size() < SETTINGS_HEAD_SIZE) return -1;
  for (size_t i = 0; i + SETTINGS_HEAD_SIZE <= block.size(); ++i)
    if (std::memcmp(block.data() + i, header_bytes(), SETTINGS_HEAD_SIZE) == 0) return int64_t(i);
  return -1;
}

// (`replaceable` false: the failure is that the program file cannot be replaced.)
SaveOutcome failed(SaveResult r, const std::string& reason, bool replaceable = true) {
  return {r, reason, replaceable};
}

// The copy could not be made or put in the program file's place, for the reason in
// pc::file_error(). Start-up takes the settings file only for a program file that it
// cannot replace, so only such a program file is one whose settings go there: a copy
// that fails for another reason (a full disk, an I/O error, a refused change of access
// rights) saves nothing, and says so.
SaveOutcome not_replaced(SaveResult r, const std::string& program_file) {
  const std::string reason = pc::file_error();
  return failed(r, reason, pc::can_replace(program_file));
}

// Patches the copy; the outcome of that.
SaveOutcome patch(const std::string& copy) {
  pc::ByteFile* f = pc::byte_file_open(copy, true);
  if (!f) return failed(SaveResult::NOT_OPENED, pc::file_error());
  bool io_error = false;
  const int64_t at = PTKCOLOR_FIND_HEADER(f, io_error);
  SaveOutcome out{SaveResult::SAVED, ""};
  uint8_t head[SETTINGS_HEAD_SIZE];
  if (at < 0 || !pc::byte_file_seek(f, at) ||
      pc::byte_file_read(f, head, sizeof head) != int64_t(sizeof head))
    out = failed(SaveResult::NO_HEADER, at < 0 && !io_error ? "" : pc::file_error());
  else if (pc::byte_file_write(f, written_bytes(), SETTINGS_WRITTEN_SIZE) !=
               int64_t(SETTINGS_WRITTEN_SIZE) ||
           !pc::byte_file_sync(f))
    out = failed(SaveResult::NOT_WRITTEN, pc::file_error());
  if (!pc::byte_file_close(f) && out.result == SaveResult::SAVED)
    out = failed(SaveResult::NOT_WRITTEN, pc::file_error());
  return out;
}

const char* const MESSAGES[] = {
    "",
    "PTKCOLOR 1 - The program file could not be copied: ",
    "PTKCOLOR 2 - The settings were not found in the program file: ",
    "PTKCOLOR 3 - The settings could not be written into the program file: ",
};

// The message window, until a key is pressed.
void show_failure(const std::string& message) {
  kit::WindowPtr w = nullptr;
  PTKCOM_TEXT_WINDOW(w, 10, message, SETTINGS.COLOR_ERROR_WINDOW, SETTINGS.COLOR_ERROR_FRAME);
  kit::READKEYWORD();
  kit::KILLWINDOW(w);
}
}  // namespace

int64_t PTKCOLOR_FIND_HEADER(pc::ByteFile* f, bool& io_error) {
  io_error = false;
  const int64_t size = pc::byte_file_size(f);
  if (size < 0) {
    io_error = true;
    return -1;
  }
  std::vector<uint8_t> block;
  for (int64_t end = size; end >= int64_t(SETTINGS_HEAD_SIZE);) {
    const int64_t start = end > BLOCK ? end - BLOCK : 0;
    block.resize(size_t(end - start));
    if (!pc::byte_file_seek(f, start) ||
        pc::byte_file_read(f, block.data(), block.size()) != int64_t(block.size())) {
      io_error = true;
      return -1;
    }
    const int64_t i = find_in(block);
    if (i >= 0) return start + i;
    if (start == 0) break;
    end = start + OVERLAP;
  }
  return -1;
}

SaveOutcome PTKCOLOR_SAVE_FILE(const std::string& program_file) {
  const std::string copy = pc::copy_beside(program_file);
  if (copy.empty()) return not_replaced(SaveResult::NOT_OPENED, program_file);
  SaveOutcome out = patch(copy);
  bool synced = false;
  if (out.result == SaveResult::SAVED && !pc::replace_file(copy, program_file, synced))
    out = not_replaced(SaveResult::NOT_WRITTEN, program_file);
  // (When only the flush of the directory failed, the file already is the whole copy.)
  if (out.result != SaveResult::SAVED) pc::erase_file(copy);
  return out;
}

std::string PTKCOLOR_SAVE_MESSAGE(const std::string& program_file, const SaveOutcome& out,
                                  const std::string& settings_file,
                                  const std::string& settings_reason) {
  std::string m = MESSAGES[int(out.result)] + program_file;
  m += out.reason.empty() ? "." : " (" + out.reason + ").";
  if (!settings_file.empty()) return m + " The settings were saved in " + settings_file + ".";
  if (!settings_reason.empty())
    m += " The settings file could not be written either (" + settings_reason + ").";
  return m + " Nothing was saved.";
}

void PTKCOLOR_SAVE() {
  const std::string file = pc::own_program_file();
  const SaveOutcome out = file.empty() ? failed(SaveResult::NOT_OPENED, pc::file_error(), false)
                                       : PTKCOLOR_SAVE_FILE(file);
  if (out.result == SaveResult::SAVED) return;
  std::string settings, reason;
  if (!out.replaceable) {
    settings = PTKCOLOR_SETTINGS_FILE();
    if (!PTKCOLOR_WRITE_SETTINGS_FILE(settings)) {
      reason = (settings.empty() ? "" : settings + ": ") + pc::file_error();
      settings.clear();
    }
  }
  show_failure(PTKCOLOR_SAVE_MESSAGE(file, out, settings, reason));
}

}  // namespace ptk
