/*
 * Tests the manual clock, which holds still until advanced and wraps at 32 bits, against the real
 * clock.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, ManualClockMovesOnlyWhenTold) {
  qvclock::UseManualClock(1000);
  EXPECT_EQ(timeGetTime(), 1000u);
  EXPECT_EQ(timeGetTime(), 1000u);
  qvclock::AdvanceManualClock(250);
  EXPECT_EQ(timeGetTime(), 1250u);
  qvclock::UseManualClock(0xFFFFFFF0u);
  qvclock::AdvanceManualClock(0x20);
  EXPECT_EQ(timeGetTime(), 0x10u);  // wraps like the 32-bit millisecond clock
  qvclock::UseRealClock();
  const uint32_t a = timeGetTime();
  const uint32_t b = timeGetTime();
  // Unsigned subtraction stays right across a wrap.
  EXPECT_LE(b - a, 1000u);
}
