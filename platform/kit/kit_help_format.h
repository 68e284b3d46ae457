// The binary layout of a compiled help file (PATCHKIT.HLP), shared by the help compiler
// (help/hlpc.cpp), which writes it, and the kit's help viewer, which reads it. Header
// only, with no dependency beyond the standard library, so the compiler stays a small
// stand-alone program. All numbers are little-endian.
//
//   header, 20 bytes
//     0  6  magic "PTKHLP"
//     6  1  format version (1)
//     7  1  width of the help window in columns, frame included (20..80)
//     8  2  number of topics N (1..MAX_TOPICS)
//    10  2  0
//    12  4  size of the whole file in bytes
//    16  4  CRC-32 (the zlib one) of the bytes from offset 20 to the end of the file
//   index, N entries of 10 bytes, topic numbers strictly ascending and not 0
//     0  2  topic number
//     2  4  offset of the topic record from the start of the file
//     6  4  length of the topic record
//   topic record
//     u8 title length (1..MAX_TITLE), the title
//     u16 line count, then per line: u8 run count, then per run:
//       u8 kind (RUN_NORMAL, RUN_SPECIAL1..3, RUN_XREF), for RUN_XREF a u16 target topic,
//       u8 text length, the text (code page 437 bytes)
//     A record holds exactly these bytes; every cross reference names a topic of the index.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kit::helpfmt {

constexpr char MAGIC[6] = {'P', 'T', 'K', 'H', 'L', 'P'};
constexpr uint8_t VERSION = 1;
constexpr size_t HEADER_SIZE = 20;
constexpr size_t INDEX_ENTRY_SIZE = 10;
constexpr size_t MAX_TOPICS = 4096;
constexpr size_t MAX_TITLE = 76;
constexpr size_t MAX_FILE_SIZE = 1u << 20;   // larger files are refused as too large
constexpr int MIN_WIDTH = 20, MAX_WIDTH = 80;

enum RunKind : uint8_t { RUN_NORMAL = 0, RUN_SPECIAL1 = 1, RUN_SPECIAL2 = 2,
                         RUN_SPECIAL3 = 3, RUN_XREF = 4 };

inline uint32_t crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

inline uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t get32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
         (uint32_t(p[3]) << 24);
}

}  // namespace kit::helpfmt
