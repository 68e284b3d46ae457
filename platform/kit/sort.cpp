// Text-mode kit: the sort. SORT calls the feed routine, which hands up to `count`
// elements of `element_size` bytes to PUTELEMENT; it then orders them with the compare
// routine (equal elements keep their order) and calls the collect routine, which takes
// them back with GETELEMENT. The elements are kept in memory, at most SORT_MEMORY_LIMIT
// bytes of them. Status: SORT_OK, SORT_NO_MEMORY, SORT_TOO_MANY (the feed handed more
// than `count`), SORT_BAD_ARGS, SORT_BUSY (SORT called from inside a sort).
#include <algorithm>
#include <array>
#include <utility>
#include <cstring>
#include <new>
#include <vector>

#include "platform/kit/text.h"

namespace kit {

namespace {
constexpr uint64_t SORT_MEMORY_LIMIT = uint64_t(1) << 30;

struct SortState {
  bool active = false, collecting = false, too_many = false, no_memory = false;
  uint32_t count = 0, fed = 0, next = 0;
  size_t size = 0;
  std::vector<uint8_t> data;
  std::vector<uint32_t> order;
};
SortState g_sort;
int g_fail_status = 0;

// Leaves the state idle and frees its memory however SORT ends.
struct SortReset {
  ~SortReset() { g_sort = SortState(); }
};
}  // namespace

void test_fail_sort(int status) { g_fail_status = status; }

bool PUTELEMENT(const void* element) {
  SortState& st = g_sort;
  if (!st.active || st.collecting || element == nullptr) return false;
  if (st.fed >= st.count) {
    st.too_many = true;
    return false;
  }
  try {
    const uint8_t* p = static_cast<const uint8_t*>(element);
    st.data.insert(st.data.end(), p, p + st.size);
  } catch (const std::bad_alloc&) {
    st.no_memory = true;
    return false;
  }
  ++st.fed;
  return true;
}

bool GETELEMENT(void* element) {
  SortState& st = g_sort;
  if (!st.active || !st.collecting || element == nullptr || st.next >= st.fed) return false;
  std::memcpy(element, st.data.data() + size_t(st.order[st.next]) * st.size, st.size);
  ++st.next;
  return true;
}

namespace {
// Orders `order` by the elements' keys (a stable LSD radix sort, one byte a pass, passes
// where every key has the same byte skipped), then each run of equal keys by `less`.
void radix_order(SortState& st, SortLess less, SortKey key) {
  const uint8_t* base = st.data.data();
  const size_t size = st.size, n = st.fed;
  std::vector<std::pair<uint64_t, uint32_t>> a(n), b(n);
  // The counts of every byte of the keys, all eight passes' worth in one go.
  std::vector<std::array<size_t, 256>> counts(8);
  for (auto& c : counts) c.fill(0);
  for (uint32_t i = 0; i < n; ++i) {
    const uint64_t k = key(base + size_t(i) * size);
    a[i] = {k, i};
    for (int d = 0; d < 8; ++d) ++counts[d][(k >> (8 * d)) & 0xFF];
  }
  for (int d = 0; d < 8; ++d) {
    auto& c = counts[d];
    if (std::any_of(c.begin(), c.end(), [n](size_t x) { return x == n; })) continue;
    size_t start = 0;
    for (auto& x : c) start += std::exchange(x, start);
    const int shift = 8 * d;
    for (const auto& e : a) b[c[(e.first >> shift) & 0xFF]++] = e;
    a.swap(b);
  }
  for (size_t i = 0; i < n; ++i) st.order[i] = a[i].second;
  for (size_t i = 0, j; i < n; i = j) {
    for (j = i + 1; j < n && a[j].first == a[i].first;) ++j;
    if (j - i > 1)
      std::stable_sort(st.order.begin() + i, st.order.begin() + j, [&](uint32_t x, uint32_t y) {
        return less(base + size_t(x) * size, base + size_t(y) * size);
      });
  }
}
}  // namespace

int SORT(uint32_t count, size_t element_size, SortProc feed, SortLess less,
         SortProc collect, SortKey key) {
  if (g_sort.active) return SORT_BUSY;
  if (g_fail_status != 0) {
    int status = g_fail_status;
    g_fail_status = 0;
    return status;
  }
  if (element_size == 0 || !feed || !less || !collect) return SORT_BAD_ARGS;
  if (uint64_t(count) * element_size > SORT_MEMORY_LIMIT) return SORT_NO_MEMORY;

  SortReset reset;
  SortState& st = g_sort;
  st.active = true;
  st.count = count;
  st.size = element_size;
  try {
    st.data.reserve(size_t(std::min<uint64_t>(uint64_t(count) * element_size, 64u << 20)));
  } catch (const std::bad_alloc&) {
    return SORT_NO_MEMORY;
  }
  feed();
  if (st.too_many) return SORT_TOO_MANY;
  if (st.no_memory) return SORT_NO_MEMORY;
  try {
    st.order.resize(st.fed);
    for (uint32_t i = 0; i < st.fed; ++i) st.order[i] = i;
    const uint8_t* base = st.data.data();
    const size_t size = st.size;
    if (key)
      radix_order(st, less, key);
    else
      std::stable_sort(st.order.begin(), st.order.end(), [&](uint32_t a, uint32_t b) {
        return less(base + size_t(a) * size, base + size_t(b) * size);
      });
  } catch (const std::bad_alloc&) {
    return SORT_NO_MEMORY;
  }
  st.collecting = true;
  collect();
  return SORT_OK;
}

}  // namespace kit
