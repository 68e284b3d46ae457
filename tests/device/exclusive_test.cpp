// Roland exclusive messages: checksums, the request and data set layouts, the reply
// collector (real-time bytes, a bounded buffer, time-outs) and the check of a reply
// against its request.
#include "device_fixture.h"

using namespace devtest;
using ptk::PtkintResult;
using ptk::T_ADDR;
using ptk::T_BUFFER;

namespace {

// Puts the MIDI code on a recorder before each exchange. Several tests compare link->sent as a
// whole, so PTKINT_INIT must send nothing over the link.
class Exclusive : public DeviceTest {
 protected:
  std::shared_ptr<RecordingLink> ready() {
    auto link = use_recorder();
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(ptk::PTKINT_INIT());
    return link;
  }
};

// The checksum brings the sum up to a multiple of 128: 242 % 128 is 114, and 128 - 114 gives 0x0E.
// A sum that is already a multiple must give 0, since 128 would not fit in seven bits.
TEST(Checksum, SevenBitComplementOfTheSum) {
  struct Case {
    Bytes bytes;
    uint8_t sum;
  };
  const Case cases[] = {
      {{0x04, 0x01, 0x76, 0x00, 0x01, 0x76}, 0x0E},   // 242
      {{0x08, 0x02, 0x00, 0x00, 0x01, 0x76}, 0x7F},   // 129
      {{0x40, 0x40}, 0x00},                           // a multiple of 128
      {{0x01}, 0x7F},
      {{0x7F, 0x7F, 0x7F, 0x7F}, 0x04},
  };
  for (const Case& c : cases) {
    T_BUFFER b{};
    std::copy(c.bytes.begin(), c.bytes.end(), b.begin() + 5);
    // The arguments are the first and last cell summed and the cell for the checksum. Six bytes
    // fill cells 5 to 10, so the checksum goes to 11 and F7 to 12.
    ptk::PTKINT_CHECK(b, 5, uint8_t(4 + c.bytes.size()), uint8_t(5 + c.bytes.size()));
    EXPECT_EQ(b[5 + c.bytes.size()], c.sum);
    EXPECT_EQ(b[6 + c.bytes.size()], 0xF7);
  }
}

TEST(Checksum, EmptyRangeGivesZero) {
  T_BUFFER b;
  b.fill(0x55);
  // The last cell, 9, lies before the first, 10, so nothing is summed. The 0x55 filling shows up a
  // stray write in the cell before the checksum.
  ptk::PTKINT_CHECK(b, 10, 9, 20);
  EXPECT_EQ(b[20], 0);
  EXPECT_EQ(b[21], 0xF7);
  EXPECT_EQ(b[19], 0x55);
}

TEST(Checksum, AtTheLastCellThereIsNoRoomForF7) {
  T_BUFFER b{};
  b[5] = 1;
  // Cell 255 is the buffer's last, so the checksum (128 - 1 = 0x7F) is stored and the F7 is left
  // out.
  ptk::PTKINT_CHECK(b, 5, 254, 255);
  EXPECT_EQ(b[255], 0x7F);
}

TEST_F(Exclusive, ReadStuffSendsTheRequestAndStoresTheReply) {
  auto link = ready();
  Bytes data(246);
  // The mask keeps the values below 0x80, as data bytes inside an exclusive message must be.
  for (int i = 0; i < 246; ++i) data[i] = uint8_t(i & 0x7F);
  link->answers.push_back(data_set({0x08, 0x02, 0x00}, data));
  T_BUFFER reply{};
  // The size is in seven-bit digits: 0x01 * 128 + 0x76 = 246 bytes.
  EXPECT_EQ(ptk::PTKINT_READ_STUFF({0x08, 0x02, 0x00}, {0x00, 0x01, 0x76}, reply),
            PtkintResult::OK);
  EXPECT_EQ(link->sent, (Bytes{0xF0, 0x41, 0x10, 0x16, 0x11, 0x08, 0x02, 0x00, 0x00, 0x01,
                               0x76, 0x7F, 0xF7}));
  // The leading F0 is not stored, so the header takes cells 0 to 6, the data 7 to 252, the
  // checksum 253 and the F7 254.
  EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 7),
            (Bytes{0x41, 0x10, 0x16, 0x12, 0x08, 0x02, 0x00}));
  EXPECT_EQ(Bytes(reply.begin() + 7, reply.begin() + 253), data);
  EXPECT_EQ(reply[254], 0xF7);
}

// Active sensing that piled up while the program sat at its menu, more of it than the
// wire carries in a reply's time-out, does not spoil the next read.
TEST_F(Exclusive, BytesWaitingBeforeARequestDoNotCountAgainstItsReply) {
  auto link = ready();
  // At MIDI's 31250 baud and ten bits a byte, 20000 bytes stand for 6.4 seconds of traffic.
  link->queue(Bytes(20000, 0xFE));
  Bytes data(8, 0x11);
  link->answers.push_back(data_set({0x05, 0x00, 0x00}, data));
  T_BUFFER reply{};
  EXPECT_EQ(ptk::PTKINT_READ_STUFF({0x05, 0x00, 0x00}, {0x00, 0x00, 0x08}, reply),
            PtkintResult::OK);
  EXPECT_EQ(Bytes(reply.begin() + 7, reply.begin() + 15), data);
}

TEST_F(Exclusive, SendDataStopsAtTheFirstF7) {
  auto link = ready();
  T_BUFFER b;
  b.fill(0x11);
  b[0] = 0xF0;
  b[3] = 0xF7;
  // A second F7 further on: only the four bytes up to the first may go out.
  b[9] = 0xF7;
  EXPECT_EQ(ptk::PTKINT_SEND_DATA(b), PtkintResult::OK);
  EXPECT_EQ(link->sent, (Bytes{0xF0, 0x11, 0x11, 0xF7}));
}

// With no F7 to stop at, the size of the buffer is the only bound, and the result is still OK.
TEST_F(Exclusive, SendDataWithoutF7StopsAfter256Bytes) {
  auto link = ready();
  T_BUFFER b;
  b.fill(0x22);
  EXPECT_EQ(ptk::PTKINT_SEND_DATA(b), PtkintResult::OK);
  EXPECT_EQ(link->sent.size(), 256u);
}

// Of the 19 bytes queued, two come before the F0, the F0 itself is not stored and two real-time
// bytes fall inside the message, which leaves 14 in adjoining cells.
TEST_F(Exclusive, CollectorDropsRealTimeBytesAndKeepsDataContiguous) {
  auto link = ready();
  Bytes stream = {0xFE, 0xFE, 0xF0, 0x41, 0x10, 0x16, 0x12, 0x04, 0x00, 0x00,
                  0x01, 0x02, 0xF8, 0x03, 0x04, 0xFE, 0x05, 0x76, 0xF7};
  link->queue(stream);
  T_BUFFER b{};
  EXPECT_EQ(ptk::PTKINT_GET_DATA(b), PtkintResult::OK);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 14),
            (Bytes{0x41, 0x10, 0x16, 0x12, 0x04, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
                   0x76, 0xF7}));
}

TEST_F(Exclusive, CollectorNeverStoresPastItsBuffer) {
  auto link = ready();
  struct {
    T_BUFFER buffer;
    // Lies behind the buffer, so a write past its end would change the 0xAA pattern.
    uint8_t guard[64];
  } cells;
  std::fill(std::begin(cells.guard), std::end(cells.guard), 0xAA);
  Bytes stream = {0xF0};
  for (int i = 0; i < 600; ++i) stream.push_back(uint8_t(i & 0x7F));
  stream.push_back(0xF7);
  link->queue(stream);
  EXPECT_EQ(ptk::PTKINT_GET_DATA(cells.buffer), PtkintResult::TOO_LONG);
  for (uint8_t g : cells.guard) EXPECT_EQ(g, 0xAA);
  // The rest of an overlong reply must be taken off the link too, or the next collection would
  // start in the middle of it.
  EXPECT_TRUE(link->incoming.empty());   // read up to its F7
}

// The F0 takes no cell, so 255 bytes and the F7 fill all 256. They carry no Roland header and
// still give OK: the collector leaves the contents to PTKINT_READ_STUFF.
TEST_F(Exclusive, ReplyOf255DataBytesJustFits) {
  auto link = ready();
  Bytes stream = {0xF0};
  for (int i = 0; i < 255; ++i) stream.push_back(0x01);
  stream.push_back(0xF7);
  link->queue(stream);
  T_BUFFER b{};
  EXPECT_EQ(ptk::PTKINT_GET_DATA(b), PtkintResult::OK);
  EXPECT_EQ(b[254], 0x01);
  EXPECT_EQ(b[255], 0xF7);
}

TEST_F(Exclusive, SilenceEndsInNoAnswerAtTheTimeOut) {
  ready();
  const uint64_t t0 = pc::now_ms();
  T_BUFFER b{};
  EXPECT_EQ(ptk::PTKINT_GET_DATA(b), PtkintResult::NO_ANSWER);
  EXPECT_GE(pc::now_ms() - t0, ptk::PTKINT_REPLY_TIME_OUT_MS);
  // The upper bound catches a wait that starts over or runs twice.
  EXPECT_LT(pc::now_ms() - t0, ptk::PTKINT_REPLY_TIME_OUT_MS + 10);
}

// A device that never stops sending, a byte at each look: the collection still ends.
struct Babbler : pc::MidiLink {
  uint8_t next = 0;
  bool gave = false;
  void send(uint8_t) override {}
  bool receive(uint8_t& b) override {
    // Every second look finds nothing, beginning with a byte on the first, so the collector meets
    // both a byte and an empty line again and again.
    gave = !gave;
    // The mask keeps F0 and F7 out of the stream, so no message ever begins or ends.
    b = next++ & 0x7F;
    return gave;
  }
};

TEST_F(Exclusive, EndlessBytesWithoutAReplyEndInNoAnswer) {
  pc::set_midi_link(std::make_shared<Babbler>());
  ASSERT_TRUE(ptk::PTKINT_INIT());
  T_BUFFER b{};
  // Bytes outside a message must neither fill the buffer, which would give TOO_LONG, nor extend
  // the wait, which would then never end.
  EXPECT_EQ(ptk::PTKINT_GET_DATA(b), PtkintResult::NO_ANSWER);
}

TEST_F(Exclusive, ReplyIsCheckedAgainstItsRequest) {
  const T_ADDR addr = {0x05, 0x01, 0x00}, size = {0x00, 0x00, 0x08};
  const Bytes good = data_set({0x05, 0x01, 0x00}, {1, 2, 3, 4, 5, 6, 7, 8});
  struct Case {
    const char* what;
    Bytes reply;
    PtkintResult result;
  };
  // Changes one byte of the good reply and leaves its checksum alone. The checksum covers only the
  // bytes from index 5 on, so changes at 1 to 4 leave it right and each case has a single fault.
  auto with = [&](size_t i, uint8_t v) {
    Bytes m = good;
    m[i] = v;
    return m;
  };
  // The address and length cases are built anew by data_set, so that their checksums are right and
  // cannot be what gets them refused. The cut reply ends inside the header and counts as a bad
  // header, not a bad length.
  const Case cases[] = {
      {"good", good, PtkintResult::OK},
      {"manufacturer", with(1, 0x42), PtkintResult::BAD_HEADER},
      {"device", with(2, 0x11), PtkintResult::BAD_HEADER},
      {"model", with(3, 0x15), PtkintResult::BAD_HEADER},
      {"command", with(4, 0x11), PtkintResult::BAD_COMMAND},
      {"address", data_set({0x05, 0x01, 0x08}, {1, 2, 3, 4, 5, 6, 7, 8}), PtkintResult::BAD_ADDRESS},
      {"short", data_set({0x05, 0x01, 0x00}, {1, 2, 3, 4, 5, 6, 7}), PtkintResult::BAD_LENGTH},
      {"long", data_set({0x05, 0x01, 0x00}, {1, 2, 3, 4, 5, 6, 7, 8, 9}), PtkintResult::BAD_LENGTH},
      {"checksum", with(good.size() - 2, uint8_t((good[good.size() - 2] + 1) & 0x7F)),
       PtkintResult::BAD_CHECKSUM},
      {"cut", Bytes{0xF0, 0x41, 0x10, 0xF7}, PtkintResult::BAD_HEADER},
  };
  for (const Case& c : cases) {
    // A new link for each case, so nothing left from a refused reply reaches the next one.
    auto link = ready();
    link->answers.push_back(c.reply);
    T_BUFFER b{};
    EXPECT_EQ(ptk::PTKINT_READ_STUFF(addr, size, b), c.result) << c.what;
  }
}

TEST_F(Exclusive, SendPassesBytesAsTheyAre) {
  auto link = ready();
  const uint8_t note[1001] = {0x90, 0x3C, 0x40};
  EXPECT_EQ(ptk::PTKINT_SEND(3, note), PtkintResult::OK);
  EXPECT_EQ(ptk::PTKINT_SEND(0, note), PtkintResult::OK);
  // A count of zero or below sends nothing and is no error; the three bytes recorded are still
  // those of the first call.
  EXPECT_EQ(ptk::PTKINT_SEND(-5, note), PtkintResult::OK);
  EXPECT_EQ(link->sent, (Bytes{0x90, 0x3C, 0x40}));
  // The count is cut to the 1001 bytes that the array holds, so the call does not read past its
  // end.
  EXPECT_EQ(ptk::PTKINT_SEND(2000, note), PtkintResult::OK);   // at most 1001 bytes
  EXPECT_EQ(link->sent.size(), 3u + 1001u);
}

// The texts are compared whole, number included. OK gives an empty text.
TEST(Messages, EveryFailureHasItsNumberedText) {
  EXPECT_EQ(ptk::PTKINT_MESSAGE(PtkintResult::NO_ANSWER), "PTKINT 2 - No answer from the D10.");
  EXPECT_EQ(ptk::PTKINT_MESSAGE(PtkintResult::BAD_CHECKSUM),
            "PTKINT 3 - Bad reply from the D10: wrong checksum.");
  EXPECT_EQ(ptk::PTKINT_MESSAGE(PtkintResult::NOT_READY),
            "PTKINT 4 - The MIDI interface does not respond.");
  EXPECT_EQ(ptk::PTKINT_MESSAGE(PtkintResult::OK), "");
}

}  // namespace
