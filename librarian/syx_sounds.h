// The sounds in a .syx file: its bytes are split into MIDI messages, the D10 data sets
// among them (for any device byte) are put together by address, however they are split
// and whatever their lengths, and every sound whose bytes have all come is handed on the
// moment its last byte comes: the temporary timbre (16 bytes) and tone (246) of each of
// the 8 parts, the 128 internal timbres (8 bytes) and the 64 internal tones (246 bytes,
// one every 256 address units). After a sound is handed on its memory starts empty again,
// so a file that fills the same memory twice gives two sounds.
//
// Counted and skipped: messages that are not D10 data sets, data sets cut short (no F7
// at their end), data sets with a wrong checksum (none of their bytes is taken), and at
// the end the sounds the file holds only in part (some of their bytes came, or a data set
// cut short or with a wrong checksum touched them), told apart by whether a data set
// with a wrong checksum touched them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace ptk {

// The largest .syx file the modes read (--import, --send): far beyond any bank.
constexpr size_t SYX_FILE_LIMIT = size_t(256) << 20;

enum class SyxArea : uint8_t { TEMP_TIMBRE, TEMP_TONE, INT_TIMBRE, INT_TONE };

struct SyxSound {
  SyxArea area;
  unsigned index;        // part 0-7, internal timbre 0-127 or internal tone 0-63
  const uint8_t* data;   // 16, 246, 8 or 246 bytes
  size_t size;
};

struct SyxCounts {
  uint32_t data_sets = 0;        // whole data sets with a right checksum
  uint32_t other_messages = 0;   // not D10 data sets (real-time bytes, notes, other makers ...)
  uint32_t cut_short = 0;
  uint32_t bad_checksums = 0;
  uint32_t partial = 0;          // sounds held only in part
  uint32_t spoiled = 0;          // ... of which a data set with a wrong checksum took a part

  // After "no D10 data set": " that is whole and has a right checksum" when broken ones
  // came, so the message says why.
  const char* none_usable() const {
    return bad_checksums || cut_short ? " that is whole and has a right checksum" : "";
  }
};

using SyxSoundSink = std::function<void(const SyxSound&)>;

// Hands every whole sound of `bytes` to `sink`, in the order they become whole.
SyxCounts split_syx_sounds(const uint8_t* bytes, size_t n, const SyxSoundSink& sink);

}  // namespace ptk
