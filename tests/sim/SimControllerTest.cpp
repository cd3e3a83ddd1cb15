/*
 * Tests the simulated controller on its own by feeding it raw bytes and reading its replies, all
 * on a manual clock started at 100 by each fixture's SetUp. It covers the version and serial
 * replies, moves timed on the clock, re-sent sequence numbers, stopping, and the probe against a
 * sloping plane, blocks and a bore. It also covers the ST kind's status word and the parsing of
 * the settings text. Helpers build move packets, append the trailer byte, and drain every pending
 * reply byte.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"
#include "sim/SimController.h"
#include "sim/SimSettings.h"

namespace {

std::vector<uint8_t> Move(int seq, uint16_t time, int8_t x, int8_t y = 0, int8_t z = 0) {
  // The sequence number and the time are stored low byte first, followed by signed X, Y and Z step
  // counts; the first byte is kept as written.
  return {0x20, static_cast<uint8_t>(seq), static_cast<uint8_t>(seq >> 8), 0, 0, static_cast<uint8_t>(time),
          static_cast<uint8_t>(time >> 8), static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(z), 0};
}

void Send(SimController& c, std::vector<uint8_t> batch, bool trailer = true) {
  // The trailing zero byte is what makes the controller answer the batch with a status record.
  if (trailer) batch.push_back(0);
  c.Receive(batch.data(), batch.size());
}

std::vector<uint8_t> TakeAll(SimController& c) {
  std::vector<uint8_t> b(c.Pending());
  c.Take(b.data(), b.size());
  return b;
}

class Sim : public ::testing::Test {
 protected:
  void SetUp() override { qvclock::UseManualClock(100); }
};

TEST_F(Sim, AnswersTheVersionInBcdAndTheSerialNumberHighByteFirst) {
  SimSettings s;
  s.firmware = 18040002;
  s.hardwareNumber = 0x01020304;
  SimController c(s);
  const uint8_t vers = 9, serial = 48;
  c.Receive(&vers, 1);
  c.Receive(&serial, 1);
  // The firmware's decimal digits go out in pairs as BCD, so 18040002 becomes 0x18 0x04 0x00 0x02,
  // followed by the hardware number's four bytes from the highest down.
  EXPECT_EQ(TakeAll(c), (std::vector<uint8_t>{0x18, 0x04, 0x00, 0x02, 1, 2, 3, 4}));
}

TEST_F(Sim, RunsMovesOnItsClockAndAnswersTheTrailerWithOneRecord) {
  SimController c;
  Send(c, [] {
    std::vector<uint8_t> b = Move(1, 3000, -3);
    const std::vector<uint8_t> m = Move(2, 3000, -3, 2);
    b.insert(b.end(), m.begin(), m.end());
    return b;
  }());
  const std::vector<uint8_t> record = TakeAll(c);
  // One trailer gives one record of 25 bytes, even though two moves were sent.
  ASSERT_EQ(record.size(), 25u);
  EXPECT_EQ(record[0] & 1, 1);  // busy
  EXPECT_EQ(c.MachinePosition(0), 10000);
  qvclock::AdvanceManualClock(2);
  c.Advance();
  // Each packet takes 3000 on the time field, which is 3 ms on the manual clock. A wire count of
  // -3 raises the machine position, so 2 ms in, two steps have been made.
  EXPECT_EQ(c.MachinePosition(0), 10002);  // two of three steps at 2 of 3 ms
  qvclock::AdvanceManualClock(4);
  c.Advance();
  // At 6 ms both packets are done, so X has gone up 6 and Y down 2, from the second packet's +2 on
  // the wire.
  EXPECT_EQ(c.MachinePosition(0), 10006);
  EXPECT_EQ(c.MachinePosition(1), 9998);
  EXPECT_EQ(c.QueuedPackets(), 0u);
  EXPECT_EQ(c.ReachedSequence(), 2);
}


TEST_F(Sim, AReSentNumberCutsTheQueueThereAndGoesOn) {
  SimController c;
  std::vector<uint8_t> b;
  for (int s = 1; s <= 4; ++s) {
    const std::vector<uint8_t> m = Move(s, 10000, -1);
    b.insert(b.end(), m.begin(), m.end());
  }
  Send(c, b);
  ASSERT_EQ(c.QueuedPackets(), 4u);
  // Re-sending number 3 drops 3 and 4, then queues the new 3, leaving three packets.
  Send(c, Move(3, 10000, -5));
  EXPECT_EQ(c.QueuedPackets(), 3u);
  qvclock::AdvanceManualClock(40);
  c.Advance();
  // The three packets take 10 ms each and move X by 1, 1 and 5 steps.
  EXPECT_EQ(c.MachinePosition(0), 10000 + 1 + 1 + 5);
}

TEST_F(Sim, StopDropsTheQueueAtOnceAndTheProbeStopsOnTheSurface) {
  SimSettings s;
  // Z starts three steps short of the surface, so a ten-step move down meets it.
  s.axes[2].start = s.probeSurface - 3;
  SimController c(s);
  // Arm the probe (pin code 6: input bit 5), then move Z down 10 steps (machine Z grows).
  std::vector<uint8_t> b = {0x19, 1, 0, 0, 0, 2, 0, 6};
  const std::vector<uint8_t> m = Move(2, 10000, 0, 0, -10);
  b.insert(b.end(), m.begin(), m.end());
  Send(c, b);
  qvclock::AdvanceManualClock(20);
  c.Advance();
  EXPECT_TRUE(c.ProbeTripped());
  EXPECT_EQ(c.MachinePosition(2), s.probeSurface);
  EXPECT_EQ(c.InputWord() & (1u << 5), 1u << 5);
  Send(c, Move(3, 1000, 0, 0, 1));
  qvclock::AdvanceManualClock(5);
  c.Advance();
  // While the probe stays tripped, a further move does not run until a stop byte arrives.
  EXPECT_EQ(c.MachinePosition(2), s.probeSurface);  // halted until stopped
  const uint8_t stop = 1;
  c.Receive(&stop, 1);
  // The stop empties the queue and clears the tripped probe at once.
  EXPECT_EQ(c.QueuedPackets(), 0u);
  EXPECT_FALSE(c.ProbeTripped());
}

TEST_F(Sim, TheProbeSurfaceIsAPlaneSlopingInXAndY) {
  SimSettings s = ParseSimSettings("probe.surface=40000\nprobe.slope_x=20\nprobe.slope_y=-10\n");
  s.probeBit = 5;
  s.toolSensorBit = -1;
  const struct {
    int32_t x, y, surface;
  } points[] = {{0, 0, 40000}, {10000, 0, 40200}, {0, 10000, 39900}, {10000, 20000, 40000}};
  for (const auto& p : points) {
    s.axes[0].start = p.x;
    s.axes[1].start = p.y;
    // One step short of the surface leaves the input clear, while reaching it sets the input.
    s.axes[2].start = p.surface - 1;
    SimController above(s);
    EXPECT_EQ(above.InputWord() & (1u << 5), 0u) << p.x << "," << p.y;
    s.axes[2].start = p.surface;
    SimController on(s);
    EXPECT_EQ(on.InputWord() & (1u << 5), 1u << 5) << p.x << "," << p.y;
  }
}

TEST_F(Sim, TheStKindSendsAStatusWordWithItsResetAndResyncBits) {
  SimSettings s;
  s.kind = SimKind::St;
  SimController c(s);
  c.StResyncPulse();
  const uint8_t idle = 0;
  c.Receive(&idle, 1);
  c.Receive(&idle, 1);
  const std::vector<uint8_t> r = TakeAll(c);
  // Two idle bytes give two records of 32 bytes each.
  ASSERT_EQ(r.size(), 64u);
  // The status word's low byte comes first, so its bit 8 is bit 0 of the second byte. The resync
  // pulse shows only in the first record.
  EXPECT_EQ(r[1] & 0x01, 0x01);   // bit 8 in the first record only
  EXPECT_EQ(r[33] & 0x01, 0x00);
  c.StReset();
  c.Receive(&idle, 1);
  EXPECT_EQ(TakeAll(c)[1] & 0x08, 0x08);  // bit 11 until "Reset"
  // Bit 11 stays set after StReset until a byte 4 is received.
  const uint8_t reset = 4;
  c.Receive(&reset, 1);
  EXPECT_EQ(TakeAll(c)[1] & 0x08, 0x00);
}

TEST(SimSettingsFile, ChangesTheDefaultsAndSkipsBadLines) {
  int errors = 0;
  // Four lines are rejected, among them "nonsense" and "unknown=1". The second "update.ack" is one
  // too, since 90 is what remains after it.
  const SimSettings s = ParseSimSettings(
      "* machine on the bench\r\nkind = st\nX.start=2500\ny.reference_bit = 9\nprobe.surface=-40\n"
      "hardware=65000\nz.direction=3\nnonsense\nunknown=1\nguard.active=yes\n"
      "update.guard=0xCAFEF00D\nupdate.ack=90\nupdate.bootloader=103\nupdate.firmware=18040002\nupdate.ack=0x100\n",
      &errors);
  EXPECT_EQ(s.kind, SimKind::St);
  EXPECT_EQ(s.axes[0].start, 2500);
  EXPECT_EQ(s.axes[1].referenceBit, 9);
  EXPECT_EQ(s.probeSurface, -40);
  EXPECT_EQ(s.hardwareNumber, 65000u);
  // Setting names are case-insensitive as shown by "X.start", while a direction of 3 leaves -1.
  EXPECT_EQ(s.axes[2].direction, -1);  // 3 is no direction
  EXPECT_TRUE(s.guardActive);
  EXPECT_EQ(s.updateGuard, 0xCAFEF00Du);
  EXPECT_EQ(s.updateAcknowledgement, 90u);
  EXPECT_EQ(s.bootLoader, 103u);
  EXPECT_EQ(s.updatedFirmware, 18040002u);
  EXPECT_EQ(errors, 4);
  // The defaults let homing find the reference switches of the shipped system file.
  const SimSettings d;
  EXPECT_EQ(d.axes[0].referenceBit, 0);
  EXPECT_EQ(d.axes[1].referenceBit, 2);
  EXPECT_EQ(d.axes[2].referenceBit, 3);
  EXPECT_EQ(d.axes[3].referenceBit, 4);
  EXPECT_EQ(d.probeBit, 5);
}

}  // namespace

TEST_F(Sim, TheTipTripsTheProbeAtBlockSidesAndTheBoreWallBelowTheirTop) {
  SimSettings s = ParseSimSettings(
      "probe.tip_radius=1500\nblock1.min_x=50000\nblock1.max_x=80000\nblock1.min_y=0\nblock1.max_y=40000\n"
      "block1.top=20000\nbore.x=150000\nbore.y=100000\nbore.radius=20000\nbore.top=20000\n");
  ASSERT_EQ(s.blockCount, 1);
  ASSERT_TRUE(s.bore.present);
  s.probeBit = 5;
  s.toolSensorBit = -1;
  const struct {
    int32_t x, y, z;
    bool tripped;
  } points[] = {
      {48499, 20000, 25000, false}, {48500, 20000, 25000, true},   // the block's -X side less the tip
      {81500, 20000, 25000, true},  {81501, 20000, 25000, false},  // its +X side
      {48500, 20000, 19999, false},                                // above the block's top
      {150000, 100000, 25000, false}, {168499, 100000, 25000, false}, {168500, 100000, 25000, true},
      {150000, 81500, 25000, true},   {168500, 100000, 19999, false},  // above the bore's rim
  };
  for (const auto& p : points) {
    s.axes[0].start = p.x;
    s.axes[1].start = p.y;
    s.axes[2].start = p.z;
    SimController c(s);
    // A fresh controller is built at each point, so its inputs reflect the starting position
    // alone.
    EXPECT_EQ((c.InputWord() & (1u << 5)) != 0, p.tripped) << p.x << "," << p.y << "," << p.z;
  }
}
