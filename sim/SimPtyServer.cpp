#include "sim/SimPtyServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

SimPtyServer::SimPtyServer(SimController& controller) : controller_(controller) {}

SimPtyServer::~SimPtyServer() { Stop(); }

bool SimPtyServer::Start() {
  if (master_ >= 0) return true;
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) return false;
  if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    ::close(master_);
    master_ = -1;
    return false;
  }
  const char* name = ::ptsname(master_);
  path_ = name ? name : "";
  slave_ = path_.empty() ? -1 : ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) {
    ::close(master_);
    master_ = -1;
    return false;
  }
  // Raw from the start: the controller's answers must not be echoed back as commands.
  termios t{};
  ::tcgetattr(slave_, &t);
  cfmakeraw(&t);
  ::tcsetattr(slave_, TCSANOW, &t);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  stop_.store(false);
  thread_ = std::thread([this] { Serve(); });
  return true;
}

void SimPtyServer::Stop() {
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
  slave_ = master_ = -1;
}

void SimPtyServer::Flush() {
  uint8_t buf[512];
  for (;;) {
    const size_t n = controller_.Take(buf, sizeof buf);
    if (n == 0) return;
    size_t done = 0;
    while (done < n) {
      const ssize_t w = ::write(master_, buf + done, n - done);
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
}

void SimPtyServer::Serve() {
  uint8_t buf[1024];
  while (!stop_.load()) {
    pollfd p{master_, POLLIN, 0};
    const int r = ::poll(&p, 1, 1);
    if (r > 0 && (p.revents & POLLIN)) {
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n > 0) frame_.insert(frame_.end(), buf, buf + n);
    } else if (r > 0 && (p.revents & (POLLHUP | POLLERR))) {
      timespec pause{0, 1000000};
      nanosleep(&pause, nullptr);
    }
    // Whole frames go to the controller.
    while (frame_.size() >= 2) {
      const size_t length = static_cast<size_t>(frame_[0]) << 8 | frame_[1];
      if (frame_.size() < length + 2) break;
      controller_.Receive(frame_.data() + 2, length);
      frame_.erase(frame_.begin(), frame_.begin() + static_cast<std::ptrdiff_t>(length + 2));
    }
    holding_.store(!frame_.empty());
    controller_.Advance();
    Flush();
    rounds_.fetch_add(1);
  }
}

void SimPtyServer::Settle() {
  if (master_ < 0) return;
  for (int attempt = 0; attempt < 2000; ++attempt) {
    const uint64_t start = rounds_.load();
    while (rounds_.load() < start + 2) {
      timespec pause{0, 50000};
      nanosleep(&pause, nullptr);
    }
    int unread = 0;
    ::ioctl(master_, FIONREAD, &unread);
    if (unread == 0 && !holding_.load() && controller_.Pending() == 0) return;
  }
}
