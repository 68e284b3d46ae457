// Context help from PATCHKIT.HLP. PTKHELP_INIT installs PTKHELP_HELP as the kit's help
// routine for line prompts, pick lists and menus and opens the help file; a file that is
// missing, invalid or too large leaves the run without help after a non-fatal error.
// PTKHELP_HELP picks the topic (PICK_HELP for a pick list, else the index it is given),
// shows it on the text screen in the help colours with the help shadow, falls back to
// topic 1 when the topic is not in the file, and comes back to a graphic screen if it
// was called from one.
#include "help/ptkhelp.h"

#include "platform/kit/edit.h"
#include "platform/kit/menu.h"
#include "platform/kit/pick.h"
#include "platform/kit/window.h"
#include "store/report.h"
#include "store/settings.h"

namespace ptk {

kit::HelpPtr HELP = nullptr;
bool HAVE_HELP = false;
uint16_t GRAPH_HELP = 0;
uint16_t PICK_HELP = 0;
HelpLeaveGraphic HELP_LEAVE_GRAPHIC = nullptr;
HelpBackToGraphic HELP_BACK_TO_GRAPHIC = nullptr;

namespace {

constexpr uint8_t UNIT_PICK = 1;

// The statuses that leave the run going, without help unless it is 0.
struct OpenStatus {
  int status;
  const char* message;   // nullptr: help is there
};

constexpr OpenStatus OPEN_STATUSES[] = {
    {0, nullptr},
    {2, "PTKHELP 3 - Help file not found."},
    {100, "PTKHELP 4 - Help file invalid."},
    {106, "PTKHELP 4 - Help file invalid."},
    {203, "PTKHELP 5 - Insufficient memory for help."},
};

}  // namespace

void PTKHELP_INIT() {
  kit::EDITHELPPTR = PTKHELP_HELP;
  kit::PICKHELPPTR = PTKHELP_HELP;
  kit::MENUHELPPTR = PTKHELP_HELP;
  if (HELP) kit::CLOSEHELP(HELP);
  int status = kit::OPENHELPFILE("PATCHKIT.HLP", 10, 10, 24, 55, SETTINGS.COLORS_HELP, HELP);
  HAVE_HELP = false;
  for (const OpenStatus& s : OPEN_STATUSES) {
    if (s.status != status) continue;
    if (s.message)
      STORE_REPORT(s.message, false);
    else
      HAVE_HELP = true;
    return;
  }
  STORE_REPORT("PTKHELP 6 - Help error", true);
}

void PTKHELP_HELP(uint8_t UNIT_CODE, void* ID_PTR, uint16_t HELP_INDEX) {
  if (!HAVE_HELP) {
    STORE_REPORT("PTKHELP 1 - Help is not initialized.", false);
    return;
  }
  uint16_t topic = UNIT_CODE == UNIT_PICK ? PICK_HELP : HELP_INDEX;
  const bool switched = HELP_LEAVE_GRAPHIC && HELP_LEAVE_GRAPHIC();
  {
    kit::ShadowScope help_shadow(SETTINGS.COLOR_HELP_SHADOW);
    if (!kit::SHOWHELP(HELP, topic) && !kit::SHOWHELP(HELP, 1))
      STORE_REPORT("PTKHELP 2 - Help display error", false);
  }
  if (switched && HELP_BACK_TO_GRAPHIC) HELP_BACK_TO_GRAPHIC();
}

}  // namespace ptk
