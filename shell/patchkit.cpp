// The main program: platform options, the modules' initialisations, start-up, the main
// menu loop with its command dispatch, and shutdown. A chosen menu item's key code is
// the command; the open submenus are taken off the screen while the command runs and
// drawn again afterwards, so the user is back where the command was chosen.
#include <cstdio>
#include <iterator>
#include <string>

#include "dialogs/ptkcom.h"
#include "librarian/ptklib.h"
#include "platform/halt.h"
#include "platform/machine.h"
#include "platform/midi/open_midi.h"
#include "screens/egamouse.h"
#include "shell/ptkhelp.h"
#include "shell/ptkinit.h"
#include "shell/version.h"
#include "store/library.h"

namespace ptk {

int32_t KEY = 0;
char CH = 0;

namespace {
constexpr long EXIT_ITEM = 59;
constexpr char ESC = 27;

void help_index() { PTKHELP_HELP(3, nullptr, 1); }

struct Command {
  int16_t code;
  void (*action)();
};

// The dispatch table. A code without an entry does nothing.
const Command COMMANDS[] = {
    {1, help_index},
    {44, PTKTIMBR_LOAD},      {45, PTKTIMBR_READ},     {46, PTKTIMBR_DELETE},
    {49, PTKTONE_LOAD_D10},   {50, PTKTONE_READ_D10},  {51, PTKTONE_DELETE},
    {53, PTKMISC_TEXT},       {54, PTKMISC_RELEASE},
};

// The modules initialise themselves before the program's own code runs.
void initialise_modules() { EGAMOUSE_INIT(); }

bool g_started = false;   // start-up is complete, so shutdown has something to undo

// Closing the window ends the run as leaving the menu does: through shutdown. During
// start-up, before everything that shutdown undoes is set up, it ends the run at once;
// the library files are whole at every moment, so nothing is lost.
void quit_from_window() {
  if (g_started) PTKINIT_END();
  pc::halt(EXIT_OK);
}
}  // namespace

void PATCHKIT_SELECT(int32_t key) {
  const int16_t code = int16_t(key);
  for (const Command& c : COMMANDS)
    if (c.code == code) {
      c.action();
      return;
    }
}

[[noreturn]] void PATCHKIT_RUN() {
  initialise_modules();
  pc::set_quit_handler(quit_from_window);
  PTKINIT_INIT();
  g_started = true;
  for (;;) {
    KEY = int32_t(kit::MENUCHOICE(MAIN_MENU, CH));
    if (CH == ESC || KEY == EXIT_ITEM) break;
    kit::ERASEMENUONTOSTACK(MAIN_MENU, MENU_STACK);
    PATCHKIT_SELECT(KEY);
    kit::DRAWMENUFROMSTACK(MAIN_MENU, MENU_STACK);
  }
  PTKINIT_END();
  pc::halt(EXIT_OK);
}

}  // namespace ptk

namespace {
// The usage: the platform's options and codes, then the program's own codes.
std::string usage() {
  return pc::platform_usage() +
         "\n"
         "Exit codes of the program:\n"
         "  0   Exit\n"
         "  2   a fatal error (\"Run aborted\")\n"
         "  3   the user chose to abort\n"
         "  9, 99, 100, 101  the graphics driver or a window could not be set up\n";
}
}  // namespace

int patchkit_main(int argc, char** argv) {
  pc::MachineOptions options;
  std::string error;
  if (!pc::parse_platform_options(argc, argv, options, error)) {
    std::fprintf(stderr, "patchkit: %s\n%s", error.c_str(), usage().c_str());
    return 64;
  }
  if (options.help) {
    std::printf("%s", usage().c_str());
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", ptk::PATCHKIT_VERSION);
    return 0;
  }
  if (options.list_midi) return pc::list_midi_ports();
  pc::start_machine(options);
  pc::open_midi(options);
  ptk::PATCHKIT_RUN();
}
