// Fuzzes the loading of a .syx file into the simulated D10. A file is taken only when it
// holds nothing but whole D10 data sets with right checksums (and real-time bytes), at
// least one; a refused file leaves the memory as it was. A loaded memory holds 7-bit
// bytes only, and its dump loads back into the same memory.
//
// Input: a byte of mode, then the file. With an odd mode the rest is read as records
// (three bytes of address, a length, that many data bytes) that become correct data
// sets, so that files of whole data sets are tried as often as broken ones; with bit 1
// of the mode also set, one raw byte of the input follows each data set.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/midi/assembler.h"
#include "sim/lib/syx.h"

namespace {

bool only_data_sets(const uint8_t* data, size_t size) {
  bool bad = false;
  int sets = 0;
  pc::MidiAssembler split([&](const pc::MidiMessage& m) {
    if (m.size() == 1 && m[0] >= 0xF8) return;
    const bool set = m.size() >= 10 && m[0] == 0xF0 && m[1] == 0x41 && m[2] == 0x10 &&
                     m[3] == 0x16 && m[4] == 0x12 && m.back() == 0xF7 &&
                     sim::roland_checksum(m.data() + 5, m.size() - 7) == m[m.size() - 2];
    sets += set;
    bad = bad || !set;
  });
  for (size_t i = 0; i < size; ++i) split.feed(data[i]);
  split.flush();
  return !bad && sets > 0;
}

bool same(const sim::Memory& a, const sim::Memory& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::vector<uint8_t> file_of(const uint8_t* data, size_t size, uint8_t mode) {
  if (!(mode & 1)) return {data, data + size};
  std::vector<uint8_t> file;
  for (size_t at = 0; at + 4 <= size;) {
    const uint32_t addr = sim::address(data[at] & 0x7F, data[at + 1] & 0x7F, data[at + 2] & 0x7F);
    const size_t n = std::min<size_t>(data[at + 3], size - at - 4);
    std::vector<uint8_t> values(data + at + 4, data + at + 4 + n);
    for (uint8_t& v : values) v &= 0x7F;
    const sim::Message m = sim::data_set(addr, values.data(), values.size());
    file.insert(file.end(), m.begin(), m.end());
    at += 4 + n;
    if ((mode & 2) && at < size) file.push_back(data[at++]);
  }
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t input_size) {
  if (input_size < 1) return 0;
  const std::vector<uint8_t> file = file_of(input + 1, input_size - 1, input[0]);
  const uint8_t* data = file.data();
  const size_t size = file.size();
  static const std::string in = fuzzsupport::work_dir() + "/in.syx",
                           out = fuzzsupport::work_dir() + "/out.syx";
  fuzzsupport::put_file(in, data, size);
  static const sim::D10 fresh;
  sim::D10 d10;
  std::string error;
  const bool loaded = sim::load_syx(d10, in, error);
  CHECK(loaded == only_data_sets(data, size));
  if (!loaded) {
    CHECK(!error.empty());
    CHECK(same(d10.memory, fresh.memory));
    return 0;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(&d10.memory);
  for (size_t i = 0; i < sizeof d10.memory; ++i) CHECK(bytes[i] < 0x80);
  CHECK(sim::dump_syx(d10, out, error));
  sim::D10 again;
  CHECK(sim::load_syx(again, out, error));
  CHECK(same(again.memory, d10.memory));
  return 0;
}
