#include "sim/lib/syx.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/input_file.h"
#include "platform/midi/assembler.h"

namespace sim {

namespace {
// A data set of n bytes taken from the simulator's memory at `addr`.
void add(const D10& d10, std::vector<Message>& out, uint32_t addr, uint32_t n) {
  std::vector<uint8_t> data;
  if (d10.read(addr, n, data)) out.push_back(data_set(addr, data.data(), data.size()));
}

bool is_data_set(const Message& m) {
  return m.size() >= 10 && m[0] == 0xF0 && m[1] == 0x41 && m[2] == 0x10 && m[3] == 0x16 &&
         m[4] == 0x12 && m.back() == 0xF7 &&
         roland_checksum(m.data() + 5, m.size() - 7) == m[m.size() - 2];
}
}  // namespace

std::vector<Message> dump_messages(const D10& d10) {
  std::vector<Message> out;
  add(d10, out, TEMP_TIMBRE_BASE, 8 * TEMP_TIMBRE_BYTES);
  for (uint32_t p = 0; p < 8; ++p) add(d10, out, TEMP_TONE_BASE + p * TONE_BYTES, TONE_BYTES);
  for (uint32_t t = 0; t < 128; t += 16)
    add(d10, out, INT_TIMBRE_BASE + t * INT_TIMBRE_BYTES, 16 * INT_TIMBRE_BYTES);
  for (uint32_t t = 0; t < 64; ++t) add(d10, out, INT_TONE_BASE + t * 256, TONE_BYTES);
  add(d10, out, DISPLAY_BASE, DISPLAY_BYTES);
  return out;
}

bool load_syx(D10& d10, const std::string& path, std::string& error) {
  std::string bytes;
  if (!pc::read_input_file(path, pc::INPUT_FILE_LIMIT, bytes, error)) return false;
  std::vector<Message> sets;
  bool bad = false;
  pc::MidiAssembler split([&](const pc::MidiMessage& m) {
    if (m.size() == 1 && m[0] >= 0xF8) return;
    if (is_data_set(m)) sets.push_back(m);
    else bad = true;
  });
  for (char b : bytes) split.feed(uint8_t(b));
  split.flush();
  if (bad || sets.empty()) {
    error = path + ": not a file of D10 data set messages";
    return false;
  }
  for (const Message& m : sets)
    d10.write(address(m[5], m[6], m[7]), m.data() + 8, m.size() - 10);
  return true;
}

bool dump_syx(const D10& d10, const std::string& path, std::string& error) {
  const std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    error = path + ": " + std::strerror(errno);   // the file beside it could not be made
    return false;
  }
  bool ok = true;
  for (const Message& m : dump_messages(d10))
    ok = ok && std::fwrite(m.data(), 1, m.size(), f) == m.size();
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = path + ": " + std::strerror(errno);
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace sim
