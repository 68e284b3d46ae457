// The error window: shows a message framed in the error colours under the header "ERROR",
// then either ends the run ("Run aborted", exit code 2 or the one given) or asks "Abort
// run? (Y or N)" (yes or Enter: exit code 3). A message longer than 70 characters is
// wrapped at blanks.
// Called from anywhere, an edit screen included: it switches to the text screen and back.
#include <cstdio>
#include <vector>

#include "dialogs/ptkcom.h"
#include "platform/halt.h"
#include "platform/kit/edit.h"
#include "platform/kit/text.h"
#include "platform/kit/window.h"
#include "store/settings.h"

namespace ptk {

namespace {
constexpr int MAX_WIDTH = 70;

std::vector<std::string> error_lines(const std::string& message, int& width) {
  if (int(message.size()) <= MAX_WIDTH) {
    width = int(message.size());
    return {message};
  }
  width = MAX_WIDTH;
  std::vector<std::string> lines;
  std::string rest = message;
  while (!rest.empty()) lines.push_back(kit::WORDWRAP(rest, MAX_WIDTH, false));
  return lines;
}

[[noreturn]] void report_on_stdout(const char* first, const std::vector<std::string>& lines,
                                   int exit_code) {
  std::printf("%s\n", first);
  for (const auto& l : lines) std::printf("%s\n", l.c_str());
  std::printf("Run aborted\n");
  pc::halt(exit_code);
}

// The error window itself, on the text screen, with the error shadow.
void show_error(const std::string& MESSAGE, bool ABORT, int EXIT_CODE) {
  const int fail_code = ABORT ? EXIT_CODE : EXIT_ABORTED;   // when the window itself fails
  kit::ShadowScope shadow(SETTINGS.COLOR_ERROR_SHADOW);
  int width = 0;
  std::vector<std::string> lines = error_lines(MESSAGE, width);
  const int count = int(lines.size());

  const uint8_t wattr = SETTINGS.COLOR_ERROR_WINDOW, fattr = SETTINGS.COLOR_ERROR_FRAME;
  const int x1 = (78 - width) / 2 + 1;
  kit::WindowPtr main = nullptr;
  if (!kit::MAKEWINDOW(main, x1, 10, x1 + width + 1, count + 11, true, true, true, wattr,
                       fattr, fattr, "ERROR"))
    report_on_stdout("PTKCOM 1 - Error building error window.", lines, fail_code);
  if (!kit::DISPLAYWINDOW(main))
    report_on_stdout("PTKCOM 2 - Error displaying error windwo.", lines, fail_code);
  for (int i = 0; i < count; ++i) kit::FASTWRITEWINDOW(lines[i], i + 1, 1, wattr);

  kit::WindowPtr answer = PTKCOM_OPEN_WINDOW(27, count + 14, 53, count + 16, wattr, fattr, fattr,
                                             "", EXIT_ERROR_ANSWER_BOX);

  if (ABORT) {
    kit::FASTWRITEWINDOW("Run aborted", 1, 7, wattr);
    std::fprintf(stderr, "PATCHKIT: %s\nRun aborted\n", MESSAGE.c_str());
    pc::halt(EXIT_CODE);
  }
  if (kit::YESORNO("Abort run? (Y or N)", count + 15, 28, wattr, 'Y')) pc::halt(EXIT_USER_ABORT);

  kit::KILLWINDOW(answer);
  kit::KILLWINDOW(main);
}
}  // namespace

void PTKCOM_ERROR(const std::string& MESSAGE, bool ABORT, int EXIT_CODE) {
  const bool switched = GRAPH_MODE == T_GRAPH_MODE::GRAPHIC;
  if (switched) PTKCOM_SAVE_GRAPH();
  show_error(MESSAGE, ABORT, EXIT_CODE);
  if (switched) PTKCOM_RESTORE_GRAPH();
}

}  // namespace ptk
