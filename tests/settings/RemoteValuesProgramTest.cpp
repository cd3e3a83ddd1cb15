// The running program against the simulated controller, remote-controlled through the files
// of the settings store as an outside program would.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/SettingsStore.h"
#include "tests/support/InstalledProgram.h"

namespace {

// Key path under which the program keeps its remote-control values in the settings store; every
// read and write in this test goes through it.
constexpr const char* kProgramKey = "Software\\Talvio\\Quorvex";

class RemoteValuesProgram : public InstalledProgramTest {
 protected:
  // Waits until the value reads as wanted.
  static bool WaitForDword(const char* name, int32_t wanted, int seconds = 60) {
    // Polls every 50 ms, so 20 polls make a second and the default 60 seconds allows 1200 reads
    // before giving up.
    for (int i = 0; i < seconds * 20; ++i) {
      // A missing value reads as -12345, which no awaited value here equals, so an absent value
      // keeps the wait going.
      if (store::ReadDword(kProgramKey, name).value_or(-12345) == wanted) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
};

TEST_F(RemoteValuesProgram, AnOutsideCommandLineReachesTheCoreAndARemoteMoveMovesTheMachine) {
  std::string qvi = qvtest::ReadFile(qvtest::SourceDir() + "/resources/QUORVEX.QVI");
  // REGCONTROL, MOVEBCONFIRM and SENSREF are appended to the shipped parameter file before the
  // start, so the program reads them at start-up.
  qvi += "REGCONTROL=1\r\nMOVEBCONFIRM=0\r\nSENSREF=1\r\n";
  qvtest::WriteFile(install_ + "QUORVEX.QVI", qvi);

  const pid_t pid = Start({"-pro"}, "sim");
  ASSERT_TRUE(WaitForProtocol("Connection online"));
  ASSERT_TRUE(store::CreateKey(kProgramKey));
  const std::string folder = store::KeyFolder(kProgramKey);
  // The value file is written into the key's folder by a shell command instead of through the
  // store functions, the way an outside program writes it.
  ASSERT_EQ(std::system(("printf 'sz:V9' > '" + folder + "/MasterCommand'").c_str()), 0);
  EXPECT_TRUE(WaitForProtocol("Registry Masterkommando : @V9"));
  // Once the program has taken the command, MasterCommand reads "nul" again.
  EXPECT_EQ(store::ReadString(kProgramKey, "MasterCommand").value_or(""), "nul");

  store::WriteDword(kProgramKey, "Command", 5);
  ASSERT_TRUE(WaitForProtocol("Reference move end"));
  // All four targets are zeroed first so that no value from an earlier run joins the move.
  for (const char* axis : {"PosMoveX", "PosMoveY", "PosMoveZ", "PosMoveU"}) store::WriteDword(kProgramKey, axis, 0);
  store::WriteDword(kProgramKey, "PosMoveX", 12000);
  store::WriteDword(kProgramKey, "PosMoveY", 7000);
  store::WriteDword(kProgramKey, "PosMoveStart", 1);
  // PosMoveStart reads -1 while the move runs and 0 after it ends; the two states are awaited in
  // that order.
  EXPECT_TRUE(WaitForDword("PosMoveStart", -1));
  EXPECT_TRUE(WaitForProtocol("Position move end"));
  EXPECT_TRUE(WaitForDword("PosMoveStart", 0));
  // The controller's own answer to the position query after the move.
  EXPECT_TRUE(WaitForProtocol("@PX12000"));
  EXPECT_TRUE(WaitForProtocol("@PY7000"));
  EXPECT_EQ(Stop(pid), 0);
}

}  // namespace
