// Starts the real program from a copy of the install folder and watches what it leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <thread>

#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "tests/support/InstalledProgram.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {
// The heartbeat's first line: the main window has made its start-up registry writes.
constexpr const char* kWindowStarted = "Systemtimer Interval";

using ProgramStart = InstalledProgramTest;
}  // namespace

TEST_F(ProgramStart, ProtocolRegistryAndCleanEnd) {
  qvtest::WriteFile(install_ + "QUORVEX.PRO", "older run\n");
  qvtest::WriteFile(install_ + "QUORVEX.PRO1", "oldest run\n");
  const pid_t pid = Start({"-pro"});
  ASSERT_TRUE(WaitForProtocol(kWindowStarted));

  const auto lines = SplitLines(qvtest::ReadFile(install_ + "QUORVEX.PRO"));
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(--- \d{7} --- .+ \(.+\) --- \d\d/\d\d/\d\d \d\d:\d\d:\d\d --- FIRST ---)")))
      << lines[0];
  EXPECT_EQ(qvtest::ReadFile(install_ + "QUORVEX.PRO1"), "older run\n");
  EXPECT_EQ(qvtest::ReadFile(install_ + "QUORVEX.PRO2"), "oldest run\n");
  EXPECT_TRUE(fs::is_directory(install_ + "PROFILE"));
  // A fresh install gets the shipped parameter files beside the program.
  EXPECT_TRUE(fs::is_regular_file(install_ + "QUORVEX.QVI"));
  EXPECT_TRUE(fs::is_regular_file(install_ + "QUORVEX.QVW"));

  EXPECT_EQ(store::ReadString("Software\\Talvio\\Quorvex", "EXEPath"), install_ + "quorvex");
  EXPECT_EQ(store::ReadDword("Software\\Talvio\\Quorvex", "MainHeight"), 860);
  EXPECT_EQ(store::ReadString("Software\\Talvio\\Quorvex", "NewFile"), "nul");

  EXPECT_EQ(Stop(pid), 0);
  EXPECT_NE(qvtest::ReadFile(install_ + "QUORVEX.PRO").find("Application Run End"), std::string::npos);
  EXPECT_EQ(store::ReadDword("Software\\Talvio\\Quorvex", "State"), 999);
}

TEST_F(ProgramStart, ATerminationSignalBeforeTheWindowsExistEndsTheProgramCleanly) {
  const pid_t pid = Start({"-pro"});
  ASSERT_TRUE(WaitForProtocol("Application : Initialize"));
  EXPECT_EQ(Stop(pid), 0);
  EXPECT_NE(qvtest::ReadFile(install_ + "QUORVEX.PRO").find("Application Run End"), std::string::npos);
}

TEST_F(ProgramStart, ATerminationSignalDuringAStartQuestionEndsTheProgramCleanly) {
  // Without its help folders the program asks at start, before its main loop runs.
  for (const char* help : {"PDFG", "PDFE"}) fs::remove_all(install_ + help);
  const pid_t pid = Start({"-pro"});
  ASSERT_TRUE(WaitForProtocol("Der Hilfe-Ordner fehlt."));
  EXPECT_EQ(Stop(pid), 0);
  EXPECT_NE(qvtest::ReadFile(install_ + "QUORVEX.PRO").find("Application Run End"), std::string::npos);
}

TEST_F(ProgramStart, SecondStartHandsItsJobToTheFirst) {
  const pid_t first = Start({"-pro"});
  ASSERT_TRUE(WaitForProtocol(kWindowStarted));

  const pid_t second = Start({"/jobs/with space/part.plt"});
  EXPECT_EQ(WaitExit(second, 60), 0);
  // The first instance takes the handed-over job and resets the value.
  EXPECT_EQ(WaitForNewFile("nul"), "nul");

  // With the switch it runs on, and leaves the handed-over job for the first instance.
  const pid_t third = Start({"-ena2inst", "/jobs/other.plt"});
  EXPECT_EQ(WaitForNewFile("nul"), "nul");
  EXPECT_EQ(WaitExit(third, 3), -1);
  EXPECT_EQ(Stop(third), 0);
  EXPECT_EQ(Stop(first), 0);
}

TEST_F(ProgramStart, SoleInstanceWithSwitchRunsNormally) {
  const pid_t pid = Start({"-pro", "-ena2inst"});
  ASSERT_TRUE(WaitForProtocol(kWindowStarted));
  EXPECT_NE(qvtest::ReadFile(install_ + "QUORVEX.PRO").find("Enable 2nd instance"), std::string::npos);
  // Running normally means it resets the hand-over value like any first instance.
  EXPECT_EQ(store::ReadString("Software\\Talvio\\Quorvex", "NewFile"), "nul");
  EXPECT_EQ(Stop(pid), 0);
}

TEST_F(ProgramStart, WithoutHardwareTheSimulatedControllerBringsItOnline) {
  const pid_t pid = Start({"-pro"});
  ASSERT_TRUE(WaitForProtocol("Connection online"));
  ASSERT_TRUE(WaitForProtocol("ccversion : "));
  const std::string p = qvtest::ReadFile(install_ + "QUORVEX.PRO");
  const size_t check = p.find("Commands : Check");
  ASSERT_NE(check, std::string::npos);
  size_t at = check;
  for (const char* line : {":   @M\n", "Connection online", ":   @S\n", ":   @M1\n", ":   @M0\n"}) {
    at = p.find(line, at);
    EXPECT_NE(at, std::string::npos) << line;
  }
  EXPECT_EQ(store::ReadDword("Software\\Talvio\\Quorvex", "IsOnline"), 1);
  // Kept alive while it idles.
  EXPECT_TRUE(WaitForProtocol(":   @X\n", 10));
  EXPECT_EQ(Stop(pid), 0);
  EXPECT_EQ(qvtest::ReadFile(install_ + "QUORVEX.PRO").find("Connection offline"), std::string::npos);
}

TEST_F(ProgramStart, WithNoDeviceErrorFourHundredComesOnceAndTheProgramStaysOffline) {
  const pid_t pid = Start({"-pro"}, "none");
  // The core's one reply, then its error box while the probes go unanswered.
  ASSERT_TRUE(WaitForProtocol(":     *400\n"));
  ASSERT_TRUE(WaitForProtocol(":   @Q203,1\n"));
  EXPECT_EQ(Stop(pid), 0);
  const std::string p = qvtest::ReadFile(install_ + "QUORVEX.PRO");
  auto count = [&p](const std::string& text) {
    int n = 0;
    for (size_t at = p.find(text); at != std::string::npos; at = p.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(":     *"), 1) << "the core stays silent after its error";
  EXPECT_EQ(count("*** ERROR ***"), 1);
  EXPECT_EQ(count("Connection online"), 0);
  EXPECT_EQ(store::ReadDword("Software\\Talvio\\Quorvex", "IsOnline"), 0);
}
