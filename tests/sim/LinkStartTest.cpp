/*
 * Checks how the core starts its link against the simulated controller. A successful start is
 * checked in order: the driver calls, the first commands on the wire, the protocol lines, the log
 * lines, and status records that keep arriving while ticking. Queries after the start, the
 * hardware number taken from the opened device's serial, and start failures are checked too. The
 * failures are a refused driver call, no chosen device, and a simulator without a device; each
 * gives one "*400" reply and leaves the link timer stopped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/engine/CoreState.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkTimer.h"
#include "platform/DeviceSelection.h"
#include "tests/sim/LinkedCore.h"

namespace {

// The order of the journal entries of interest, with others in between allowed.
void ExpectInOrder(const std::vector<std::string>& seen, const std::vector<std::string>& wanted) {
  // Walks the seen entries once, moving to the next wanted entry on each match; for seen {a, x, b}
  // and wanted {a, b}, at ends at 2 and the check passes.
  size_t at = 0;
  for (const std::string& s : seen)
    if (at < wanted.size() && s == wanted[at]) ++at;
  EXPECT_EQ(at, wanted.size()) << "missing from the order: " << (at < wanted.size() ? wanted[at] : "");
}

TEST_F(LinkedCoreTest, TheFtdiStartFollowsThePartsOrderAndComesOnline) {
  WriteSystemFile({"DEBUG=1"});
  Open();
  // A complete start leaves the connection state at 10, while the refused starts below leave it at
  // 11.
  EXPECT_EQ(CoreConnectionState, 10);
  EXPECT_EQ(CoreLinkMode.load(), 2);
  EXPECT_TRUE(LinkTimerStarted());
  const std::vector<std::string> calls = driver->Calls();
  const std::vector<std::string> expectedCalls = {"CreateDeviceInfoList",    "GetDeviceInfoList",
                                                  "OpenBySerialNumber 1000142", "ResetDevice",
                                                  "SetTimeouts 1000 1000",   "SetBaudRate 3000000",
                                                  "SetDataCharacteristics 8 0 0", "Purge 3",
                                                  "SetLatencyTimer 2"};
  // Asserting the size first keeps the prefix copy from reading past the end of the call list.
  ASSERT_GE(calls.size(), expectedCalls.size());
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + expectedCalls.size()), expectedCalls);
  // On the wire: the version request, the start-up commands, then the output configuration.
  const std::vector<std::string> wire = sim->Journal();
  ASSERT_GE(wire.size(), 11u);
  EXPECT_EQ(std::vector<std::string>(wire.begin(), wire.begin() + 11),
            (std::vector<std::string>{"Vers", "Reset", "Stop", "DrehOvr 128", "Konfig -9", "Konfig -10", "Konfig 11",
                                      "Konfig 12", "Konfig 13", "Konfig 14", "Toggle 20"}));
  // These lines come from the protocol sink that the fixture installs, so other lines may sit
  // between them.
  ExpectInOrder(LinkedProtocolLines(),
                {"Velkor : InitReal Start", "Velkor : InitLink", "Velkor : USB-Geräte 1",
                 "Velkor : FTDI-Controller geöffnet", "Velkor : Hardware 10001", "Velkor : Version 2018040002",
                 "Velkor : Reset, Stop, DrehOvr 128, Konfig -9, Konfig -10", "Velkor : Port-Konfiguration",
                 "Velkor : Link-Timer gestartet", "Velkor : InitReal End"});
  const std::string log = CoreLogText();
  // Each line is searched from where the previous one was found, so they must appear in this order
  // in the log.
  size_t at = 0;
  for (const char* line : {"Vers    09", "Version 2018040002", "Reset   04", "Stop    01", "DrehOvr 03 128",
                           "Konfig  07 -9", "Konfig  07 -10", "Toggle  0a 20"}) {
    const size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << line;
    at = found;
  }
  // Status records flow from then on.
  const int32_t records = LinkVars.statusRecords;
  // A hundred ticks must bring more than ten new status records, with no reply text produced for
  // the host.
  Tick(100);
  EXPECT_GT(LinkVars.statusRecords, records + 10);
  EXPECT_EQ(Replies(), "");
}

struct QueryCase {
  const char* line;
  const char* reply;
};

class OnlineQueries : public LinkedCoreTest, public ::testing::WithParamInterface<QueryCase> {};

// Twenty ticks after the start let the link run before the query goes out.
TEST_P(OnlineQueries, AnswerTheConnectionCheck) {
  Open();
  Tick(20);
  EXPECT_EQ(Send(GetParam().line), GetParam().reply);
}

// "@M1" and "@S" are answered by a bare carriage return only.
INSTANTIATE_TEST_SUITE_P(Lines, OnlineQueries,
                         ::testing::Values(QueryCase{"@M\r", "@M00\r"}, QueryCase{"@V1\r", "@V1.80/64U\r"},
                                           QueryCase{"@V5\r", "@V10001\r"}, QueryCase{"@V4\r", "@V666610001\r"},
                                           QueryCase{"@V8\r", "@V0\r"}, QueryCase{"@V9\r", "@V2018040002\r"},
                                           QueryCase{"@X\r", "@X00\r"}, QueryCase{"@Y\r", "@Y0000\r"},
                                           QueryCase{"@PX\r", "@PX10000\r"}, QueryCase{"@I235\r", "@I235,0\r"},
                                           QueryCase{"@M1\r", "\r"}, QueryCase{"@S\r", "\r"}));

TEST_F(LinkedCoreTest, TheHardwareNumberIsTheOneOfTheDeviceOpened) {
  // Seven digits give the first five; the controller is the candidate of the highest number.
  settings.serialNumber = "9876543";
  // The first start and close only run the serial number through once; the real check starts with
  // the fresh simulator below.
  Open();
  Close();
  settings.serialNumber = "9876543";
  // Open would rebuild the simulator and driver, so they are built here to add the extra listed
  // devices before starting by hand.
  sim = std::make_unique<SimController>(settings);
  driver = std::make_unique<SimFtDriver>(*sim);
  driver->AddListedDevice("TarUSB-Kesmar", "1234567");
  driver->AddListedDevice("TarUSB", "9999999");  // a candidate that is not the controller
  UseFtDriver(driver.get());
  vk_comm_open();
  opened = true;
  const std::vector<std::string> calls = driver->Calls();
  // The controller must be opened by its own serial number, not by either added candidate.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "OpenBySerialNumber 9876543"), calls.end());
  Tick(20);
  // "9876543" gives the hardware number 98765.
  EXPECT_EQ(Send("@V5\r"), "@V98765\r");
}

struct RefusedCall {
  const char* call;
  ftd::Status status;
  const char* logLine;
};

class RefusedDriverCall : public LinkedCoreTest, public ::testing::WithParamInterface<RefusedCall> {};

TEST_P(RefusedDriverCall, EndsTheStartWithError400AndALogLine) {
  WriteSystemFile({"DEBUG=1"});
  // The settings are reset and the driver built here, so that the refusal is in place before
  // vk_comm_open runs.
  settings = SimSettings();
  sim = std::make_unique<SimController>(settings);
  driver = std::make_unique<SimFtDriver>(*sim);
  driver->Refuse(GetParam().call, GetParam().status);
  UseFtDriver(driver.get());
  vk_comm_open();
  opened = true;
  // The state is checked right after vk_comm_open, with no ticks, so the start fails at once.
  EXPECT_EQ(CoreConnectionState, 11);
  EXPECT_EQ(Replies(), "*400\r");
  EXPECT_FALSE(LinkTimerStarted());
  EXPECT_NE(CoreLogText().find(GetParam().logLine), std::string::npos) << CoreLogText();
  // Nothing after the refused call: no version request went out.
  EXPECT_TRUE(Journal("Vers").empty());
}

// Each instance is named after the refused call.
INSTANTIATE_TEST_SUITE_P(
    Calls, RefusedDriverCall,
    ::testing::Values(RefusedCall{"CreateDeviceInfoList", ftd::FtIoError, "*** 4 4 FT-FEHLER - IO-error"},
                      RefusedCall{"OpenBySerialNumber", ftd::FtDeviceNotFound, "*** 6 2 FT-FEHLER - device not found"},
                      RefusedCall{"ResetDevice", ftd::FtOtherError, "*** 18 18 FT-FEHLER - other error"},
                      RefusedCall{"SetBaudRate", ftd::FtInvalidBaudRate, "*** 7 7 FT-FEHLER - invalid baud rate"},
                      RefusedCall{"SetDataCharacteristics", ftd::FtInvalidParameter,
                                  "*** 8 6 FT-FEHLER - invalid parameter"}),
    [](const auto& info) { return std::string(info.param.call); });

TEST_F(LinkedCoreTest, NoDeviceChoiceGivesError400OnceAndSilence) {
  ::setenv("QUORVEX_DEVICE", "none", 1);
  selectDevice = true;
  Open();
  ::unsetenv("QUORVEX_DEVICE");
  EXPECT_EQ(Replies(), "*400\r");
  EXPECT_EQ(CoreLinkMode.load(), 0);
  EXPECT_FALSE(LinkTimerStarted());
  // After the failed start, a line sent to the channel gets no answer within fifty ticks.
  vk_comm_puts("@M\r");
  Tick(50);
  EXPECT_EQ(Replies(), "");
}

TEST_F(LinkedCoreTest, ASimulatorWithoutADeviceIsNotFound) {
  // With no device attached, the start fails the same way as a refused driver call.
  settings.deviceAttached = false;
  Open();
  EXPECT_EQ(Replies(), "*400\r");
  EXPECT_EQ(CoreConnectionState, 11);
}

}  // namespace
