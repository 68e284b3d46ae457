// Timbres > Edit: a library timbre picked by name is edited on the timbre screen and,
// when the user confirms, stored back: over its own record when its name is unchanged,
// as a new record when it was renamed (the picked timbre stays as it was), after the
// duplicate question when the new name is taken (Replace deletes the other timbre). The
// question is asked even when nothing changed.
#include "dialogs/ptkcom.h"
#include "librarian/ptklib.h"
#include "screens/ptkgrapi.h"
#include "screens/ptkmouse.h"
#include "store/library.h"

namespace ptk {

bool PTKTIMBRE_EDIT_IT() {
  PTKGRAPI_DRAW_MAIN(DRAW_ALL);
  PTKMOUSE_IT();
  PTKCOM_SAVE_GRAPH();
  PTKGRAPI_FREE_MICE();
  return PTKCOM_YES_NO("Save the updated timbre? (Y or N)");
}

void PTKTIMBR_EDIT() {
  P_TONE_M_RECORD tm = nullptr;
  PTKTIMBRE_PICK(TIMBRE, tm);
  if (!tm || !PTKTIMBRE_EDIT_IT()) return;
  if (PTKCOM_NAME_STR(TIMBRE.NAME) == tm->NAME) {
    PTKCOM_TIMBRE_WRITE_DB(TIMBRE, tm->RECNO);
    return;
  }
  P_TONE_M_RECORD match = nullptr;
  bool quit = false;
  PTKCOM_DUP(TIMBRE_M, TIMBRE.NAME, match, quit, "Timbre");
  if (quit) return;
  if (match) PTKCOM_NAME_DELETE_TIMBRE(match, TIMBRE_COUNT);
  auto* node = new T_TONE_M_RECORD;
  node->NAME = PTKCOM_NAME_STR(TIMBRE.NAME);
  node->RECNO = -1;
  PTKCOM_NAME_INSERT(TIMBRE_M, node, TIMBRE_COUNT);
  PTKCOM_TIMBRE_WRITE_DB(TIMBRE, node->RECNO);
}

}  // namespace ptk
