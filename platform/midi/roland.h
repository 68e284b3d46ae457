// Roland exclusive messages as the D10 speaks them, for everyone who builds or takes
// them apart (the MIDI module, the .syx import and export, the simulated D10):
// F0 41 <device> 16 <command> <address: 3 bytes of 7 bits> <data or size> <checksum> F7.
// The checksum makes the sum of the address and data bytes a multiple of 128.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

constexpr uint8_t ROLAND_ID = 0x41, D10_MODEL = 0x16, ROLAND_DATA_REQUEST = 0x11,
                  ROLAND_DATA_SET = 0x12;
constexpr uint8_t D10_DEFAULT_DEVICE = 0x10;   // unit number 17
// A byte on the MIDI wire: 10 bits at 31250 baud.
constexpr unsigned MIDI_BYTE_US = 320;

// The checksum of n bytes: (128 - sum mod 128) mod 128.
uint8_t roland_checksum(const uint8_t* bytes, size_t n);

// A three-byte address or size as one number: a0 * 16384 + a1 * 128 + a2.
constexpr uint32_t roland_address(uint8_t a0, uint8_t a1, uint8_t a2) {
  return uint32_t(a0) << 14 | uint32_t(a1) << 7 | a2;
}
// And back: its three 7-bit bytes, most significant first.
constexpr std::array<uint8_t, 3> roland_address_bytes(uint32_t a) {
  return {uint8_t(a >> 14 & 0x7F), uint8_t(a >> 7 & 0x7F), uint8_t(a & 0x7F)};
}

// A whole data set (n data bytes at `addr`) or data request for `device`.
std::vector<uint8_t> roland_data_set(uint8_t device, uint32_t addr, const uint8_t* data, size_t n);
std::vector<uint8_t> roland_data_request(uint8_t device, uint32_t addr, uint32_t size);

// What a whole message is, seen as a D10 data set.
enum class DataSetKind : uint8_t {
  not_data_set,   // anything else (another maker, model or command, a real-time byte ...)
  cut_short,      // F0 41 dd 16 12 with an address, but no F7 at its end
  bad_checksum,   // a whole data set whose checksum is wrong
  good,
};
struct DataSetView {
  DataSetKind kind = DataSetKind::not_data_set;
  uint8_t device = 0;
  uint32_t address = 0;
  const uint8_t* data = nullptr;   // into the message
  size_t size = 0;                 // data bytes (for cut_short: those that came)
};
// Takes `msg` (n bytes) apart; a data set for any device is recognised.
DataSetView view_data_set(const uint8_t* msg, size_t n);

}  // namespace pc
