/*
 * Drives UpdateStep from a fresh start: each call runs the current state and sets UpdateState to
 * the next. When all is found, the run passes states 1 to 5 and waits in 6; a missing installation
 * or DKUPDATE.CMD goes through 99 instead. Selecting Exit and setting state 7 leads to 98, and the
 * next step calls ExitProcess.
 */
#include "updater/UpdateStepMachine.h"

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"
#include "tests/updater/UpdaterFixture.h"
#include "updater/UpdaterFiles.h"
#include "updater/UpdaterMessages.h"
#include "updater/UpdaterWindow.h"

namespace {
// The folder DKUpdate starts from: the installation itself; the step machine opens the log.
dkfix::Folders StartFolder() {
  const auto f = dkfix::MakeFolders(true);
  // Closing the log and resetting the window keep earlier tests' lines out. The default record
  // installs quorvex as 4.10/51.
  CloseUpdateLog();
  UpdaterWindow = UpdaterWindowState();
  dkfix::WriteProgram(f.install + "quorvex", {});
  return f;
}

std::vector<int> StepsUntilWaiting() {
  std::vector<int> states;
  // The 20-step cap ends the loop if state 6 is never reached, so a test fails on the state list
  // instead of hanging.
  for (int i = 0; i < 20 && UpdateState != 6; ++i) {
    UpdateStep();
    states.push_back(UpdateState);
  }
  return states;
}
}  // namespace

TEST(UpdateStepMachine, StartRunsEachStateOnceAndWaits) {
  const auto f = StartFolder();
  qvtest::WriteFile(f.update + "DKUPDATE.CMD", "0 hi\r\n");
  EXPECT_EQ(StepsUntilWaiting(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(CommandFileName, f.update + "DKUPDATE.CMD");
  EXPECT_EQ(UpdaterWindow.caption, "DK-Update   V2.08");
  EXPECT_EQ(UpdaterWindow.Label5.text, "4.10/51");
  EXPECT_TRUE(dkfix::Exists(f.install + "old"));
  // A further step in state 6 leaves it at 6.
  UpdateStep();
  EXPECT_EQ(UpdateState, 6);
  const std::string log = qvtest::ReadFile(f.update + "DKUPDATE.LOG");
  // The log opens with 18 dashes and a CRLF.
  EXPECT_EQ(log.compare(0, 20, "------------------\r\n"), 0);
  EXPECT_NE(log.find("quorvex   4.10/51   10.03.25\r\n"), std::string::npos);
}

TEST(UpdateStepMachine, InstallationNotFoundLeavesOnlyExit) {
  const auto f = StartFolder();
  std::remove((f.install + "quorvex").c_str());
  // Without quorvex the first step goes straight to 99, then to 6.
  EXPECT_EQ(StepsUntilWaiting(), (std::vector<int>{99, 6}));
  EXPECT_EQ(UpdaterWindow.ListBox1.back(), "Quorvex installation not found");
  EXPECT_EQ(UpdaterWindow.Label8.text, "Quorvex installation not found");
  EXPECT_EQ(SelectedChoice(), 4);
  EXPECT_FALSE(UpdaterWindow.RadioButton1.enabled || UpdaterWindow.RadioButton2.enabled ||
               UpdaterWindow.RadioButton3.enabled);
}

TEST(UpdateStepMachine, MissingCommandFileShowsTheVersionsAndOnlyExit) {
  StartFolder();
  EXPECT_EQ(StepsUntilWaiting(), (std::vector<int>{1, 2, 99, 6}));
  EXPECT_EQ(UpdaterWindow.Label5.text, "4.10/51");
  EXPECT_EQ(UpdaterWindow.Label8.text, "DKUPDATE.CMD not found");
  EXPECT_EQ(UpdaterWindow.ListBox1.back(), "DKUPDATE.CMD not found");
  EXPECT_EQ(SelectedChoice(), 4);
}

TEST(UpdateStepMachine, ExitSaysDoneClosesTheFilesAndEnds) {
  const auto f = StartFolder();
  qvtest::WriteFile(f.update + "DKUPDATE.CMD", "");
  int exitCode = -1;
  // Replacing ExitProcess records the exit code without ending the test process.
  ExitProcess = [&](int code) { exitCode = code; };
  StepsUntilWaiting();
  SelectChoice(4);
  UpdateState = 7;
  UpdateStep();
  EXPECT_EQ(UpdateState, 98);
  UpdateStep();
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(UpdaterWindow.ListBox1.back(), "Done");
  EXPECT_EQ(UpdateLog, nullptr);
  const std::string log = qvtest::ReadFile(f.update + "DKUPDATE.LOG");
  EXPECT_EQ(log.substr(log.size() - 6), "Done\r\n");
  // Nothing runs after the end.
  UpdateStep();
  EXPECT_EQ(UpdaterWindow.ListBox1.back(), "Done");
  // "Done" appears exactly once, so the step after the end added nothing.
  EXPECT_EQ(std::count(UpdaterWindow.ListBox1.begin(), UpdaterWindow.ListBox1.end(), "Done"), 1);
}
