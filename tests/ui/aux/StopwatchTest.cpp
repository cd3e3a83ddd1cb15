/*
 * Tests the stopwatch form: its one-second timer, the numbered commands that start, stop and zero
 * the count, the hh:mm:ss text whose hours widen past 99, the job time it publishes to the classic
 * window, the place kept in the registry, and the touch interface where a panel and pictures stand
 * in for the hidden form. The fixture switches off the form's own timer after showing it, so each
 * test moves the count only by calling the tick handler through Ticks. Show must come before Ticks
 * or Digits, since both dereference uhrform. TearDown closes the form before the base teardown
 * runs.
 */
#include "ui/aux/Stopwatch.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "app/ThreadedTimer.h"
#include "settings/RegistryValues.h"
#include "tests/ui/aux/WindowPlaces.h"
#include "tests/ui/touch/TouchTestSupport.h"

namespace {

// The classic window (for the job time it publishes), and a stopwatch whose timer the test
// drives by hand.
class Stopwatch : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    UseKnownScreen();
  }
  void Show() {
    ShowStopwatch();
    ASSERT_NE(uhrform, nullptr);
    // With the form's own timer off, no real second can slip into a count the test checks exactly.
    uhrform->ThreadedTimer1->SetEnabled(false);
  }
  void Ticks(int n) {
    // Each call stands for one elapsed second.
    for (int i = 0; i < n; ++i) uhrform->ThreadedTimer1Timer();
  }
  // The digit colour shows the state: red while running, black when stopped, as the command test
  // checks.
  QColor Digits() const { return uhrform->Panel1->palette().color(QPalette::WindowText); }
  void TearDown() override {
    CloseStopwatch();
    TouchWindowTest::TearDown();
  }
};

// Uses ShowStopwatch rather than Show, so the form's own timer is still enabled when its interval
// is checked.
TEST_F(Stopwatch, TheFormCountsWithItsOwnTimerOnceASecond) {
  ShowStopwatch();
  EXPECT_TRUE(uhrform->isVisible());
  EXPECT_TRUE(uhrform->ThreadedTimer1->Enabled());
  EXPECT_EQ(uhrform->ThreadedTimer1->Interval(), 1000);
  EXPECT_EQ(uhrform->Panel1->text(), "00:00:00");
  EXPECT_GE(uhrform->width(), 234);
  EXPECT_GE(uhrform->height(), 119);
  EXPECT_EQ(StopwatchShown, 1);
}

TEST_F(Stopwatch, CommandsActOnARunningAndOnAStoppedWatch) {
  Show();
  // kind is the command number, runningAfter the expected state (-1 means left as it was), zeroed
  // whether the count returns to 0. So 0 stops and zeroes, 1 starts, 2 stops, 3 zeroes and starts,
  // and 4 and -1 change nothing.
  const struct {
    int32_t kind;
    int32_t runningAfter;
    bool zeroed;
  } commands[] = {{0, 0, true}, {1, 1, false}, {2, 0, false}, {3, 1, true}, {4, -1, false}, {-1, -1, false}};
  for (const auto& c : commands) {
    // Every command starts once from a stopped and once from a running watch, each time at 75
    // seconds.
    for (int32_t running : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << " running " << running);
      StopwatchRunning = running;
      StopwatchSeconds = 75;
      StopwatchCommand(c.kind);
      EXPECT_EQ(StopwatchRunning, c.runningAfter < 0 ? running : c.runningAfter);
      EXPECT_EQ(StopwatchSeconds, c.zeroed ? 0 : 75);
      if (c.zeroed) EXPECT_EQ(uhrform->Panel1->text(), "00:00:00");
      // Commands that leave the state as it was check no colour.
      if (c.runningAfter == 1) EXPECT_EQ(Digits(), QColor(Qt::red));
      if (c.runningAfter == 0) EXPECT_EQ(Digits(), QColor(Qt::black));
    }
  }
  // Command 3 while counting restarts from zero at once.
  StopwatchCommand(3);
  // Two ticks bring the count to 2. The second command 3 zeroes it, so one more tick shows
  // 00:00:01, not 00:00:03.
  Ticks(2);
  StopwatchCommand(3);
  Ticks(1);
  EXPECT_EQ(uhrform->Panel1->text(), "00:00:01");
}

TEST_F(Stopwatch, TicksCountWhileRunningAndPublishTheJobTime) {
  Show();
  Ticks(3);  // stopped: nothing
  EXPECT_EQ(StopwatchSeconds, 0);
  StopwatchCommand(1);
  // 3661 s is 1 h 1 min 1 s, so the text is "01:01:01". The published minutes are 3661 / 60
  // truncated, which is 61.
  Ticks(3661);
  EXPECT_EQ(uhrform->Panel1->text(), "01:01:01");
  EXPECT_EQ(classic->JobTimeSeconds, 3661);
  EXPECT_EQ(classic->JobTimeMinutes, 61);
  // Stop, then start again: the count goes on.
  StopwatchCommand(2);
  // Ticks while stopped add nothing, so the tick after restarting gives 3661 + 1 = 3662.
  Ticks(5);
  StopwatchCommand(1);
  Ticks(1);
  EXPECT_EQ(StopwatchSeconds, 3662);
  // Beyond 99 hours the hours widen.
  StopwatchSeconds = 359999;
  Ticks(1);
  EXPECT_EQ(uhrform->Panel1->text(), "100:00:00");
  // 3600 * 1234 + 59 = 4442459 s, which gives 1234 h, 0 min, 59 s.
  EXPECT_EQ(StopwatchText(3600 * 1234 + 59), "1234:00:59");
}

TEST_F(Stopwatch, ShowingAgainWhileCountingKeepsTheCount) {
  Show();
  StopwatchCommand(3);
  Ticks(10);
  ShowStopwatch();
  // The second form has its own timer, which must also be stopped before counting by hand.
  uhrform->ThreadedTimer1->SetEnabled(false);
  EXPECT_EQ(uhrform->Panel1->text(), "00:00:00") << "the new form waits for its first tick";
  Ticks(1);
  // The count of 10 went on inside the stopwatch state, so the new form's first tick shows 11.
  EXPECT_EQ(uhrform->Panel1->text(), "00:00:11");
  CloseStopwatch();
  EXPECT_EQ(uhrform, nullptr);
  EXPECT_EQ(StopwatchShown, 0);
  // With no form, command 2 leaves StopwatchRunning at 1.
  StopwatchCommand(2);  // no form: nothing, and no crash
  EXPECT_EQ(StopwatchRunning, 1);
  Show();
  Ticks(1);
  // The count survives closing the form: 11 before, plus one tick, gives 12.
  EXPECT_EQ(uhrform->Panel1->text(), "00:00:12");
}

TEST_F(Stopwatch, ThePlaceIsReadAtShowAndWrittenWhenTheFormGoes) {
  Show();
  // With no stored place, the form opens at (1, 200).
  EXPECT_EQ(uhrform->pos(), QPoint(1, 200)) << "nothing stored yet";
  uhrform->move(40, 60);
  CloseStopwatch();
  // Closing writes the form's position into the StopWatchLeft and StopWatchTop values, and the
  // next Show reads them back.
  EXPECT_EQ(RegNumber(RegValueId::StopWatchLeft), 40);
  EXPECT_EQ(RegNumber(RegValueId::StopWatchTop), 60);
  Show();
  EXPECT_EQ(uhrform->pos(), QPoint(40, 60));
}

TEST_F(Stopwatch, InTheTouchInterfaceTheTouchPanelAndPicturesStandForTheHiddenForm) {
  ShowTouch();
  TouchUiActive = true;
  ASSERT_FALSE(Shown("pUhr"));
  Show();
  // In the touch interface the form exists but stays hidden; the pUhr panel and three button
  // pictures show in its place.
  EXPECT_FALSE(uhrform->isVisible());
  EXPECT_TRUE(Shown("pUhr"));
  for (const char* name : {"UhrStartBtn", "UhrStopBtn", "UhrResetBtn"}) EXPECT_TRUE(Shown(name)) << name;
  auto* panel = qobject_cast<QLabel*>(touch->Control("pUhr"));
  ASSERT_NE(panel, nullptr);

  // The start picture is the one named with the Enabled suffix here; later clicks use the plain
  // names.
  Im("UhrStartBtnEnabled")->OnClick(nullptr);
  EXPECT_EQ(StopwatchRunning, 1);
  Ticks(62);
  EXPECT_EQ(panel->text(), "00:01:02");
  // Ticks write to the touch panel only: it reads 62 s as 00:01:02, while the hidden form's own
  // panel keeps its first text.
  EXPECT_EQ(uhrform->Panel1->text(), "00:00:00");
  Im("UhrStopBtn")->OnClick(nullptr);
  EXPECT_EQ(StopwatchRunning, 0);
  Im("UhrStartBtn")->OnClick(nullptr);
  EXPECT_EQ(StopwatchRunning, 1);
  Im("UhrResetBtnEnabled")->OnClick(nullptr);
  EXPECT_EQ(StopwatchSeconds, 0);
  EXPECT_EQ(panel->text(), "00:00:00");
  EXPECT_FALSE(uhrform->isVisible());

  // Hidden inside the touch window, the form still writes its place when it goes.
  uhrform->move(7, 9);
  CloseStopwatch();
  EXPECT_FALSE(Shown("pUhr"));
  EXPECT_FALSE(Shown("UhrStartBtn"));
  EXPECT_EQ(RegNumber(RegValueId::StopWatchLeft), 7);
  EXPECT_EQ(RegNumber(RegValueId::StopWatchTop), 9);
  // The Stopwatch fixture's TearDown does not reset TouchUiActive, so the test turns it off
  // itself.
  TouchUiActive = false;
}

TEST_F(Stopwatch, TheRequestIsShownByTheClassicHeartbeatOnly) {
  StopwatchShowPending = 1;
  TouchUiActive = true;
  // While the touch interface is active, the classic heartbeat leaves the request pending.
  classic->SystemTimerTimer();
  EXPECT_EQ(StopwatchShowPending, 1) << "the touch window's tick shows it";
  TouchUiActive = false;
  classic->SystemTimerTimer();
  // With the touch interface off, the classic heartbeat shows the form and clears the request.
  EXPECT_EQ(StopwatchShowPending, 0);
  ASSERT_NE(uhrform, nullptr);
  EXPECT_TRUE(uhrform->isVisible());
}

}  // namespace
