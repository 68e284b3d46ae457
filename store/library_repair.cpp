#include "store/library_repair.h"

#include <vector>

#include "platform/byte_file.h"
#include "store/library.h"
#include "store/report.h"

namespace ptk {

namespace {
constexpr int MAX_CUT_FILES = 99;

// The first of NAME.CUT, NAME.CUT2 ... that is not there; "" when all are.
std::string free_cut_suffix(const std::string& file) {
  for (int n = 1; n <= MAX_CUT_FILES; ++n) {
    const std::string suffix = ".CUT" + (n > 1 ? std::to_string(n) : "");
    if (pc::file_kind(file + suffix) == pc::FileKind::NONE) return suffix;
  }
  return "";
}

// The cut bytes are on the disk in their own file before they leave the library file: a
// kill in between leaves them in both, and the next open moves them once more.
void move_cut_record(pc::RecordFile* f, const std::string& name, const std::string& file,
                     const std::string& read_error) {
  const std::string cut_short = read_error + name + ": the last record is cut short";
  std::vector<uint8_t> tail;
  if (!record_file_read_tail(f, tail)) STORE_FILE_FATAL(cut_short);
  const std::string suffix = free_cut_suffix(file), cut = file + suffix;
  if (suffix.empty())
    STORE_FATAL(cut_short + ", and " + file + ".CUT to .CUT" + std::to_string(MAX_CUT_FILES) +
                " are all taken");
  if (!pc::write_whole_file(cut, tail.data(), tail.size()))
    STORE_FATAL(cut_short + ", and its bytes cannot be kept in " + cut + ": " + pc::file_error());
  if (!record_file_cut_tail(f)) STORE_FILE_FATAL(cut_short + ", and it cannot be cut off");
  const int64_t whole = record_file_count(f);
  const std::string shown = pc::same_file(name + suffix, cut) ? name + suffix : cut;
  const std::string bytes = tail.size() == 1 ? "1 byte was" : std::to_string(tail.size()) + " bytes were";
  STORE_REPORT("The last record of " + name + " was cut short: its " + bytes + " moved to " +
                   shown + ", and the " +
                   std::to_string(whole) + (whole == 1 ? " whole record before it stays" : " whole records before it stay") +
                   " in the library.",
               false);
}
}  // namespace

void repair_library_file(pc::RecordFile* f, const std::string& name, const std::string& read_error) {
  // Beside the file itself where the name is a link, as Release's copy.
  const std::string file = pc::resolved_path(name);
  const std::string journal = file + ".JNL";
  if (names_a_library_file(journal))
    STORE_FATAL(read_error + name + ": its journal " + journal + " would be a library file");
  int64_t applied = 0;
  if (!record_file_set_journal(f, journal, applied)) STORE_FILE_FATAL(read_error + name);
  if (!record_file_whole(f)) move_cut_record(f, name, file, read_error);
}

}  // namespace ptk
