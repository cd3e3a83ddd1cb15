/*
 * Tests the welcome form: it centres on the monitor described by MonitorLeft, MonitorWidth and
 * MonitorHeight, a click on its picture moves WelcomeStartTick to ask for an early close, and the
 * touch interface scales it by four. BoxFormExists counts the form while it lives.
 */
#include "app/SplashWindow.h"

#include <gtest/gtest.h>

#include "app/QuestionBox.h"
#include "operations/WelcomeLogo.h"
#include "tests/app/BoxTestSupport.h"
#include "ui/main/Quorvex.h"

namespace {

TEST(SplashWindow, CentredOnTheMonitorOfTheMainWindow) {
  MonitorWidth = 1280;  // a monitor 1280 × 1024 right of a 1920 one
  MonitorLeft = 1920;
  MonitorHeight = 1024;
  TWelcomeForm welcome(nullptr);
  welcome.resize(601, 401);
  EXPECT_EQ(BoxFormExists, 1);
  welcome.show();
  // Centre x is 1920 + 1280 / 2 = 2560, less half of 601 (300 in integers); centre y is 1024 / 2 =
  // 512, less 401 / 2 = 200.
  EXPECT_EQ(welcome.pos(), QPoint(640 + 1920 - 300, 512 - 200));
}

TEST(SplashWindow, AClickOnThePictureAsksForAnEarlyClose) {
  WelcomeShown = 1;
  WelcomeStartTick = 10000;
  Tick = 12000;
  {
    TWelcomeForm welcome(nullptr);
    welcome.Image1Click();
  }
  // 12000 − 7000 = 5000: the start tick is set back so that the remaining show time runs out soon
  // after the click.
  EXPECT_EQ(WelcomeStartTick, 7000) << "counted from now";
  EXPECT_EQ(BoxFormExists, 0);
}

TEST(SplashWindow, TheTouchInterfaceShowsItFourTimesAsLarge) {
  TouchUiActive = true;
  TWelcomeForm welcome(nullptr);
  EXPECT_EQ(welcome.size(), QSize(750 * 4, 570 * 4));
}

}  // namespace
