// The name pick list: the names of a name list in six columns under "Select a Tone" (or
// Timbre); typing searches the names; Enter and Esc both choose the highlighted name.
#include "dialogs/ptkcom.h"
#include "platform/halt.h"
#include "platform/kit/pick.h"
#include "store/settings.h"

#include <algorithm>

namespace ptk {

void PTKCOM_PICK_NAME(P_TONE_M_RECORD LIST, int32_t COUNT, const std::string& LIT,
                      P_TONE_M_RECORD& RET) {
  RET = nullptr;
  if (COUNT <= 0 || !LIST) {
    PTKCOM_ERROR("PTKCOM 3 - PATCHKIT does not have any " + LIT + " to pick.", false);
    return;
  }
  SORT_LIST = LIST;
  CUR_NO = 1;
  kit::PICKMATRIX = 6;
  kit::PICKSRCH = kit::STRINGALTSRCH;
  // From row 3 down to as many rows as the names need, at most to row 21.
  const int rows = int(std::min<int64_t>(17, (int64_t(COUNT) + 5) / 6));
  uint32_t choice = 1;
  if (!kit::PICKWINDOW([](uint32_t item) { return PTKCOM_NAME_LIT(item); }, uint32_t(COUNT), 6,
                       3, 73, 3 + rows + 1, true, SETTINGS.COLOR_EDIT1_PICK, "Select a " + LIT,
                       choice))
    pc::halt(EXIT_PICK_WINDOW);
  P_TONE_M_RECORD node = LIST;
  for (uint32_t i = 1; i < choice && node->NEXT; ++i) node = node->NEXT;
  RET = node;
}

}  // namespace ptk
