#include <gtest/gtest.h>

#include <vector>

#include "core/engine/BlockRing.h"
#include "core/engine/CoreErrors.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/LinkStart.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkTick.h"
#include "core/engine/LinkTiming.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "platform/Clock.h"
#include "tests/core/engine/ScriptedDriver.h"

namespace {

// The link tick against a scripted device: the test hands it records and reads the bytes
// it wrote.
class LinkTickOnScript : public ::testing::Test {
 protected:
  void SetUp() override {
    qvclock::UseManualClock(1000);
    ASSERT_TRUE(AllocateLinkWorkArea());
    ResetLinkState();
    LinkDevice.driver = &device;
    LinkDevice.handle = 1;
    LinkTiming = TimingSetFor(2, 0, 100);
    CoreLinkMode.store(2);
    CoreParamTable[CP_USBNOWD].value = 1;  // no keep-alive commands in between
    PCfolgenr = 10;
    USBfolgenr = 9;
    // A link that runs: its first records are past and gave the release point their number.
    LinkVars.firstRecords = 2;
    pAppPtr->sequence[0] = 9;
    MoveState.periodAtSelection = 1000;
    MoveState.vectorSpeed = 1000;
  }
  void TearDown() override {
    FreeLinkWorkArea();
    LinkDevice.driver = nullptr;
    LinkDevice.handle = 0;
  }
  void Queue(uint32_t time, uint8_t pattern = 0x02) {
    EnqueueBlock(pattern, time, 0);
    ++pAppPtr->bufcnt;
  }
  // The packets of the last batch (its trailer removed).
  std::vector<uint8_t> Batch() {
    if (device.writes.empty()) return {};
    std::vector<uint8_t> b = device.writes.back();
    b.pop_back();
    return b;
  }
  static std::vector<uint8_t> MovePacket(int32_t seq, uint16_t time, int8_t x, int8_t y = 0) {
    return {0x20,
            static_cast<uint8_t>(seq),
            static_cast<uint8_t>(seq >> 8),
            0,
            0,
            static_cast<uint8_t>(time & 0xFF),
            static_cast<uint8_t>(time >> 8),
            static_cast<uint8_t>(x),
            static_cast<uint8_t>(y),
            0,
            0};
  }
  static std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  }

  ScriptedDriver device;
};

TEST_F(LinkTickOnScript, ShortBlocksAreMergedUpToMoveBlock) {
  for (int i = 0; i < 4; ++i) Queue(1000);
  LinkTick(1);
  // Three blocks reach MoveBlock 3000: one packet; the fourth starts the next one.
  EXPECT_EQ(Batch(), Join({MovePacket(10, 3000, -3), MovePacket(11, 1000, -1)}));
  EXPECT_EQ(device.writes.back().back(), kTrailerIdle);
  EXPECT_EQ(PCfolgenr, 12);
  EXPECT_EQ(LinkVars.outstanding, 1);  // the idle trailer only
}

TEST_F(LinkTickOnScript, ABlockOf2000usIsNeverMergedIntoAnotherPacket) {
  Queue(1000);
  Queue(2000);
  Queue(1000);
  LinkTick(1);
  EXPECT_EQ(Batch(), Join({MovePacket(10, 1000, -1), MovePacket(11, 3000, -2)}));
}

TEST_F(LinkTickOnScript, TheStepSumOfAPacketStaysWithinMoveSteps) {
  LinkTiming.moveSteps = 2;
  LinkTiming.moveBlock = 10000;
  for (int i = 0; i < 5; ++i) Queue(500);
  LinkTick(1);
  EXPECT_EQ(Batch(), Join({MovePacket(10, 1000, -2), MovePacket(11, 1000, -2), MovePacket(12, 500, -1)}));
}

TEST_F(LinkTickOnScript, AnOverriddenTimeIsHeldAtTheLargestFieldValue) {
  pAppPtr->moveBlockFlags = 2;   // the path override applies
  pAppPtr->pathOverride = 12;    // about 9 %
  Queue(60000);
  LinkTick(1);
  EXPECT_EQ(Batch(), MovePacket(10, 0xFFFF, -1));
}

TEST_F(LinkTickOnScript, ARecordReleasesThePacketsBeforeItsNumberOnly) {
  for (int i = 0; i < 6; ++i) Queue(2500);  // one packet each: 10..15
  LinkTick(1);
  ASSERT_EQ(PCfolgenr, 16);
  Queue(2500);  // not packed: never released
  device.QueueRecord(13);
  LinkTiming.batchLimit = 0;  // nothing more is packed in this tick
  LinkTick(1);
  EXPECT_EQ(USBfolgenr, 13);
  EXPECT_EQ(pAppPtr->sequence[pAppPtr->outzeiger], 13);
  EXPECT_EQ(pAppPtr->bufcnt, 7 - 3);
  device.QueueRecord(15);
  LinkTick(1);
  EXPECT_EQ(pAppPtr->sequence[pAppPtr->outzeiger], 15);
  EXPECT_EQ(pAppPtr->bufcnt, 7 - 5);
}

TEST_F(LinkTickOnScript, TwoWaitingRecordsOnlyTheNewerCounts) {
  const int32_t first[4] = {-100, 0, 0, 0};
  const int32_t second[4] = {-250, 7, 0, 0};
  device.QueueRecord(9, 0, first);
  device.QueueRecord(9, 0, second);
  LinkTick(1);
  EXPECT_EQ(GetLinkAxisPosition(0), 250);  // negated: the axis is not inverted
  EXPECT_EQ(GetLinkAxisPosition(1), -7);
  EXPECT_EQ(LinkVars.statusRecords, 2);
}

TEST_F(LinkTickOnScript, AfterAPacketWithoutBlocksTheReleaseStopsAtTheNextBlock) {
  CoreParamTable[CP_GES2PWM].value = 1;
  CoreMode = 2;
  LinkVars.spindlePacked = 100;
  EnqueueBlock(0x02, 1500, 1);  // a ramp block: runs at another period than planned
  ++pAppPtr->bufcnt;
  LinkTick(1);
  // Move 10, then the speed-following spindle packet 11 with no block of its own.
  const std::vector<uint8_t> b = Batch();
  ASSERT_EQ(b.size(), 19u);
  EXPECT_EQ(b[11], kPacketSpindle);
  EXPECT_EQ(b[12], 11);
  EXPECT_EQ(b[18], 100 * 1000 / 1500);
  Queue(2500);  // packet 12
  LinkTiming.batchLimit = 100;
  LinkVars.outstanding = 1;  // the spindle packet's answer is owed no more
  device.QueueRecord(11);
  LinkTick(1);  // releases the move 10; then packs the move as packet 12
  ASSERT_EQ(pAppPtr->sequence[pAppPtr->inzeiger], 12);
  device.QueueRecord(11);
  LinkTick(1);
  // The controller is at the spindle packet 11: the walk stops at the block numbered 12,
  // which lies one number further than a plain distance would tell.
  EXPECT_EQ(pAppPtr->sequence[pAppPtr->outzeiger], 12);
  EXPECT_EQ(pAppPtr->bufcnt, 1);
  CoreMode = 0;
  CoreParamTable[CP_GES2PWM].value = 0;
}

TEST_F(LinkTickOnScript, PackingStopsAt900Unacknowledged) {
  PCfolgenr = (9 + 899) & 1023;  // 899 unacknowledged
  Queue(2500);
  Queue(2500);
  LinkTick(1);
  EXPECT_EQ(Batch(), MovePacket((9 + 899) & 1023, 2500, -1));
  EXPECT_EQ((PCfolgenr - USBfolgenr) & 1023, 900);
}

TEST_F(LinkTickOnScript, OutputAndSpindleBlocksTravelAsTheirPackets) {
  EnqueueShortBlock(kBlockSpindle, 200);
  EnqueueShortBlock(kBlockSpindle, 200);  // the same value again: not queued
  EnqueueShortBlock(kBlockProbeStop, -6);
  LinkTick(1);
  const std::vector<uint8_t> b = Batch();
  ASSERT_EQ(b.size(), 16u);
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 8), (std::vector<uint8_t>{0x16, 10, 0, 0, 0, 2, 0, 200}));
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 8, b.end()), (std::vector<uint8_t>{0x19, 11, 0, 0, 0, 2, 0, 0xFA}));
  EXPECT_EQ(LinkVars.outstanding, 3);  // two packets and the trailer
}

TEST_F(LinkTickOnScript, AFullRingWithoutARunningLinkDropsTheBlock) {
  CoreLinkMode.store(0);
  pAppPtr->outzeiger = 1;  // inzeiger 0: the ring is full
  ASSERT_EQ(QueuedBlockCount(), 65535);
  EnqueueBlock(0x02, 1000, 0);
  EXPECT_EQ(pAppPtr->inzeiger, 0);
  EnqueueBlock(0x02, 1000, 0);
  EXPECT_EQ(pAppPtr->inzeiger, 0);
}

TEST_F(LinkTickOnScript, TheKonfigTableTellsWhereOutputs219And218Are) {
  ConfigureSpecialOutputs(1, 4, 1, 2);
  ASSERT_EQ(device.writes.size(), 4u);
  EXPECT_EQ(device.writes[0], (std::vector<uint8_t>{7, static_cast<uint8_t>(-11)}));
  EXPECT_EQ(device.writes[1], (std::vector<uint8_t>{7, static_cast<uint8_t>(-12)}));
  EXPECT_EQ(device.writes[2], (std::vector<uint8_t>{7, 13}));
  EXPECT_EQ(device.writes[3], (std::vector<uint8_t>{10, 20}));
  EXPECT_EQ(LinkVars.konfigCorrection, -12);
  EXPECT_EQ(LinkVars.outstanding, 3);
}

TEST(LinkStartNumbers, FirmwareDigitsKeepTheirPlaces) {
  const uint8_t a[4] = {0x18, 0x04, 0x00, 0x12};
  const uint8_t b[4] = {0x18, 0x04, 0x00, 0x21};
  EXPECT_EQ(FirmwareVersionFromBytes(a, false), 2018040012);
  EXPECT_EQ(FirmwareVersionFromBytes(b, false), 2018040021);
  const uint8_t c[4] = {0x18, 0x04, 0x00, 0x02};
  EXPECT_EQ(static_cast<uint32_t>(FirmwareVersionFromBytes(c, true)), 4018040002u);
  EXPECT_EQ(HardwareNumberOfSerial("1234567"), 12345);
  EXPECT_EQ(HardwareNumberOfSerial("99999"), 99999);
  EXPECT_EQ(HardwareNumberOfSerial("100000"), 10000);
  EXPECT_EQ(HardwareNumberOfSerial("A1B2"), 0);
}

}  // namespace
