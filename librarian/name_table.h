// A table from 10-byte keys (library names, or keys made like them) to a value each. The
// entries lie one after the other in the order they came; an open-addressing index of
// 8-byte slots (a part of the key's hash and the entry's number) finds them, small
// enough for tens of thousands of names to stay in the processor's cache, and every
// bit of the key is mixed into the place it looks first (names often differ in a byte or
// two). A value of V{} is no entry; entries are only ever added. An import looks up
// every sound of a file in it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ptk {

template <class V>
class NameTable {
 public:
  static constexpr size_t KEY = 10;

  explicit NameTable(size_t expected = 0) {
    entries_.reserve(expected);
    grow(expected * 2 + 64);
  }

  // The value of `key`: V{} when it has none yet, to be set by the caller. Valid until
  // the next call of `at`.
  V& at(const char* key) {
    if (2 * (entries_.size() + 1) > slots_.size()) grow(slots_.size() * 2);
    const uint64_t h = hash(key);
    Slot& s = find(key, h);
    if (s.entry == 0) {
      entries_.emplace_back();
      std::memcpy(entries_.back().key, key, KEY);
      s = {tag(h), uint32_t(entries_.size())};
    }
    return entries_[s.entry - 1].value;
  }
  bool contains(const char* key) const {
    const Slot& s = find(key, hash(key));
    return s.entry != 0 && !(entries_[s.entry - 1].value == V{});
  }

 private:
  struct Slot {
    uint32_t tag = 0;     // the high half of the key's hash
    uint32_t entry = 0;   // its number from 1; 0: an empty slot
  };
  struct Entry {
    char key[KEY];
    V value{};
  };

  static uint64_t hash(const char* k) {
    uint64_t a = 0;
    uint16_t b = 0;
    std::memcpy(&a, k, 8);
    std::memcpy(&b, k + 8, 2);
    uint64_t x = a ^ (uint64_t(b) << 48 | uint64_t(b));
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
  }
  static uint32_t tag(uint64_t h) { return uint32_t(h >> 32); }

  Slot& find(const char* key, uint64_t h) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.entry == 0 ||
          (s.tag == tag(h) && std::memcmp(entries_[s.entry - 1].key, key, KEY) == 0))
        return const_cast<Slot&>(s);
    }
  }
  void grow(size_t at_least) {
    size_t n = 64;
    while (n < at_least) n *= 2;
    slots_.assign(n, Slot{});
    const size_t mask = n - 1;
    for (size_t e = 0; e < entries_.size(); ++e) {
      const uint64_t h = hash(entries_[e].key);
      size_t i = h & mask;
      while (slots_[i].entry != 0) i = (i + 1) & mask;
      slots_[i] = {tag(h), uint32_t(e + 1)};
    }
  }

  std::vector<Slot> slots_;
  std::vector<Entry> entries_;
};

}  // namespace ptk
