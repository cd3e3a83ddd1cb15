/*
 * Checks the event-code store: codes pushed back onto a small stack pop before any queued code,
 * last pushed first, while the ring hands out queued codes in order. A full ring refuses new
 * codes, and its indices wrap. Once nothing waits, PopEventCode returns zero and LastEventCode
 * drops to zero as well.
 */
#include <gtest/gtest.h>

#include "core/host/EventCodeQueue.h"

namespace {
TEST(EventCodeQueue, PushedBackCodesComeFirstLastPushedFirst) {
  ClearEventCodes();
  QueueEventCode(481);
  for (int i = 1; i <= 10; ++i) PushBackEventCode(i);
  // The stack holds nine: the tenth is dropped.
  for (int i = 9; i >= 1; --i) EXPECT_EQ(PopEventCode(), i);
  EXPECT_EQ(PopEventCode(), 481);
  EXPECT_EQ(LastEventCode, 481);
  EXPECT_FALSE(HasEventCode());
  EXPECT_EQ(PopEventCode(), 0);
  EXPECT_EQ(LastEventCode, 0);
}

TEST(EventCodeQueue, AFullRingIsNotReadAsEmptyAndKeepsItsCodes) {
  ClearEventCodes();
  for (int i = 0; i < kEventCodeRingSize; ++i) EXPECT_TRUE(QueueEventCode(500 + i));
  EXPECT_TRUE(HasEventCode());
  // A full ring answers false rather than overwriting its oldest code, so all the codes from 500
  // upward still come back whole below.
  EXPECT_FALSE(QueueEventCode(999));
  for (int i = 0; i < kEventCodeRingSize; ++i) EXPECT_EQ(PopEventCode(), 500 + i);
  EXPECT_FALSE(HasEventCode());
  // The indices wrap: the ring goes on working after a full round.
  EXPECT_TRUE(QueueEventCode(7));
  EXPECT_EQ(PopEventCode(), 7);
}

TEST(EventCodeQueue, ClearingEmptiesTheRingAndTheStack) {
  QueueEventCode(552);
  PushBackEventCode(808);
  ClearEventCodes();
  EXPECT_FALSE(HasEventCode());
  EXPECT_EQ(PopEventCode(), 0);
}
}  // namespace
