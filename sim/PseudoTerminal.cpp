/*
 * Opens a raw pseudo-terminal and drives a simulated device on it. Start opens both ends and runs
 * the given round on its own thread until the stop flag is set, counting each finished round in
 * rounds_ so that WaitTwoRounds can tell when the device has caught up. Stop sets the flag and
 * joins the thread before closing the descriptors, so a running round never has them closed under
 * it.
 */
#include "sim/PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

bool PseudoTerminal::Open() {
  // A second call leaves the terminal already open as it is.
  if (master_ >= 0) return true;
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) return false;
  // The slave path can be opened only after grantpt and unlockpt; if either fails, the master is
  // closed again.
  if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    Close();
    return false;
  }
  const char* name = ::ptsname(master_);
  path_ = name ? name : "";
  slave_ = path_.empty() ? -1 : ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) {
    Close();
    return false;
  }
  // Raw from the start: the device's answers must not be echoed back as commands.
  termios t{};
  ::tcgetattr(slave_, &t);
  cfmakeraw(&t);
  ::tcsetattr(slave_, TCSANOW, &t);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  return true;
}

void PseudoTerminal::Close() {
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
  slave_ = master_ = -1;
}

int PseudoTerminal::WaitingForProgram() const {
  int n = 0;
  // A closed slave, or a failing ioctl, counts as 0 bytes waiting.
  return slave_ >= 0 && ::ioctl(slave_, FIONREAD, &n) == 0 ? n : 0;
}

int PseudoTerminal::WaitingForDevice() const {
  int n = 0;
  return master_ >= 0 && ::ioctl(master_, FIONREAD, &n) == 0 ? n : 0;
}

size_t PseudoTerminal::ReadFromProgram(unsigned char* buffer, size_t length) {
  pollfd p{master_, POLLIN, 0};
  const int r = ::poll(&p, 1, 1);
  if (r > 0 && (p.revents & POLLIN)) {
    const ssize_t n = ::read(master_, buffer, length);
    return n > 0 ? static_cast<size_t>(n) : 0;
  }
  // While the program side is hung up, poll returns at once; the pause keeps the round loop from
  // spinning at full speed.
  if (r > 0 && (p.revents & (POLLHUP | POLLERR))) {
    timespec pause{0, 1000000};
    nanosleep(&pause, nullptr);
  }
  return 0;
}

void PseudoTerminal::WriteToProgram(const unsigned char* data, size_t length) {
  size_t done = 0;
  while (done < length) {
    const ssize_t w = ::write(master_, data + done, length - done);
    if (w > 0) {
      done += static_cast<size_t>(w);
    } else if (w < 0 && errno != EAGAIN && errno != EINTR) {
      return;
    } else {
      pollfd p{master_, POLLOUT, 0};
      ::poll(&p, 1, 5);
    }
  }
}

bool PseudoTerminal::Start(std::function<void()> round) {
  // If a thread is already running, it keeps its first round; the new one is discarded and the
  // call still returns true.
  if (thread_.joinable()) return true;
  if (!Open()) return false;
  stop_.store(false);
  thread_ = std::thread([this, round = std::move(round)] {
    while (!stop_.load()) {
      round();
      rounds_.fetch_add(1);
    }
  });
  return true;
}

void PseudoTerminal::Stop() {
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
  Close();
}

void PseudoTerminal::WaitTwoRounds() const {
  const uint64_t start = rounds_.load();
  // Two rounds are awaited because the round running at the start may already have done its read
  // before the caller's bytes arrived; only the next full round is sure to see them.
  while (rounds_.load() < start + 2) {
    timespec pause{0, 50000};
    nanosleep(&pause, nullptr);
  }
}
