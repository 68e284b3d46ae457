// The exploration keys of the tone screen; see explore.h.
#include "explore/explore.h"

#include "dialogs/ptkcom.h"
#include "explore/amount_window.h"
#include "explore/hill_climb.h"
#include "explore/variation.h"
#include "help/ptkhelp.h"
#include "platform/keyboard.h"
#include "platform/kit/pick.h"
#include "screens/edit_keys.h"
#include "screens/egamouse.h"
#include "screens/history.h"
#include "store/library.h"
#include "store/namelist.h"

namespace ptk {

namespace {
constexpr uint8_t PROMPT_ROW = 10;

// The tone picked from the library's tone list into PICKED; false on Esc or when the
// list is empty (the pick list has said so).
bool pick_tone(T_TONE_RECORD& picked) {
  const uint16_t topic = PICK_HELP;
  PICK_HELP = TONE_LIST_TOPIC;
  P_TONE_M_RECORD tm = nullptr;
  PTKCOM_PICK_NAME(TONE_M, TONE_COUNT, "Tone", tm);
  PICK_HELP = topic;
  if (!tm || kit::PICKCMD_ESCAPED) return false;
  PTKCOM_TONE_READ_DB(picked, tm->RECNO);
  return true;
}

bool EXPLORE_MUTATE_KEY() {
  return HISTORY_RUN_EDIT([] { EXPLORE_MUTATE(TONE, EXPLORE.AMOUNT, EXPLORE.KEPT); });
}

bool EXPLORE_BLEND_KEY() {
  PTKCOM_SAVE_GRAPH();
  T_TONE_RECORD picked;
  long weight = BLEND_DEFAULT;
  const bool chosen = pick_tone(picked) &&
                      PTKCOM_READ_NUMBER("Blend weight (0 to 100): ", PROMPT_ROW, 3, 0, 100, weight);
  PTKCOM_RESTORE_GRAPH();
  uint16_t count = 0, x = 0, y = 0;
  MOUSERELEASE(0, count, x, y);   // a release pending from the text screen starts nothing
  if (chosen)
    HISTORY_RUN_EDIT([&] { EXPLORE_BLEND(TONE, picked, unsigned(weight), EXPLORE.KEPT); });
  return true;
}

}  // namespace

void EXPLORE_INIT() {
  const struct {
    uint16_t key;
    bool (*run)();
  } KEYS[] = {
      {pc::keys::ALT_M, EXPLORE_MUTATE_KEY},
      {pc::keys::ALT_B, EXPLORE_BLEND_KEY},
      {pc::keys::ALT_H, EXPLORE_HILL_CLIMB},
      {pc::keys::ALT_X, EXPLORE_AMOUNT_WINDOW},
  };
  for (const auto& k : KEYS) ADD_EDIT_KEY({k.key, true, false, false, k.run});
}

}  // namespace ptk
