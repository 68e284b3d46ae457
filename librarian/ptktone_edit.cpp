// Tones > Edit: a library tone picked by name is edited on the tone screen and, when the
// user confirms, stored back: over its own record when its name is unchanged, as a new
// record when it was renamed (the picked tone stays as it was), after the duplicate
// question when the new name is taken. The question is asked even when nothing changed
// (after undos too); Enter then answers N.
#include "dialogs/ptkcom.h"
#include "librarian/edit_save.h"
#include "librarian/ptklib.h"
#include "platform/machine.h"
#include "screens/ptkgraph.h"
#include "store/library.h"

namespace ptk {

bool PTKTONE_EDIT_IT() {
  return edit_on_screen(PTKGRAPH_DRAW_MAIN, PTKGRAPH_FREE_MICE, "Save the updated tone? (Y or N)");
}

void PTKTONE_EDIT() {
  P_TONE_M_RECORD tm = nullptr;
  PTKTONE_PICK(TONE, tm);
  if (!tm) return;
  const pc::CloseHold hold;   // closing the window asks the save question, then ends the run
  if (!PTKTONE_EDIT_IT()) return;
  store_edited_sound({TONE.NAME, TONE_M, TONE_COUNT, "Tone", PTKCOM_NAME_DELETE,
                      [](int32_t& recno) { PTKCOM_TONE_WRITE_DB(TONE, recno); }},
                     tm);
}

}  // namespace ptk
