// Start-up's search for the library files: both present, they are opened; both missing,
// the menu of missing files offers to build them, to look for them in another directory
// or to abort the run; only one of them present, or anything but a file in place of one,
// is fatal. Looking for them locks the library for the run, so the menu is shown and
// "Build files" done with the lock held. Then the name lists are loaded.
#include <string>

#include "dialogs/menus.h"
#include "dialogs/ptkcom.h"
#include "platform/exit_codes.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/kit/edit.h"
#include "platform/kit/menu.h"
#include "platform/kit/text.h"
#include "platform/kit/window.h"
#include "shell/ptkinit.h"
#include "store/command_codes.h"
#include "store/library.h"
#include "store/report.h"
#include "store/settings.h"

namespace ptk {

namespace {

std::string tone_name() { return SETTINGS.NAME_TONE.str(); }
std::string timbre_name() { return SETTINGS.NAME_TIMBRE.str(); }

// The menu of missing files, made for one choice and thrown away. Esc asks again.
long missing_files_choice() {
  kit::MenuPtr m = kit::NEWMENU("", nullptr);
  kit::SUBMENU(m, 25, 2, 25, kit::Vertical, MENU_FRAME1, SETTINGS.COLOR_MENU1,
               "PATCHKIT files missing");
  kit::MENUITEM(m, "Build files", 1, 1, cmd::FILES_BUILD, "Build the PATCHKIT files.");
  kit::MENUITEM(m, "Change directories    ", 2, 1, cmd::FILES_CHANGE_DIRECTORY,
                "Look for files in another directory.");
  kit::MENUITEM(m, "Abort run", 3, 1, cmd::FILES_ABORT, "Abort the run of PATCHKIT");
  kit::POPSUBLEVEL(m);
  long key;
  char ch;
  do {
    key = kit::MENUCHOICE(m, ch);
  } while (uint8_t(ch) == pc::keys::CH_ESC);
  kit::ERASEMENU(m, false);
  kit::DISPOSEMENU(m);
  return key;
}

// `dir` as typed, then "/" unless it is empty or ends in one, then the file's own name.
void move_into(PStr80& name, const std::string& dir) {
  std::string d = dir;
  if (!d.empty() && d.back() != '/') d += '/';
  name.set(d + kit::JUSTFILENAME(name.str()));
}

}  // namespace

void PTKINIT_FILES() {
  for (;;) {
    bool tim = false, ton = false;
    PTKINIT_FIND_FILES(tim, ton);
    if (tim != ton)
      STORE_FATAL("PTKINIT 5 - The following files must either all be present or absent: \"" +
                  timbre_name() + "\", and \"" + tone_name() + "\".");
    if (tim) {
      PTKINIT_OPEN_FILES(false);
      break;
    }
    long key = missing_files_choice();
    if (key == cmd::FILES_ABORT) pc::halt(EXIT_USER_ABORT);
    if (key == cmd::FILES_CHANGE_DIRECTORY) PTKINIT_CHANGE_PATH();
    if (key == cmd::FILES_BUILD) {
      PTKINIT_OPEN_FILES(true);
      break;
    }
  }
  PTKINIT_READ_TONES();
  PTKINIT_READ_TIMBRES();
}

void PTKINIT_CHANGE_PATH() {
  const uint8_t body = SETTINGS.COLOR_QUESTION_WINDOW, frame = SETTINGS.COLOR_QUESTION_FRAME;
  std::string path = kit::JUSTPATHNAME(SETTINGS.NAME_PATCH.str());
  bool escaped = false;
  {
    kit::ShadowScope shadow(SETTINGS.COLOR_ERROR_SHADOW);
    kit::WindowPtr w = PTKCOM_OPEN_WINDOW(10, 10, 70, 13, body, frame, frame, "");
    kit::FASTWRITEWINDOW(kit::CENTER("Enter new path", 58), 1, 1, body);
    kit::READSTRING("", 12, 11, 58, body, body, body, escaped, path);
    kit::KILLWINDOW(w);
  }
  if (escaped) return;
  // The directory is taken as typed: host names are not cut to fit an old file system.
  move_into(SETTINGS.NAME_PATCH, path);
  move_into(SETTINGS.NAME_TIMBRE, path);
  move_into(SETTINGS.NAME_TONE, path);
}

}  // namespace ptk
