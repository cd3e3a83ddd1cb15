/*
 * Tests the hand-over from the classic window's SystemTimer heartbeat to the touch window. No show
 * happens before the start-up check is done, and the show is queued to the event loop rather than
 * done inside the beat. Repeated beats show the window once, after which the system timer stays
 * off. The window comes up maximized and application-modal, and closing it ends the program.
 */
#include <QCoreApplication>

#include "operations/CommandSequencer.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/TouchHandOver.h"

namespace {

TEST_F(TouchWindowTest, TheHeartbeatHandsOverOnceTheCheckIsDoneAndTheProgramEndsWithTheWindow) {
  TPagesDlg pages;
  MakeTouch();
  TouchUiActive = true;
  classic->SystemTimer->SetEnabled(true);
  StartupCheckDone = 0;
  classic->SystemTimerTimer();
  QCoreApplication::processEvents();
  EXPECT_FALSE(touch->isVisible()) << "not before the start-up check";
  StartupCheckDone = 1;
  classic->show();
  classic->SystemTimerTimer();
  EXPECT_FALSE(touch->isVisible()) << "shown from the event loop, not inside the beat";
  // A second beat before the event loop runs must not queue another show.
  classic->SystemTimerTimer();  // a second beat before the show asks for nothing more
  QCoreApplication::processEvents();
  ASSERT_TRUE(touch->isVisible());
  touch->MirrorTimer->SetEnabled(false);
  EXPECT_FALSE(classic->SystemTimer->Enabled());
  EXPECT_TRUE(touch->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(touch->windowModality(), Qt::ApplicationModal);
  // The touch tick now runs the beats; the hand-over does not show the window twice.
  touch->MirrorTimerTimer();
  EXPECT_FALSE(classic->SystemTimer->Enabled());
  touch->close();
  EXPECT_EQ(ExitFromTouch, 1);
  EXPECT_FALSE(classic->isVisible()) << "closing the touch window ends the program";
  // A beat after the close must not bring the touch window back.
  classic->SystemTimerTimer();
  QCoreApplication::processEvents();
  EXPECT_FALSE(touch->isVisible());
}

}  // namespace
