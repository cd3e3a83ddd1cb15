/*
 * Checks ParseCommandLine: switches set their fields and anything that is not a switch becomes the
 * job file.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

// Each case lists its arguments, then the expected protocol level, controller number, minimized
// flag and job file. "-pro" with no digits means level 1.
TEST(CommandLine, SwitchesAndTheJobFile) {
  struct Case {
    std::vector<std::string> args;
    int level;
    int32_t controller;
    bool minimized;
    std::string job;
  } cases[] = {
      {{"-pro2", "/jobs/a.plt"}, 2, 0, false, "/jobs/a.plt"},
      {{"-pro10"}, 10, 0, false, ""},
      {{"-$3", "-m", "/jobs/b.plt"}, 0, 3, true, "/jobs/b.plt"},
      {{"-pro"}, 1, 0, false, ""},
      // A path that merely contains "pro" or "-m" changes no switch and stays whole.
      {{"/home/prot/x-m/job-pro2.plt"}, 0, 0, false, "/home/prot/x-m/job-pro2.plt"},
      {{"-pro10", "-pro2"}, 10, 0, false, ""},
      {{}, 0, 0, false, ""},
  };
  for (const Case& c : cases) {
    const CommandLine cl = ParseCommandLine(c.args);
    EXPECT_EQ(cl.protocolLevel, c.level) << c.job;
    EXPECT_EQ(cl.controllerNumber, c.controller) << c.job;
    EXPECT_EQ(cl.startMinimized, c.minimized) << c.job;
    EXPECT_EQ(cl.jobFile, c.job);
  }
}

// Every flag switch is passed at once. None of them may be taken as the job file.
TEST(CommandLine, EveryFlagSwitch) {
  const CommandLine cl = ParseCommandLine(
      {"-ena2inst", "-nomw", "-ht", "-x", "-hint", "-line", "-ptest", "-reg", "-test", "-rtest", "-scale"});
  EXPECT_TRUE(cl.secondInstanceAllowed);
  EXPECT_TRUE(cl.noMessageWindow);
  EXPECT_TRUE(cl.touchUi);
  EXPECT_TRUE(cl.noQuit);
  EXPECT_TRUE(cl.textIdHints);
  EXPECT_TRUE(cl.lineSwitch);
  EXPECT_TRUE(cl.previewTest);
  EXPECT_TRUE(cl.noRegistry);
  EXPECT_EQ(cl.jobFile, "");
}

// "-$" needs only digits or nothing after it. "-$" alone still counts as given, while "-$x.plt" is
// a file name.
TEST(CommandLine, ControllerNumberSwitchNeedsDigits) {
  EXPECT_EQ(ParseCommandLine({"-$12"}).controllerNumber, 12);
  EXPECT_TRUE(ParseCommandLine({"-$"}).hasControllerNumber);
  const CommandLine notSwitch = ParseCommandLine({"-$x.plt"});
  EXPECT_FALSE(notSwitch.hasControllerNumber);
  EXPECT_EQ(notSwitch.jobFile, "-$x.plt");
}
