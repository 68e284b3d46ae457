// The amount window; see amount_window.h.
#include "explore/amount_window.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "explore/variation.h"
#include "explore/window.h"
#include "help/ptkhelp.h"
#include "platform/keyboard.h"
#include "platform/kit/window.h"
#include "screens/egamouse.h"
#include "store/settings.h"

namespace ptk {

namespace {
// Edits the exploration settings from the keyboard. EXPLORE_AMOUNT_WINDOW hands run a copy of
// EXPLORE; run redraws the window before each key it reads, applies the key to the copy and ends
// on Enter or Esc. The copy goes back into EXPLORE only after Enter. GROUPS ties each line below
// the amount to its switch, so drawing and toggling go through the same table.
EXPLORE_WINDOW W{{168, 40, 471, 244}, {}};

// The lines after the amount: each group's name and its switch in the settings.
struct GroupLine {
  const char* name;
  // Returns a reference, so one accessor serves both to read the switch and to flip it in place.
  bool& (*kept)(EXPLORE_KEPT& k);
};
const GroupLine GROUPS[] = {
    {"Structure", [](EXPLORE_KEPT& k) -> bool& { return k.STRUCTURE; }},
    {"Wave section", [](EXPLORE_KEPT& k) -> bool& { return k.WAVE; }},
    {"Pitch column", [](EXPLORE_KEPT& k) -> bool& { return k.PITCH; }},
    {"TVF column", [](EXPLORE_KEPT& k) -> bool& { return k.TVF; }},
    {"TVA column", [](EXPLORE_KEPT& k) -> bool& { return k.TVA; }},
    {"Partial 1", [](EXPLORE_KEPT& k) -> bool& { return k.PARTIAL[0]; }},
    {"Partial 2", [](EXPLORE_KEPT& k) -> bool& { return k.PARTIAL[1]; }},
    {"Partial 3", [](EXPLORE_KEPT& k) -> bool& { return k.PARTIAL[2]; }},
    {"Partial 4", [](EXPLORE_KEPT& k) -> bool& { return k.PARTIAL[3]; }},
};
constexpr int LINES = 1 + int(std::size(GROUPS));

void draw(EXPLORE_SETTINGS& s, int at) {
  EXPLORE_WINDOW_CLEAR(W);
  EXPLORE_WINDOW_LINE(W, 0, "Exploration", SETTINGS.COLOR_MG_TITLE);
  for (int line = 0; line < LINES; ++line) {
    char text[40];
    if (line == 0)
      std::snprintf(text, sizeof text, "Amount        %3u %%", unsigned(s.AMOUNT));
    else
      std::snprintf(text, sizeof text, "%-13s %s", GROUPS[line - 1].name,
                    GROUPS[line - 1].kept(s.KEPT) ? "kept" : "    ");
    EXPLORE_WINDOW_LINE(W, line + 2, text,
                        line == at ? SETTINGS.COLOR_MG_DATA_EDIT : SETTINGS.COLOR_MG_DATA);
  }
  EXPLORE_WINDOW_LINE(W, LINES + 3, "Left/Right amount  Space keep", SETTINGS.COLOR_MG_DESC);
  EXPLORE_WINDOW_LINE(W, LINES + 4, "Enter take  Esc cancel  F1 help", SETTINGS.COLOR_MG_DESC);
}

void change_amount(EXPLORE_SETTINGS& s, int by) {
  // The sum is clamped before it is narrowed: 5 - 10 gives -5 and then AMOUNT_MIN, where a byte
  // would have wrapped to 251.
  s.AMOUNT = uint8_t(std::clamp<int>(s.AMOUNT + by, AMOUNT_MIN, AMOUNT_MAX));
}

// Runs the window on S; true when Enter took it.
bool run(EXPLORE_SETTINGS& s) {
  int at = 0;
  for (;;) {
    draw(s, at);
    const uint16_t key = kit::READKEYWORD();
    switch (key) {
      case pc::keys::UP: at = (at + LINES - 1) % LINES; break;
      case pc::keys::DOWN: at = (at + 1) % LINES; break;
      case pc::keys::LEFT: if (at == 0) change_amount(s, -1); break;
      case pc::keys::RIGHT: if (at == 0) change_amount(s, 1); break;
      case pc::keys::PGDN: if (at == 0) change_amount(s, -10); break;
      case pc::keys::PGUP: if (at == 0) change_amount(s, 10); break;
      case pc::keys::SPACE:
        if (at > 0) GROUPS[at - 1].kept(s.KEPT) = !GROUPS[at - 1].kept(s.KEPT);
        break;
      case pc::keys::ENTER: return true;
      case pc::keys::ESC: return false;
      case pc::keys::F1:
        PTKHELP_HELP(0, nullptr, AMOUNT_TOPIC);
        EXPLORE_WINDOW_OPEN(W);   // the screen was drawn again under it
        break;
      default: break;
    }
  }
}
}  // namespace

bool EXPLORE_AMOUNT_WINDOW() {
  EXPLORE_SETTINGS s = EXPLORE;
  EXPLORE_WINDOW_OPEN(W);
  if (run(s)) EXPLORE = s;
  EXPLORE_WINDOW_CLOSE(W);
  SHOWMOUSE();
  return true;
}

}  // namespace ptk
