// Text-mode kit: line editor, integer entry, yes-or-no, two-field entry screen.
// Positions are screen rows and columns. The prompt is written first and the field
// follows it. Esc leaves the text or number as it was and sets ESCAPED.
#pragma once
#include <cstdint>
#include <string>

#include "platform/kit/menu.h"

namespace kit {

extern bool ESCAPED;          // the last READSTRING/READINTEGER/EDITSCREEN ended with Esc
extern HelpProc EDITHELPPTR;  // F1 in the line editor: EDITHELPPTR(2, nullptr, 0)

// Edits `s` (at most maxlen characters); the result has no leading or trailing blanks.
// With `accept`, a typed character it refuses is refused as an invalid key is.
using CharFilter = bool (*)(uint8_t ch);
void READSTRING(const std::string& prompt, int row, int col, int maxlen, uint8_t fattr,
                uint8_t pattr, uint8_t cattr, bool& escaped, std::string& s,
                CharFilter accept = nullptr);
// Reads a whole number of at most maxlen digits within [lo, hi], starting from n.
void READINTEGER(const std::string& prompt, int row, int col, int maxlen, uint8_t fattr,
                 uint8_t pattr, long lo, long hi, bool& escaped, long& n);
// Asks a Y/N question; Enter gives the default ('Y' or 'N'), Esc answers no and, with
// `escaped`, sets it (false for every other answer).
bool YESORNO(const std::string& prompt, int row, int col, uint8_t attr, char deflt,
             bool* escaped = nullptr);

// The entry screen: string fields with prompts, edited in turn.
struct ESRecord;
using ESRecordPtr = ESRecord*;
void INITESRECORD(ESRecordPtr& es);
void SETPROMPTATTR(ESRecordPtr es, uint8_t attr);
void SETFIELDATTR(ESRecordPtr es, uint8_t attr);
void SETSTRINGATTR(ESRecordPtr es, uint8_t attr);
enum WrapMode { StopAtEdge, WrapAtEdge, ExitAtEdge };
void SETWRAPMODE(ESRecordPtr es, WrapMode mode);
void ADDSTRINGFIELD(ESRecordPtr es, const std::string& prompt, int prow, int pcol,
                    const std::string& picture, int frow, int fcol, int width,
                    uint16_t help, std::string* value);
void EDITSCREEN(ESRecordPtr es, int start_field, bool& escaped);
void DISPOSEESRECORD(ESRecordPtr& es);

}  // namespace kit
