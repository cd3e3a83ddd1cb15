/*
 * Tests the joystick component by driving it from a fake joystick source and a manual clock
 * instead of real hardware and time. The fixture installs both in SetUp, records every move the
 * stick reports, and removes both again in TearDown. Each poll first moves the clock on and then
 * runs the stick's poll timer by hand, so a test decides exactly when readings are taken. The six
 * values read through GetValue hold the centre at indices 0 and 1 and the deltas at 2 to 5. A
 * reported offset is the distance from the centre divided by a delta, truncated toward zero, with
 * Y positive above the centre.
 */
#include "components/Joystick.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"
#include "tests/components/FakeJoystickSource.h"

namespace {
class Stick : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock starts at 1000 ms, and Poll moves it on from there, so each test decides how much
    // time passes between readings.
    qvclock::UseManualClock(1000);
    joy::UseSource(&fake);
    // Checks that the stick passes itself as sender, and stores each reported pair for the tests
    // to compare.
    stick.OnJoyMove = [this](QObject* sender, int32_t& x, int32_t& y) {
      EXPECT_EQ(sender, &stick);
      moves.push_back({x, y});
    };
  }
  // Restores the global source and clock so that later tests and other suites do not see this
  // fixture's fakes.
  void TearDown() override {
    joy::UseSource(nullptr);
    qvclock::UseRealClock();
  }
  // One poll interval later.
  void Poll(uint32_t ms = 50) {
    qvclock::AdvanceManualClock(ms);
    // The timer is run directly rather than through an event loop, so the poll has finished when
    // this returns.
    stick.PollTimer()->Poll();
  }
  // Sets the raw position the fake reports for device dev; in these tests the axes run from 0 to
  // 65535, with 32768 as the rest position.
  void At(uint32_t x, uint32_t y, unsigned dev = 0) {
    fake.pos[dev].x = x;
    fake.pos[dev].y = y;
  }
  // Reads all six stored values in index order, so one check can compare the centre and the
  // deltas.
  std::vector<int32_t> Values() const {
    std::vector<int32_t> v;
    for (int i = 0; i < 6; ++i) v.push_back(stick.GetValue(i));
    return v;
  }
  struct Move {
    int32_t x, y;
    // The defaulted comparison lets EXPECT_EQ compare recorded moves directly.
    bool operator==(const Move&) const = default;
  };

  FakeJoystickSource fake;
  TJoystick stick;
  std::vector<Move> moves;
};
}  // namespace

TEST_F(Stick, ScalesWithTheInitialAndACalibratedSetOfValues) {
  EXPECT_EQ(Values(), (std::vector<int32_t>{32768, 32768, 8192, 8192, 8192, 8192}));
  stick.Activate();
  ASSERT_TRUE(stick.Active());
  At(65535, 0);
  Poll();
  ASSERT_EQ(moves.size(), 1u);
  // With the starting values, x is (65535-32768)/8192 = 3.99, truncated to 3, and y is
  // (32768-0)/8192 = 4.
  EXPECT_EQ(moves.back(), (Move{3, 4}));

  At(32768, 32768);
  stick.CalibrateCenter();
  At(0, 0);
  stick.CalibrateUpLeft();
  At(65535, 65535);
  stick.CalibrateDownRight();
  // Calibrating at 32768, 0 and 65535 makes each delta its distance from the centre over the
  // default 50 steps: 32768/50 = 655.
  EXPECT_EQ(Values(), (std::vector<int32_t>{32768, 32768, 655, 655, 655, 655}));
  At(40000, 20000);
  Poll();
  // (40000-32768)/655 = 11.04 gives 11, and (32768-20000)/655 = 19.49 gives 19, so Y grows as the
  // raw value falls.
  EXPECT_EQ(moves.back(), (Move{11, 19}));
  At(20000, 40000);
  Poll();
  // (20000-32768)/655 = -19.49 truncates toward zero to -19.
  EXPECT_EQ(moves.back(), (Move{-19, -11}));
  At(32768, 32768);
  Poll();
  EXPECT_EQ(moves.back(), (Move{0, 0}));
}

TEST_F(Stick, CalibrationFallsBackWhenTheStickCannotBeRead) {
  fake.caps[0].xMin = 100;
  fake.caps[0].xMax = 40100;
  fake.caps[0].yMax = 30000;
  stick.Activate();
  // From here every position read fails, so the calibration calls below can only use the
  // capability ranges: (40100-100)/2 = 20000, 20000/50 = 400 and 30000/2/50 = 300.
  fake.readFails = true;
  stick.CalibrateCenter();
  stick.CalibrateUpLeft();
  stick.CalibrateDownRight();
  // Centre from the range; both deltas the centre over the number of steps.
  EXPECT_EQ(Values(), (std::vector<int32_t>{20000, 15000, 400, 300, 400, 300}));
}

TEST_F(Stick, DeviceWithoutARangeOrStepsDividesByOne) {
  fake.caps[0] = joy::Caps{};  // no range at all
  At(0, 0);
  stick.Activate();
  ASSERT_TRUE(stick.Active());
  fake.readFails = true;
  stick.CalibrateCenter();
  stick.CalibrateUpLeft();
  stick.CalibrateDownRight();
  // An empty capability record gives a centre of 0 and deltas of 0 on both axes.
  EXPECT_EQ(Values(), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
  fake.readFails = false;
  At(10, 5);
  Poll();
  ASSERT_FALSE(moves.empty());
  // With a centre of 0 and zero deltas taken as one, raw (10, 5) reports x = 10 and y = 0-5 = -5.
  EXPECT_EQ(moves.back(), (Move{10, -5}));

  // No steps between centre and end: the calibration divides by one as well.
  TJoystick other;
  other.SetNotifyRange(0);
  other.Activate();
  At(0, 65535);
  other.CalibrateUpLeft();
  other.CalibrateDownRight();
  // The centre is never calibrated here and stays at 32768, so raw (0, 65535) is 32768 away on X
  // and 32767 away on Y, each divided by one because the notify range is 0.
  EXPECT_EQ(other.GetValue(4), 32768);
  EXPECT_EQ(other.GetValue(3), 32767);
  // A stick resting closer to its centre than the number of steps gives deltas of 0.
  other.SetValue(2, 0);
  other.SetValue(5, 0);
  other.OnJoyMove = [&](QObject*, int32_t& x, int32_t& y) { moves.push_back({x, y}); };
  At(32770, 32700);
  qvclock::AdvanceManualClock(50);
  other.PollTimer()->Poll();
  // The offsets 32770-32768 = 2 and 32768-32700 = 68 come through unscaled.
  EXPECT_EQ(moves.back(), (Move{2, 68}));
}

// Buttons 1 and 2 are reported only when their state changes, while button 3, with RepeatButton3
// set, is reported on every poll, here always as released.
TEST_F(Stick, ButtonsFireOnChangeOrOnEveryPollWhenRepeated) {
  std::vector<std::pair<int, bool>> events;
  stick.OnButton1 = [&](QObject*, bool pushed) { events.push_back({1, pushed}); };
  stick.OnButton2 = [&](QObject*, bool pushed) { events.push_back({2, pushed}); };
  stick.OnButton3 = [&](QObject*, bool pushed) { events.push_back({3, pushed}); };
  stick.RepeatButton3 = true;
  stick.Activate();
  // Bit 0x2 holds button 2 down.
  fake.pos[0].buttons = 0x2;
  Poll();
  // First poll: only the pushed button, and the repeating one every time.
  EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{2, true}, {3, false}}));
  events.clear();
  Poll();
  EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{3, false}}));
  events.clear();
  // Switching to bit 0x1 reports button 1 pushed and button 2 released in the same poll.
  fake.pos[0].buttons = 0x1;
  Poll();
  EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, false}}));
  // The remembered states survive a restart.
  stick.DeActivate();
  stick.Activate();
  events.clear();
  Poll();
  // After the restart only the repeating button fires, because the pushed state from before the
  // deactivation is kept.
  EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{3, false}}));
}

TEST_F(Stick, MoveEventsFollowRepeatPositionAndTheHandlersChanges) {
  stick.Activate();
  // 49 ms is one short of the default 50 ms interval; the next 1 ms completes it.
  Poll(49);
  EXPECT_TRUE(moves.empty()) << "not yet a poll interval";
  Poll(1);
  EXPECT_EQ(moves.size(), 1u) << "RepeatPosition reports a resting stick on every poll";
  Poll();
  EXPECT_EQ(moves.size(), 2u);

  stick.RepeatPosition = false;
  moves.clear();
  Poll();
  EXPECT_TRUE(moves.empty());
  At(50000, 32768);
  Poll();
  // (50000-32768)/8192 = 2.1 reports x = 2 once, and the identical reading on the next poll is
  // suppressed.
  EXPECT_EQ(moves, (std::vector<Move>{{2, 0}}));
  Poll();
  EXPECT_EQ(moves.size(), 1u);
  // A handler that changes the values makes the unchanged position count as new.
  stick.OnJoyMove = [&](QObject*, int32_t& x, int32_t& y) {
    moves.push_back({x, y});
    x = y = 0;
  };
  At(60000, 32768);
  Poll();
  Poll();
  // (60000-32768)/8192 = 3.3 reports (3, 0) on both polls, so the count grows from 1 to 3.
  EXPECT_EQ(moves.size(), 3u);

  // A disabled stick reports nothing, even for a changed position.
  stick.Enabled = false;
  At(0, 0);
  Poll();
  EXPECT_EQ(moves.size(), 3u);
}

TEST_F(Stick, SettingsAreFixedWhileActive) {
  stick.SetGamePort(TGamePort::Two);
  fake.present[1] = true;
  stick.Activate();
  ASSERT_TRUE(stick.Active());
  // These setters are ignored while the stick is active, and the values are not kept for later
  // either, as the restart below still shows 50.
  stick.SetPollRate(10);
  stick.SetNotifyRange(5);
  stick.SetGamePort(TGamePort::One);
  EXPECT_EQ(stick.PollRate(), 50);
  EXPECT_EQ(stick.NotifyRange(), 50);
  EXPECT_EQ(stick.GamePort(), TGamePort::Two);
  stick.DeActivate();
  stick.Activate();
  EXPECT_EQ(stick.PollRate(), 50);
  // Joystick 1 is read: the other one's position would give 0.
  At(65535, 32768, 1);
  At(32768, 32768, 0);
  stick.RepeatPosition = false;
  Poll();
  ASSERT_EQ(moves.size(), 1u);
  // (65535-32768)/8192 = 3.99 truncates to 3.
  EXPECT_EQ(moves.back(), (Move{3, 0}));

  stick.DeActivate();
  stick.SetGamePort(TGamePort::None);  // reads joystick 0 like One
  // Once deactivated the stick accepts changes again, and at a rate of 20 ms Poll(20) is one full
  // interval.
  stick.SetPollRate(20);
  stick.Activate();
  moves.clear();
  Poll(20);
  EXPECT_EQ(moves, (std::vector<Move>{{0, 0}})) << "joystick 0 rests, joystick 1 would still give 3";
  At(0, 32768, 0);
  Poll(20);
  // (0-32768)/8192 is exactly -4.
  EXPECT_EQ(moves, (std::vector<Move>{{0, 0}, {-4, 0}}));
}

TEST_F(Stick, MissingJoystickLeavesItInactiveAndSilent) {
  fake.present[0] = false;
  // Activate leaves the stick inactive when the device is absent, and also when capabilities are
  // there but the first position read fails.
  stick.Activate();
  EXPECT_FALSE(stick.Active());
  Poll();
  EXPECT_TRUE(moves.empty());
  fake.present[0] = true;
  fake.readFails = true;  // capabilities but no position
  stick.Activate();
  EXPECT_FALSE(stick.Active());
  // A read failing while polling skips that poll only.
  fake.readFails = false;
  stick.Activate();
  ASSERT_TRUE(stick.Active());
  fake.readFails = true;
  Poll();
  EXPECT_TRUE(moves.empty());
  fake.readFails = false;
  Poll();
  EXPECT_EQ(moves.size(), 1u);
}

TEST_F(Stick, DevicesAndButtonsReportTheSystemsNumbers) {
  uint16_t n = 99;
  fake.devices = 16;
  stick.Devices(n);
  // With 16 devices reported the count comes back as 2, and with 1 it comes back unchanged.
  EXPECT_EQ(n, 2);
  fake.devices = 1;
  stick.Devices(n);
  EXPECT_EQ(n, 1);
  fake.caps[0].numButtons = 6;
  fake.caps[1].numButtons = 2;
  // Buttons counts joysticks from 1: 1 reads joystick 0, 2 reads joystick 1, and 7 falls back to
  // joystick 0.
  stick.Buttons(1, n);
  EXPECT_EQ(n, 6);
  stick.Buttons(2, n);
  EXPECT_EQ(n, 0);  // joystick 1 is missing
  fake.present[1] = true;
  stick.Buttons(2, n);
  EXPECT_EQ(n, 2);
  stick.Buttons(7, n);
  EXPECT_EQ(n, 6);
  // An index past the six values reads as 0, and a write to a negative index is ignored, so the
  // starting values remain.
  EXPECT_EQ(stick.GetValue(6), 0);
  stick.SetValue(-1, 5);
  EXPECT_EQ(Values(), (std::vector<int32_t>{32768, 32768, 8192, 8192, 8192, 8192}));
}
