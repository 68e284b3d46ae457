#include "librarian/syx_sounds.h"

#include <algorithm>
#include <vector>

#include "platform/midi/assembler.h"
#include "platform/midi/roland.h"

namespace ptk {

namespace {

// The D10's sound areas: where, how many items, address units from one item to the next,
// and the bytes of one item.
struct Area {
  SyxArea area;
  uint32_t base, count, stride, size;
};
constexpr Area AREAS[] = {
    {SyxArea::TEMP_TIMBRE, pc::roland_address(3, 0, 0), 8, 16, 16},
    {SyxArea::TEMP_TONE, pc::roland_address(4, 0, 0), 8, 246, 246},
    {SyxArea::INT_TIMBRE, pc::roland_address(5, 0, 0), 128, 8, 8},
    {SyxArea::INT_TONE, pc::roland_address(8, 0, 0), 64, 256, 246},
};
constexpr size_t AREA_COUNT = std::size(AREAS);
constexpr const uint8_t* NO_DATA = nullptr;

// One item's memory as the file fills it.
struct Slot {
  std::vector<uint8_t> data, known;
  uint32_t known_count = 0;
  bool spoiled = false;   // a data set with a wrong checksum touched it since it was empty
  bool cut = false;       // ... or one cut short
  void clear() {
    if (known_count) std::fill(known.begin(), known.end(), 0);
    known_count = 0;
    spoiled = cut = false;
  }
};

class Builder {
 public:
  explicit Builder(const SyxSoundSink& sink) : sink_(sink) {
    for (size_t a = 0; a < AREA_COUNT; ++a) {
      slots_[a].resize(AREAS[a].count);
      for (Slot& s : slots_[a]) {
        s.data.assign(AREAS[a].size, 0);
        s.known.assign(AREAS[a].size, 0);
      }
    }
  }

  void message(const pc::MidiMessage& m) {
    const pc::DataSetView v = pc::view_data_set(m.data(), m.size());
    switch (v.kind) {
      case pc::DataSetKind::not_data_set: ++counts.other_messages; break;
      case pc::DataSetKind::cut_short:
        ++counts.cut_short;
        visit(v.address, v.size, [](Slot& s, uint32_t, uint32_t, uint32_t) {
          s.cut = true;
          return NO_DATA;
        });
        break;
      case pc::DataSetKind::bad_checksum:
        ++counts.bad_checksums;
        visit(v.address, v.size, [](Slot& s, uint32_t, uint32_t, uint32_t) {
          s.spoiled = true;
          return NO_DATA;
        });
        break;
      case pc::DataSetKind::good:
        ++counts.data_sets;
        visit(v.address, v.size, [&](Slot& s, uint32_t at, uint32_t from, uint32_t len) {
          return fill(s, at, v.data + from, len);
        });
        break;
    }
  }

  void finish() {
    for (auto& area : slots_)
      for (Slot& s : area)
        if (s.known_count || s.spoiled || s.cut) ++(s.spoiled ? counts.spoiled : counts.partial);
  }

  SyxCounts counts;

 private:
  // Calls `f(slot, offset in the item, offset in the data, length)` for each piece of
  // the n bytes at `addr` that falls in an item; `f` gives the item's bytes when it is
  // whole with them, and they are handed on.
  template <class F>
  void visit(uint32_t addr, size_t n, F f) {
    const uint64_t end = uint64_t(addr) + n;
    for (size_t a = 0; a < AREA_COUNT; ++a) {
      const Area& ar = AREAS[a];
      uint64_t x = std::max<uint64_t>(addr, ar.base);
      const uint64_t hi = std::min<uint64_t>(end, uint64_t(ar.base) + uint64_t(ar.count) * ar.stride);
      if (x >= hi) continue;
      const uint32_t off = uint32_t(x - ar.base);
      for (uint32_t item = off / ar.stride, in = off % ar.stride; x < hi; ++item, in = 0) {
        const uint64_t item_end = std::min<uint64_t>(hi, uint64_t(ar.base) + uint64_t(item + 1) * ar.stride);
        if (in < ar.size) {
          const uint32_t len = uint32_t(std::min<uint64_t>(item_end - x, ar.size - in));
          Slot& s = slots_[a][item];
          if (const uint8_t* whole = f(s, in, uint32_t(x - addr), len)) {
            sink_(SyxSound{ar.area, item, whole, ar.size});
            s.clear();
          }
        }
        x = item_end;
      }
    }
  }

  // The item's bytes once they have all come: in place when they came in one piece.
  static const uint8_t* fill(Slot& s, uint32_t at, const uint8_t* data, uint32_t len) {
    if (s.known_count == 0 && at == 0 && len == s.data.size()) return data;
    std::copy(data, data + len, s.data.begin() + at);
    for (uint32_t i = at; i < at + len; ++i)
      if (!s.known[i]) {
        s.known[i] = 1;
        ++s.known_count;
      }
    return s.known_count == s.data.size() ? s.data.data() : NO_DATA;
  }

  const SyxSoundSink& sink_;
  std::vector<Slot> slots_[AREA_COUNT];
};

}  // namespace

SyxCounts split_syx_sounds(const uint8_t* bytes, size_t n, const SyxSoundSink& sink) {
  Builder b(sink);
  pc::MidiAssembler split([&b](const pc::MidiMessage& m) { b.message(m); });
  split.feed(bytes, n);
  split.flush();
  b.finish();
  return b.counts;
}

}  // namespace ptk
