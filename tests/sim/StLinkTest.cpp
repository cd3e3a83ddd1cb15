#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreState.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/LinkStart.h"
#include "core/engine/LinkTimer.h"
#include "core/engine/LinkWorkArea.h"
#include "platform/DeviceSelection.h"
#include "platform/FtDriver.h"
#include "platform/SerialLine.h"
#include "tests/sim/LinkedCore.h"

namespace {

// A controller of the ST kind on a pseudo-terminal that stands for COM3. The saved port
// (USBCOM 5) is tried first and has nothing; then the search runs from COM1.
class StLink : public LinkedCoreTest {
 protected:
  void SetUp() override {
    LinkedCoreTest::SetUp();
    serialKind = true;
    stPort = 2;
    for (int p : {0, 1, 4}) SetComPortOverride(p, "/nonexistent/port" + std::to_string(p));
    WriteSystemFile({"DEBUG=1", "USBCOM=5"});
    // The simulated driver lists no FTDI device for the ST kind, so the link searches the ports.
    Open();
  }
};

TEST_F(StLink, FindsTheControllerOnItsPortAndStartsIt) {
  EXPECT_TRUE(LinkIsSerialKind());
  EXPECT_EQ(CoreConnectionState, 10);
  EXPECT_EQ(CoreParamValue(CP_USBCOM), 3);
  EXPECT_EQ(LinkTimerPeriod(), 1);
  const std::string log = CoreLogText();
  EXPECT_NE(log.find("Saved COM    = 5\r\nTry COM port = 1\r\nTry COM port = 2\r\nTry COM port = 3\r\nWartezeit"),
            std::string::npos)
      << log.substr(0, 2000);
  EXPECT_NE(log.find("ST ComPort   = 3"), std::string::npos);
  EXPECT_NE(log.find("HW Nummer    = 10001"), std::string::npos);
  const std::vector<std::string> wire = JournalOfAtLeast(8);
  ASSERT_GE(wire.size(), 8u);
  // The probe's version request, then the start proper.
  EXPECT_EQ(std::vector<std::string>(wire.begin(), wire.begin() + 8),
            (std::vector<std::string>{"Vers", "Vers", "Serial", "Reset", "Stop", "DrehOvr 128", "Prell 20", "EStop 0"}));
  Tick(20);
  EXPECT_EQ(Send("@V8\r"), "@V1\r");
  EXPECT_EQ(Send("@V9\r"), "@V4018040002\r");
  EXPECT_EQ(Send("@V5\r"), "@V10001\r");
}

TEST_F(StLink, MovesArriveOverTheFramedLine) {
  Tick(20);
  Move(1500, -700, 0, 0);
  EXPECT_EQ(sim->MachinePosition(0), 11500);
  EXPECT_EQ(sim->MachinePosition(1), 9300);
  Tick(10);
  EXPECT_EQ(GetLinkAxisPosition(0), 11500);
  EXPECT_EQ(GetLinkAxisPosition(1), 9300);
}

TEST_F(StLink, AControllerResetDropsTheQueueAndReportsTheTimeOut) {
  Tick(20);
  StartMove(20000, 0, 0, 0);
  Tick(200);
  sim->StReset();
  // The reset travels through the pseudo-terminal, which a loaded machine may hand on late.
  std::string replies;
  for (int t = 0; t < 500 && replies.empty(); ++t) {
    Tick();
    replies += Replies();
  }
  EXPECT_EQ(replies, "*413\r");
  EXPECT_FALSE(Journal("Reset").empty());
  EXPECT_EQ(pAppPtr->outUSB, pAppPtr->inzeiger);
}

TEST_F(StLink, TheResyncBitRenumbersFromTheControllersPacket) {
  Tick(20);
  sim->StResyncPulse();
  Tick(20);
  Move(300, 0, 0, 0);
  EXPECT_EQ(sim->MachinePosition(0), 10300);
}

}  // namespace
