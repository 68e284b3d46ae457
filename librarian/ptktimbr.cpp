// The Timbres commands Load, Read and Delete, and the pick of a library timbre that Edit
// shares with them. Timbres read from the D10 get generated names ("Temp 1", "Int A- 1");
// loading a timbre into a part sends its library tone along.
#include <cstring>

#include "device/ptkint.h"
#include "dialogs/menus.h"
#include "dialogs/ptkcom.h"
#include "help/ptkhelp.h"
#include "librarian/ptklib.h"
#include "librarian/read_screen.h"
#include "platform/kit/text.h"
#include "store/library.h"
#include "store/settings.h"

namespace ptk {

namespace {
std::string timbre_label(uint32_t item) { return PTKTIMBR_INTERNAL_LIT(uint16_t(item)); }

// Names the working timbre as read from the D10 and stores it.
void store_timbre(const std::string& name) {
  PTKCOM_STR_NAME(kit::PAD(name, 10), TIMBRE.NAME);
  TIMBRE.FLAG = 0;
  TIMBRE.FLAG1 = 0;
  std::memcpy(TIMBRE.TONE_NAME, NONE, sizeof NONE);
  store_read_sound(TIMBRE.NAME, TIMBRE_M, TIMBRE_COUNT, "Timbre",
                   [](int32_t& recno) { PTKCOM_TIMBRE_WRITE_DB(TIMBRE, recno); });
}

}  // namespace

void PTKTIMBRE_PICK(T_TIMBRE_RECORD& R_TIMBRE, P_TONE_M_RECORD& TM) {
  PICK_HELP = 94;
  PTKCOM_PICK_NAME(TIMBRE_M, TIMBRE_COUNT, "Timbre", TM);
  if (TM) PTKCOM_TIMBRE_READ_DB(R_TIMBRE, TM->RECNO);
}

void PTKTIMBR_LOAD() {
  P_TONE_M_RECORD tm = nullptr;
  PTKTIMBRE_PICK(TIMBRE, tm);
  if (!tm) return;
  kit::FASTWRITE("Where do you want to load the selected timbre?", 9, 17,
                 SETTINGS.COLOR_MENU1[kit::HEADERCOLOR]);
  int part = 0;
  const bool chosen = choose_destination(part);
  kit::CLRSCR();
  if (!chosen) return;
  if (part >= 0) {
    PTKINT_WRITE_TIMBRE_TEMP(uint8_t(part), TIMBRE);
  } else {
    const uint32_t slot = pick_entry(128, timbre_label, 8, 93, "Select Timbre load location", 1);
    PTKINT_WRITE_TIMBRE_INT(uint8_t(slot - 1), TIMBRE);
  }
}

void PTKTIMBR_READ() {
  uint8_t b = 3;
  PTKCOM_TEMP_INTERNAL("Timbres", b);
  if (b == 2)
    PTKTIMBR_READ_INTERNAL();
  else if (b == 1)
    PTKTIMBR_READ_TEMP();
}

void PTKTIMBR_READ_TEMP() {
  static const RangeChoice RANGE = {
      "Read Roland D10 Temporary Timbre", 8, PTKTIMBR_TEMP_LIT, 8, 77, 78,
      "Select starting temporary Timbre", "Starting Timbre: ", " Select ending Timbre.",
      "PTKTIMBR - 1 Starting Timbre (", ") must be less or equal Timbre end (", ")."};
  ReadShadow shadow;
  uint32_t start = 1, end = 1;
  if (!choose_range(RANGE, start, end)) return;
  RangeStored stored("timbre");
  for (uint32_t k = start; k <= end; ++k) {
    if (!PTKINT_READ_T_TIMBRE(int16_t(k), TIMBRE)) break;
    store_timbre("Temp " + PTKTIMBR_TEMP_LIT(uint16_t(k)));
  }
}

void PTKTIMBR_READ_INTERNAL() {
  static const RangeChoice RANGE = {
      "Read Roland D10 Internal Timbre", 128, PTKTIMBR_INTERNAL_LIT, 8, 79, 80,
      "Select starting internal Timbre", "Starting Timbre: ", " Select ending Timbre.",
      "PATCHKIT - 1 Starting Timbre (", ") must be less or equal Timbre end (", ")."};
  ReadShadow shadow;
  uint32_t start = 1, end = 1;
  if (!choose_range(RANGE, start, end)) return;
  RangeStored stored("timbre");
  kit::WindowPtr progress = open_progress("Reading Timbre");
  for (uint32_t k = start; k <= end; ++k) {
    const std::string label = PTKTIMBR_INTERNAL_LIT(uint16_t(k));
    show_progress(label);
    if (!PTKINT_READ_I_TIMBRE(int16_t(k - 1), TIMBRE)) break;
    // Internal memory keeps no level or pan: they get fixed values.
    TIMBRE.OUTPUT_LEVEL = 50;
    TIMBRE.PANPOT = 7;
    store_timbre("Int " + label);
  }
  kit::KILLWINDOW(progress);
}

void PTKTIMBR_DELETE() {
  P_TONE_M_RECORD tm = nullptr;
  PTKTIMBRE_PICK(TIMBRE, tm);
  if (!tm) return;
  if (PTKCOM_YES_NO("Delete this timbre (Y or N) : " + tm->NAME))
    PTKCOM_NAME_DELETE_TIMBRE(tm, TIMBRE_COUNT);
}

}  // namespace ptk
