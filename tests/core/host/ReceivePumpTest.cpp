/*
 * Checks ReceivePump. It reads the controller's bytes from the in-process channel and sorts them
 * into single event bytes, position reports starting with !, input events starting with =, error
 * lines starting with *, and reply lines ending in a carriage return, updating the shared globals
 * as it goes. It also keeps time: it sends the @X keep-alive after silence, switches offline, and
 * probes an offline controller with @M. The fixture sets Tick and every last-time stamp to the
 * same value, so no timer fires until a test moves the clock. Feed plays the controller, and Sent
 * drains what the host wrote.
 */
#include "core/host/ReceivePump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/engine/InProcessChannel.h"
#include "core/host/CoreFileTransfer.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "operations/InputMessages.h"
#include "run/JobRun.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/CoreChannel.h"

namespace {

class ReceiveSide : public testing::Test {
 protected:
  void SetUp() override {
    // Each of the three stamps equals Tick, so no elapsed-time check fires before a test moves one
    // of them.
    Tick = 100000;
    LastSendTime = LastReplyTime = LastProbeTime = Tick;
  }
  // The controller's bytes, as they arrive in the channel.
  static void Feed(const std::string& bytes) {
    for (char c : bytes) PutReplyByte(static_cast<uint8_t>(c));
  }
  // Everything the host sent since the last look.
  static std::string Sent() {
    // Query-channel bytes are gathered before host-channel bytes, so the result is ordered by
    // channel, not by sending time.
    std::string out;
    while (QueryBytesWaiting()) out += static_cast<char>(ReadQueryByte());
    while (HostBytesWaiting()) out += static_cast<char>(ReadHostByte());
    return out;
  }
  OpenCoreChannel channel;
  ProtocolCapture protocol;
};

// name labels the trace, bytes are fed in one go, and check runs after a single pump.
struct StreamCase {
  const char* name;
  std::string bytes;
  std::function<void()> check;
};

TEST_F(ReceiveSide, SplitsTheStreamIntoEventsPositionsAndReplyLines) {
  const StreamCase cases[] = {
      {"an event byte before a line stays out of it", std::string("\x01@M0\r"),
       [] {
         EXPECT_EQ(MoveDoneReceived, 1);
         EXPECT_STREQ(LastReplyLine(), "@M0\r");
         EXPECT_EQ(ReplyReceived, 1);
       }},
      {"a position reply", "@PY-1234\r",
       [] {
         EXPECT_EQ(PositionReplyReceived, 1);
         EXPECT_EQ(MachinePosition[1], -1234);
         EXPECT_EQ(DisplayedPosition[1], -1234);
       }},
      {"the status reply's bits", "@XD5\r",
       [] {
         EXPECT_EQ(AxesMoving, 1);
         EXPECT_EQ(Output242On, 0);
         EXPECT_EQ(Output243On, 1);
         EXPECT_EQ(Output244On, 1);
         EXPECT_EQ(LinkFlushReported, 1);
         EXPECT_EQ(CoreLinkDown, 0);
         EXPECT_EQ(MachineHomed, 1);
       }},
      {"error 21 counts but is not kept", "*021\r",
       [] {
         EXPECT_EQ(ControllerErrorNo, 0);
         EXPECT_EQ(ControllerErrorLines, 1);
       }},
      {"error 31 before the version is known neither counts nor is kept", "*031\r",
       [] {
         EXPECT_EQ(ControllerErrorNo, 0);
         EXPECT_EQ(ControllerErrorLines, 0);
       }},
      {"another error is kept and counted", "*400\r",
       [] {
         EXPECT_EQ(ControllerErrorNo, 400);
         EXPECT_EQ(ControllerErrorLines, 1);
       }},
      {"a first character before a lone @ goes", "x@V1\r", [] { EXPECT_STREQ(LastReplyLine(), "@V1\r"); }},
      {"characters outside the reply set are left out", "@V\x7f{1}\r", [] { EXPECT_STREQ(LastReplyLine(), "@V1\r"); }},
      {"a position report changes only the values it names", "!X100Y-5\r",
       [] {
         EXPECT_EQ(ReportedPosition[RepX], 100);
         EXPECT_EQ(ReportedPosition[RepY], -5);
         EXPECT_EQ(ReportedPosition[RepZ], 7);
         EXPECT_EQ(PositionChangedMark, 1);
         EXPECT_EQ(ReplyReceived, 0);
       }},
      {"an input event is queued", "=481\r",
       [] {
         EXPECT_EQ(PopEventCode(), 481);
         EXPECT_EQ(ReplyReceived, 0);
       }},
      {"an input event of four digits is neither queued nor a reply", "=4811\r",
       [] {
         EXPECT_FALSE(HasEventCode());
         EXPECT_EQ(ReplyReceived, 0);
       }},
      {"the job line", "@N42\r", [] { EXPECT_EQ(CurrentNcLine, 42); }},
      {"the lock event locks the machine", "\x0a", [] { EXPECT_EQ(MachineLocked, 1); }},
      {"the unlock event releases it", "\x0b", [] { EXPECT_EQ(MachineLocked, 0); }},
      {"a short input event line does not shift the next reply", "=12\r@M0\r",
       [] {
         EXPECT_FALSE(HasEventCode());
         EXPECT_STREQ(LastReplyLine(), "@M0\r");
       }},
  };
  // Each case starts from a reset receive side with cleared flags, errors and codes, so leftovers
  // from one case cannot pass the next.
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetReceiveSide();
    ReplyReceived = PositionReplyReceived = MoveDoneReceived = PositionChangedMark = 0;
    ControllerErrorNo = ControllerErrorLines = 0;
    // Z is preset to 7 so the report case can show that a value it does not name is left
    // untouched.
    ReportedPosition[RepZ] = 7;
    ClearEventCodes();
    Feed(c.bytes);
    ReceivePump();
    c.check();
  }
}

TEST_F(ReceiveSide, ProtocolsWhatItReads) {
  ProtocolDetail = true;
  ControllerOffline = 1;
  Feed("\x01@M0\r!X1\r=481\r");
  ReceivePump();
  // With the detail flag set, the pump also protocols its buffer pointer.
  EXPECT_TRUE(protocol.Has("(bufptr) 0"));
  // An event byte is protocolled as # with two hex digits; a reply is protocolled after two
  // spaces.
  EXPECT_TRUE(protocol.Has("#01"));
  EXPECT_TRUE(protocol.Has("  @M0"));
  EXPECT_TRUE(protocol.Has("=481"));
  // Position reports go straight to the file, with one blank more.
  EXPECT_NE(qvtest::ReadFile(ProtocolFileName).find(" :    !X1\n"), std::string::npos);
}

TEST_F(ReceiveSide, ArbitraryBytesNeverLeaveTheRingOrTheReplyLine) {
  ZustandOp(PUSH, ZsCommand);  // the guard byte stops nothing here
  uint32_t seed = 12345;
  // A linear congruential generator; returning the top eight bits makes r run from 0 to 255, so
  // about 200 in 256 picks come from the 22-character alphabet and the rest are raw bytes.
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 24; };
  for (int round = 0; round < 400; ++round) {
    std::string chunk;
    // Chunks are 1 to 200 bytes long, so a line can run on across many pumps.
    const size_t length = 1 + next() % 200;
    for (size_t i = 0; i < length; ++i) {
      const uint32_t r = next();
      // Mostly the reply alphabet, with line ends, collectors and event bytes among it.
      chunk += r < 200 ? "@!=,*-XYZPN0123456789\r"[r % 22] : static_cast<char>(next());
    }
    Feed(chunk);
    ReceivePump();
    // However the bytes fall, the stored reply line never grows past 1001 characters.
    ASSERT_LE(std::strlen(LastReplyLine()), 1001u);
  }
  Feed("\r\r@M0\r");  // ends an input event and a position report that may be open
  ReceivePump();
  EXPECT_STREQ(LastReplyLine(), "@M0\r") << "the stream keeps its footing";
}

TEST_F(ReceiveSide, InputEventsRaiseAndClearMessagesAndAnswerBoxes) {
  InputMessagesOn = 1;
  // Each input event line with messages on raises its table entry, here entries 2 and 19.
  Feed("=483\r=500\r");
  ReceivePump();
  EXPECT_EQ(InputMessageTable[2].active, 1);
  EXPECT_EQ(InputMessageTable[19].active, 1);
  Input200Assigned = 1;
  InputMessageTable[19].active = 0;
  // The second batch clears entry 2 and sets the ErrorQuit registry value; the repeated 500 no
  // longer raises entry 19.
  Feed("=500\r=739\r=548\r");
  ReceivePump();
  EXPECT_EQ(InputMessageTable[19].active, 0) << "input 200 belongs to a signal";
  EXPECT_EQ(InputMessageTable[2].active, 0);
  EXPECT_EQ(RegInt(RegValueId::ErrorQuit), 1);
  std::vector<int32_t> codes;
  while (HasEventCode()) codes.push_back(PopEventCode());
  // Every code stays queued in arrival order, whether or not it changed a message.
  EXPECT_EQ(codes, (std::vector<int32_t>{483, 500, 500, 739, 548}));
}

TEST_F(ReceiveSide, TheGuardEventsStopTheJobAndAreProtocolled) {
  ZustandOp(PUSH, ZsJobRun);
  plzustand = 5;
  // Byte 0x08 reports the guard open; 0x09 below reports it closed.
  Feed("\x08");
  ReceivePump();
  EXPECT_EQ(GuardOpen, 1);
  EXPECT_EQ(plzustand, 49);  // cancelled in the start checks
  EXPECT_TRUE(protocol.Has("#08"));
  EXPECT_TRUE(protocol.Has("Schutzhaube offen"));
  EXPECT_TRUE(protocol.Has("Cancel job"));
  Feed("\x09");
  ReceivePump();
  EXPECT_EQ(GuardOpen, 0);
  EXPECT_TRUE(protocol.Has("Schutzhaube geschlossen"));
}

TEST_F(ReceiveSide, KeepAliveWaitsLongerOnceTheControllerKindIsKnown) {
  ControllerOffline = 0;
  for (int32_t variant : {0, 3}) {
    SCOPED_TRACE(variant);
    ControllerVariant = variant;
    // The keep-alive waits 750 ticks until the controller variant is known and 7000 after.
    const int32_t interval = variant ? 7000 : 750;
    LastSendTime = LastReplyTime = Tick;
    // Exactly the interval elapsing sends nothing: the wait has to be exceeded.
    Tick += interval;
    ReceivePump();
    EXPECT_EQ(Sent(), "");
    Tick += 1;
    // The reply stamp is fresh, yet @X still goes out, so the keep-alive is timed from
    // LastSendTime.
    LastReplyTime = Tick;
    ReceivePump();
    EXPECT_EQ(Sent(), "@X\r");
    EXPECT_EQ(LastSendTime, Tick);
  }
}

TEST_F(ReceiveSide, SilenceSwitchesOfflineOnlyWhenNoByteWaits) {
  ControllerOffline = 0;
  ZustandOp(PUSH, ZsJobRun);  // no error box in a running job
  Feed("@");
  // Both stamps are set just past the reply and send limits, so only the waiting byte can keep the
  // controller online.
  LastReplyTime = Tick - 3001;
  LastSendTime = Tick - 401;
  {
    // The byte waits in the channel while the pump looks at the time.
    ReceivePump();
  }
  EXPECT_EQ(ControllerOffline, 0);
  // The first pump read the waiting byte and moved the stamps, so they are set back again; with
  // nothing waiting, the pump now switches offline.
  LastReplyTime = Tick - 3001;
  LastSendTime = Tick - 401;
  ReceivePump();
  EXPECT_EQ(ControllerOffline, 1);
  EXPECT_TRUE(protocol.Has("Connection offline"));
}

TEST_F(ReceiveSide, AnOfflineControllerIsProbedAndItsAnswerStartsTheCheck) {
  ControllerOffline = 1;
  // The last probe is more than 2000 ticks old, so the pump probes with @M.
  LastProbeTime = Tick - 2001;
  ReceivePump();
  EXPECT_EQ(Sent(), "@M\r");
  Feed("@M0\r");
  ReceivePump();
  EXPECT_EQ(CurrentZustand, ZsIdle) << "the answer is taken a second after the probe";
  // A second later, the held answer starts the command state with operation 2 and is consumed as a
  // reply.
  Tick += 1001;
  ReceivePump();
  EXPECT_EQ(CurrentZustand, ZsCommand);
  EXPECT_EQ(CommandOp, 2);
  EXPECT_EQ(ReplyReceived, 0);
  // The probe stamp moves to 700 past the probe time: with the probe at 100000 and the answer
  // taken at 101001, LastProbeTime becomes 100700.
  EXPECT_EQ(LastProbeTime, Tick - 1001 + 700);
  // A controller in an error state is left alone.
  ControllerErrorState = 1;
  Tick += 5000;
  ReceivePump();
  EXPECT_EQ(Sent(), "");
}

TEST_F(ReceiveSide, ANearlyFullRingPausesTheReading) {
  // 1020 bytes without a line end: the pump stops reading and leaves five of them in the ring.
  Feed(std::string(1020, 'a'));
  ReceivePump();
  EXPECT_TRUE(protocol.Has("*** Empfangspuffer-Überlauf verhindert"));
  EXPECT_EQ(ReplyRingCount(), 5);
  Feed("\r");
  ReceivePump();
  EXPECT_EQ(ReplyRingCount(), 0);
  // After the carriage return the ring is empty, and the finished line holds 100 of the a's and
  // the carriage return.
  EXPECT_EQ(std::string(LastReplyLine()), std::string(100, 'a') + "\r");
}

TEST_F(ReceiveSide, CommaFramedLinesOnlyDuringACoreFileTransfer) {
  // Outside a core file transfer, commas are ordinary characters and the carriage return ends the
  // line.
  Feed("a,b,c\r");
  ReceivePump();
  EXPECT_STREQ(LastReplyLine(), "a,b,c\r");
  EXPECT_EQ(CommaLineReceived, 0);
  ResetReceiveSide();
  CoreFileTransferActive = 1;
  // During a transfer the trailing comma ends the line and is stored as a carriage return, while
  // the inner comma and the braces stay.
  Feed("x{1},y,");
  ReceivePump();
  EXPECT_EQ(CommaLineReceived, 1);
  EXPECT_STREQ(LastReplyLine(), "x{1},y\r");
}

}  // namespace
