// The common dialogs: the error window (which can end the run), a yes-or-no question, a
// one-line string prompt, a message window, a pick list over a name list and the
// duplicate-name question. Each can be called from an edit screen (graph_state.h).
#pragma once
#include <cstdint>
#include <string>

#include "dialogs/graph_state.h"
#include "platform/exit_codes.h"
#include "platform/kit/window.h"
#include "store/namelist.h"

namespace ptk {

// Makes and shows a window that is cleared and saves the screen under it (framed unless
// FRAME is false; saving nothing when SAVE is false), or ends the run with EXIT_CODE when
// it cannot be made or shown.
kit::WindowPtr PTKCOM_OPEN_WINDOW(int X1, int Y1, int X2, int Y2, uint8_t WATTR, uint8_t FATTR,
                                  uint8_t HATTR, const std::string& HEADER,
                                  int EXIT_CODE = EXIT_WINDOW, bool FRAME = true,
                                  bool SAVE = true);

// With ABORT the run ends with EXIT_CODE ("Run aborted").
void PTKCOM_ERROR(const std::string& MESSAGE, bool ABORT, int EXIT_CODE = EXIT_ABORTED);
// Y or N; Enter gives DEFAULT ('Y' or 'N'), Esc N (and sets ESCAPED, when given). The
// question's text is as given.
bool PTKCOM_YES_NO(const std::string& QUESTION, char DEFAULT = 'Y', bool* ESCAPED = nullptr);
// A name prompt: it takes only the characters the D10 can show (IS_NAME_CHAR).
void PTKCOM_READ_STRING(const std::string& PROMPT, uint8_t ROW, uint8_t MAXLEN, std::string& S);
// A number prompt in the same window: a whole number LO..HI starting from N (Enter on it
// takes it as it stands); false when Esc left N as it was.
bool PTKCOM_READ_NUMBER(const std::string& PROMPT, uint8_t ROW, uint8_t MAXLEN, long LO, long HI,
                        long& N);
void PTKCOM_TEXT_WINDOW(kit::WindowPtr& W, uint8_t ROW, const std::string& MESSAGE,
                        uint8_t COLOR_WINDOW, uint8_t COLOR_FRAME);
// The help topic of the pick list of tones (Tones > Load, Edit; a timbre's tone; blend).
inline constexpr uint16_t TONE_LIST_TOPIC = 97;
void PTKCOM_PICK_NAME(P_TONE_M_RECORD LIST, int32_t COUNT, const std::string& LIT,
                      P_TONE_M_RECORD& RET);
// The duplicate-name check and its question (Name, Quit, Replace).
void PTKCOM_DUP(P_TONE_M_RECORD CHAIN, T_BYTE_NAME& NAME, P_TONE_M_RECORD& MATCH, bool& QUIT,
                const std::string& LIT);
void PTKCOM_DUP_QUEST(std::string& ST, const std::string& LIT, bool& QUIT, bool& FORCE);

}  // namespace ptk
