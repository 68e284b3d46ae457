// The librarian commands of the Tones, Timbres and Misc menus: they move sounds between
// the library and the D10 (read, load), delete library sounds and put text on the D10's
// display; and the menus they share (write destination, read source).
#pragma once
#include <cstdint>
#include <string>

#include "store/namelist.h"
#include "store/records.h"

namespace ptk {

// Tones (codes 48, 49, 50, 51).
void PTKTONE_PICK(T_TONE_RECORD& TONE, P_TONE_M_RECORD& TM);
void PTKTONE_LOAD_D10();
void PTKTONE_READ_D10();
void PTKTONE_READ_D10_INTERNAL();
void PTKTONE_READ_TEMP();
void PTKTONE_DELETE();
// Tones > Edit (code 48); EDIT_IT runs the screen and is true when the user saves.
void PTKTONE_EDIT();
bool PTKTONE_EDIT_IT();
std::string PTKTONE_LIT_INTERNAL(uint16_t ITEM);   // "a 1" .. "r64"
std::string PTKTONE_TEMP_LIT(uint16_t ITEM);       // "1" .. "8"

// Timbres (codes 44, 45, 46).
extern const char* const P_A_B[2];                 // "A-", "B-"
void PTKTIMBRE_PICK(T_TIMBRE_RECORD& TIMBRE, P_TONE_M_RECORD& TM);
void PTKTIMBR_LOAD();
void PTKTIMBR_READ();
void PTKTIMBR_READ_TEMP();
void PTKTIMBR_READ_INTERNAL();
void PTKTIMBR_DELETE();
std::string PTKTIMBR_INTERNAL_LIT(uint16_t ITEM);  // "A- 1" .. "B-64"
std::string PTKTIMBR_TEMP_LIT(uint16_t ITEM);      // "1" .. "8"
// Timbres > Edit (code 43); EDIT_IT runs the screen and is true when the user saves.
void PTKTIMBR_EDIT();
bool PTKTIMBRE_EDIT_IT();

// The read-source menu: B := 2 Internal, 1 Temporary, 3 Esc.
void PTKCOM_TEMP_INTERNAL(const std::string& ST, uint8_t& B);

// Misc > Text (code 53).
void PTKMISC_TEXT();

}  // namespace ptk
