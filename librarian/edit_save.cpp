// Storing an edited sound; see edit_save.h.
#include "librarian/edit_save.h"

#include <algorithm>
#include <vector>

#include "dialogs/graph_state.h"
#include "dialogs/ptkcom.h"
#include "platform/machine.h"
#include "screens/history.h"
#include "screens/ptkmouse.h"

namespace ptk {

bool edit_on_screen(void (*DRAW_MAIN)(T_DRAW_MAIN_OPTS), void (*FREE_MICE)(),
                    const char* QUESTION) {
  DRAW_MAIN(DRAW_ALL);
  const std::span<uint8_t> record = working_record();
  // A copy, because record is a view of the working bytes: a second view would change along with
  // them and hide every edit.
  const std::vector<uint8_t> opened(record.begin(), record.end());
  for (;;) {
    PTKMOUSE_IT();
    PTKCOM_SAVE_GRAPH();
    FREE_MICE();
    const bool changed = !std::ranges::equal(opened, record);
    if (!pc::close_requested()) return PTKCOM_YES_NO(QUESTION, changed ? 'Y' : 'N');
    // With a close requested, an unchanged sound needs no question and is not stored.
    if (!changed) return false;
    bool escaped = false;
    // The answer alone cannot tell Esc from No, so escaped decides whether editing goes on; opened
    // is kept, so changes still count from the first display.
    const bool yes = PTKCOM_YES_NO(QUESTION, 'Y', &escaped);
    if (!escaped) return yes;
    pc::cancel_close_request();   // Esc: the user stays on the screen, history and all
    HISTORY_RESUME();
    DRAW_MAIN(DRAW_ALL);
  }
}

void store_edited_sound(const EditedSound& s, P_TONE_M_RECORD TM) {
  // Under its old name the sound goes back into its own record, with no duplicate check and no new
  // node.
  if (PTKCOM_NAME_STR(s.name) == TM->NAME) {
    s.write(TM->RECNO);
    return;
  }
  P_TONE_M_RECORD match = nullptr;
  bool quit = false;
  PTKCOM_DUP(s.list, s.name, match, quit, s.lit);
  if (quit) return;
  if (match) s.remove(match, s.count);
  auto* node = new T_TONE_M_RECORD;
  node->NAME = PTKCOM_NAME_STR(s.name);
  node->RECNO = -1;
  PTKCOM_NAME_INSERT(s.list, node, s.count);
  s.write(node->RECNO);
}

}  // namespace ptk
