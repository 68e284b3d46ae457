// What Tones > Edit and Timbres > Edit share: the edit screen run from its drawing to the
// save question, and, once the user has answered yes, the store of the edited sound. It
// goes over the record it was picked from when its name is unchanged, and otherwise is
// stored as a new record under its new name, after the duplicate question when that name
// is taken (Quit stores nothing; Replace deletes the other sound first). The picked sound
// then stays in the library as it was.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "screens/screen_draw.h"
#include "store/namelist.h"
#include "store/records.h"

namespace ptk {

// Draws the screen and builds its list (DRAW_MAIN with every option), runs the edit loop
// until the right button, goes back to the text screen, frees the list, and asks QUESTION.
// Its default answer (Enter) is Y when the working record differs from the record as
// opened, and N when it is the same (undos included).
// When the window was closed (a close request stands: the caller holds them), the
// question is asked only when the working record differs, and Esc at it cancels the
// request and opens the screen again; an unchanged record answers N.
bool edit_on_screen(void (*DRAW_MAIN)(T_DRAW_MAIN_OPTS), void (*FREE_MICE)(),
                    const char* QUESTION);

struct EditedSound {
  T_BYTE_NAME& name;                  // the name in the working record
  P_TONE_M_RECORD& list;              // the sound's name list and its count
  int32_t& count;
  const char* lit;                    // "Tone" or "Timbre", for the duplicate question
  void (*remove)(P_TONE_M_RECORD, int32_t&);   // deletes a sound from the list and file
  std::function<void(int32_t&)> write;         // writes the working record at a number
};

// Stores the edited sound picked as TM.
void store_edited_sound(const EditedSound& s, P_TONE_M_RECORD TM);

}  // namespace ptk
