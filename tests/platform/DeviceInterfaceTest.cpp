/*
 * Tests how the device driver and serial ports are chosen and used. An environment variable, a
 * registered simulator callback and a driver forced by tests together decide what SelectFtDriver
 * returns. The no-device driver refuses everything. SerialLine carries raw bytes over a
 * pseudo-terminal reached through per-port path overrides. The fixtures' TearDown methods undo the
 * shared global settings so each test starts from defaults.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/DeviceSelection.h"
#include "platform/FtDriver.h"
#include "platform/SerialLine.h"
#include "platform/SettingsStore.h"
#include "tests/support/PtyPeer.h"

namespace {

// Returned by the callback handed to RegisterSimulatedDriver; each test sets it before
// registering.
ftd::Driver* registered = nullptr;
ftd::Driver* Registered() { return registered; }

class DeviceChoiceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ::unsetenv("QUORVEX_DEVICE");
    UseFtDriver(nullptr);
    RegisterSimulatedDriver(nullptr);
    // Restores the global driver and port settings so no test leaks its choice into the next.
    SetComPortsEnabled(true);
  }
};

TEST_F(DeviceChoiceTest, TheEnvironmentForcesTheChoice) {
  registered = &ftd::NoDeviceDriver();
  RegisterSimulatedDriver(&Registered);
  ::setenv("QUORVEX_DEVICE", "none", 1);
  EXPECT_EQ(DeviceChoiceFromEnvironment(), DeviceChoice::None);
  // Choosing no device also turns the COM ports off; choosing hardware turns them back on.
  EXPECT_EQ(&SelectFtDriver(), &ftd::NoDeviceDriver());
  EXPECT_FALSE(ComPortsEnabled());
  ::setenv("QUORVEX_DEVICE", "ftdi", 1);
  EXPECT_EQ(&SelectFtDriver(), &ftd::HardwareDriver());
  EXPECT_TRUE(ComPortsEnabled());
  ::setenv("QUORVEX_DEVICE", "bogus", 1);
  EXPECT_EQ(DeviceChoiceFromEnvironment(), DeviceChoice::Automatic);
}

// Every call succeeds and reports nothing: no devices, no bytes read and every byte written, while
// opening fails as not found. The comma expressions set the output and then return the status.
class FakeDriver : public ftd::Driver {
 public:
  ftd::Status CreateDeviceInfoList(uint32_t& c) override { return c = 0, ftd::FtOk; }
  ftd::Status GetDeviceInfoList(ftd::DeviceInfo*, uint32_t& c) override { return c = 0, ftd::FtOk; }
  ftd::Status OpenBySerialNumber(const char*, ftd::Handle&) override { return ftd::FtDeviceNotFound; }
  ftd::Status ResetDevice(ftd::Handle) override { return ftd::FtOk; }
  ftd::Status SetTimeouts(ftd::Handle, uint32_t, uint32_t) override { return ftd::FtOk; }
  ftd::Status SetBaudRate(ftd::Handle, uint32_t) override { return ftd::FtOk; }
  ftd::Status SetDataCharacteristics(ftd::Handle, uint8_t, uint8_t, uint8_t) override { return ftd::FtOk; }
  ftd::Status SetLatencyTimer(ftd::Handle, uint8_t) override { return ftd::FtOk; }
  ftd::Status Purge(ftd::Handle, uint32_t) override { return ftd::FtOk; }
  ftd::Status GetQueueStatus(ftd::Handle, uint32_t& rx) override { return rx = 0, ftd::FtOk; }
  ftd::Status GetStatus(ftd::Handle, uint32_t& rx, uint32_t& tx, uint32_t& e) override {
    rx = tx = e = 0;
    return ftd::FtOk;
  }
  ftd::Status Read(ftd::Handle, void*, uint32_t, uint32_t& g) override { return g = 0, ftd::FtOk; }
  ftd::Status Write(ftd::Handle, const void*, uint32_t n, uint32_t& w) override { return w = n, ftd::FtOk; }
  ftd::Status Close(ftd::Handle) override { return ftd::FtOk; }
};

TEST_F(DeviceChoiceTest, WithoutHardwareTheSimulatorIsTheDefaultAndATestsDriverWins) {
  FakeDriver sim;
  registered = &sim;
  RegisterSimulatedDriver(&Registered);
  ::setenv("QUORVEX_DEVICE", "sim", 1);
  EXPECT_EQ(&SelectFtDriver(), &sim);
  ::unsetenv("QUORVEX_DEVICE");
  uint32_t count = 0;
  // Hardware counts only when its driver loads and lists at least one device; only without it is
  // the simulator expected to win the automatic choice.
  const bool hardware = ftd::HardwareDriverAvailable() &&
                        ftd::HardwareDriver().CreateDeviceInfoList(count) == ftd::FtOk && count > 0;
  if (!hardware) EXPECT_EQ(&SelectFtDriver(), &sim);
  FakeDriver forced;
  UseFtDriver(&forced);
  ::setenv("QUORVEX_DEVICE", "none", 1);
  // A driver forced by the test wins even over the environment asking for none.
  EXPECT_EQ(&SelectFtDriver(), &forced);
}

TEST(NoDevice, ListsNothingAndOpensNothing) {
  ftd::Driver& d = ftd::NoDeviceDriver();
  // The preset values prove that the calls overwrite them with zero.
  uint32_t count = 7;
  EXPECT_EQ(d.CreateDeviceInfoList(count), ftd::FtOk);
  EXPECT_EQ(count, 0u);
  ftd::Handle h = 5;
  EXPECT_EQ(d.OpenBySerialNumber("1", h), ftd::FtDeviceNotFound);
  EXPECT_EQ(h, 0u);
  uint32_t w = 0;
  EXPECT_EQ(d.Write(0, "x", 1, w), ftd::FtInvalidHandle);
}


class SerialLineTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Clears the overrides for all 64 port indexes; index 64 already has no path.
    for (int p = 0; p < 64; ++p) SetComPortOverride(p, "");
    SetComPortsEnabled(true);
  }
};

TEST_F(SerialLineTest, CarriesBytesBothWaysRawAndDropsWhatWaitedBefore) {
  PtyPeer peer;
  ASSERT_FALSE(peer.DevicePath().empty());
  // Port index 9 is pointed at the pseudo-terminal's device.
  SetComPortOverride(9, peer.DevicePath());
  SerialLine line;
  ASSERT_TRUE(line.Open(9, 115200, false));
  // Line feed, carriage return and XON bytes must pass unchanged, so the line is in raw mode.
  const uint8_t out[] = {0x00, 0x0A, 0x0D, 0x11, 0xFF};
  size_t written = 0;
  ASSERT_TRUE(line.Write(out, sizeof out, written));
  EXPECT_EQ(written, sizeof out);
  EXPECT_EQ(peer.Read(5), std::string(reinterpret_cast<const char*>(out), 5));
  ASSERT_TRUE(peer.Write("\x01\x02\x03"));
  // Polls for up to about 200 ms for the three bytes to arrive.
  for (int i = 0; i < 200 && line.BytesAvailable() < 3; ++i) ::usleep(1000);
  EXPECT_EQ(line.BytesAvailable(), 3);
  uint8_t in[8] = {};
  EXPECT_EQ(line.Read(in, 8), 3u);
  EXPECT_EQ(in[2], 3);
  // Bytes that waited while the port was closed are not taken for an answer.
  line.Close();
  ASSERT_TRUE(peer.Write("\x07"));
  ::usleep(2000);
  ASSERT_TRUE(line.Open(9, 115200, true));
  EXPECT_EQ(line.BytesAvailable(), 0);
}

TEST_F(SerialLineTest, PortsStandForConfiguredPathsAndCanBeClosedOff) {
  EXPECT_EQ(ComPortDevicePath(0), "/dev/ttyUSB0");
  EXPECT_EQ(ComPortDevicePath(2), "/dev/ttyS0");
  EXPECT_EQ(ComPortDevicePath(9), "/dev/ttyUSB3");
  EXPECT_EQ(ComPortDevicePath(64), "");
  // A stored path for COM10 replaces the default of index 9, because the names count from 1 and
  // the indexes from 0.
  ASSERT_TRUE(store::WriteString("Software\\Talvio\\Quorvex\\SerialPorts", "COM10", "/dev/ttyCTRL"));
  EXPECT_EQ(ComPortDevicePath(9), "/dev/ttyCTRL");
  PtyPeer peer;
  SetComPortOverride(9, peer.DevicePath());
  // An override beats the stored path.
  EXPECT_EQ(ComPortDevicePath(9), peer.DevicePath());
  SetComPortsEnabled(false);
  SerialLine line;
  EXPECT_FALSE(line.Open(9, 115200, false));
  SetComPortsEnabled(true);
  EXPECT_TRUE(line.Open(9, 115200, false));
  EXPECT_FALSE(line.Open(9, 12345, false));  // a baud rate the line does not have
}

}  // namespace
