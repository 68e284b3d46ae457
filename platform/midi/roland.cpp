#include "platform/midi/roland.h"

#include <cstring>

namespace pc {

namespace {
void put_address(std::vector<uint8_t>& m, uint32_t a) {
  for (uint8_t b : roland_address_bytes(a)) m.push_back(b);
}

std::vector<uint8_t> header(uint8_t device, uint8_t command) {
  return {0xF0, ROLAND_ID, device, D10_MODEL, command};
}
}  // namespace

// Only the sum modulo 128 counts, so sums that wrap around at 256 do: sixteen of them,
// a byte apiece, in a loop the compiler turns into vector adds.
uint8_t roland_checksum(const uint8_t* bytes, size_t n) {
  constexpr size_t LANES = 16;
  uint8_t lanes[LANES] = {};
  size_t i = 0;
  for (; n - i >= LANES; i += LANES)
    for (size_t k = 0; k < LANES; ++k) lanes[k] = uint8_t(lanes[k] + bytes[i + k]);
  unsigned sum = 0;
  for (uint8_t l : lanes) sum += l;
  for (; i < n; ++i) sum += bytes[i];
  return uint8_t((128 - sum % 128) % 128);
}

std::vector<uint8_t> roland_data_set(uint8_t device, uint32_t addr, const uint8_t* data, size_t n) {
  std::vector<uint8_t> m = header(device, ROLAND_DATA_SET);
  m.reserve(10 + n);
  put_address(m, addr);
  m.insert(m.end(), data, data + n);
  m.push_back(roland_checksum(m.data() + 5, m.size() - 5));
  m.push_back(0xF7);
  return m;
}

std::vector<uint8_t> roland_data_request(uint8_t device, uint32_t addr, uint32_t size) {
  std::vector<uint8_t> m = header(device, ROLAND_DATA_REQUEST);
  put_address(m, addr);
  put_address(m, size);
  m.push_back(roland_checksum(m.data() + 5, 6));
  m.push_back(0xF7);
  return m;
}

DataSetView view_data_set(const uint8_t* m, size_t n) {
  DataSetView v;
  if (n < 8 || m[0] != 0xF0 || m[1] != ROLAND_ID || m[2] >= 0x80 || m[3] != D10_MODEL ||
      m[4] != ROLAND_DATA_SET || m[5] >= 0x80 || m[6] >= 0x80 || m[7] >= 0x80)
    return v;
  v.device = m[2];
  v.address = roland_address(m[5], m[6], m[7]);
  v.data = m + 8;
  if (m[n - 1] != 0xF7) {
    v.kind = DataSetKind::cut_short;
    v.size = n - 8;
    return v;
  }
  if (n < 10) return v;   // F7 right after the address: no checksum, not a data set
  v.size = n - 10;
  v.kind = roland_checksum(m + 5, n - 6) == 0 ? DataSetKind::good : DataSetKind::bad_checksum;
  return v;
}

}  // namespace pc
