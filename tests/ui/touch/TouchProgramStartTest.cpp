// The real program started with the touch interface against the simulated controller.
#include "tests/support/InstalledProgram.h"

namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

using TouchProgramStart = InstalledProgramTest;

TEST_F(TouchProgramStart, TheTouchWindowTakesOverTheHeartbeatAndKeepsTheLinkAlive) {
  // The help folders, so that the first show asks nothing.
  std::filesystem::create_directories(install_ + "PDFG");
  std::filesystem::create_directories(install_ + "PDFE");
  const pid_t pid = Start({"-pro", "-ht"});
  ASSERT_TRUE(WaitForProtocol("Touchform : FormCreate end"));
  ASSERT_TRUE(WaitForProtocol("Connection online"));
  ASSERT_TRUE(WaitForProtocol("CommandTouchInterface"));
  // Once the check is done the touch tick runs the beats: the keep-alives go on.
  ASSERT_TRUE(WaitForProtocol(":   @X\n", 20));
  const int early = Count(qvtest::ReadFile(install_ + "QUORVEX.PRO"), ":   @X\n");
  bool more = false;
  for (int i = 0; i < 400 && !more; ++i) {
    more = Count(qvtest::ReadFile(install_ + "QUORVEX.PRO"), ":   @X\n") > early + 2;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(more) << "the keep-alives stopped after the hand-over";
  EXPECT_EQ(store::ReadDword("Software\\Talvio\\Quorvex", "IsOnline"), 1);
  EXPECT_EQ(Stop(pid), 0);
  const std::string p = qvtest::ReadFile(install_ + "QUORVEX.PRO");
  EXPECT_NE(p.find("Application Run End"), std::string::npos);
  EXPECT_EQ(p.find("TimerFunc blockiert"), std::string::npos);
  EXPECT_EQ(store::ReadDword("Software\\Talvio\\Quorvex", "State"), 999);
}

}  // namespace
