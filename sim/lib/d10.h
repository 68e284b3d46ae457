// The simulated D10's memory and its answers to whole MIDI messages. It keeps the areas
// PATCHKIT addresses: the temporary timbre (16 bytes) and tone (246 bytes) of each of
// the 8 parts, 128 internal timbres (8 bytes), 64 internal tones (246 bytes, one every
// 256 address units) and the display (32 bytes). A data request (F0 41 10 16 11, address,
// size, checksum, F7) whose range lies wholly in these areas is answered with data sets
// of at most 256 data bytes; a data set (F0 41 10 16 12, address, data, checksum, F7) is
// applied only when its checksum is right, to the bytes of it that fall in the areas.
// Writing the tone group or number of a part's temporary timbre loads that tone into the
// part's temporary tone: groups a, b and r from the generated preset banks, group i
// from internal memory. Messages for another device (its own is `device_id`, 0x10 for
// unit number 17 unless set) or model, broken ones and everything else are ignored.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/midi/roland.h"
#include "sim/lib/presets.h"

namespace sim {

using Message = std::vector<uint8_t>;

struct Memory {
  std::array<TimbreData, 8> temp_timbre{};
  std::array<ToneData, 8> temp_tone{};
  std::array<std::array<uint8_t, INT_TIMBRE_BYTES>, 128> int_timbre{};
  std::array<ToneData, 64> int_tone{};
  std::array<uint8_t, DISPLAY_BYTES> display{};
};

// Addresses as one number: byte0 * 16384 + byte1 * 128 + byte2.
constexpr uint32_t address(uint8_t a0, uint8_t a1, uint8_t a2) {
  return pc::roland_address(a0, a1, a2);
}
constexpr uint32_t TEMP_TIMBRE_BASE = address(3, 0, 0), TEMP_TONE_BASE = address(4, 0, 0),
                   INT_TIMBRE_BASE = address(5, 0, 0), INT_TONE_BASE = address(8, 0, 0),
                   DISPLAY_BASE = address(0x20, 0, 0);

using pc::roland_checksum;
// A whole data set message of n data bytes for `addr`, from or for unit `device`.
Message data_set(uint32_t addr, const uint8_t* data, size_t n,
                 uint8_t device = pc::D10_DEFAULT_DEVICE);
// A whole data request message.
Message data_request(uint32_t addr, uint32_t size, uint8_t device = pc::D10_DEFAULT_DEVICE);

class D10 {
 public:
  D10();   // memory as after power-on: generated sounds, each of the eight parts playing the internal timbre of its number

  // A whole message from MIDI; the messages the D10 answers with.
  std::vector<Message> handle(const Message& msg);

  // The `size` bytes at `addr`; false when any of them lies outside the areas.
  bool read(uint32_t addr, uint32_t size, std::vector<uint8_t>& out) const;
  // Stores the bytes that fall in the areas and loads the tones their parts now name;
  // false when none did.
  bool write(uint32_t addr, const uint8_t* data, size_t n);

  Memory memory;
  uint8_t device_id = pc::D10_DEFAULT_DEVICE;
  struct Counters {
    int requests = 0, data_sets = 0, bad_checksums = 0, ignored = 0, notes = 0;
  } counters;

 private:
  const uint8_t* cell(uint32_t addr) const;
  void load_tone(int part);
};

}  // namespace sim
