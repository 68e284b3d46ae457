// The main program: platform options, the modules' initialisations, start-up, the main
// menu loop with its command dispatch, and shutdown. A chosen menu item's key code is
// the command; the open submenus are taken off the screen while the command runs and
// drawn again afterwards, so the user is back where the command was chosen.
#include <cstdio>
#include <iterator>
#include <string>

#include "dialogs/ptkcom.h"
#include "help/ptkhelp.h"
#include "librarian/ptklib.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "screens/egamouse.h"
#include "shell/host.h"
#include "shell/ptkinit.h"
#include "shell/version.h"
#include "store/command_codes.h"
#include "store/library.h"

namespace ptk {

int32_t KEY = 0;
char CH = 0;

namespace {

void help_index() { PTKHELP_HELP(3, nullptr, 1); }

struct Command {
  int16_t code;
  void (*action)();
};

// The dispatch table. A code without an entry does nothing.
const Command COMMANDS[] = {
    {cmd::HELP, help_index},
    {cmd::TIMBRE_LOAD, PTKTIMBR_LOAD},
    {cmd::TIMBRE_READ, PTKTIMBR_READ},
    {cmd::TIMBRE_DELETE, PTKTIMBR_DELETE},
    {cmd::TONE_LOAD, PTKTONE_LOAD_D10},
    {cmd::TONE_READ, PTKTONE_READ_D10},
    {cmd::TONE_DELETE, PTKTONE_DELETE},
    {cmd::MISC_TEXT, PTKMISC_TEXT},
    {cmd::MISC_RELEASE, PTKMISC_RELEASE},
};

// The modules initialise themselves before the program's own code runs.
void initialise_modules() {
  PTKINIT_HOOKS();
  EGAMOUSE_INIT();
}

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
    if (uint8_t(CH) == pc::keys::CH_ESC || KEY == cmd::EXIT) break;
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
    return pc::EXIT_BAD_USAGE;
  }
  if (options.help) {
    std::printf("%s", usage().c_str());
    return ptk::EXIT_OK;
  }
  if (options.version) {
    std::printf("%s\n", ptk::PATCHKIT_VERSION);
    return ptk::EXIT_OK;
  }
  if (options.list_midi) return ptk::list_midi_ports();
  pc::start_machine(options);
  ptk::open_midi(options);
  ptk::PATCHKIT_RUN();
}
