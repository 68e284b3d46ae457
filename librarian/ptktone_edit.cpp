// Tones > Edit: a library tone picked by name is edited on the tone screen and, when the
// user confirms, stored back: over its own record when its name is unchanged, as a new
// record when it was renamed (the picked tone stays as it was), after the duplicate
// question when the new name is taken. The question is asked even when nothing changed.
#include "dialogs/ptkcom.h"
#include "librarian/ptklib.h"
#include "screens/ptkgraph.h"
#include "screens/ptkmouse.h"
#include "store/library.h"

namespace ptk {

bool PTKTONE_EDIT_IT() {
  PTKGRAPH_DRAW_MAIN(DRAW_ALL);
  PTKMOUSE_IT();
  PTKCOM_SAVE_GRAPH();
  PTKGRAPH_FREE_MICE();
  return PTKCOM_YES_NO("Save the updated tone? (Y or N)");
}

void PTKTONE_EDIT() {
  P_TONE_M_RECORD tm = nullptr;
  PTKTONE_PICK(TONE, tm);
  if (!tm || !PTKTONE_EDIT_IT()) return;
  if (PTKCOM_NAME_STR(TONE.NAME) == tm->NAME) {
    PTKCOM_TONE_WRITE_DB(TONE, tm->RECNO);
    return;
  }
  P_TONE_M_RECORD match = nullptr;
  bool quit = false;
  PTKCOM_DUP(TONE_M, TONE.NAME, match, quit, "Tone");
  if (quit) return;
  if (match) PTKCOM_NAME_DELETE(match, TONE_COUNT);
  auto* node = new T_TONE_M_RECORD;
  node->NAME = PTKCOM_NAME_STR(TONE.NAME);
  node->RECNO = -1;
  PTKCOM_NAME_INSERT(TONE_M, node, TONE_COUNT);
  PTKCOM_TONE_WRITE_DB(TONE, node->RECNO);
}

}  // namespace ptk
