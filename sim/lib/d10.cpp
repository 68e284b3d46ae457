/*
 * Sorts whole MIDI messages by status, header and checksum, then serves the reads and writes they
 * ask for from one memory image. handle() passes the address of a message to read() or write(),
 * and both find their bytes through cell(), the one place that maps an address to a byte of
 * `memory`. Each message handled raises exactly one counter, whatever becomes of it.
 */
#include "sim/lib/d10.h"

#include <algorithm>

namespace sim {

namespace {
constexpr uint8_t ROLAND = pc::ROLAND_ID, MODEL = pc::D10_MODEL, RQ1 = pc::ROLAND_DATA_REQUEST,
                  DT1 = pc::ROLAND_DATA_SET;
constexpr size_t MAX_PACKET = 256;

uint32_t get3(const uint8_t* p) { return address(p[0], p[1], p[2]); }
}  // namespace

Message data_set(uint32_t addr, const uint8_t* data, size_t n, uint8_t device) {
  return pc::roland_data_set(device, addr, data, n);
}

Message data_request(uint32_t addr, uint32_t size, uint8_t device) {
  return pc::roland_data_request(device, addr, size);
}

D10::D10() {
  for (int t = 0; t < 64; ++t) memory.int_tone[t] = generated_tone(GROUP_I, t);
  for (int t = 0; t < 128; ++t) {
    TimbreData full = generated_timbre(t);
    std::copy_n(full.begin(), INT_TIMBRE_BYTES, memory.int_timbre[t].begin());
  }
  // The internal tones must be filled before this loop, because load_tone copies from them for
  // group i: part 2 gets group 2, number 14, and so int_tone[14].
  for (int p = 0; p < 8; ++p) {
    memory.temp_timbre[p] = generated_timbre(p);
    load_tone(p);
  }
  const char* hello = "Simulated D10   PATCHKIT        ";
  std::copy_n(hello, DISPLAY_BYTES, memory.display.begin());
}

const uint8_t* D10::cell(uint32_t a) const {
  auto in = [a](uint32_t base, uint32_t size) { return a >= base && a < base + size; };
  if (in(TEMP_TIMBRE_BASE, 8 * TEMP_TIMBRE_BYTES)) {
    uint32_t x = a - TEMP_TIMBRE_BASE;
    return &memory.temp_timbre[x / TEMP_TIMBRE_BYTES][x % TEMP_TIMBRE_BYTES];
  }
  if (in(TEMP_TONE_BASE, 8 * TONE_BYTES)) {
    uint32_t x = a - TEMP_TONE_BASE;
    return &memory.temp_tone[x / TONE_BYTES][x % TONE_BYTES];
  }
  if (in(INT_TIMBRE_BASE, 128 * INT_TIMBRE_BYTES)) {
    uint32_t x = a - INT_TIMBRE_BASE;
    return &memory.int_timbre[x / INT_TIMBRE_BYTES][x % INT_TIMBRE_BYTES];
  }
  if (in(INT_TONE_BASE, 64 * 256)) {
    uint32_t x = a - INT_TONE_BASE;
    // Tones start 256 addresses apart but hold 246 bytes, so offsets 246 to 255 of each slot have
    // no byte behind them.
    if (x % 256 >= TONE_BYTES) return nullptr;
    return &memory.int_tone[x / 256][x % 256];
  }
  if (in(DISPLAY_BASE, DISPLAY_BYTES)) return &memory.display[a - DISPLAY_BASE];
  return nullptr;
}

// On failure `out` still holds the bytes read before the first address outside the areas, so the
// result must be checked before using it.
bool D10::read(uint32_t addr, uint32_t size, std::vector<uint8_t>& out) const {
  out.clear();
  for (uint32_t i = 0; i < size; ++i) {
    const uint8_t* c = cell(addr + i);
    if (!c) return false;
    out.push_back(*c);
  }
  return true;
}

bool D10::write(uint32_t addr, const uint8_t* data, size_t n) {
  bool any = false;
  // Tones are loaded after the whole message is stored, so a group and number sent together are
  // both in place by then. A byte at offset 33 of the temporary timbres is byte 1 of part 2 and
  // marks that part.
  std::array<bool, 8> reload{};
  for (size_t i = 0; i < n; ++i) {
    uint32_t a = addr + uint32_t(i);
    uint8_t* c = const_cast<uint8_t*>(cell(a));
    if (!c) continue;
    *c = data[i] & 0x7F;
    any = true;
    if (a >= TEMP_TIMBRE_BASE && a < TEMP_TIMBRE_BASE + 8 * TEMP_TIMBRE_BYTES &&
        (a - TEMP_TIMBRE_BASE) % TEMP_TIMBRE_BYTES < 2)
      reload[(a - TEMP_TIMBRE_BASE) / TEMP_TIMBRE_BYTES] = true;
  }
  for (int p = 0; p < 8; ++p)
    if (reload[p]) load_tone(p);
  return any;
}

void D10::load_tone(int part) {
  int group = memory.temp_timbre[part][0], number = memory.temp_timbre[part][1];
  if (group > 3 || number > 63) return;   // no such tone: the part keeps the one it has
  memory.temp_tone[part] =
      group == GROUP_I ? memory.int_tone[number] : generated_tone(group, number);
}

std::vector<Message> D10::handle(const Message& m) {
  if (!m.empty() && (m[0] & 0xF0) == 0x90 && m.size() == 3) {
    ++counters.notes;
    return {};
  }
  // F0 41 10 16 cmd a a a ... cs F7: at least 10 bytes.
  if (m.size() < 10 || m[0] != 0xF0 || m[1] != ROLAND || m[2] != device_id || m[3] != MODEL ||
      m.back() != 0xF7) {
    ++counters.ignored;
    return {};
  }
  const uint8_t* body = m.data() + 5;
  const size_t body_len = m.size() - 7;   // address and data or size, without checksum
  if (roland_checksum(body, body_len) != m[m.size() - 2]) {
    ++counters.bad_checksums;
    return {};
  }
  // The length check above leaves at least three body bytes, so the address can be read before the
  // command is known.
  uint32_t addr = get3(body);
  if (m[4] == DT1) {
    if (write(addr, body + 3, body_len - 3)) ++counters.data_sets;
    else ++counters.ignored;
    return {};
  }
  if (m[4] != RQ1 || body_len != 6) {
    ++counters.ignored;
    return {};
  }
  uint32_t size = get3(body + 3);
  std::vector<uint8_t> data;
  if (size == 0 || !read(addr, size, data)) {
    ++counters.ignored;
    return {};
  }
  ++counters.requests;
  std::vector<Message> replies;
  // A request for 600 bytes gives packets of 256, 256 and 88 bytes at offsets 0, 256 and 512, each
  // a complete message with its own address.
  for (size_t at = 0; at < data.size(); at += MAX_PACKET) {
    size_t n = std::min(MAX_PACKET, data.size() - at);
    replies.push_back(data_set(addr + uint32_t(at), data.data() + at, n, device_id));
  }
  return replies;
}

}  // namespace sim
