// The main program: the program's and the platform's options, the .syx modes (which
// end there), the modules' initialisations, start-up, the main
// menu loop with its command dispatch, and shutdown. A chosen menu item's key code is
// the command; the open submenus are taken off the screen while the command runs and
// drawn again afterwards, so the user is back where the command was chosen.
#include <chrono>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "device/ptkint.h"
#include "dialogs/ptkcom.h"
#include "editors/live.h"
#include "editors/ptkedit.h"
#include "explore/explore.h"
#include "explore/random.h"
#include "help/ptkhelp.h"
#include "librarian/ptklib.h"
#include "options/ptkcolor.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/signals.h"
#include "screens/egamouse.h"
#include "screens/ptkgraph.h"
#include "screens/ptkgrapi.h"
#include "shell/bank_transfer.h"
#include "shell/host.h"
#include "shell/patchkit.h"
#include "shell/ptkinit.h"
#include "shell/program_options.h"
#include "shell/syx_modes.h"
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

// The dispatch table; the colour commands are the colour options' own table
// (PTKCOLOR_COMMAND). A code in neither does nothing.
const Command COMMANDS[] = {
    {cmd::HELP, help_index},
    {cmd::TIMBRE_EDIT, PTKTIMBR_EDIT},
    {cmd::TIMBRE_LOAD, PTKTIMBR_LOAD},
    {cmd::TIMBRE_READ, PTKTIMBR_READ},
    {cmd::TIMBRE_DELETE, PTKTIMBR_DELETE},
    {cmd::TONE_EDIT, PTKTONE_EDIT},
    {cmd::TONE_LOAD, PTKTONE_LOAD_D10},
    {cmd::TONE_READ, PTKTONE_READ_D10},
    {cmd::TONE_DELETE, PTKTONE_DELETE},
    {cmd::MISC_TEXT, PTKMISC_TEXT},
    {cmd::MISC_RELEASE, PTKMISC_RELEASE},
    {cmd::OPTIONS_SAVE, PTKCOLOR_SAVE},
};

// The modules initialise themselves before the program's own code runs.
void initialise_modules() {
  PTKINIT_HOOKS();
  EGAMOUSE_INIT();
  PTKGRAPH_INIT();
  PTKGRAPI_INIT();
  PTKEDIT_INIT();
  EXPLORE_INIT();
}

bool g_started = false;   // start-up is complete, so shutdown has something to undo

// Closing the window ends the run as leaving the menu does: through shutdown. During
// start-up, before everything that shutdown undoes is set up, it ends the run at once;
// the library files are whole at every moment, so nothing is lost.
void quit_from_window() {
  if (g_started) PTKINIT_END();
  pc::halt(pc::EXIT_WINDOW_CLOSED);
}
}  // namespace

void PATCHKIT_SELECT(int32_t key) {
  const int16_t code = int16_t(key);
  for (const Command& c : COMMANDS)
    if (c.code == code) {
      c.action();
      return;
    }
  PTKCOLOR_COMMAND(code);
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
uint64_t clock_seed() {
  return uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}
}  // namespace

int patchkit_main(int argc, char** argv) {
  pc::set_up_signals();
  ptk::ProgramOptions program;
  pc::MachineOptions options;
  std::vector<char*> rest;
  std::string error;
  if (!ptk::take_program_options(argc, argv, program, rest, error) ||
      !pc::parse_platform_options(int(rest.size()), rest.data(), options, error)) {
    std::fprintf(stderr, "patchkit: %s\n%s%s", error.c_str(), pc::platform_usage().c_str(),
                 ptk::program_usage().c_str());
    return pc::EXIT_BAD_USAGE;
  }
  if (options.help) {
    std::printf("%s%s", pc::platform_usage().c_str(), ptk::program_usage().c_str());
    return ptk::EXIT_OK;
  }
  if (options.version) {
    std::printf("%s\n", ptk::PATCHKIT_VERSION);
    return ptk::EXIT_OK;
  }
  if (options.list_midi) return ptk::list_midi_ports();
  ptk::PTKINT_SET_DEVICE_ID(program.device_id);
  ptk::PTKINT_SET_PACE(program.pace_ms);
  ptk::EXPLORE_SEED(program.seed_given ? program.seed : clock_seed());
  ptk::LIVE_SENDING = program.live;
  options.sim_device_id = program.sim_device_id;
  if (program.sim_bulk_dump_after_s >= 0) options.sim_bulk_dump_after_ms = program.sim_bulk_dump_after_s * 1000;
  if (!program.import_file.empty() || !program.export_file.empty())
    ptk::PATCHKIT_SYX_MODE(program, options);
  if (!program.send_file.empty() || !program.receive_file.empty())
    ptk::PATCHKIT_BANK_MODE(program, options);
  ptk::start_host(options);
  ptk::open_midi(options);
  ptk::PATCHKIT_RUN();
}
