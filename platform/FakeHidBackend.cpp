/*
 * Simulates HID devices for tests under one mutex. Plug, Unplug, Push and Fail change a device's
 * entry, and a FakePort from Open holds that same entry. A port's Read waits on the shared
 * condition variable until the entry is unplugged, fails, or has a queued report. Devices are
 * never erased; unplugging only clears their plugged flag.
 */
#include "platform/FakeHidBackend.h"

#include <algorithm>
#include <chrono>
#include <set>

// Shared through shared_ptr by the backend and every open port, so a port keeps the mutex and
// queue alive after the backend is gone.
struct FakeHidBackend::State {
  struct Device {
    HidDeviceInfo info;
    bool numbered = false;
    // Unplug only clears this flag, so an open port still holds the entry and its reads then fail.
    bool plugged = true;
    bool fail = false;
    std::deque<std::vector<uint8_t>> reports;
  };
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::shared_ptr<Device>> devices;
  std::set<std::string> refused;

  // Returns the first plugged entry with the path; a replug adds a new entry, while older ports
  // stay on the dead one.
  std::shared_ptr<Device> Find(const std::string& path) {
    for (auto& d : devices)
      if (d->plugged && d->info.path == path) return d;
    return nullptr;
  }
};

namespace {
class FakePort : public HidPort {
 public:
  FakePort(std::shared_ptr<FakeHidBackend::State> state, std::shared_ptr<FakeHidBackend::State::Device> device)
      : state_(std::move(state)), device_(std::move(device)) {}
  int Read(uint8_t* buffer, size_t size, int timeoutMs) override {
    std::unique_lock<std::mutex> lock(state_->mutex);
    auto& d = *device_;
    // Waits at most timeoutMs; the predicate guards against spurious wake-ups.
    state_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return !d.plugged || d.fail || !d.reports.empty(); });
    // The fail flag is never cleared, so every later read of this port returns -1.
    if (!d.plugged || d.fail) return -1;
    if (d.reports.empty()) return 0;
    const std::vector<uint8_t> r = std::move(d.reports.front());
    d.reports.pop_front();
    // A report longer than the buffer is cut, and its rest is discarded.
    const size_t n = std::min(size, r.size());
    std::copy_n(r.begin(), n, buffer);
    return static_cast<int>(n);
  }
  bool NumberedReports() const override { return device_->numbered; }

 private:
  std::shared_ptr<FakeHidBackend::State> state_;
  std::shared_ptr<FakeHidBackend::State::Device> device_;
};
}  // namespace

FakeHidBackend::FakeHidBackend() : state_(std::make_shared<State>()) {}
FakeHidBackend::~FakeHidBackend() = default;

// Plug does not notify, because no open port reads a device that was just added.
void FakeHidBackend::Plug(const HidDeviceInfo& device, bool numberedReports) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  auto d = std::make_shared<State::Device>();
  d->info = device;
  d->numbered = numberedReports;
  state_->devices.push_back(std::move(d));
}

void FakeHidBackend::Unplug(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (auto d = state_->Find(path)) d->plugged = false;
  }
  // Notifies after the lock is released, so woken readers can take it at once.
  state_->changed.notify_all();
}

void FakeHidBackend::Push(const std::string& path, std::vector<uint8_t> bytes) {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    // A report for an unknown or unplugged path is dropped without notice.
    if (auto d = state_->Find(path)) d->reports.push_back(std::move(bytes));
  }
  state_->changed.notify_all();
}

void FakeHidBackend::Fail(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (auto d = state_->Find(path)) d->fail = true;
  }
  state_->changed.notify_all();
}

void FakeHidBackend::RefuseOpen(const std::string& path) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->refused.insert(path);
}

std::vector<HidDeviceInfo> FakeHidBackend::Enumerate() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::vector<HidDeviceInfo> out;
  for (auto& d : state_->devices)
    if (d->plugged) out.push_back(d->info);
  return out;
}

std::unique_ptr<HidPort> FakeHidBackend::Open(const HidDeviceInfo& device) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  // A refusal stays in force for this path, even across replugs.
  if (state_->refused.count(device.path)) return nullptr;
  auto d = state_->Find(device.path);
  if (!d) return nullptr;
  return std::make_unique<FakePort>(state_, d);
}
