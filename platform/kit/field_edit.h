// Text-mode kit, private: the one-line field editor that READSTRING, READINTEGER and the
// entry screens share. The field is `width` cells at a screen row and column; its text
// scrolls sideways when it is longer than the field. Keys:
//   Left/Right, Ctrl+Left/Ctrl+Right (a word), Home/End   move the cursor
//   Backspace, Del, Ctrl+End (to the end), Ctrl+Y (all)   delete
//   Ins                                                   insert/overwrite (insert first)
//   printable characters                                  type (as `filter` allows)
//   F1                                                    EDITHELPPTR(2, nullptr, help)
//   Enter (accepted only when `valid` agrees), Esc        end the field
//   with `navigation`: Tab/Down -> Next, Shift+Tab/Up -> Prev, Ctrl+Enter -> Done
// With `mouse`, a left click in the field moves the cursor there and a right click is
// Esc; with `navigation` a left click elsewhere ends the field with Click.
// Control characters already in the text are shown as their letter in `cattr`.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/kit/window.h"

namespace kit::field {

enum class Exit { Accept, Escape, Next, Prev, Done, Click };

struct Def {
  int row = 1, col = 1, width = 0;   // screen cells of the field
  int maxlen = 0;                    // most characters the text may hold
  uint8_t attr = 0x07, cattr = 0x07;
  // May change the character (upper case); false refuses it at that position.
  std::function<bool(uint8_t& ch, size_t pos, const std::string& text)> filter;
  std::function<bool(const std::string& text)> valid;   // Enter; empty: always
  bool navigation = false;
  bool mouse = false;
  uint16_t help = 0;
};

// Draws the text from its start (the field as it looks when not being edited).
void draw(const Def& def, const std::string& text);
// Edits `text` from cursor position `pos` until an exit; `click` holds the click of Exit::Click.
Exit edit(const Def& def, std::string& text, size_t& pos, MouseEvent& click);
// The text without leading and trailing blanks.
std::string trim(const std::string& s);
// The widest field that fits on the screen row from `col`.
int fit_width(int col, int maxlen);

}  // namespace kit::field
