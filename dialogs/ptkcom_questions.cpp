// Questions and prompts in the question colours: a yes-or-no question, a one-line string
// prompt, and a message window that stays open for the caller (the duplicate question).
#include "dialogs/ptkcom.h"
#include "platform/halt.h"
#include "platform/kit/edit.h"
#include "platform/kit/text.h"
#include "platform/kit/window.h"
#include "store/records.h"
#include "store/settings.h"

#include <algorithm>
#include <vector>

namespace ptk {

namespace {
kit::WindowPtr open_question_window(int x1, int y1, int x2, int y2, const std::string& header) {
  const uint8_t wattr = SETTINGS.COLOR_QUESTION_WINDOW, fattr = SETTINGS.COLOR_QUESTION_FRAME;
  return PTKCOM_OPEN_WINDOW(x1, y1, x2, y2, wattr, fattr, fattr, header);
}
}  // namespace

bool PTKCOM_YES_NO(const std::string& QUESTION, char DEFAULT, bool* ESCAPED) {
  const int len = int(QUESTION.size()) + 8;
  const int start = (80 - len) / 2;
  kit::WindowPtr w = open_question_window(start, 10, start + len, 13, "");
  bool yes = kit::YESORNO(QUESTION, 11, start + 1, SETTINGS.COLOR_QUESTION_LABEL, DEFAULT, ESCAPED);
  kit::KILLWINDOW(w);
  return yes;
}

namespace {
// The window of a one-line prompt: PROMPT and a field of MAXLEN centred on row ROW + 1;
// returns the column of the prompt.
int prompt_window(kit::WindowPtr& w, const std::string& PROMPT, uint8_t ROW, uint8_t MAXLEN) {
  const int len = MAXLEN + int(PROMPT.size()) + 2;
  const int start = (80 - len) / 2;
  w = open_question_window(start, ROW, start + len, ROW + 3, "");
  return start + 1;
}
}  // namespace

void PTKCOM_READ_STRING(const std::string& PROMPT, uint8_t ROW, uint8_t MAXLEN, std::string& S) {
  kit::WindowPtr w;
  const int col = prompt_window(w, PROMPT, ROW, MAXLEN);
  bool escaped = false;
  const uint8_t wattr = SETTINGS.COLOR_QUESTION_WINDOW;
  kit::READSTRING(PROMPT, ROW + 1, col, MAXLEN, wattr, SETTINGS.COLOR_QUESTION_LABEL,
                  wattr, escaped, S, IS_NAME_CHAR);
  kit::KILLWINDOW(w);
}

bool PTKCOM_READ_NUMBER(const std::string& PROMPT, uint8_t ROW, uint8_t MAXLEN, long LO, long HI,
                        long& N) {
  kit::WindowPtr w;
  const int col = prompt_window(w, PROMPT, ROW, MAXLEN);
  bool escaped = false;
  kit::READINTEGER(PROMPT, ROW + 1, col, MAXLEN, SETTINGS.COLOR_QUESTION_WINDOW,
                   SETTINGS.COLOR_QUESTION_LABEL, LO, HI, escaped, N);
  kit::KILLWINDOW(w);
  return !escaped;
}

void PTKCOM_TEXT_WINDOW(kit::WindowPtr& W, uint8_t ROW, const std::string& MESSAGE,
                        uint8_t COLOR_WINDOW, uint8_t COLOR_FRAME) {
  constexpr int MAX_WIDTH = 78;
  std::vector<std::string> lines;
  int width;
  if (int(MESSAGE.size()) <= MAX_WIDTH) {
    width = int(MESSAGE.size());
    lines.push_back(MESSAGE);
  } else {
    width = MAX_WIDTH;
    std::string rest = MESSAGE;
    while (!rest.empty()) lines.push_back(kit::WORDWRAP(rest, MAX_WIDTH, false));
  }
  // A message of the full 78 columns would start at column 0; the window starts at
  // column 1 at the least, so that it stays on the screen.
  const int x1 = std::max(1, (78 - width) / 2);
  const int count = int(lines.size());
  W = PTKCOM_OPEN_WINDOW(x1, ROW, x1 + width + 1, ROW + count + 1, COLOR_WINDOW, COLOR_FRAME,
                         COLOR_FRAME, "ERROR");
  for (int i = 0; i < count; ++i) kit::FASTWRITEWINDOW(lines[i], i + 1, 1, COLOR_WINDOW);
}

}  // namespace ptk
