/*
 * Every report goes out through one replaceable function pointer, and fatal ones first get the
 * note of the command in progress.
 */
#include "store/report.h"

#include <cstdio>

#include "platform/byte_file.h"
#include "platform/halt.h"

namespace ptk {

std::function<std::string()> STORE_FATAL_NOTE;

namespace {
void to_stderr(const std::string& message, bool abort, int exit_code) {
  std::fprintf(stderr, "PATCHKIT: %s\n", message.c_str());
  if (!abort) return;
  std::fprintf(stderr, "Run aborted\n");
  pc::halt(exit_code);
}
StoreReporter g_reporter = &to_stderr;

std::string with_note(const std::string& message) {
  // Calling an empty std::function throws, so an unset note counts as an empty one.
  const std::string note = STORE_FATAL_NOTE ? STORE_FATAL_NOTE() : "";
  return note.empty() ? message : message + ". " + note;
}
}  // namespace

// Null maps back to to_stderr, so g_reporter can be called without a check.
void set_store_reporter(StoreReporter reporter) { g_reporter = reporter ? reporter : &to_stderr; }

void STORE_REPORT(const std::string& message, bool abort) {
  g_reporter(abort ? with_note(message) : message, abort, EXIT_ABORTED);
}

void STORE_FATAL(const std::string& message, int exit_code) {
  g_reporter(with_note(message), true, exit_code);
  pc::halt(exit_code);
}

void STORE_FILE_FATAL(const std::string& message) {
  // The reason is read before the note function runs, so file work there cannot replace it.
  STORE_FATAL(message + ": " + pc::file_error());
}

}  // namespace ptk
