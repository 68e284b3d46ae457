// The main program: the program's and the platform's options, the .syx modes (which
// end there), the modules' initialisations, start-up, the main
// menu loop with its command dispatch, and shutdown. A chosen menu item's key code is
// the command; the open submenus are taken off the screen while the command runs and
// drawn again afterwards, so the user is back where the command was chosen.
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "device/ptkint.h"
#include "dialogs/ptkcom.h"
#include "editors/ptkedit.h"
#include "help/ptkhelp.h"
#include "librarian/ptklib.h"
#include "options/ptkcolor.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "screens/egamouse.h"
#include "screens/ptkgraph.h"
#include "screens/ptkgrapi.h"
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

// A colour command: the picker of its row in the colour options' table.
template <long CODE>
void color() {
  PTKCOLOR_COMMAND(int16_t(CODE));
}

struct Command {
  int16_t code;
  void (*action)();
};

// The dispatch table. A code without an entry does nothing.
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
    {cmd::COLOR_EDIT_BACKGROUND, color<cmd::COLOR_EDIT_BACKGROUND>},
    {cmd::COLOR_EDIT_WHITE_KEYS, color<cmd::COLOR_EDIT_WHITE_KEYS>},
    {cmd::COLOR_EDIT_BLACK_KEYS, color<cmd::COLOR_EDIT_BLACK_KEYS>},
    {cmd::COLOR_EDIT_LINES, color<cmd::COLOR_EDIT_LINES>},
    {cmd::COLOR_EDIT_TITLE, color<cmd::COLOR_EDIT_TITLE>},
    {cmd::COLOR_EDIT_DATA, color<cmd::COLOR_EDIT_DATA>},
    {cmd::COLOR_EDIT_DATA_UPDATE, color<cmd::COLOR_EDIT_DATA_UPDATE>},
    {cmd::COLOR_EDIT_AXIS, color<cmd::COLOR_EDIT_AXIS>},
    {cmd::COLOR_EDIT_GRAPH_LINES, color<cmd::COLOR_EDIT_GRAPH_LINES>},
    {cmd::COLOR_MENU1_FRAME, color<cmd::COLOR_MENU1_FRAME>},
    {cmd::COLOR_MENU1_HEADER, color<cmd::COLOR_MENU1_HEADER>},
    {cmd::COLOR_MENU1_BODY, color<cmd::COLOR_MENU1_BODY>},
    {cmd::COLOR_MENU1_SELECT, color<cmd::COLOR_MENU1_SELECT>},
    {cmd::COLOR_MENU1_HILITE, color<cmd::COLOR_MENU1_HILITE>},
    {cmd::COLOR_MENU1_HELP, color<cmd::COLOR_MENU1_HELP>},
    {cmd::COLOR_MENU1_SHADOW, color<cmd::COLOR_MENU1_SHADOW>},
    {cmd::COLOR_MENU2_FRAME, color<cmd::COLOR_MENU2_FRAME>},
    {cmd::COLOR_MENU2_HEADER, color<cmd::COLOR_MENU2_HEADER>},
    {cmd::COLOR_MENU2_BODY, color<cmd::COLOR_MENU2_BODY>},
    {cmd::COLOR_MENU2_SELECT, color<cmd::COLOR_MENU2_SELECT>},
    {cmd::COLOR_MENU2_HILITE, color<cmd::COLOR_MENU2_HILITE>},
    {cmd::COLOR_MENU2_HELP, color<cmd::COLOR_MENU2_HELP>},
    {cmd::COLOR_MENU2_SHADOW, color<cmd::COLOR_MENU2_SHADOW>},
    {cmd::COLOR_HELP_FRAME, color<cmd::COLOR_HELP_FRAME>},
    {cmd::COLOR_HELP_NORMAL, color<cmd::COLOR_HELP_NORMAL>},
    {cmd::COLOR_HELP_SELECTED, color<cmd::COLOR_HELP_SELECTED>},
    {cmd::COLOR_HELP_UNSELECTED, color<cmd::COLOR_HELP_UNSELECTED>},
    {cmd::COLOR_HELP_SPECIAL1, color<cmd::COLOR_HELP_SPECIAL1>},
    {cmd::COLOR_HELP_SPECIAL2, color<cmd::COLOR_HELP_SPECIAL2>},
    {cmd::COLOR_HELP_SPECIAL3, color<cmd::COLOR_HELP_SPECIAL3>},
    {cmd::COLOR_HELP_HEADER, color<cmd::COLOR_HELP_HEADER>},
    {cmd::COLOR_PICK_FRAME, color<cmd::COLOR_PICK_FRAME>},
    {cmd::COLOR_PICK_UNSELECTED, color<cmd::COLOR_PICK_UNSELECTED>},
    {cmd::COLOR_PICK_SELECTED, color<cmd::COLOR_PICK_SELECTED>},
    {cmd::COLOR_PICK_HEADER, color<cmd::COLOR_PICK_HEADER>},
    {cmd::COLOR_ENTRY_BACKGROUND, color<cmd::COLOR_ENTRY_BACKGROUND>},
    {cmd::COLOR_ENTRY_EDIT, color<cmd::COLOR_ENTRY_EDIT>},
    {cmd::COLOR_ENTRY_FIELD, color<cmd::COLOR_ENTRY_FIELD>},
    {cmd::COLOR_ENTRY_FRAME, color<cmd::COLOR_ENTRY_FRAME>},
    {cmd::COLOR_ENTRY_HEADER, color<cmd::COLOR_ENTRY_HEADER>},
    {cmd::COLOR_ENTRY_PROMPT, color<cmd::COLOR_ENTRY_PROMPT>},
    {cmd::COLOR_ERROR_WINDOW, color<cmd::COLOR_ERROR_WINDOW>},
    {cmd::COLOR_ERROR_FRAME, color<cmd::COLOR_ERROR_FRAME>},
    {cmd::COLOR_QUESTION_BACKGROUND, color<cmd::COLOR_QUESTION_BACKGROUND>},
    {cmd::COLOR_QUESTION_FRAME, color<cmd::COLOR_QUESTION_FRAME>},
    {cmd::COLOR_QUESTION_TEXT, color<cmd::COLOR_QUESTION_TEXT>},
};

// The modules initialise themselves before the program's own code runs.
void initialise_modules() {
  PTKINIT_HOOKS();
  EGAMOUSE_INIT();
  PTKGRAPH_INIT();
  PTKGRAPI_INIT();
  PTKEDIT_INIT();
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

int patchkit_main(int argc, char** argv) {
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
  options.sim_device_id = program.sim_device_id;
  if (!program.import_file.empty() || !program.export_file.empty())
    ptk::PATCHKIT_SYX_MODE(program, options);
  ptk::start_host(options);
  ptk::open_midi(options);
  ptk::PATCHKIT_RUN();
}
