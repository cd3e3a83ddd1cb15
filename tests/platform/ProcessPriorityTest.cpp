// The processor affinity the main window sets, and the switch that leaves it as inherited.
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>

#include "platform/ProcessPriority.h"

namespace {
cpu_set_t Current() {
  cpu_set_t set;
  CPU_ZERO(&set);
  sched_getaffinity(0, sizeof set, &set);
  return set;
}

// With the keep-affinity switch set, SetProcessAffinity reports false and the inherited processor
// set stays exactly as it was.
TEST(ProcessAffinity, TheSwitchKeepsTheInheritedProcessorsAndTheMaskPinsOtherwise) {
  const cpu_set_t before = Current();
  ::setenv("QUORVEX_KEEP_AFFINITY", "1", 1);
  EXPECT_FALSE(SetProcessAffinity(1));
  const cpu_set_t kept = Current();
  EXPECT_TRUE(CPU_EQUAL(&before, &kept));
  ::setenv("QUORVEX_KEEP_AFFINITY", "0", 1);
  // Pinning to mask 1, which is processor 0 alone, is only checked when processor 0 was among the
  // inherited processors.
  if (CPU_ISSET(0, &before)) {
    EXPECT_TRUE(SetProcessAffinity(1));
    const cpu_set_t pinned = Current();
    EXPECT_EQ(CPU_COUNT(&pinned), 1);
    EXPECT_TRUE(CPU_ISSET(0, &pinned));
  }
  EXPECT_FALSE(SetProcessAffinity(0)) << "an empty mask is refused";
  // Restores the inherited set and turns the switch back on, so later tests in the process start
  // from the state this test found.
  sched_setaffinity(0, sizeof before, &before);
  ::setenv("QUORVEX_KEEP_AFFINITY", "1", 1);
}
}  // namespace
