// Text-mode kit: the yes-or-no question. The prompt is written at the given screen
// position and the cursor waits one blank after it. Y or N (either case) answers, Enter
// gives the default ('Y' or 'y' for yes, anything else for no), Esc answers no; other
// keys are ignored. The answer is echoed after the prompt.
#include <cctype>

#include "platform/keyboard.h"
#include "platform/kit/edit.h"
#include "platform/kit/window.h"

namespace kit {

namespace {
constexpr uint16_t ENTER_KEY = pc::keys::ENTER, ESC_KEY = pc::keys::ESC;
}

bool YESORNO(const std::string& prompt, int row, int col, uint8_t attr, char deflt,
             bool* escaped) {
  FASTWRITE(prompt + " ", row, col, attr);
  const int answer_col = col + int(prompt.size()) + 1;
  GOTOXY(answer_col, row);
  if (escaped) *escaped = false;
  for (;;) {
    uint16_t key = READKEYWORD();
    int c = std::toupper(key & 0xFF);
    bool yes;
    if (c == 'Y' || c == 'N') {
      yes = c == 'Y';
    } else if (key == ENTER_KEY) {
      yes = std::toupper((unsigned char)deflt) == 'Y';
    } else if (key == ESC_KEY) {
      yes = false;
      if (escaped) *escaped = true;
    } else {
      continue;
    }
    FASTWRITE(yes ? "Y" : "N", row, answer_col, attr);
    return yes;
  }
}

}  // namespace kit
