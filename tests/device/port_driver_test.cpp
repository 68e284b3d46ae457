// The MPU-401 port driver: the mask register, the reset into UART mode and its
// acknowledgement, the byte dropped while sending, and the bounded waits.
#include "device_fixture.h"

using namespace devtest;

namespace {

class PortDriver : public DeviceTest {};

TEST_F(PortDriver, InitMasksIrq2AndEndUnmasksOnlyIt) {
  struct Case {
    uint8_t start, running, after_end;
  };
  for (Case c : {Case{0xB8, 0xBC, 0xB8}, Case{0xBC, 0xBC, 0xB8}, Case{0x00, 0x04, 0x00},
                 Case{0xFF, 0xFF, 0xFB}}) {
    pc::set_pic_mask(c.start);
    EXPECT_TRUE(ptk::PTKINT_INIT());
    EXPECT_EQ(pc::pic_mask(), c.running);
    EXPECT_TRUE(ptk::PTKINT_INIT());   // twice is the same as once
    EXPECT_EQ(pc::pic_mask(), c.running);
    ptk::PTKINT_END();
    EXPECT_EQ(pc::pic_mask(), c.after_end) << int(c.start);
  }
}

TEST_F(PortDriver, InitLeavesTheUartAcknowledgementWaiting) {
  use_recorder();
  ASSERT_TRUE(ptk::PTKINT_INIT());
  EXPECT_TRUE(pc::mpu_uart_mode());
  EXPECT_EQ(pc::port_in(ptk::STATPORT) & ptk::DRS, 0);
  EXPECT_EQ(pc::port_in(ptk::DATAPORT), 0xFE);
  EXPECT_NE(pc::port_in(ptk::STATPORT) & ptk::DRS, 0);   // nothing else is waiting
}

TEST_F(PortDriver, PutdataDrainsTheAcknowledgementThenSends) {
  auto link = use_recorder();
  ASSERT_TRUE(ptk::PTKINT_INIT());
  EXPECT_TRUE(ptk::PUTDATA(0x90));
  EXPECT_EQ(link->sent, Bytes{0x90});
  EXPECT_NE(pc::port_in(ptk::STATPORT) & ptk::DRS, 0);
}

TEST_F(PortDriver, PutdataDropsAByteThatCameMeanwhile) {
  auto link = use_recorder();
  ASSERT_TRUE(ptk::PTKINT_INIT());
  pc::port_in(ptk::DATAPORT);   // the acknowledgement
  link->queue({0x42});
  EXPECT_TRUE(ptk::PUTDATA(0x91));
  EXPECT_EQ(link->sent, Bytes{0x91});
  uint8_t b;
  EXPECT_FALSE(ptk::GETDATA(b, 0));   // the 0x42 is gone
}

TEST_F(PortDriver, WaitWithoutFlagReadsThePortOnce) {
  auto link = use_recorder();
  ASSERT_TRUE(ptk::PTKINT_INIT());
  pc::port_in(ptk::DATAPORT);
  link->queue({0x01, 0x02});
  EXPECT_TRUE(ptk::WAIT(ptk::DATAPORT, 0));   // one read of the data port takes 0x01
  uint8_t b = 0;
  ASSERT_TRUE(ptk::GETDATA(b, 0));
  EXPECT_EQ(b, 0x02);
}

TEST_F(PortDriver, GetdataGivesUpAfterItsTimeOut) {
  use_recorder();
  ASSERT_TRUE(ptk::PTKINT_INIT());
  pc::port_in(ptk::DATAPORT);
  const uint64_t t0 = pc::now_ms();
  uint8_t b;
  EXPECT_FALSE(ptk::GETDATA(b, 2000));
  EXPECT_GE(pc::now_ms() - t0, 2000u);
  EXPECT_LT(pc::now_ms() - t0, 2010u);
}

TEST_F(PortDriver, WaitOnAFlagThatNeverClearsGivesUp) {
  const uint64_t t0 = pc::now_ms();
  EXPECT_FALSE(ptk::WAIT(0x21, 0x80, 500));   // mask register bit 7 stays set
  EXPECT_GE(pc::now_ms() - t0, 500u);
}

}  // namespace
