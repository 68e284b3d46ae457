// Timbre transfers and display text. A temporary timbre travels as the first 16 bytes
// of its record, an internal one as the first 8; the library's own fields (FLAG, NAME,
// FLAG1, TONE_NAME) never do. A timbre written to a part that plays a library tone
// takes that tone along into the same part.
#include "device/data_set.h"
#include "store/library.h"
#include "store/namelist.h"

namespace ptk {

namespace {
constexpr unsigned TEMP_BYTES = 16, INT_BYTES = 8, DISPLAY_LINE = 16;
T_ADDR READ_T_ADDR = {0x03, 0x00, 0x00}, READ_T_SIZE = {0x00, 0x00, 0x10};
T_ADDR READ_I_ADDR = {0x05, 0x00, 0x00}, READ_I_SIZE = {0x00, 0x00, 0x08};
T_ADDR WRITE_T_ADDR = {0x03, 0x00, 0x00}, WRITE_I_ADDR = {0x05, 0x00, 0x00};
T_ADDR TEXT_ADDR = {0x20, 0x00, 0x00};

void set_internal(T_ADDR& addr, unsigned timbre) {
  const unsigned x = INT_BYTES * timbre;
  addr[1] = uint8_t(x / 128);
  addr[2] = uint8_t(x % 128);
}

const uint8_t* bytes_of(const T_TIMBRE_RECORD& t) { return reinterpret_cast<const uint8_t*>(&t); }

// The library tone a timbre names, into `part`'s temporary tone.
bool send_library_tone(uint8_t part, const T_TIMBRE_RECORD& timbre) {
  T_TONE_M_RECORD wanted;
  wanted.NAME = PTKCOM_NAME_STR(timbre.TONE_NAME);
  P_TONE_M_RECORD found = &wanted;
  if (!PTKCOM_FIND_NAME(TONE_M, found)) {
    PTKINT_REPORT_TEXT("PTKINT - 1 Tone " + wanted.NAME + " not found.");
    return true;
  }
  T_TONE_RECORD tone{};
  PTKCOM_TONE_READ_DB(tone, found->RECNO);
  return PTKINT_WRITE_TONE_TEMP(part, tone);
}
}  // namespace

bool PTKINT_READ_T_TIMBRE(int16_t TIMBRE_NO, T_TIMBRE_RECORD& TIMBRE) {
  READ_T_ADDR[2] = uint8_t(TEMP_BYTES * (TIMBRE_NO - 1));
  return read_into(READ_T_ADDR, READ_T_SIZE, &TIMBRE, TEMP_BYTES);
}

bool PTKINT_READ_I_TIMBRE(int16_t TIMBRE_NO, T_TIMBRE_RECORD& TIMBRE) {
  set_internal(READ_I_ADDR, unsigned(TIMBRE_NO));
  return read_into(READ_I_ADDR, READ_I_SIZE, &TIMBRE, INT_BYTES);
}

bool PTKINT_WRITE_TIMBRE_TEMP(uint8_t TIMBRE_NO, const T_TIMBRE_RECORD& TIMBRE) {
  WRITE_T_ADDR[2] = uint8_t(TEMP_BYTES * TIMBRE_NO);
  if (!PTKINT_INIT()) return false;
  if (!send_data_set(WRITE_T_ADDR, bytes_of(TIMBRE), TEMP_BYTES)) return false;
  return write_timbre_library_tone(TIMBRE_NO, TIMBRE);
}

bool write_timbre_library_tone(uint8_t TIMBRE_NO, const T_TIMBRE_RECORD& TIMBRE) {
  if (!TIMBRE.FLAG1) return true;
  return send_library_tone(TIMBRE_NO, TIMBRE);
}

bool PTKINT_WRITE_TIMBRE_INT(uint8_t TIMBRE_NO, const T_TIMBRE_RECORD& TIMBRE) {
  set_internal(WRITE_I_ADDR, TIMBRE_NO);
  if (!PTKINT_INIT()) return false;
  return send_data_set(WRITE_I_ADDR, bytes_of(TIMBRE), INT_BYTES);
}

bool PTKINT_SEND_TEXT(const std::string& S1, const std::string& S2) {
  std::string l1 = S1, l2 = S2;
  if (l1.size() < DISPLAY_LINE) l1.resize(DISPLAY_LINE, ' ');
  if (l2.size() < DISPLAY_LINE) l2.resize(DISPLAY_LINE, ' ');
  std::string text = l1.substr(0, DISPLAY_LINE) + l2.substr(0, DISPLAY_LINE);
  for (char& c : text)   // the display shows ASCII; a byte of 0x80 or above cannot travel
    if (uint8_t(c) >= 0x80) c = '?';
  return send_data_set(TEXT_ADDR, reinterpret_cast<const uint8_t*>(text.data()),
                       unsigned(text.size()));
}

}  // namespace ptk
