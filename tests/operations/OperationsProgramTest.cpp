// The running program against the simulated controller: the session-start macro after the
// connection check, then homing and a park move asked for through the settings store.
#include <string>

#include "platform/SettingsStore.h"
#include "tests/support/InstalledProgram.h"

namespace {

constexpr const char* kProgramKey = "Software\\Talvio\\Quorvex";

class OperationsProgram : public InstalledProgramTest {};

TEST_F(OperationsProgram, TheSessionMacroRunsAfterTheCheckAndRemoteHomingAndParkRequestsMoveTheMachine) {
  qvtest::WriteFile(install_ + "QUORVEX.MAC", "P1\r\n30,100\r\n");
  std::string qvi = qvtest::ReadFile(qvtest::SourceDir() + "/resources/QUORVEX.QVI");
  qvi += "REGCONTROL=1\r\nMOVEBCONFIRM=0\r\nPX=10000\r\nPY=20000\r\nPZ=0\r\nSENSREF=1\r\n";
  qvtest::WriteFile(install_ + "QUORVEX.QVI", qvi);
  const std::string core = qvtest::ReadFile(install_ + "resources/WVELKOR.SYS");
  qvtest::WriteFile(install_ + "resources/WVELKOR.SYS", core + "\r\nRES8=1\r\n");

  const pid_t pid = Start({"-pro"}, "sim");
  ASSERT_TRUE(WaitForProtocol("Connection online"));
  ASSERT_TRUE(WaitForProtocol("Macro session start"));
  ASSERT_TRUE(WaitForProtocol("Macro finished"));
  ASSERT_TRUE(store::CreateKey(kProgramKey));
  // Parking an unhomed machine asks first; the remote reference key homes it without a question.
  store::WriteDword(kProgramKey, "Command", 5);
  ASSERT_TRUE(WaitForProtocol("Reference move end"));
  store::WriteDword(kProgramKey, "Command", 9);
  EXPECT_TRUE(WaitForProtocol("Position move Park"));
  EXPECT_TRUE(WaitForProtocol("Position move end"));
  EXPECT_EQ(Stop(pid), 0);
}

}  // namespace
