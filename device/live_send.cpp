// The coalescing sender of live changes; see live_send.h.
#include "device/live_send.h"

#include <algorithm>

#include "device/data_set.h"
#include "platform/clock.h"

namespace ptk {

namespace {
struct Sender {
  bool active = false;
  LiveArea area{};
  std::vector<uint8_t> sent;   // what the D10 was last sent
  uint64_t next_us = 0;        // when the next data set may leave
  size_t cursor = 0;           // the next run is looked for from here
};
Sender S;

uint64_t interval_us() {
  return uint64_t(std::max(LIVE_INTERVAL_MS, PTKINT_PACE())) * 1000;
}

std::span<const uint8_t> travelling(std::span<const uint8_t> record) {
  return record.first(std::min(record.size(), S.area.size));
}

// The run to send now: the first that ends after the cursor, else the first of all.
LiveRun next_run(const std::vector<LiveRun>& runs) {
  for (const LiveRun& r : runs)
    if (r.end > S.cursor) return r;
  return runs.front();
}
}  // namespace

std::vector<LiveRun> live_changed_runs(std::span<const uint8_t> sent, std::span<const uint8_t> record) {
  std::vector<LiveRun> runs;
  const size_t n = std::min(sent.size(), record.size());
  for (size_t i = 0; i < n; ++i) {
    if (sent[i] == record[i]) continue;
    if (!runs.empty() && i - runs.back().end < DATA_SET_OVERHEAD) runs.back().end = i + 1;
    else runs.push_back({i, i + 1});
  }
  return runs;
}

T_ADDR live_address(const T_ADDR& base, size_t offset) {
  const auto a = pc::roland_address_bytes(pc::roland_address(base[0], base[1], base[2]) + uint32_t(offset));
  return {a[0], a[1], a[2]};
}

void live_send_begin(const LiveArea& area, std::span<const uint8_t> held, unsigned message_bytes) {
  S = Sender{};
  S.active = true;
  S.area = area;
  S.sent.assign(held.begin(), held.begin() + long(std::min(held.size(), area.size)));
  live_send_count(message_bytes);
}

void live_send_end() { S = Sender{}; }

bool live_send_active() { return S.active; }

bool live_send_changed(std::span<const uint8_t> record) {
  return S.active && !std::ranges::equal(travelling(record), S.sent);
}

void live_send_resend(std::span<const uint8_t> record, size_t from, size_t to) {
  for (size_t i = from; i < to && i < S.sent.size() && i < record.size(); ++i)
    S.sent[i] = uint8_t(record[i] ^ 0x80);   // differs from the record's byte
}

bool live_send_due() { return pc::now_us() >= S.next_us; }

void live_send_count(unsigned message_bytes) {
  S.next_us = pc::now_us() + std::max(interval_us(), wire_us(message_bytes));
}

bool live_send_poll(std::span<const uint8_t> record, size_t& sent_from, size_t& sent_to) {
  sent_from = sent_to = 0;
  if (!S.active || !live_send_due()) return true;
  const std::span<const uint8_t> now = travelling(record);
  const std::vector<LiveRun> runs = live_changed_runs(S.sent, now);
  if (runs.empty()) return true;
  const LiveRun r = next_run(runs);
  const unsigned n = unsigned(r.end - r.start);
  if (!send_data_set(live_address(S.area.base, r.start), now.data() + r.start, n)) return false;
  live_send_count(n + DATA_SET_OVERHEAD);   // from the end of the send, as the pace counts
  std::copy(now.begin() + long(r.start), now.begin() + long(r.end), S.sent.begin() + long(r.start));
  S.cursor = r.end;
  sent_from = r.start;
  sent_to = r.end;
  return true;
}

bool live_send_poll(std::span<const uint8_t> record) {
  size_t from = 0, to = 0;
  return live_send_poll(record, from, to);
}

void live_send_wait() {
  if (const uint64_t now = pc::now_us(); now < S.next_us)
    pc::DELAY(unsigned((S.next_us - now + 999) / 1000));
}

}  // namespace ptk
