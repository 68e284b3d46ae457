// Storing an edited sound; see edit_save.h.
#include "librarian/edit_save.h"

#include "dialogs/ptkcom.h"

namespace ptk {

void store_edited_sound(const EditedSound& s, P_TONE_M_RECORD TM) {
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
