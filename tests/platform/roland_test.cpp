// Roland exclusive messages: the checksum at every length, and what a message is seen as.
#include <gtest/gtest.h>

#include <random>

#include "platform/midi/roland.h"

TEST(Roland, ChecksumMakesTheSumAMultipleOf128AtEveryLength) {
  std::mt19937 rng(3);
  std::vector<uint8_t> bytes(2100);
  for (uint8_t& b : bytes) b = uint8_t(rng());
  bytes[5] = 0xFF;
  // Tries each length from 0 to 40, then goes on in steps of 37 to reach long messages without
  // testing them all.
  for (size_t n = 0; n <= bytes.size(); n += (n < 40 ? 1 : 37)) {
    unsigned sum = 0;
    for (size_t i = 0; i < n; ++i) sum += bytes[i];
    // The outer remainder turns 128 into 0 when the sum is already a multiple of 128, which
    // includes the empty message.
    EXPECT_EQ(pc::roland_checksum(bytes.data(), n), (128 - sum % 128) % 128) << n;
  }
  const uint8_t example[] = {0x08, 0x02, 0x00, 0x00, 0x01, 0x76};   // sum 129
  EXPECT_EQ(pc::roland_checksum(example, 6), 127);
}

TEST(Roland, MessagesSeenAsDataSets) {
  using pc::DataSetKind;
  const uint8_t data[] = {1, 2, 3};
  std::vector<uint8_t> good = pc::roland_data_set(0x13, pc::roland_address(5, 1, 2), data, 3);
  // The last two bytes are the checksum and the closing 0xF7. Without them the three data bytes
  // are still there, so cut_short reports a size of 3.
  std::vector<uint8_t> bad = good, cut(good.begin(), good.end() - 2), request =
                                                                         pc::roland_data_request(0x10, 0, 8);
  // Flipping the lowest bit of the checksum makes it wrong while the data stays whole.
  bad[bad.size() - 2] ^= 1;
  // The closing 0xF7 follows straight after the three address bytes, leaving no data and no
  // checksum.
  std::vector<uint8_t> no_checksum = {0xF0, 0x41, 0x10, 0x16, 0x12, 0, 0, 0, 0xF7};
  const struct {
    const std::vector<uint8_t>* m;
    DataSetKind kind;
    size_t size;
  } CASES[] = {{&good, DataSetKind::good, 3},      {&bad, DataSetKind::bad_checksum, 3},
               {&cut, DataSetKind::cut_short, 3},  {&request, DataSetKind::not_data_set, 0},
               {&no_checksum, DataSetKind::not_data_set, 0}};
  for (const auto& c : CASES) {
    pc::DataSetView v = pc::view_data_set(c.m->data(), c.m->size());
    EXPECT_EQ(v.kind, c.kind);
    EXPECT_EQ(v.size, c.size);
  }
  pc::DataSetView v = pc::view_data_set(good.data(), good.size());
  EXPECT_EQ(v.device, 0x13);
  EXPECT_EQ(v.address, pc::roland_address(5, 1, 2));
  EXPECT_EQ(v.data[2], 3);
}
