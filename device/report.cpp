// How the MIDI module tells the user that an exchange with the D10 failed: once, in the
// error window, without ending the run (the user may still choose to).
#include "device/ptkint.h"
#include "dialogs/ptkcom.h"

namespace ptk {

namespace {
void to_error_window(const std::string& message) { PTKCOM_ERROR(message, false); }
PtkintReporter g_reporter = &to_error_window;

struct Text {
  PtkintResult result;
  const char* text;
};
constexpr Text TEXTS[] = {
    {PtkintResult::NO_ANSWER, "PTKINT 2 - No answer from the D10."},
    {PtkintResult::BAD_HEADER, "PTKINT 3 - Bad reply from the D10: not a Roland D10 message."},
    {PtkintResult::BAD_COMMAND, "PTKINT 3 - Bad reply from the D10: not a data set."},
    {PtkintResult::BAD_ADDRESS, "PTKINT 3 - Bad reply from the D10: wrong address."},
    {PtkintResult::BAD_LENGTH, "PTKINT 3 - Bad reply from the D10: wrong length."},
    {PtkintResult::BAD_CHECKSUM, "PTKINT 3 - Bad reply from the D10: wrong checksum."},
    {PtkintResult::TOO_LONG, "PTKINT 3 - Bad reply from the D10: too long."},
    {PtkintResult::NOT_READY, "PTKINT 4 - The MIDI interface does not respond."},
};
}  // namespace

std::string PTKINT_MESSAGE(PtkintResult result) {
  for (const Text& t : TEXTS)
    if (t.result == result) return t.text;
  return "";
}

void set_ptkint_reporter(PtkintReporter reporter) {
  g_reporter = reporter ? reporter : &to_error_window;
}

bool PTKINT_REPORT(PtkintResult result) {
  if (result == PtkintResult::OK) return true;
  g_reporter(PTKINT_MESSAGE(result));
  return false;
}

void PTKINT_REPORT_TEXT(const std::string& message) { g_reporter(message); }

}  // namespace ptk
