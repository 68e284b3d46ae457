// The Tones commands Load, Read and Delete, and the pick of a library tone that Edit
// shares with them. A read stores each tone in the library, asking what to do with a
// duplicate name; a read that the D10 does not answer stops at that tone, and the tones
// stored before it stay.
#include "device/ptkint.h"
#include "dialogs/menus.h"
#include "dialogs/ptkcom.h"
#include "help/ptkhelp.h"
#include "librarian/ptklib.h"
#include "librarian/read_screen.h"
#include "platform/halt.h"
#include "platform/kit/edit.h"
#include "store/library.h"
#include "store/settings.h"

namespace ptk {

namespace {
void store_tone(T_TONE_RECORD& rec) {
  rec.FLAG = 0;
  store_read_sound(rec.NAME, TONE_M, TONE_COUNT, "Tone",
                   [&rec](int32_t& recno) { PTKCOM_TONE_WRITE_DB(rec, recno); });
}

void load_internal() {
  long n = 1;
  if (PTKCOM_READ_NUMBER("Enter Tone number: ", 10, 3, 1, 64, n)) PTKINT_WRITE_TONE_INT(uint8_t(n), TONE);
}
}  // namespace

void PTKTONE_PICK(T_TONE_RECORD& R_TONE, P_TONE_M_RECORD& TM) {
  PICK_HELP = TONE_LIST_TOPIC;
  PTKCOM_PICK_NAME(TONE_M, TONE_COUNT, "Tone", TM);
  if (TM) PTKCOM_TONE_READ_DB(R_TONE, TM->RECNO);
}

void PTKTONE_LOAD_D10() {
  P_TONE_M_RECORD tm = nullptr;
  PTKTONE_PICK(TONE, tm);
  int part = 0;
  if (!tm || !choose_destination(part)) return;
  if (part >= 0)
    PTKINT_WRITE_TONE_TEMP(uint8_t(part), TONE);
  else
    load_internal();
}

void PTKTONE_READ_D10() {
  uint8_t b = 3;
  PTKCOM_TEMP_INTERNAL("Tones", b);
  if (b == 2)
    PTKTONE_READ_D10_INTERNAL();
  else if (b == 1)
    PTKTONE_READ_TEMP();
}

void PTKTONE_READ_D10_INTERNAL() {
  static const RangeChoice RANGE = {
      "Edit Roland D10 Tone", 256, PTKTONE_LIT_INTERNAL, 16, 4, 5, "Select starting tone",
      "Starting tone: ", " Select ending tone", "PTKTONE 1 - Starting tone (",
      ") must be less than tone end (", ")."};
  ReadShadow shadow;
  uint32_t start = 1, end = 1;
  if (!choose_range(RANGE, start, end)) return;
  RangeStored stored("tone");
  // Groups a, b and r are read through part 1's temporary timbre.
  if ((start <= 128 || end >= 193) &&
      !PTKCOM_YES_NO("Reading these tones will distroy temporary timbre 1. Continue?"))
    return;
  kit::WindowPtr progress = open_progress("Reading Tone");
  for (uint32_t k = start; k <= end; ++k) {
    show_progress(PTKTONE_LIT_INTERNAL(uint16_t(k)));
    T_TONE_RECORD rec{};
    if (!PTKINT_READ_TONE(int16_t(k - 1), rec)) break;
    store_tone(rec);
  }
  kit::KILLWINDOW(progress);
}

void PTKTONE_READ_TEMP() {
  static const RangeChoice RANGE = {
      "Read Roland D10 Temporary Tone", 8, PTKTONE_TEMP_LIT, 8, 77, 78,
      "Select starting temporary Tone", "Starting Tone: ", " Select ending Tone.",
      "PTKTONE - 1 Starting Tone (", ") must be less or equal Tone end (", ")."};
  ReadShadow shadow;
  uint32_t start = 1, end = 1;
  if (!choose_range(RANGE, start, end)) return;
  RangeStored stored("tone");
  for (uint32_t k = start; k <= end; ++k) {
    if (!PTKINT_READ_T_TONE(int16_t(k - 1), TONE)) break;
    store_tone(TONE);
  }
}

void PTKTONE_DELETE() {
  P_TONE_M_RECORD tm = nullptr;
  PTKTONE_PICK(TONE, tm);
  if (!tm) return;
  if (PTKCOM_YES_NO("Delete this tone (Y or N) : " + tm->NAME)) PTKCOM_NAME_DELETE(tm, TONE_COUNT);
}

}  // namespace ptk
