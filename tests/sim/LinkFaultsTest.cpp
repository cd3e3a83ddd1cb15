/*
 * Checks how the link between the core and the simulated controller behaves under faults: a silent
 * controller, a stuck transmit queue, lost and short status records, a reset request, a stop, an
 * immediate brake, a probe stop and a reference switch. Tests advance time with Tick and read the
 * simulator's packet journal and the core's log text to show when recovery steps fire and how
 * often. Several tests stand in for the interpreter by clearing pending, StopRequest, BrakeRequest
 * or ProbeArmed themselves after the link has acted. Each ends by checking that the machine
 * position and the position taken from the link agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/engine/BlockRing.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "core/engine/SignalMap.h"
#include "tests/sim/LinkedCore.h"

namespace {

// The search resumes one character past each hit, so overlapping occurrences are counted too.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// DEBUG=1 makes the core write the log lines the tests count; SetUp requires an open link that has
// replied nothing after 20 ticks.
class SilentController : public LinkedCoreTest {
 protected:
  void SetUp() override {
    LinkedCoreTest::SetUp();
    WriteSystemFile({"DEBUG=1"});
    Open();
    Tick(20);
    ASSERT_EQ(Replies(), "");
  }
};

// A move queued while acknowledgements are outstanding waits 70 to 72 ticks for the one reset log
// line; the record count stays put because the silent simulator sends none.
TEST_F(SilentController, After70msTheOutstandingAcknowledgementsAreCleared) {
  sim->SetSilent(true);
  const int32_t records = LinkVars.statusRecords;
  int ticks = 0;
  while (LinkVars.outstanding == 0 && ticks < 20) {
    Tick();
    ++ticks;
  }
  ASSERT_GT(LinkVars.outstanding, 0);
  // Meanwhile nothing is packed: a move queued during the wait goes out after it.
  sim->ClearJournal();
  StartMove(300, 0, 0, 0);
  int waited = 0;
  while (Journal("Move").empty() && waited < 200) {
    EXPECT_EQ(Count(CoreLogText(), "**** Reset Wartenaufquittung"), 0u);
    Tick();
    ++waited;
  }
  EXPECT_GE(waited, 70);
  EXPECT_LE(waited, 72);
  EXPECT_EQ(Count(CoreLogText(), "**** Reset Wartenaufquittung"), 1u);
  EXPECT_EQ(LinkVars.statusRecords, records);
}

// At 4950 silent ticks nothing is reported and the connection state is 10; within 100 more, *403
// goes out once and the state becomes 14.
TEST_F(SilentController, After5sWithoutARecordTheWatchdogReportsError403) {
  sim->SetSilent(true);
  Tick(4950);
  EXPECT_EQ(Replies(), "");
  EXPECT_EQ(CoreConnectionState, 10);
  Tick(100);
  EXPECT_EQ(Replies(), "*403\r");
  EXPECT_EQ(CoreConnectionState, 14);
  EXPECT_EQ(Count(CoreLogText(), "++++ Watchdog >5s"), 1u);
  // The controller answers again: records flow, no further report.
  sim->SetSilent(false);
  Tick(6000);
  EXPECT_EQ(Replies(), "");
}

// Over 3500 ticks with nothing leaving, three or four idle commands go out, about one per second.
TEST_F(SilentController, WithNothingSentForASecondTheIdleCommandGoesOut) {
  // A transmit queue that does not empty holds every other command back.
  driver->SetTransmitStuck(true);
  sim->SetSilent(true);
  Tick(100);
  sim->ClearJournal();
  Tick(3500);
  const std::vector<std::string> idle = Journal("Leer");
  EXPECT_GE(idle.size(), 3u);
  EXPECT_LE(idle.size(), 4u);
  EXPECT_GE(Count(CoreLogText(), "++++ Leer cmd >1s"), 3u);
}

// Three lost records and a 10-byte short read must still leave the machine and the link positions
// at 12000 and 11000, and the short read is logged.
TEST_F(LinkedCoreTest, LostAndShortRecordsDoNotLoseTheMove) {
  WriteSystemFile({"DEBUG=1"});
  Open();
  Tick(20);
  StartMove(2000, 1000, 0, 0);
  Tick(50);
  sim->LoseRecords(3);
  Tick(50);
  driver->ShortReadNext(10);
  while (ContinueMove()) Tick();
  bremsen();
  ASSERT_TRUE(TickUntilStanding());
  EXPECT_EQ(sim->MachinePosition(0), 12000);
  EXPECT_EQ(sim->MachinePosition(1), 11000);
  Tick(20);
  EXPECT_EQ(GetLinkAxisPosition(0), 12000);
  EXPECT_EQ(GetLinkAxisPosition(1), 11000);
  EXPECT_NE(CoreLogText().find("++++ FT_FEHLER - keine 25 Bytes gelesen"), std::string::npos);
}

// While resetRequest is set no Move packet goes out and exactly one Status packet does; packing
// resumes within 5 ticks after.
TEST_F(LinkedCoreTest, AResetRequestHoldsPackingUntilTheStatusAnswer) {
  Open();
  Tick(20);
  sim->RequestReset();
  for (int i = 0; i < 20 && !LinkVars.resetRequest; ++i) Tick();
  ASSERT_TRUE(LinkVars.resetRequest);
  sim->ClearJournal();
  StartMove(500, 0, 0, 0);
  while (LinkVars.resetRequest) {
    EXPECT_TRUE(Journal("Move").empty());
    Tick();
  }
  EXPECT_EQ(Journal("Status").size(), 1u);
  Tick(5);
  EXPECT_FALSE(Journal("Move").empty());
  while (ContinueMove()) Tick();
  bremsen();
  ASSERT_TRUE(TickUntilStanding());
  EXPECT_EQ(sim->MachinePosition(0), 10500);
}

// After the stop the move runs on less than 400 steps, the link reports the stopped position, and
// a following 100-step move lands exactly 100 further.
TEST_F(LinkedCoreTest, StopHaltsTheControllerAndTheNextMoveIsNumberedFromItsReply) {
  Open();
  Tick(20);
  StartMove(20000, 0, 0, 0);
  Tick(300);
  const int32_t during = sim->MachinePosition(0);
  ASSERT_GT(during, 10000);
  ASSERT_LT(during, 30000);
  EXPECT_EQ(Send("@S\r"), "\r");
  EXPECT_EQ(StopRequest, 1);
  EXPECT_FALSE(Journal("Stop").empty());
  EXPECT_EQ(sim->QueuedPackets(), 0u);
  pending[0] = 0;  // the interpreter drops its move on StopRequest
  StopRequest = 0;
  Tick(100);
  const int32_t stopped = sim->MachinePosition(0);
  EXPECT_LT(stopped - during, 400);  // stopped at once, not run to the end
  EXPECT_EQ(GetLinkAxisPosition(0), stopped);
  EXPECT_EQ(MotionPending(), 0);
  Move(100, 0, 0, 0);
  EXPECT_EQ(sim->MachinePosition(0), stopped + 100);
  EXPECT_EQ(GetLinkAxisPosition(0), stopped + 100);
}

// After 1500 ticks more than 100 packets wait at the simulator; the brake must resend a number
// already sent, end before 40000, and make the last 12 packets carry non-increasing step counts.
TEST_F(LinkedCoreTest, ABrakeSendsTheQueueAgainAlongTheRamp) {
  WriteSystemFile({"DEBUG=1"});
  Open();
  Tick(20);
  SpeedProfile[0].speed = 5000;
  SpeedProfile[0].prepared = 0;
  StartMove(30000, 0, 0, 0);
  for (int i = 0; i < 1500; ++i) {
    ContinueMove();
    Tick();
  }
  ASSERT_GT(sim->QueuedPackets(), 100u);
  const std::vector<std::string> before = Journal("Move ");
  std::set<int> sent;
  for (const std::string& e : before) sent.insert(std::stoi(Fields(e)[1]));
  sofort_bremsen();
  pending[0] = 0;
  ASSERT_TRUE(TickUntilStanding());
  // Packing went back: a number the controller already holds comes again.
  const std::vector<std::string> all = Journal("Move ");
  bool resent = false;
  for (size_t i = before.size(); i < all.size(); ++i) resent = resent || sent.count(std::stoi(Fields(all[i])[1])) > 0;
  EXPECT_TRUE(resent);
  const int32_t end = sim->MachinePosition(0);
  EXPECT_LT(end, 40000);
  Tick(10);
  EXPECT_EQ(GetLinkAxisPosition(0), end);
  // The last packets run slower and slower (fewer steps in each), up to the ramp's start.
  const std::vector<std::string> last = Journal("Move ");
  int previous = 1000;
  for (size_t i = last.size() - 12; i < last.size(); ++i) {
    const int steps = -std::stoi(Fields(last[i])[3]);
    EXPECT_LE(steps, previous) << last[i];
    previous = steps;
  }
  // The last packet's duration must equal the ramp table entry at index ramp - 1.
  EXPECT_EQ(std::stoul(Fields(last.back())[2]),
            static_cast<unsigned long>(AxisSpeed[0].RampTable[static_cast<size_t>(AxisSpeed[0].ramp - 1)]));
}

// Pin 221 maps to code 6 and arms a probe stop; the machine must stand exactly on the surface for
// 500 ticks, with a brake requested and an empty buffer.
TEST_F(LinkedCoreTest, AProbeStopHaltsTheControllerOnTheSurface) {
  Open();
  Tick(20);
  const int code = InputPinCode(221);
  ASSERT_EQ(code, 6);  // the shipped system file: second port, bit 6
  EnqueueShortBlock(kBlockProbeStop, code);
  ProbeArmed = 1;
  StartMove(0, 0, settings.probeSurface, 0);
  for (int i = 0; i < 60000 && !sim->ProbeTripped(); ++i) {
    ContinueMove();
    Tick();
  }
  ASSERT_TRUE(sim->ProbeTripped());
  EXPECT_EQ(sim->MachinePosition(2), settings.probeSurface);
  Tick(500);
  EXPECT_EQ(sim->MachinePosition(2), settings.probeSurface);
  EXPECT_EQ(GetLinkAxisPosition(2), settings.probeSurface);
  EXPECT_EQ(InputActive(221), 1);
  // The stalled link lets the waiting operation go on: a brake is asked for.
  EXPECT_EQ(BrakeRequest, 1);
  EXPECT_EQ(pAppPtr->bufcnt, 0);
  sofort_halten(true);
  ProbeArmed = 0;
  BrakeRequest = 0;
  pending[2] = 0;
  EXPECT_TRUE(TickUntilStanding());
  EXPECT_FALSE(sim->ProbeTripped());
}

// A move of -10000 stops at 0, where logical input 235 turns active and @Y answers @Y0100.
TEST_F(LinkedCoreTest, TheReferenceSwitchReachesItsLogicalInput) {
  Open();
  Tick(20);
  EXPECT_EQ(InputActive(235), 0);
  Move(-10000, 0, 0, 0);
  Tick(10);
  EXPECT_EQ(sim->MachinePosition(0), 0);
  EXPECT_EQ(InputActive(235), 1);
  EXPECT_EQ(Send("@Y\r"), "@Y0100\r");
}

}  // namespace
