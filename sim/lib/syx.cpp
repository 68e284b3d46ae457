/*
 * Turns the simulator's memory into data set messages and back. Dumping reads each area through
 * D10::read and joins the messages into one file; loading splits the file again, checks every
 * message and then replays them through D10::write.
 */
#include "sim/lib/syx.h"

#include "platform/byte_file.h"
#include "platform/midi/assembler.h"

namespace sim {

namespace {
// A data set of n bytes taken from the simulator's memory at `addr`.
void add(const D10& d10, std::vector<Message>& out, uint32_t addr, uint32_t n) {
  std::vector<uint8_t> data;
  if (d10.read(addr, n, data)) out.push_back(data_set(addr, data.data(), data.size(), d10.device_id));
}

bool is_data_set(const Message& m, uint8_t device) {
  pc::DataSetView v = pc::view_data_set(m.data(), m.size());
  return v.kind == pc::DataSetKind::good && v.device == device;
}
}  // namespace

std::vector<Message> dump_messages(const D10& d10) {
  std::vector<Message> out;
  // The temporary timbres must come before the temporary tones: writing a timbre's group and
  // number reloads its part's tone, which would overwrite an edited tone loaded earlier.
  add(d10, out, TEMP_TIMBRE_BASE, 8 * TEMP_TIMBRE_BYTES);
  for (uint32_t p = 0; p < 8; ++p) add(d10, out, TEMP_TONE_BASE + p * TONE_BYTES, TONE_BYTES);
  for (uint32_t t = 0; t < 128; t += 16)
    add(d10, out, INT_TIMBRE_BASE + t * INT_TIMBRE_BYTES, 16 * INT_TIMBRE_BYTES);
  // One message per tone, since a range running into the gap after a tone's 246 bytes could not be
  // read.
  for (uint32_t t = 0; t < 64; ++t) add(d10, out, INT_TONE_BASE + t * 256, TONE_BYTES);
  add(d10, out, DISPLAY_BASE, DISPLAY_BYTES);
  return out;
}

bool load_syx(D10& d10, const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!pc::read_byte_file(path, bytes, error, pc::INPUT_FILE_LIMIT)) return false;
  // Messages are collected here and written after the whole file has passed, so a refused file
  // leaves the memory as it was.
  std::vector<Message> sets;
  bool bad = false;
  pc::MidiAssembler split([&](const pc::MidiMessage& m) {
    if (m.size() == 1 && m[0] >= 0xF8) return;
    if (is_data_set(m, d10.device_id)) sets.push_back(m);
    else bad = true;
  });
  for (uint8_t b : bytes) split.feed(b);
  split.flush();
  if (bad || sets.empty()) {
    error = path + ": not a file of D10 data set messages";
    return false;
  }
  // The 10 bytes taken off are the 8 up to the end of the address, the checksum and F7.
  for (const Message& m : sets)
    d10.write(address(m[5], m[6], m[7]), m.data() + 8, m.size() - 10);
  return true;
}

bool dump_syx(const D10& d10, const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  for (const Message& m : dump_messages(d10)) bytes.insert(bytes.end(), m.begin(), m.end());
  return pc::write_byte_file_whole(path, bytes, error);
}

}  // namespace sim
