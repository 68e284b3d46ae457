// Misc > Text: two lines of up to 16 characters typed on an entry screen and put on the
// D10's display, whichever way the entry screen was left.
#include "device/ptkint.h"
#include "librarian/ptklib.h"
#include "platform/halt.h"
#include "platform/kit/edit.h"
#include "dialogs/ptkcom.h"
#include "store/settings.h"

namespace ptk {

void PTKMISC_TEXT() {
  const uint8_t fattr = SETTINGS.COLOR_EDIT1_FRAME;
  kit::WindowPtr w = PTKCOM_OPEN_WINDOW(24, 8, 55, 14, SETTINGS.COLOR_EDIT1_BACKGROUND, fattr,
                                        fattr, "Text for D10");
  kit::ESRecordPtr es = nullptr;
  kit::INITESRECORD(es);
  kit::SETPROMPTATTR(es, SETTINGS.COLOR_EDIT1_PROMPT);
  kit::SETFIELDATTR(es, SETTINGS.COLOR_EDIT1_FIELD);
  kit::SETSTRINGATTR(es, SETTINGS.COLOR_EDIT1_STRING);
  kit::SETWRAPMODE(es, kit::ExitAtEdge);
  std::string first, second;
  kit::ADDSTRINGFIELD(es, "First Line  :", 10, 26, "", 10, 39, 16, 0, &first);
  kit::ADDSTRINGFIELD(es, "Second Line :", 11, 26, "", 11, 39, 16, 0, &second);
  bool escaped = false;
  kit::EDITSCREEN(es, 1, escaped);
  kit::DISPOSEESRECORD(es);
  PTKINT_SEND_TEXT(first, second);
  kit::KILLWINDOW(w);
}

}  // namespace ptk
