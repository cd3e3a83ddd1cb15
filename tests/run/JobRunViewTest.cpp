/*
 * Checks how UpdateJobRunView shows a running job and takes it down again. With the left panel
 * hidden, the dialog appears beside the window and the position button, CAM button and Panel1 are
 * locked. With the left panel shown, its job page replaces the manual page and the dialog stays
 * hidden. Each test starts on a manual clock with an empty state stack, a fresh main window marked
 * as running, and a new dialog with RunMark set. Clearing RunMark makes the next update delete the
 * dialog (PlottenPanel becomes null) and undo the view; without a dialog the update changes
 * nothing.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <memory>

#include "app/ProgramStateStack.h"
#include "components/Image.h"
#include "components/SpeedButton.h"
#include "platform/Clock.h"
#include "run/JobRun.h"
#include "run/JobRunView.h"
#include "run/dialogs/PlottenPanel.h"
#include "tests/app/BoxTestSupport.h"
#include "ui/main/Quorvex.h"

namespace {

class RunView : public testing::Test {
 protected:
  void SetUp() override {
    // Time comes from a manual clock, so nothing the update does depends on real elapsed time.
    qvclock::UseManualClock(1000);
    classic = std::make_unique<TQuorvex>();
    while (ZustandDepth > 0) ZustandOp(POP, 0);
    classic->JobRunning = 1;
    JobRunViewShown = 0;
    dialog = new TPlottenPanel();
    dialog->RunMark = 1;
  }
  void TearDown() override {
    // Deletes whatever dialog PlottenPanel still names; after a finished run the update has
    // already set it to null, and deleting null does nothing.
    delete PlottenPanel;
    classic.reset();
    LeftPanelShown = 0;
  }
  ProtocolCapture protocol;
  std::unique_ptr<TQuorvex> classic;
  TPlottenPanel* dialog = nullptr;
};

TEST_F(RunView, WithoutTheLeftPanelTheDialogStandsBesideTheWindow) {
  LeftPanelShown = 0;
  classic->pLeft->hide();
  classic->CAMbtn->setEnabled(true);
  UpdateJobRunView();
  EXPECT_EQ(JobRunViewShown, 1);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(classic->posbtn->isEnabled());
  EXPECT_FALSE(classic->CAMbtn->isEnabled());
  EXPECT_FALSE(classic->Panel1->isEnabled());
  UpdateJobRunView();  // once per run
  EXPECT_EQ(JobRunViewShown, 1);
  // Clearing RunMark marks the run as over, so the next update tears the view down, clears
  // JobRunning and enables the controls again.
  dialog->RunMark = 0;
  UpdateJobRunView();
  EXPECT_EQ(PlottenPanel, nullptr);
  EXPECT_EQ(JobRunViewShown, 0);
  EXPECT_EQ(classic->JobRunning, 0);
  EXPECT_TRUE(classic->posbtn->isEnabled());
  EXPECT_TRUE(classic->CAMbtn->isEnabled());
  EXPECT_TRUE(classic->Panel1->isEnabled());
}

TEST_F(RunView, WithTheLeftPanelItsJobPageTakesTheDialogsPlace) {
  LeftPanelShown = 1;
  classic->pLeft->show();
  classic->pLeftJob->hide();
  classic->pLeftManuell->show();
  UpdateJobRunView();
  EXPECT_EQ(JobRunViewShown, 1);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(classic->pLeftJob->isHidden());
  EXPECT_TRUE(classic->pLeftManuell->isHidden());
  dialog->RunMark = 0;
  UpdateJobRunView();
  EXPECT_EQ(PlottenPanel, nullptr);
  EXPECT_TRUE(classic->pLeftJob->isHidden());
  EXPECT_FALSE(classic->pLeftManuell->isHidden());
}

TEST_F(RunView, NothingHappensWithoutTheDialog) {
  // With the dialog deleted before the first update, there is nothing to show, so the shown flag
  // and JobRunning keep their set-up values.
  delete dialog;
  UpdateJobRunView();
  EXPECT_EQ(JobRunViewShown, 0);
  EXPECT_EQ(classic->JobRunning, 1);
}

}  // namespace
