// Tone transfers: a tone travels as the first 246 bytes of its record (the library's
// FLAG byte never goes to the D10). Reads come from a part's temporary tone or from
// internal memory; any tone of groups a, b and r is read by making part 1 play it
// through the dummy timbre and reading part 1's temporary tone back.
#include "device/data_set.h"

namespace ptk {

T_TIMBRE_RECORD DUMMY_TIMBRE{};

namespace {
constexpr unsigned TONE_BYTES = 246;
T_ADDR READ_I_ADDR = {0x08, 0x00, 0x00}, READ_I_SIZE = {0x00, 0x01, 0x76};
T_ADDR READ_T_ADDR = {0x04, 0x00, 0x00}, READ_T_SIZE = {0x00, 0x01, 0x76};
T_ADDR WRITE_T_ADDR = {0x04, 0x00, 0x00}, WRITE_I_ADDR = {0x08, 0x00, 0x00};

// The lower two bytes of part index k's temporary tone: offset 246 k.
void set_temp_tone(T_ADDR& addr, unsigned k) {
  const uint16_t x = uint16_t(TONE_BYTES * k);
  addr[1] = uint8_t(x / 128);
  addr[2] = uint8_t(x % 128);
}
}  // namespace

bool PTKINT_READ_I_TONE(int16_t TONE_NO, T_TONE_RECORD& TONE) {
  READ_I_ADDR[1] = uint8_t(2 * TONE_NO);
  return read_into(READ_I_ADDR, READ_I_SIZE, &TONE, TONE_BYTES);
}

bool PTKINT_READ_T_TONE(int16_t TONE_NO, T_TONE_RECORD& TONE) {
  set_temp_tone(READ_T_ADDR, unsigned(TONE_NO));
  return read_into(READ_T_ADDR, READ_T_SIZE, &TONE, TONE_BYTES);
}

bool PTKINT_READ_TONE(int16_t TONE_NO, T_TONE_RECORD& TONE) {
  if (TONE_NO >= 128 && TONE_NO <= 191) return PTKINT_READ_I_TONE(int16_t(TONE_NO - 128), TONE);
  DUMMY_TIMBRE.TONE_GROUP = uint8_t(TONE_NO / 64);
  DUMMY_TIMBRE.TONE_NUMBER = uint8_t(TONE_NO % 64);
  if (!PTKINT_WRITE_TIMBRE_TEMP(0, DUMMY_TIMBRE)) return false;
  return PTKINT_READ_T_TONE(0, TONE);
}

bool PTKINT_WRITE_TONE(const T_ADDR& ADDR, const T_TONE_RECORD& TONE) {
  if (!PTKINT_INIT()) return false;
  return send_data_set(ADDR, reinterpret_cast<const uint8_t*>(&TONE), TONE_BYTES);
}

bool PTKINT_WRITE_TONE_TEMP(uint8_t TONE_NO, const T_TONE_RECORD& TONE) {
  set_temp_tone(WRITE_T_ADDR, TONE_NO);
  return PTKINT_WRITE_TONE(WRITE_T_ADDR, TONE);
}

bool PTKINT_WRITE_TONE_INT(uint8_t TONE_NO, const T_TONE_RECORD& TONE) {
  WRITE_I_ADDR[1] = uint8_t(2 * (TONE_NO - 1));
  return PTKINT_WRITE_TONE(WRITE_I_ADDR, TONE);
}

}  // namespace ptk
