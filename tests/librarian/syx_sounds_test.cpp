// The sounds found in .syx byte streams: data sets put together by address however they
// are split, and everything else skipped and counted.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "librarian/syx_import.h"
#include "librarian/syx_sounds.h"
#include "platform/midi/roland.h"

namespace {
using Bytes = std::vector<uint8_t>;
using ptk::SyxArea;

// One area's memory as a D10 keeps it: items of `size` bytes every `stride` addresses.
struct AreaImage {
  uint32_t base, count, stride, size;
};
const AreaImage TEMP_TIMBRES{pc::roland_address(3, 0, 0), 8, 16, 16};
const AreaImage TEMP_TONES{pc::roland_address(4, 0, 0), 8, 246, 246};
const AreaImage INT_TIMBRES{pc::roland_address(5, 0, 0), 128, 8, 8};
const AreaImage INT_TONES{pc::roland_address(8, 0, 0), 64, 256, 246};

uint8_t byte_of(uint32_t addr) { return uint8_t((addr * 7 + addr / 128) & 0x7F); }

// The area as data sets of `piece` data bytes from its base on (a bulk dump).
void dump(Bytes& out, const AreaImage& a, uint32_t piece, uint8_t device = 0x10) {
  const uint32_t total = a.count * a.stride;
  for (uint32_t at = 0; at < total; at += piece) {
    Bytes data;
    for (uint32_t i = at; i < std::min(total, at + piece); ++i) data.push_back(byte_of(a.base + i));
    Bytes m = pc::roland_data_set(device, a.base + at, data.data(), data.size());
    out.insert(out.end(), m.begin(), m.end());
  }
}

struct Found {
  std::map<SyxArea, std::vector<unsigned>> items;
  std::map<SyxArea, std::vector<Bytes>> data;
  ptk::SyxCounts counts;
};

Found split(const Bytes& file) {
  Found f;
  f.counts = ptk::split_syx_sounds(file.data(), file.size(), [&](const ptk::SyxSound& s) {
    f.items[s.area].push_back(s.index);
    f.data[s.area].emplace_back(s.data, s.data + s.size);
  });
  return f;
}

Bytes expected_item(const AreaImage& a, unsigned item) {
  Bytes b;
  for (uint32_t i = 0; i < a.size; ++i) b.push_back(byte_of(a.base + item * a.stride + i));
  return b;
}

std::vector<unsigned> upto(unsigned n) {
  std::vector<unsigned> v(n);
  for (unsigned i = 0; i < n; ++i) v[i] = i;
  return v;
}
}  // namespace

TEST(SyxSounds, BulkDumpIn256ByteDataSetsAcrossRecordsGivesEverySound) {
  Bytes file;
  dump(file, TEMP_TIMBRES, 256);
  dump(file, TEMP_TONES, 256);   // pieces cross the 246-byte tones
  dump(file, INT_TIMBRES, 256);
  dump(file, INT_TONES, 100);    // and here the 256-unit slots
  Found f = split(file);
  EXPECT_EQ(f.items[SyxArea::TEMP_TIMBRE], upto(8));
  EXPECT_EQ(f.items[SyxArea::TEMP_TONE], upto(8));
  EXPECT_EQ(f.items[SyxArea::INT_TIMBRE], upto(128));
  EXPECT_EQ(f.items[SyxArea::INT_TONE], upto(64));
  EXPECT_EQ(f.data[SyxArea::TEMP_TONE][5], expected_item(TEMP_TONES, 5));
  EXPECT_EQ(f.data[SyxArea::INT_TONE][63], expected_item(INT_TONES, 63));
  EXPECT_EQ(f.data[SyxArea::INT_TIMBRE][127], expected_item(INT_TIMBRES, 127));
  EXPECT_EQ(f.counts.partial + f.counts.spoiled + f.counts.other_messages + f.counts.bad_checksums, 0u);
}

TEST(SyxSounds, ABadChecksumSkipsTheSoundsItTouchesAndTheRestIsStored) {
  Bytes file;
  dump(file, TEMP_TONES, 256);
  // The second data set (bytes 256 to 511) touches tones 1 and 2.
  size_t second = 266, cs = second + 266 - 2;
  ASSERT_EQ(file[second], 0xF0);
  file[cs] = (file[cs] + 1) & 0x7F;
  Found f = split(file);
  EXPECT_EQ(f.items[SyxArea::TEMP_TONE], (std::vector<unsigned>{0, 3, 4, 5, 6, 7}));
  EXPECT_EQ(f.counts.bad_checksums, 1u);
  EXPECT_EQ(f.counts.spoiled, 2u);
  EXPECT_EQ(f.counts.partial, 0u);
}

TEST(SyxSounds, AFileCutInTheMiddleOfAMessageKeepsTheWholeSounds) {
  Bytes file;
  dump(file, INT_TONES, 256);
  file.resize(file.size() - 100);
  Found f = split(file);
  EXPECT_EQ(f.items[SyxArea::INT_TONE].size(), 63u);
  EXPECT_EQ(f.counts.cut_short, 1u);
  EXPECT_EQ(f.counts.partial, 1u);
}

TEST(SyxSounds, NoiseAndOtherMakersBetweenDataSetsAreCountedAndSkipped) {
  Bytes sets;
  dump(sets, INT_TIMBRES, 128, 0x13);   // another unit number is taken too
  const Bytes noise[] = {{0x90, 0x3C, 0x40},                          // a note
                         {0xF0, 0x43, 0x10, 0x16, 0x12, 0x01, 0xF7},  // another maker
                         {0xF0, 0x41, 0x10, 0x14, 0x12, 0x01, 0xF7},  // another model
                         {0x05, 0x06},                                // stray data bytes
                         {0xFE}};                                     // active sensing
  Bytes file;
  for (size_t at = 0, i = 0; at < sets.size(); ++i) {
    const Bytes& n = noise[i % std::size(noise)];
    file.insert(file.end(), n.begin(), n.end());
    size_t len = 128 + 10;
    file.insert(file.end(), sets.begin() + long(at), sets.begin() + long(at + len));
    at += len;
  }
  file.insert(file.begin() + 20, 0xF8);   // a timing clock inside a data set
  Found f = split(file);
  EXPECT_EQ(f.items[SyxArea::INT_TIMBRE], upto(128));
  EXPECT_EQ(f.counts.other_messages, 9u);
  EXPECT_EQ(f.counts.data_sets, 8u);
}

TEST(SyxSounds, TheSameMemoryFilledTwiceGivesTwoSoundsAndAHalfOneIsPartial) {
  const Bytes part1(16, 0x01), half(8, 0x02);
  Bytes file = pc::roland_data_set(0x10, TEMP_TIMBRES.base, part1.data(), 16);
  Bytes again = pc::roland_data_set(0x10, TEMP_TIMBRES.base, part1.data(), 16);
  Bytes rest = pc::roland_data_set(0x10, TEMP_TIMBRES.base + 16, half.data(), 8);
  file.insert(file.end(), again.begin(), again.end());
  file.insert(file.end(), rest.begin(), rest.end());
  Found f = split(file);
  EXPECT_EQ(f.items[SyxArea::TEMP_TIMBRE], (std::vector<unsigned>{0, 0}));
  EXPECT_EQ(f.counts.partial, 1u);
}

TEST(SyxImport, FirstFreeNameEndsInANumberWithinTenCharacters) {
  std::vector<std::string> taken = {"PIANO 2   ", "ABCDEFGH 2"};
  auto is_taken = [&](const std::string& n) {
    return std::find(taken.begin(), taken.end(), n) != taken.end();
  };
  ptk::RenameHints hints;
  EXPECT_EQ(ptk::first_free_name("PIANO     ", hints, is_taken), "PIANO 3   ");
  EXPECT_EQ(ptk::first_free_name("ABCDEFGHIJ", hints, is_taken), "ABCDEFGH 3");
  for (int n = 4; n <= 9; ++n) taken.push_back(ptk::first_free_name("ABCDEFGHIJ", hints, is_taken));
  EXPECT_EQ(taken.back(), "ABCDEFGH 9");
  // Ten needs a digit more: the stem is cut, and "ABCDEFGZ" shares it from then on.
  taken.push_back(ptk::first_free_name("ABCDEFGHIJ", hints, is_taken));
  EXPECT_EQ(taken.back(), "ABCDEFG 10");
  EXPECT_EQ(ptk::first_free_name("ABCDEFGZ", hints, is_taken), "ABCDEFGZ 2");
  // A shorter name whose one-digit stem is that two-digit stem still starts from 2.
  EXPECT_EQ(ptk::first_free_name("ABCDEFG", hints, is_taken), "ABCDEFG 2 ");
  ptk::RenameHints fresh;
  EXPECT_EQ(ptk::first_free_name("ABCDEFGHIJ", fresh, [&](const std::string& n) {
              return is_taken(n) || n.compare(0, 9, "ABCDEFGH ") == 0;
            }),
            "ABCDEFG 11");
}
