// Start-up brings the machine and the program into the state the menu loop expects: the
// text screen in the program's colours, an EGA or VGA adapter with its graphics driver
// ready, the banner, a mouse, help, the library files with their name lists, the menus
// and the MIDI interface in UART mode. Shutdown undoes what must be undone.
#include "shell/ptkinit.h"

#include "device/ptkint.h"
#include "dialogs/ptkcom.h"
#include "help/ptkhelp.h"
#include "options/ptkcolor_save.h"
#include "platform/graph.h"
#include "platform/halt.h"
#include "platform/kit/window.h"
#include "screens/egamouse.h"
#include "shell/version.h"
#include "store/library.h"
#include "store/report.h"
#include "store/settings.h"

namespace ptk {

namespace {
constexpr unsigned BANNER_MS = 5000;

void set_up_text_screen() {
  kit::TEXTMODE(3);
  kit::TEXTBACKGROUND(SETTINGS.COLOR_DEFAULT >> 4);
  kit::TEXTCOLOR(SETTINGS.COLOR_DEFAULT & 0x0F);
  kit::CLRSCR();
}

void prepare_graphics() {
  int driver = 0, mode = 0;
  pc::DETECTGRAPH(driver, mode);
  if (driver != pc::EGA && driver != pc::VGA)
    PTKCOM_ERROR("PTKINIT 6 - Unsupported graphic mode", true);
  mode = pc::EGAHI;
  if (pc::REGISTERBGIDRIVER() < 0) pc::halt(EXIT_NO_DRIVER);
  pc::INITGRAPH(driver, mode, "");
  pc::RESTORECRTMODE();
  kit::CLRSCR();
  GRAPH_MODE = T_GRAPH_MODE::TEXT;
}

kit::WindowPtr show_banner() {
  kit::SHADOW = SETTINGS.MM_SHADOW;
  kit::SHADOWATTR = SETTINGS.COLOR_ERROR_SHADOW;
  kit::HIDDENCURSOR();
  const uint8_t wattr = SETTINGS.COLOR_ERROR_WINDOW, fattr = SETTINGS.COLOR_ERROR_FRAME;
  kit::WindowPtr banner = PTKCOM_OPEN_WINDOW(12, 10, 68, 12, wattr, fattr, fattr, "");
  kit::FASTWRITE(PATCHKIT_VERSION, 11, 18, wattr);
  return banner;
}

void enable_mouse_support() {
  kit::ENABLEPICKMOUSE();
  kit::ENABLEMENUMOUSE();
  kit::ENABLEEDITMOUSE();
  kit::ENABLEENTRYMOUSE();
  kit::ENABLEHELPMOUSE();
}
bool help_leaves_graphic() {
  if (GRAPH_MODE == T_GRAPH_MODE::TEXT) return false;
  PTKCOM_SAVE_GRAPH();
  return true;
}
}  // namespace

void PTKINIT_HOOKS() {
  set_store_reporter([](const std::string& message, bool abort, int exit_code) {
    PTKCOM_ERROR(message, abort, exit_code);
  });
  set_ptkint_reporter(nullptr);   // the error window, without abort
  HELP_LEAVE_GRAPHIC = help_leaves_graphic;
  HELP_BACK_TO_GRAPHIC = PTKCOM_RESTORE_GRAPH;
}

void PTKINIT_INIT() {
  // An installed program's saved settings, before anything uses a setting.
  const std::string settings_fault = PTKCOLOR_START_SETTINGS();
  set_up_text_screen();
  prepare_graphics();
  kit::WindowPtr banner = show_banner();
  if (!settings_fault.empty()) PTKCOM_ERROR(settings_fault, false);
  kit::EXPLODE = SETTINGS.MM_EXPLODE;
  kit::SHADOW = SETTINGS.MM_SHADOW;
  kit::SOUNDFLAGW = SETTINGS.MM_NOISE;
  if (!MOUSE_INSTALLED) PTKCOM_ERROR("PTKINIT 7 - Mouse not installed", true);
  PTKHELP_INIT();
  PTKINIT_FILES();
  PTKINIT_MENUS();
  enable_mouse_support();
  PTKINT_INIT();
  kit::DELAY(BANNER_MS);
  kit::KILLWINDOW(banner);
}

void PTKINIT_END() {
  pc::CLOSEGRAPH();
  kit::CLRSCR();
  kit::NORMALCURSOR();
  PTKINT_END();
  PTKINIT_CLOSE_FILES();
}

}  // namespace ptk
