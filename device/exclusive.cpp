// Roland exclusive messages: the checksum, sending a finished message, collecting and
// checking the D10's reply, the request-and-reply exchange, and the raw send.
// The collector keeps only 7-bit bytes (real-time bytes and a second F0 in the middle of
// a reply are dropped), never stores past its buffer, and gives up when the whole reply
// has not come within the reply time-out.
#include <algorithm>

#include "device/ptkint.h"
#include "platform/clock.h"
#include "platform/midi/roland.h"
#include "platform/ports.h"

namespace ptk {

std::array<uint8_t, 4> PREFIX = {0xF0, pc::ROLAND_ID, pc::D10_DEFAULT_DEVICE, pc::D10_MODEL};

namespace {
constexpr uint8_t F0 = 0xF0, F7 = 0xF7, DATA_SET = 0x12, DATA_REQUEST = 0x11;
// More bytes than the wire (320 us a byte) carries in the reply time-out: the device is
// babbling. This bounds the collection even on a clock that does not move by itself.
constexpr unsigned MAX_REPLY_STREAM = PTKINT_REPLY_TIME_OUT_MS * 1000 / 320;

// At most this many bytes waiting before a request are dropped (about five minutes of
// the wire), so that even a device that never stops sending cannot hold the drop.
constexpr unsigned MAX_STALE_INPUT = 1u << 20;

uint32_t value_of(const T_ADDR& a) { return pc::roland_address(a[0], a[1], a[2]); }

unsigned g_pace_ms = 0;
bool g_data_set_sent = false;
uint64_t g_data_set_end_us = 0;   // when the last byte of the last data set went out

// Waits until the pace has passed since the end of the last data set.
void keep_pace() {
  if (!g_pace_ms || !g_data_set_sent) return;
  const uint64_t due = g_data_set_end_us + uint64_t(g_pace_ms) * 1000;
  for (uint64_t now = pc::now_us(); now < due; now = pc::now_us())
    pc::DELAY(unsigned((due - now + 999) / 1000));
}

// Bytes that were waiting before a request cannot be its reply. They are dropped, so that
// what piled up while the program sat at its menu (active sensing every 300 ms, say) does
// not count against the bound of the reply's collection.
void drop_waiting_input() {
  for (unsigned n = 0; n < MAX_STALE_INPUT && !(pc::port_in(STATPORT) & DRS); ++n)
    pc::port_in(DATAPORT);
}
}  // namespace

void PTKINT_SET_DEVICE_ID(uint8_t device) { PREFIX[2] = uint8_t(device & 0x7F); }

void PTKINT_SET_PACE(unsigned ms) {
  g_pace_ms = ms;
  g_data_set_sent = false;
}

unsigned PTKINT_PACE() { return g_pace_ms; }

void PTKINT_CHECK(T_BUFFER& BUFFER, uint8_t START, uint8_t XEND, uint8_t POS) {
  BUFFER[POS] = START > XEND ? 0 : pc::roland_checksum(&BUFFER[START], size_t(XEND - START) + 1);
  if (POS < 255) BUFFER[POS + 1] = F7;
}

PtkintResult PTKINT_SEND_MESSAGE(const uint8_t* MSG, size_t N) {
  const bool data_set = N > 4 && MSG[0] == F0 && MSG[4] == DATA_SET;
  if (data_set) keep_pace();
  for (size_t i = 0; i < N; ++i)
    if (!PUTDATA(MSG[i])) return PtkintResult::NOT_READY;
  if (data_set) {
    g_data_set_sent = true;
    g_data_set_end_us = pc::now_us();
  }
  return PtkintResult::OK;
}

PtkintResult PTKINT_SEND_DATA(T_BUFFER DATA) {
  const auto end = std::find(DATA.begin(), DATA.end(), F7);
  return PTKINT_SEND_MESSAGE(DATA.data(), size_t(end - DATA.begin()) + (end == DATA.end() ? 0 : 1));
}

PtkintResult PTKINT_GET_DATA(T_BUFFER& DATA) {
  const uint64_t deadline = pc::now_ms() + PTKINT_REPLY_TIME_OUT_MS;
  unsigned received = 0;
  auto next = [&](uint8_t& b) {
    uint64_t now = pc::now_ms();
    return now < deadline && ++received <= MAX_REPLY_STREAM &&
           GETDATA(b, unsigned(deadline - now));
  };
  do {
    if (!next(DATA[0])) return PtkintResult::NO_ANSWER;
  } while (DATA[0] != F0);
  unsigned i = 0;
  bool full = false;   // 255 7-bit bytes stored: the rest is read and dropped up to F7
  for (;;) {
    uint8_t b;
    if (!next(b)) return PtkintResult::NO_ANSWER;
    if (b == F7) {
      if (full) return PtkintResult::TOO_LONG;
      DATA[i] = F7;
      return PtkintResult::OK;
    }
    if (full) continue;
    DATA[i] = b;   // a status byte stays only until the next byte overwrites it
    if (b < 0x80) {
      if (i == DATA.size() - 1) full = true;
      else DATA[++i] = 0;
    }
  }
}

PtkintResult PTKINT_CHECK_REPLY(const T_BUFFER& BUFFER, const T_ADDR& ADDR, const T_ADDR& SIZE) {
  const unsigned len = unsigned(std::find(BUFFER.begin(), BUFFER.end(), F7) - BUFFER.begin());
  auto at = [&](unsigned i) { return i < len ? int(BUFFER[i]) : -1; };
  if (at(0) != PREFIX[1] || at(1) != PREFIX[2] || at(2) != PREFIX[3])
    return PtkintResult::BAD_HEADER;
  if (at(3) != DATA_SET) return PtkintResult::BAD_COMMAND;
  if (at(4) != ADDR[0] || at(5) != ADDR[1] || at(6) != ADDR[2]) return PtkintResult::BAD_ADDRESS;
  const uint32_t n = value_of(SIZE);
  if (len != 8 + n) return PtkintResult::BAD_LENGTH;
  // Address, data and checksum together sum to a multiple of 128.
  if (pc::roland_checksum(&BUFFER[4], 4 + n) != 0) return PtkintResult::BAD_CHECKSUM;
  return PtkintResult::OK;
}

PtkintResult PTKINT_READ_STUFF(const T_ADDR& ADDR, const T_ADDR& SIZE, T_BUFFER& BUFFER) {
  const T_ADDR addr = ADDR, size = SIZE;   // BUFFER is overwritten by the reply
  std::copy(PREFIX.begin(), PREFIX.end(), BUFFER.begin());
  BUFFER[4] = DATA_REQUEST;
  std::copy(addr.begin(), addr.end(), BUFFER.begin() + 5);
  std::copy(size.begin(), size.end(), BUFFER.begin() + 8);
  PTKINT_CHECK(BUFFER, 5, 10, 11);
  drop_waiting_input();
  if (PtkintResult r = PTKINT_SEND_DATA(BUFFER); r != PtkintResult::OK) return r;
  if (PtkintResult r = PTKINT_GET_DATA(BUFFER); r != PtkintResult::OK) return r;
  return PTKINT_CHECK_REPLY(BUFFER, addr, size);
}

PtkintResult PTKINT_SEND(int16_t COUNT, const void* DATA) {
  const auto* bytes = static_cast<const uint8_t*>(DATA);
  const int n = std::clamp<int>(COUNT, 0, 1001);
  for (int i = 0; i < n; ++i)
    if (!PUTDATA(bytes[i])) return PtkintResult::NOT_READY;
  return PtkintResult::OK;
}

}  // namespace ptk
