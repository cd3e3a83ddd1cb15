#include "platform/InstanceLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

// The lock must be seen from another process, as a second program start sees it.
static int ProbeFromChild(const char* name) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const bool held = InstanceLock::HeldElsewhere(name);
    InstanceLock other(name);
    const bool got = other.TryAcquire();
    ::_exit((got ? 1 : 0) | (held ? 2 : 0));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WEXITSTATUS(status);
}

TEST(InstanceLock, SecondProcessSeesTheLockUntilReleased) {
  InstanceLock lock("QuorvexTest");
  EXPECT_EQ(ProbeFromChild("QuorvexTest"), 1);  // free: the child gets it, nobody else holds it
  ASSERT_TRUE(lock.TryAcquire());
  EXPECT_EQ(ProbeFromChild("QuorvexTest"), 2);  // held: the child cannot get it and sees it held
  lock.Release();
  EXPECT_EQ(ProbeFromChild("QuorvexTest"), 1);
}

TEST(InstanceLock, LockFileLiesInTheRuntimeFolder) {
  EXPECT_EQ(InstanceLock::LockFilePath("Quorvex4"), std::string(getenv("XDG_RUNTIME_DIR")) + "/Quorvex4.lock");
}
