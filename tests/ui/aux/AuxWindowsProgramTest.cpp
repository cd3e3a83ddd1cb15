// The real program against the simulated controller with the stopwatch and the position
// display switched on: both windows come up after the connection check, and the operating
// counters grow in the settings store every second and survive a restart.
#include <string>

#include "settings/CounterMirror.h"
#include "tests/support/InstalledProgram.h"

namespace {

constexpr const char* kProgramKey = "Software\\Talvio\\Quorvex";

class AuxWindowsProgram : public InstalledProgramTest {
 protected:
  int32_t ProgramTime() const { return store::ReadDword(kProgramKey, "TOpTime").value_or(-1); }
  // The program time once it has passed the value (bounded).
  int32_t WaitPast(int32_t value, int seconds = 30) const {
    for (int i = 0; i < seconds * 20; ++i) {
      if (ProgramTime() > value) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ProgramTime();
  }
};

TEST_F(AuxWindowsProgram, TheWindowsShowAfterTheCheckAndTheCountersLastOverARestart) {
  std::string qvi = qvtest::ReadFile(qvtest::SourceDir() + "/resources/QUORVEX.QVI");
  qvi += "STOPUHR=1\r\nPOSANZ=1\r\n";
  qvtest::WriteFile(install_ + "QUORVEX.QVI", qvi);
  // Edges that no screen has: a window that was there writes its own edge when it goes.
  ASSERT_TRUE(store::CreateKey(kProgramKey));
  store::WriteDword(kProgramKey, "StopWatchLeft", 99999);
  store::WriteDword(kProgramKey, "PosInfoLeft", 99999);

  pid_t pid = Start({"-pro"});
  ASSERT_TRUE(WaitForProtocol("Connection online"));
  ASSERT_TRUE(WaitForProtocol("BDZ 907 : 0"));
  EXPECT_NE(qvtest::ReadFile(install_ + "QUORVEX.PRO").find("BDZ 900 : 0"), std::string::npos);
  const int32_t first = WaitPast(0);
  ASSERT_GT(first, 0);
  const int32_t later = WaitPast(first);
  EXPECT_GT(later, first) << "the store follows every second";
  int32_t mirrored = -1;
  EXPECT_TRUE(ReadCounterMirror(RegValueId::TOpTime, &mirrored));
  EXPECT_GE(mirrored, first);
  EXPECT_EQ(Stop(pid), 0);
  EXPECT_NE(store::ReadDword(kProgramKey, "StopWatchLeft").value_or(99999), 99999) << "no stopwatch was shown";
  EXPECT_NE(store::ReadDword(kProgramKey, "PosInfoLeft").value_or(99999), 99999) << "no position display was shown";

  const int32_t kept = ProgramTime();
  ASSERT_GT(kept, 0);
  pid = Start({"-pro"});
  ASSERT_TRUE(WaitForProtocol("BDZ 900 : " + std::to_string(kept)));
  EXPECT_GT(WaitPast(kept), kept);
  EXPECT_EQ(Stop(pid), 0);
}

}  // namespace
