#include "platform/ProcessPriority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {
// The nice values that stand for the high class and for the highest thread priority.
constexpr int kHighClassNice = -5;
constexpr int kHighestThreadNice = -10;

bool LowerNice(int which, id_t who, int nice) {
  errno = 0;
  const int now = getpriority(which, who);
  if (now == -1 && errno != 0) return false;
  if (now <= nice) return true;
  return setpriority(which, who, nice) == 0;
}
}  // namespace

bool SetProcessAffinity(uint32_t mask) {
  // Many instances side by side (the test suite) would all share the first processor.
  if (const char* keep = std::getenv("QUORVEX_KEEP_AFFINITY"); keep && *keep && *keep != '0') {
    errno = EPERM;
    return false;
  }
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu = 0; cpu < 32; ++cpu)
    if (mask & (1u << cpu)) CPU_SET(cpu, &set);
  if (CPU_COUNT(&set) == 0) {
    errno = EINVAL;
    return false;
  }
  return sched_setaffinity(0, sizeof(set), &set) == 0;
}

// Linux keeps a nice value per thread; threads started later inherit it from the creator.
bool RaiseProcessPriority() { return LowerNice(PRIO_PROCESS, static_cast<id_t>(getpid()), kHighClassNice); }

bool RaiseThreadPriority() {
  const auto tid = static_cast<id_t>(syscall(SYS_gettid));
  return LowerNice(PRIO_PROCESS, tid, kHighestThreadNice);
}

bool RegisterRealtimeThread() {
  sched_param param{};
  // The lowest real-time level: the timer threads, a little higher, still come first.
  param.sched_priority = sched_get_priority_min(SCHED_RR);
  const int rc = pthread_setschedparam(pthread_self(), SCHED_RR, &param);
  if (rc != 0) errno = rc;
  return rc == 0;
}
