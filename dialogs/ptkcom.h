// The common dialogs: the error window (which can end the run), a yes-or-no question, a
// one-line string prompt, a message window, a pick list over a name list, and the switch
// between the graphic edit screen and the text screen.
#pragma once
#include <cstdint>
#include <string>

#include "platform/kit/window.h"
#include "store/namelist.h"

namespace ptk {

enum T_GRAPH_MODE : uint8_t { GRAPHIC = 0, TEXT = 1 };
enum T_GRAPH_TYPE : uint8_t { G_TONE = 0, G_TIMBRE = 1 };
extern T_GRAPH_MODE GRAPH_MODE;
extern T_GRAPH_TYPE GRAPH_TYPE;
extern uint16_t PICK_HELP;

// Exit codes of the whole program.
constexpr int EXIT_OK = 0, EXIT_ABORTED = 2, EXIT_USER_ABORT = 3, EXIT_NO_DRIVER = 9,
              EXIT_PICK_WINDOW = 99, EXIT_ERROR_ANSWER_BOX = 100, EXIT_WINDOW = 101;
// The .syx modes: the --import file cannot be read or holds no D10 data set; --export
// refused (a name not in the library, more sounds than fit, no free tone memory, no
// library); the --export file cannot be written. A bad value of the program's options
// ends the run as a bad command line does (64).
constexpr int EXIT_IMPORT_FILE = 65, EXIT_EXPORT_REFUSED = 67, EXIT_EXPORT_WRITE = 68,
              EXIT_BAD_OPTIONS = 64;

void PTKCOM_ERROR(const std::string& MESSAGE, bool ABORT);
bool PTKCOM_YES_NO(const std::string& QUESTION);
void PTKCOM_READ_STRING(const std::string& PROMPT, uint8_t ROW, uint8_t MAXLEN, std::string& S);
void PTKCOM_TEXT_WINDOW(kit::WindowPtr& W, uint8_t ROW, const std::string& MESSAGE,
                        uint8_t COLOR_WINDOW, uint8_t COLOR_FRAME);
void PTKCOM_PICK_NAME(P_TONE_M_RECORD LIST, int32_t COUNT, const std::string& LIT,
                      P_TONE_M_RECORD& RET);
void PTKCOM_SAVE_GRAPH();
void PTKCOM_RESTORE_GRAPH();

// The edit screens' redraw, installed when they exist (called by PTKCOM_RESTORE_GRAPH).
using RedrawProc = void (*)();
extern RedrawProc REDRAW_TONE_SCREEN;
extern RedrawProc REDRAW_TIMBRE_SCREEN;

}  // namespace ptk
