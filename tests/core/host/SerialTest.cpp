/*
 * Checks the Serial channel. Over a pseudo-terminal peer, whose device path the settings store
 * maps to a port name, bytes go through untranslated in both directions. The checks also cover
 * port index to name mapping, failures to open, and the LastSendTime stamp that every send takes.
 * Sent text is protocolled, except during a core file transfer. With UseInternalCore set, the same
 * calls reach the in-process core through a core link instead of a device. Each fixture resets the
 * globals it touches in SetUp, and TearDown where present.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/ProgramGlobals.h"
#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreFrame.h"
#include "core/engine/CoreLink.h"
#include "core/engine/InProcessChannel.h"
#include "core/host/CoreFileTransfer.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "core/host/Serial.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "run/JobRun.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/CoreChannel.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/TestEnv.h"

namespace {
constexpr const char* kPortKey = "Software\\Talvio\\Quorvex\\SerialPorts";


class SerialPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With the internal core off, Open goes to a device path rather than the core link.
    UseInternalCore = 0;
    ASSERT_FALSE(peer.DevicePath().empty());
  }
  // Writing the peer's path under the port name makes Open on that index reach the peer.
  void UsePeerAs(const char* portName) { ASSERT_TRUE(store::WriteString(kPortKey, portName, peer.DevicePath())); }
  PtyPeer peer;
};

TEST_F(SerialPortTest, SendStringReachesThePeerByteForByte) {
  UsePeerAs("COM3");
  Serial s;
  // Index 2 names COM3, one above the index, so Open finds the peer's path.
  ASSERT_EQ(s.Open(2, 115200), 1);
  s.SendString("@Q203,1\r");
  EXPECT_EQ(peer.Read(8), "@Q203,1\r");
  // Raw line: no byte is translated on the way.
  const std::string raw = "V1,X100\r\nA\tB\x7f\x01~";
  s.SendString(raw.c_str());
  EXPECT_EQ(peer.Read(raw.size()), raw);
  EXPECT_TRUE(s.SendByte(5));
  EXPECT_EQ(peer.Read(1), "\x05");
  EXPECT_TRUE(s.Close());
}

TEST_F(SerialPortTest, RepliesFromThePeerAreReadByteByByte) {
  UsePeerAs("COM1");
  Serial s;
  ASSERT_EQ(s.Open(0, 9600), 1);
  ASSERT_TRUE(peer.Write("*004\r"));
  // Waits at most 100 rounds of 10 ms for the peer's bytes to arrive.
  for (int i = 0; i < 100 && !s.BytesAvailable(); ++i) ::usleep(10000);
  std::string got;
  while (s.BytesAvailable()) got += static_cast<char>(s.ReadByte());
  EXPECT_EQ(got, "*004\r");
  // With nothing left to read, ReadByte returns 0.
  EXPECT_EQ(s.ReadByte(), 0);
  s.Close();
}

TEST_F(SerialPortTest, PortIndicesOutsideZeroToElevenMeanCom1) {
  EXPECT_STREQ(Serial::PortName(0), "COM1");
  EXPECT_STREQ(Serial::PortName(11), "COM12");
  EXPECT_STREQ(Serial::PortName(12), "COM1");
  EXPECT_STREQ(Serial::PortName(-1), "COM1");
  EXPECT_EQ(Serial::PortDevicePath(0), "/dev/ttyUSB0");
  EXPECT_EQ(Serial::PortDevicePath(1), "/dev/ttyACM0");
  EXPECT_EQ(Serial::PortDevicePath(2), "/dev/ttyS0");
  EXPECT_EQ(Serial::PortDevicePath(3), "/dev/ttyUSB1");
  UsePeerAs("COM1");
  Serial s;
  // Index 12 falls back to COM1, whose stored path is the peer's, so the bytes still reach it.
  ASSERT_EQ(s.Open(12, 115200), 1);
  s.SendString("@X\r");
  EXPECT_EQ(peer.Read(3), "@X\r");
  s.Close();
}

TEST_F(SerialPortTest, OpenFailsWithoutAUsablePort) {
  Serial s;
  ASSERT_TRUE(store::WriteString(kPortKey, "COM2", "/nonexistent/ttyQV"));
  EXPECT_EQ(s.Open(1, 115200), 0);
  // An existing plain file is not a terminal, so opening it fails as well.
  const std::string plain = qvtest::WriteFile(qvtest::ScratchDir() + "notatty", "x");
  ASSERT_TRUE(store::WriteString(kPortKey, "COM2", plain));
  EXPECT_EQ(s.Open(1, 115200), 0);
  UsePeerAs("COM2");
  EXPECT_EQ(s.Open(1, 12345), 0);  // a rate the port cannot take
  // A port another channel holds is not shared.
  Serial first;
  // The first channel takes the port, so the second Open on the same index returns 0.
  ASSERT_EQ(first.Open(1, 115200), 1);
  EXPECT_EQ(s.Open(1, 115200), 0);
  first.Close();
}

TEST_F(SerialPortTest, EverySendTakesTheTickAlsoWhenTheWriteFails) {
  Serial closed;
  // The port was never opened, yet the send stamps LastSendTime from Tick.
  Tick = 1234;
  closed.SendString("@X\r");
  EXPECT_EQ(LastSendTime, 1234);
  Tick = 1300;
  EXPECT_FALSE(closed.SendByte(5));
  EXPECT_EQ(LastSendTime, 1300);
}

// The protocol text of what is sent.
class SerialProtocolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseInternalCore = 0;
    ResetProtocolForTest();
    ProtocolFileName = qvtest::ScratchDir() + "QUORVEX.PRO";
    SetProtocolBuffer(1);
    // JobLineCounter shows up as " -7-" after lines that carry a job line.
    JobLineCounter = 7;
  }
  void TearDown() override {
    ResetProtocolForTest();
    CoreFileTransferActive = 0;
  }
  std::string Protocol() const { return qvtest::ReadFile(qvtest::ScratchDir() + "QUORVEX.PRO"); }
  bool Protocolled(const std::string& text) const { return Protocol().find(":   " + text + "\n") != std::string::npos; }
  Serial channel;  // not opened: only the protocol is looked at
};

TEST_F(SerialProtocolTest, SentLinesAreProtocolledAsTheyGoOut) {
  struct Case {
    const char* sent;
    const char* protocolled;
  };
  // Inner carriage returns become spaces and the last one is dropped; only the E line gets the job
  // counter, after two spaces.
  const Case cases[] = {
      {"@Q203,1\r", "@Q203,1"},
      {"@@\r@M2\r", "@@ @M2"},
      {"E1,X100\r", "E1,X100  -7-"},
      {"V1,X5,Y6\r", "V1,X5,Y6"},
  };
  for (const Case& c : cases) {
    channel.SendString(c.sent);
    EXPECT_TRUE(Protocolled(c.protocolled)) << c.protocolled << "\n" << Protocol();
  }
  // Byte 22 shows as #SYN; other bytes show as # and three decimal digits.
  channel.SendByte(22);
  channel.SendByte(5);
  EXPECT_TRUE(Protocolled("#SYN"));
  EXPECT_TRUE(Protocolled("#005"));
}

TEST_F(SerialProtocolTest, ALongLineIsCutToItsBufferAndKeepsTheCounter) {
  const std::string line = "E" + std::string(300, 'X') + "\r";
  channel.SendString(line.c_str());
  const std::string p = Protocol();
  const size_t end = p.find(" -7-\n");
  ASSERT_NE(end, std::string::npos);
  const size_t start = p.rfind(":   ", end) + 4;
  // The span runs from the text's start through " -7-": 159 minus 4 leaves 155 characters kept of
  // the 302 sent.
  EXPECT_EQ(end + 4 - start, 159u);
}

TEST_F(SerialProtocolTest, NothingIsProtocolledDuringACoreFileTransfer) {
  CoreFileTransferActive = 1;
  channel.SendString("@Q203,1\r");
  channel.SendByte(5);
  EXPECT_FALSE(Protocolled("@Q203,1"));
  EXPECT_FALSE(Protocolled("#005"));
}

class SerialCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvclock::UseManualClock(1000);
    // With the internal core on, Serial talks to the core through the link set below instead of a
    // device.
    UseInternalCore = 1;
    // The core's files land in this fresh folder, and its protocol text goes to the scratch file.
    ExeDir = qvtest::MakeTempDir("exe");
    ResetProtocolForTest();
    ProtocolFileName = qvtest::ScratchDir() + "QUORVEX.PRO";
    SetProtocolBuffer(1);
    // The link is attached before any test opens the channel and detached again in TearDown.
    SetCoreLink(&link);
  }
  void TearDown() override {
    SetCoreLink(nullptr);
    UseInternalCore = 0;
    ResetProtocolForTest();
  }
  std::string Replies() {
    std::string out;
    while (channel.BytesAvailable()) out += static_cast<char>(channel.ReadByte());
    return out;
  }
  FoundLink link;
  Serial channel;
};

TEST_F(SerialCoreTest, SendStringReachesTheInProcessCore) {
  ASSERT_EQ(channel.Open(0, 115200), 1);
  channel.SendString("&G1\r#G2,3000\r&G2\r");
  // One core cycle lets the core answer what was sent.
  CoreCycle(1);
  // &G1 answers with its value 1000, #G2,3000 with a bare carriage return, and &G2 then reads back
  // 3000.
  EXPECT_EQ(Replies(), "&G1,1000\r\r&G2,3000\r");
  // The core works in the program folder and traces into the program's protocol.
  channel.SendString("#W\r");
  CoreCycle(1);
  EXPECT_EQ(Replies(), "\r");
  EXPECT_TRUE(qvtest::ReadFile(ExeDir + "WVELKOR.SYS").rfind("AA=3\r\n", 0) == 0);
  EXPECT_TRUE(channel.Close());
  const std::string p = qvtest::ReadFile(qvtest::ScratchDir() + "QUORVEX.PRO");
  EXPECT_NE(p.find(":   Velkor : InitFunc End\n"), std::string::npos);
  // The three commands sent in one string appear as one protocol line with spaces between them.
  EXPECT_NE(p.find(":   &G1 #G2,3000 &G2\n"), std::string::npos);
}

TEST_F(SerialCoreTest, TheCoreCountsUnderTheProgramsCounterKey) {
  ASSERT_EQ(channel.Open(0, 115200), 1);
  EXPECT_EQ(OperatingCounterKey(), "Software\\Talvio\\Quorvex\\0");
  // Setting SULPER with controller number 3 makes the next send switch the key to the numbered
  // one.
  ParamTable[P::SULPER].value = 1;
  ControllerNumber = 3;
  channel.SendString("&H1\r");
  EXPECT_EQ(OperatingCounterKey(), "Software\\Talvio\\Quorvex\\3");
  // With NoRegistry set, the next send leaves the counter key empty.
  NoRegistry = true;
  channel.SendString("&H1\r");
  EXPECT_EQ(OperatingCounterKey(), "");
  NoRegistry = false;
  channel.Close();
}
}  // namespace
