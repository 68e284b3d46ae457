// The name editor of both screens: the name is asked on the text screen ("Enter new
// name: ", at most 10 characters) and the screen comes back with it in the title. The
// 10 name bytes change only when the answer differs from the old name without its
// blanks: Esc, or Enter on the name as it was, leaves them exactly as they were (a name
// with leading blanks would otherwise change by merely opening the prompt). An empty
// answer gives ten blanks.
#include "dialogs/ptkcom.h"
#include "editors/ptkedit.h"
#include "platform/kit/text.h"
#include "store/records.h"

namespace ptk {

namespace {
std::string without_blanks(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
}  // namespace

void PTKEDIT_NAME(P_MOUSE_2 MOUSE) {
  T_BYTE_NAME& name = *reinterpret_cast<T_BYTE_NAME*>(MOUSE->DATA);
  PTKCOM_SAVE_GRAPH();
  const std::string old = PTKCOM_NAME_STR(name);
  std::string s = old;
  PTKCOM_READ_STRING("Enter new name: ", 10, 10, s);
  if (s != without_blanks(old)) PTKCOM_STR_NAME(kit::PAD(s, 10), name);
  PTKCOM_RESTORE_GRAPH();
}

}  // namespace ptk
