/*
 * Checks the kit's sort, which pulls elements from a feed callback through PUTELEMENT, orders them
 * by a comparison or a number key, and hands them to a collect callback through GETELEMENT. The
 * callbacks take no arguments, so the input, the output and the number of surplus elements live in
 * globals. Each test must therefore fill g_in, clear g_out and set g_feed_extra before it sorts,
 * or it sees what the test before it left.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/kit/text.h"

namespace {

// A 23-byte element like a name-list node: a 10-byte name, a record number, padding.
struct __attribute__((packed)) Elem {
  // Packing keeps recno at offset 10, giving 10 + 4 + 9 = 23 bytes; with normal alignment recno
  // would move to offset 12 and the size check below would fail.
  char name[10];
  int32_t recno;
  uint8_t pad[9];
};
static_assert(sizeof(Elem) == 23);
constexpr size_t ELEM_SIZE = 23;

std::vector<Elem> g_in, g_out;
size_t g_feed_extra = 0;

// Stops at the first refused element, as a sort's feed should once the announced count is passed.
// The surplus elements are copies of g_in[0], so g_in must not be empty when g_feed_extra is above
// 0.
void feed() {
  for (const Elem& e : g_in)
    if (!kit::PUTELEMENT(&e)) return;
  for (size_t i = 0; i < g_feed_extra; ++i)
    if (!kit::PUTELEMENT(&g_in[0])) return;
}
// Looks at the 10 name bytes and not at recno, so the order of equal names is left to the sort
// itself.
bool less(const void* x, const void* y) {
  return std::memcmp(static_cast<const Elem*>(x)->name, static_cast<const Elem*>(y)->name,
                     10) < 0;
}
void collect() {
  Elem e{};
  while (kit::GETELEMENT(&e)) g_out.push_back(e);
}

// The fixed seed gives the same names on each run, and recno records the input position, which
// later shows whether equal names kept their order.
std::vector<Elem> random_elems(size_t n) {
  std::mt19937 rng(42);
  std::vector<Elem> v(n);
  for (size_t i = 0; i < n; ++i) {
    for (char& c : v[i].name) c = char('A' + rng() % 4);  // many equal names
    v[i].recno = int32_t(i);
    std::memset(v[i].pad, 0, sizeof v[i].pad);
  }
  return v;
}

// The first 8 name bytes as a number that orders like the bytes.
uint64_t key8(const void* x) {
  uint64_t k = 0;
  // The first byte ends up highest: "ABCDABCD" gives 0x4142434441424344. The cast to uint8_t keeps
  // a byte above 0x7F from being sign-extended over the bytes before it.
  for (int i = 0; i < 8; ++i) k = k << 8 | uint8_t(static_cast<const Elem*>(x)->name[i]);
  return k;
}

class KitSortKeyed : public ::testing::TestWithParam<bool> {};

// With and without a key (the radix path, whose equal keys still differ in bytes 8 and 9).
TEST_P(KitSortKeyed, SortsAHundredThousandElementsKeepingEqualOnesInOrder) {
  g_in = random_elems(100000);
  g_out.clear();
  g_feed_extra = 0;
  ASSERT_EQ(kit::SORT(uint32_t(g_in.size()), ELEM_SIZE, feed, less, collect,
                      GetParam() ? key8 : nullptr),
            kit::SORT_OK);
  ASSERT_EQ(g_out.size(), g_in.size());
  for (size_t i = 1; i < g_out.size(); ++i) {
    int c = std::memcmp(g_out[i - 1].name, g_out[i].name, 10);
    ASSERT_LE(c, 0) << i;
    if (c == 0) {
      ASSERT_LT(g_out[i - 1].recno, g_out[i].recno) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(KitSort, KitSortKeyed, ::testing::Bool());

TEST(KitSort, FewerElementsThanCountAndEmptySorts) {
  g_in = random_elems(3);
  g_out.clear();
  g_feed_extra = 0;
  EXPECT_EQ(kit::SORT(10, ELEM_SIZE, feed, less, collect), kit::SORT_OK);
  EXPECT_EQ(g_out.size(), 3u);
  g_in.clear();
  g_out.clear();
  EXPECT_EQ(kit::SORT(0, ELEM_SIZE, feed, less, collect), kit::SORT_OK);
  EXPECT_TRUE(g_out.empty());
}

TEST(KitSort, FailuresDoNotCollect) {
  g_in = random_elems(5);
  g_out.clear();
  g_feed_extra = 1;  // the feed hands one more than it announced
  EXPECT_EQ(kit::SORT(5, ELEM_SIZE, feed, less, collect), kit::SORT_TOO_MANY);
  EXPECT_TRUE(g_out.empty());
  g_feed_extra = 0;

  EXPECT_EQ(kit::SORT(5, 0, feed, less, collect), kit::SORT_BAD_ARGS);
  EXPECT_EQ(kit::SORT(0xFFFFFFFFu, 4096, feed, less, collect), kit::SORT_NO_MEMORY);

  // The forced failure is used up by one call, so the sort after it succeeds with the same input.
  kit::test_fail_sort(kit::SORT_NO_MEMORY);
  EXPECT_EQ(kit::SORT(5, ELEM_SIZE, feed, less, collect), kit::SORT_NO_MEMORY);
  EXPECT_TRUE(g_out.empty());
  EXPECT_EQ(kit::SORT(5, ELEM_SIZE, feed, less, collect), kit::SORT_OK);  // only the next
  EXPECT_EQ(g_out.size(), 5u);

  // Outside a sort nothing is taken or given.
  Elem e{};
  EXPECT_FALSE(kit::PUTELEMENT(&e));
  EXPECT_FALSE(kit::GETELEMENT(&e));
}

int g_inner_status = -1;
void nested_feed() {
  // Had this inner sort run, its collect would have added to g_out as well, and the size check of
  // 2 would fail.
  g_inner_status = kit::SORT(1, ELEM_SIZE, feed, less, collect);
  feed();
}

TEST(KitSort, ASortInsideASortIsRefused) {
  g_in = random_elems(2);
  g_out.clear();
  EXPECT_EQ(kit::SORT(2, ELEM_SIZE, nested_feed, less, collect), kit::SORT_OK);
  EXPECT_EQ(g_inner_status, kit::SORT_BUSY);
  EXPECT_EQ(g_out.size(), 2u);
}

}  // namespace
