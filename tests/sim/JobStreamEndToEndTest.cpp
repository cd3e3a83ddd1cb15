#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/JobStreamCommands.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/SignalMap.h"
#include "tests/support/TestEnv.h"
#include "tests/sim/LinkedCore.h"

namespace {

// The job stream against the simulated machine (one step per micrometre on every axis).
class JobStreamOnTheMachine : public LinkedCoreTest {
 protected:
  void OpenInMode2() {
    Open();
    Tick(20);
    for (int p = 0; p < 4; ++p) {
      SpeedProfile[p].speed = 20000;
      SpeedProfile[p].prepared = 0;
    }
    ASSERT_EQ(Send("@@\r"), "\r");
    ASSERT_EQ(Send("@M2\r"), "\r");
  }
  bool Idle() {
    return GetJobStreamState() == 0 && MotionPending() == 0 && sim->QueuedPackets() == 0 && CommandRingCount() == 0;
  }
  // Streams the lines as the host does, without waiting for answers, then runs to standstill.
  std::string Stream(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) vk_comm_puts((l + "\r").c_str());
    std::string out;
    EXPECT_TRUE(TickUntil([&] {
      out += Replies();
      return Idle();
    }));
    return out + Replies();
  }
};

// V lines, a continuation, a step line and a half circle end on the machine to the step, and
// the arc runs on its circle.
TEST_F(JobStreamOnTheMachine, AShortJobWithAnArcEndsWhereItShould) {
  OpenInMode2();
  const int32_t z0 = sim->MachinePosition(2);
  for (const char* line : {"V1,X2000,Y1000\r", "x500\r", "L1,z-300\r"}) vk_comm_puts(line);
  // Centre 1000 um ahead in X, half a turn counterclockwise: (180 + 1) x 31 / 100 = 56
  // segments, the last one ending 2000 um further along X.
  vk_comm_puts("K2,x1000,y0,P3141593\r");
  vk_comm_puts("V1,Y0\r");
  double worst = 0;
  ASSERT_TRUE(TickUntil([&] {
    const int32_t x = sim->MachinePosition(0);
    const int32_t y = sim->MachinePosition(1);
    if (y < 999 && x < 4499) worst = std::max(worst, std::fabs(std::hypot(x - 3500.0, y - 1000.0) - 1000.0));
    return Idle();
  }));
  EXPECT_EQ(Replies(), "");
  EXPECT_EQ(sim->MachinePosition(0), 4500);
  EXPECT_EQ(sim->MachinePosition(1), 0);
  EXPECT_EQ(sim->MachinePosition(2), z0 - 300);
  EXPECT_GT(worst, 0.0);  // the arc was seen
  EXPECT_LE(worst, 3.0);
  EXPECT_EQ(CorePosition[0], 4500);
  EXPECT_EQ(GetLinkAxisPosition(0), 4500);
}

struct MarkCase {
  const char* name;
  int32_t inccm;
  std::vector<std::string> lines;
  const char* count;
};

class LineMarks : public JobStreamOnTheMachine, public ::testing::WithParamInterface<MarkCase> {};

// A mark travels to the controller with the motion after it, so each job ends with a move.
TEST_P(LineMarks, AreCountedAsTheControllerReachesThem) {
  OpenInMode2();
  CoreParamTable[CP_INCCM].value = GetParam().inccm;
  ASSERT_EQ(Send("@N0\r"), "\r");
  Stream(GetParam().lines);
  EXPECT_EQ(Send("@N\r"), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(
    Inccm, LineMarks,
    ::testing::Values(MarkCase{"EveryLine", 0, {"V1,x100", "x100", "D5", "W50", "E", "x100"}, "@N5\r"},
                      MarkCase{"OnlyE", 1, {"V1,x100", "E", "x100", "D5", "E", "x100"}, "@N2\r"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DwellCase {
  const char* line;
  size_t waits;
};

class Dwells : public JobStreamOnTheMachine, public ::testing::WithParamInterface<DwellCase> {};

TEST_P(Dwells, SendOneWaitPacketPer50ms) {
  OpenInMode2();
  TickUntilStanding();
  sim->ClearJournal();
  Stream({GetParam().line});
  ASSERT_TRUE(TickUntilStanding());  // dwell blocks are not motion: wait until they are sent
  // A Wait packet travels as a Move packet of 50 ms without steps.
  size_t waits = 0;
  for (const std::string& e : Journal("Move ")) {
    const std::vector<std::string> f = Fields(e);
    if (f[2] == "50000" && f[3] == "0" && f[4] == "0" && f[5] == "0" && f[6] == "0") ++waits;
  }
  EXPECT_EQ(waits, GetParam().waits);
}

INSTANTIATE_TEST_SUITE_P(Lines, Dwells,
                         ::testing::Values(DwellCase{"W500", 10}, DwellCase{"W99", 1}, DwellCase{"W49", 0}),
                         qvtest::CaseIndexName);

struct FlagCase {
  const char* line;
  int32_t flags;
};

class MoveBlockFlags : public JobStreamOnTheMachine, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(MoveBlockFlags, FollowTheFlagByte) {
  OpenInMode2();
  Stream({"C08", GetParam().line});
  EXPECT_EQ(pAppPtr->moveBlockFlags, GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(Bytes, MoveBlockFlags,
                         ::testing::Values(FlagCase{"C08", 2}, FlagCase{"C10", 0}, FlagCase{"C58", 4},
                                           FlagCase{"C40", 6}),
                         qvtest::CaseIndexName);

// When the stream runs dry the motion ramps down by itself: the last packets run slower
// than the cruise.
TEST_F(JobStreamOnTheMachine, TheMotionRampsDownWhenTheStreamRunsDry) {
  OpenInMode2();
  TickUntilStanding();
  sim->ClearJournal();
  Stream({"V1,x5000"});
  double fastest = 1e9;
  double last = 0;
  for (const std::string& e : Journal("Move ")) {
    const std::vector<std::string> f = Fields(e);
    const double steps = std::fabs(std::stod(f[3]));
    if (steps == 0) continue;
    last = std::stod(f[2]) / steps;
    fastest = std::min(fastest, last);
  }
  EXPECT_GT(last, 4 * fastest);
}

// "T2" ramps down once, after the second move has been planned, and never again.
TEST_F(JobStreamOnTheMachine, TheEndRampCountdownFiresOnce) {
  OpenInMode2();
  SpeedProfile[0].speed = 2000;
  SpeedProfile[0].prepared = 0;
  const auto planned = [&](const char* line) {
    vk_comm_puts(line);
    EXPECT_TRUE(TickUntil([&] { return CommandRingCount() == 0 && GetJobStreamState() == 2; }, 2000));
    return IsBraked();
  };
  vk_comm_puts("T2\r");
  EXPECT_EQ(planned("V1,x5000\r"), 0);
  EXPECT_EQ(planned("x5000\r"), 1);
  EXPECT_EQ(planned("x5000\r"), 0);
  EXPECT_EQ(planned("x5000\r"), 0);
}

struct DropCase {
  const char* name;
  const char* line;
};

class StreamDrop : public JobStreamOnTheMachine, public ::testing::WithParamInterface<DropCase> {};

// A brake or a stop ends the job: what is still waiting of the stream is dropped and the
// positions come from the link.
TEST_P(StreamDrop, DropsTheRestOfTheStream) {
  OpenInMode2();
  SpeedProfile[0].speed = 2000;
  SpeedProfile[0].prepared = 0;
  const int32_t x0 = sim->MachinePosition(0);
  for (int i = 0; i < 150; ++i) vk_comm_puts("V1,x1000\r");  // more than the block ring holds
  Tick(300);
  ASSERT_GT(CommandRingCount(), 0);
  ASSERT_EQ(Send(GetParam().line), "\r");
  std::string out;
  ASSERT_TRUE(TickUntil([&] {
    out += Replies();
    return Idle();
  }));
  EXPECT_EQ(CommandRingCount(), 0);
  EXPECT_LT(sim->MachinePosition(0), x0 + 100000);
  EXPECT_EQ(CoreStepPosition[0], GetLinkAxisPosition(0));
  EXPECT_EQ(CorePosition[0], GetLinkAxisPosition(0));
  // The stream goes on from where the machine stands.
  const int32_t at = sim->MachinePosition(0);
  Stream({"V1,x100"});
  EXPECT_EQ(sim->MachinePosition(0), at + 100);
}

INSTANTIATE_TEST_SUITE_P(Lines, StreamDrop,
                         ::testing::Values(DropCase{"Brake", "@B\r"}, DropCase{"Stop", "@S\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A move line that arrives while a limit switch is active is dropped without an error.
TEST_F(JobStreamOnTheMachine, AMoveDuringALimitSwitchIsDropped) {
  Open();
  Tick(20);
  // X plus end on controller line 1; the port's bit 7 is inverted by the hardware.
  ASSERT_EQ(Send("#I243,001h,7,1\r"), "\r");
  ASSERT_EQ(Send("@@\r"), "\r");
  ASSERT_EQ(Send("@M2\r"), "\r");
  sim->ForceInput(1, 1);
  Tick(20);
  ASSERT_NE(LimitSwitchBits, 0);
  const int32_t x0 = sim->MachinePosition(0);
  EXPECT_EQ(Stream({"V1,x1000"}), "");
  EXPECT_EQ(sim->MachinePosition(0), x0);
}

// The host holds back on XOFF and goes on at XON: a stream longer than the command ring
// arrives whole.
TEST_F(JobStreamOnTheMachine, FlowControlHoldsBackALongStreamWithoutLoss) {
  OpenInMode2();
  const int32_t x0 = sim->MachinePosition(0);
  const int kLines = 12000;  // 6 bytes each: more than the 65536-byte ring
  bool held = false;
  bool sawXoff = false;
  int sent = 0;
  for (int tick = 0; tick < 400000 && (sent < kLines || !Idle()); ++tick) {
    const auto readFlow = [&] {
      while (vk_comm_avail()) {
        const char c = vk_comm_getc();
        if (c == static_cast<char>(kChannelXoff)) held = sawXoff = true;
        if (c == static_cast<char>(kChannelXon)) held = false;
      }
    };
    readFlow();
    for (int i = 0; i < 200 && !held && sent < kLines; ++i, ++sent) {
      ASSERT_TRUE(vk_comm_puts("V1,x2\r"));
      readFlow();
    }
    Tick();
  }
  EXPECT_TRUE(sawXoff);
  EXPECT_EQ(sent, kLines);
  EXPECT_EQ(sim->MachinePosition(0), x0 + 2 * kLines);
}

}  // namespace
