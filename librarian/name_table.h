// A table from 10-byte keys (library names, or keys made like them) to a value each:
// open addressing, every bit of the key mixed into the place it looks first (names often
// differ in a byte or two). A value of V{} is no entry; entries are only ever added.
// An import looks up every sound of a file in it, tens of thousands of times.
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

  explicit NameTable(size_t expected = 0) { grow(expected * 2 + 64); }

  // The value of `key`: V{} when it has none yet, to be set by the caller.
  V& at(const char* key) {
    if (2 * (used_ + 1) > slots_.size()) grow(slots_.size() * 2);
    Slot& s = find(key);
    if (s.value == V{}) {
      std::memcpy(s.key, key, KEY);
      ++used_;
    }
    return s.value;
  }
  bool contains(const char* key) const { return !(find(key).value == V{}); }

 private:
  struct Slot {
    char key[KEY];
    V value{};
  };
  static size_t hash(const char* k) {
    uint64_t a = 0;
    uint16_t b = 0;
    std::memcpy(&a, k, 8);
    std::memcpy(&b, k + 8, 2);
    uint64_t x = a ^ (uint64_t(b) << 48 | uint64_t(b));
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return size_t(x ^ (x >> 31));
  }
  Slot& find(const char* key) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash(key) & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.value == V{} || std::memcmp(s.key, key, KEY) == 0) return const_cast<Slot&>(s);
    }
  }
  void grow(size_t at_least) {
    size_t n = 64;
    while (n < at_least) n *= 2;
    std::vector<Slot> old(n);
    old.swap(slots_);
    const size_t mask = n - 1;
    for (const Slot& s : old)
      if (!(s.value == V{})) {
        size_t i = hash(s.key) & mask;
        while (!(slots_[i].value == V{})) i = (i + 1) & mask;
        slots_[i] = s;
      }
  }

  std::vector<Slot> slots_;
  size_t used_ = 0;
};

}  // namespace ptk
