// Start-up and shutdown. Start-up builds the menus of dialogs/menus.h (PTKINIT_MENUS)
// and finds, opens and loads the library files (PTKINIT_FILES).
#pragma once
#include "dialogs/menus.h"

namespace ptk {

// Points the hooks of the folders below at the dialogs: the store's (and help's) reports
// and the device's at the error window, help's switch at the graphic screens' one.
void PTKINIT_HOOKS();
void PTKINIT_INIT();
// The library files: found, opened or built, and their name lists loaded.
void PTKINIT_FILES();
void PTKINIT_CHANGE_PATH();   // asks for another directory of the library files
void PTKINIT_END();
void PTKINIT_MENUS();

}  // namespace ptk
