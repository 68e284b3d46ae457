// Building and sending one data set (F0 41 10 16 12, address, data, checksum, F7): the
// one way the tone, timbre and display-text writes talk to the D10.
#pragma once
#include <algorithm>

#include "device/ptkint.h"

namespace ptk {

// Sends `n` data bytes (at most 246) to `addr`; reports a failure. Data bytes keep
// their low 7 bits: a byte of 0x80 or above from a damaged record would otherwise end
// the message early or reach the D10 as a status byte (FF is a system reset).
inline bool send_data_set(const T_ADDR& addr, const uint8_t* data, unsigned n) {
  T_BUFFER buffer{};
  std::copy(PREFIX.begin(), PREFIX.end(), buffer.begin());
  buffer[4] = 0x12;
  std::copy(addr.begin(), addr.end(), buffer.begin() + 5);
  std::transform(data, data + n, buffer.begin() + 8, [](uint8_t b) { return uint8_t(b & 0x7F); });
  PTKINT_CHECK(buffer, 5, uint8_t(7 + n), uint8_t(8 + n));
  return PTKINT_REPORT(PTKINT_SEND_DATA(buffer));
}

// A reply's data into a record: only a reply that passed its checks gets here.
inline bool read_into(const T_ADDR& addr, const T_ADDR& size, void* record, unsigned n) {
  T_BUFFER buffer{};
  if (!PTKINT_REPORT(PTKINT_READ_STUFF(addr, size, buffer))) return false;
  std::copy(buffer.begin() + 7, buffer.begin() + 7 + n, static_cast<uint8_t*>(record));
  return true;
}

}  // namespace ptk
