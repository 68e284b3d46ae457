// Timbres > Edit: a library timbre picked by name is edited on the timbre screen and,
// when the user confirms, stored back as edit_save.h says. The question is asked even
// when nothing changed (after undos too); Enter then answers N.
#include "librarian/edit_save.h"
#include "librarian/ptklib.h"
#include "platform/machine.h"
#include "screens/ptkgrapi.h"
#include "store/library.h"

namespace ptk {

bool PTKTIMBRE_EDIT_IT() {
  return edit_on_screen(PTKGRAPI_DRAW_MAIN, PTKGRAPI_FREE_MICE,
                        "Save the updated timbre? (Y or N)");
}

void PTKTIMBR_EDIT() {
  P_TONE_M_RECORD tm = nullptr;
  PTKTIMBRE_PICK(TIMBRE, tm);
  if (!tm) return;
  const pc::CloseHold hold;   // closing the window asks the save question, then ends the run
  if (!PTKTIMBRE_EDIT_IT()) return;
  store_edited_sound({TIMBRE.NAME, TIMBRE_M, TIMBRE_COUNT, "Timbre", PTKCOM_NAME_DELETE_TIMBRE,
                      [](int32_t& recno) { PTKCOM_TIMBRE_WRITE_DB(TIMBRE, recno); }},
                     tm);
}

}  // namespace ptk
