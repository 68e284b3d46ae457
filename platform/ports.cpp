#include "platform/ports.h"

#include "platform/clock.h"

#include <chrono>
#include <deque>
#include <thread>

namespace pc {

namespace {
constexpr uint16_t DATA = 0x330, STATUS = 0x331, PIC_MASK = 0x21;
constexpr uint8_t DRR = 0x40, DRS = 0x80, ACK = 0xFE;
// Empty status reads in a row, with nothing else done on the card, after which a poll
// waits a little for the next byte instead of spinning.
constexpr int SPINS_BEFORE_IDLE = 16;

struct Mpu {
  bool uart = false;
  std::deque<uint8_t> rx;   // bytes the computer can read
  int pending_acks = 0;     // acknowledgements not yet visible
  uint8_t last_read = 0xFF;
  int empty_spins = 0;
};
Mpu g_mpu;
std::shared_ptr<MidiLink> g_link;
uint8_t g_pic = 0xB8;
// Whether the last idle of the poll took real time: the machine's clock is real.
bool g_real_clock = false;

// A link that knows its next byte is due within the millisecond an idle would take, on
// a real clock: sleeps just until then (true), so a reply's end is not missed by most
// of a millisecond.
bool wait_for_due_byte() {
  if (!g_real_clock || !g_link) return false;
  const int64_t due = g_link->next_byte_due_us();
  const uint64_t now = now_us();
  if (due < 0 || uint64_t(due) <= now || uint64_t(due) - now >= 1000) return false;
  std::this_thread::sleep_for(std::chrono::microseconds(uint64_t(due) - now));
  return true;
}

void pull_from_link() {
  if (!g_mpu.uart || !g_link) return;
  uint8_t b;
  while (g_link->receive(b)) g_mpu.rx.push_back(b);
}

uint8_t read_status() {
  for (; g_mpu.pending_acks > 0; --g_mpu.pending_acks) g_mpu.rx.push_back(ACK);
  pull_from_link();
  if (!g_mpu.rx.empty()) {
    g_mpu.empty_spins = 0;
    return 0x00;
  }
  if (++g_mpu.empty_spins > SPINS_BEFORE_IDLE) {
    g_mpu.empty_spins = 0;
    if (!(g_mpu.uart && wait_for_due_byte())) {
      const auto before = std::chrono::steady_clock::now();
      idle(1);
      g_real_clock = std::chrono::steady_clock::now() - before >= std::chrono::microseconds(200);
      // A virtual clock moves on without waiting: a real device is then waited for in
      // real time, so that time-outs on the machine's clock stay real for it.
      if (g_link && g_mpu.uart && !g_real_clock) g_link->wait_for_input(1000);
    }
    pull_from_link();
    if (!g_mpu.rx.empty()) return 0x00;
  }
  return DRS;
}

uint8_t read_data() {
  g_mpu.empty_spins = 0;
  if (g_mpu.rx.empty()) pull_from_link();
  if (!g_mpu.rx.empty()) {
    g_mpu.last_read = g_mpu.rx.front();
    g_mpu.rx.pop_front();
  }
  return g_mpu.last_read;
}

void write_command(uint8_t cmd) {
  g_mpu.empty_spins = 0;
  if (cmd == 0xFF) {
    g_mpu.uart = false;
    g_mpu.rx.clear();
    ++g_mpu.pending_acks;
  } else if (!g_mpu.uart) {
    if (cmd == 0x3F) g_mpu.uart = true;
    ++g_mpu.pending_acks;
  }
}

void write_data(uint8_t b) {
  g_mpu.empty_spins = 0;
  if (g_mpu.uart && g_link) g_link->send(b);
}
}  // namespace

uint8_t port_in(uint16_t port) {
  switch (port) {
    case DATA: return read_data();
    case STATUS: return read_status();
    case PIC_MASK: return g_pic;
    default: return 0xFF;
  }
}

void port_out(uint16_t port, uint8_t value) {
  switch (port) {
    case DATA: write_data(value); break;
    case STATUS: write_command(value); break;
    case PIC_MASK: g_pic = value; break;
    default: break;
  }
}

void disable_interrupts() {}
void enable_interrupts() {}

void set_midi_link(std::shared_ptr<MidiLink> link) { g_link = std::move(link); }
std::shared_ptr<MidiLink> midi_link() { return g_link; }
void set_pic_mask(uint8_t mask) { g_pic = mask; }
uint8_t pic_mask() { return g_pic; }
void mpu_power_on() { g_mpu = Mpu{}; }
bool mpu_uart_mode() { return g_mpu.uart; }

}  // namespace pc
