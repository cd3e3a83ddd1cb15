/*
 * Turns a HID backend into a queue of device events for one consumer thread. The device list
 * snapshot, the readers keyed by path and the event queue all sit under mutex_. Start takes the
 * first list and posts a DeviceChange, then a scanner thread calls Rescan each period; Rescan
 * compares lists, retires readers of vanished devices and posts Unplug and DeviceChange events.
 * CheckOutByIndex opens a device and starts a thread running ReadLoop, which posts Report events
 * until it is stopped or a read fails. Readers are always joined outside the lock.
 */
#include <algorithm>
#include <atomic>

#include "platform/HidDevices.h"

struct HidDeviceController::Reader {
  int handle = 0;
  HidDeviceInfo info;
  std::unique_ptr<HidPort> port;
  // Set by whoever retires the reader; ReadLoop checks it once per read, so a stop takes effect
  // within about kReadWaitMs.
  std::atomic<bool> stop{false};
  // The read loop ended on an error and has reported the unplug itself.
  std::atomic<bool> failed{false};
  std::thread thread;
};

namespace {
// How long one read waits, which is also how long a stop waits for its reader.
constexpr int kReadWaitMs = 100;
constexpr size_t kReportBufferSize = 256;

// All flags are set before any join, so the readers wind down together: three readers each blocked
// in a 100 ms read take about 100 ms in all, not 300. Callers hold no lock here, because a failing
// ReadLoop takes mutex_ and a join under it would never return.
void StopReaders(std::vector<std::unique_ptr<HidDeviceController::Reader>>& readers) {
  for (auto& r : readers) r->stop = true;
  for (auto& r : readers)
    if (r->thread.joinable()) r->thread.join();
}
}  // namespace

HidDeviceController::HidDeviceController(std::unique_ptr<HidBackend> backend, std::function<void()> wake)
    : backend_(std::move(backend)), wake_(std::move(wake)) {}

// stopping_ is set under the lock so ScanLoop cannot check it and then miss the notify. The
// scanner is joined before the readers are taken out, so no Rescan runs alongside.
HidDeviceController::~HidDeviceController() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  stopSignal_.notify_all();
  if (scanner_.joinable()) scanner_.join();
  std::vector<std::unique_ptr<Reader>> readers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The readers are moved out under the lock and joined after it is released.
    for (auto& [path, r] : readers_) readers.push_back(std::move(r));
    readers_.clear();
  }
  StopReaders(readers);
}

// wake_ runs after the lock is released, so a wake that calls TakeEvents at once does not block on
// mutex_.
void HidDeviceController::Post(HidEvent event) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(std::move(event));
  }
  if (wake_) wake_();
}

// Without a backend nothing is posted and no thread starts. periodMs <= 0 gives only the first
// list; a second Start posts again but never starts a second scanner.
void HidDeviceController::Start(int periodMs) {
  if (!backend_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    list_ = backend_->Enumerate();
  }
  Post(HidEvent{});
  if (periodMs > 0 && !scanner_.joinable()) scanner_ = std::thread([this, periodMs] { ScanLoop(periodMs); });
}

void HidDeviceController::ScanLoop(int periodMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    // An early or spurious wake only makes the next Rescan come sooner.
    stopSignal_.wait_for(lock, std::chrono::milliseconds(periodMs));
    if (stopping_) break;
    // Rescan takes mutex_ itself, so the lock is dropped around it.
    lock.unlock();
    Rescan();
    lock.lock();
  }
}

void HidDeviceController::Rescan() {
  if (!backend_) return;
  // The backend is asked outside the lock.
  const std::vector<HidDeviceInfo> now = backend_->Enumerate();
  std::vector<HidEvent> unplugs;
  std::vector<std::unique_ptr<Reader>> gone;
  bool added = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const HidDeviceInfo& d : list_) {
      // The whole record is compared, so a path reused by a different vendor or product counts as
      // one unplug plus one new device.
      if (std::find(now.begin(), now.end(), d) != now.end()) continue;
      HidEvent e;
      e.kind = HidEvent::Unplug;
      e.device = d;
      const auto r = readers_.find(d.path);
      bool reported = false;
      if (r != readers_.end()) {
        e.handle = r->second->handle;
        // A reader that failed has already posted this Unplug, so it is not posted twice.
        reported = r->second->failed;
        // From now on the reader reports nothing of its own.
        r->second->stop = true;
        gone.push_back(std::move(r->second));
        readers_.erase(r);
      }
      // A device that was never checked out still gets an Unplug, with handle 0.
      if (!reported) unplugs.push_back(std::move(e));
    }
    for (const HidDeviceInfo& d : now)
      if (std::find(list_.begin(), list_.end(), d) == list_.end()) added = true;
    list_ = now;
  }
  StopReaders(gone);
  for (HidEvent& e : unplugs) Post(std::move(e));
  // One DeviceChange covers any number of new devices.
  if (added) Post(HidEvent{});
}

std::vector<HidEvent> HidDeviceController::TakeEvents() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<HidEvent> out;
  // The swap leaves the queue empty and hands back the events in the order they were posted.
  out.swap(events_);
  return out;
}

void HidDeviceController::Enumerate(const std::function<bool(const HidDeviceInfo&, int index)>& visit) {
  std::vector<HidDeviceInfo> list;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // visit runs on a copy without the lock, so it may call CheckOutByIndex.
    list = list_;
  }
  for (size_t i = 0; i < list.size(); ++i)
    if (!visit(list[i], static_cast<int>(i))) break;
}

int HidDeviceController::CheckOutByIndex(int index) {
  HidDeviceInfo info;
  std::unique_ptr<Reader> dead;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // An index out of range gives 0 and posts no CreateError.
    if (index < 0 || static_cast<size_t>(index) >= list_.size()) return 0;
    info = list_[static_cast<size_t>(index)];
    const auto r = readers_.find(info.path);
    if (r != readers_.end()) {
      // A working reader keeps its handle; a failed one is joined and the device opened again
      // under a new handle.
      if (!r->second->failed) return r->second->handle;
      dead = std::move(r->second);
      readers_.erase(r);
    }
  }
  if (dead) {
    std::vector<std::unique_ptr<Reader>> one;
    one.push_back(std::move(dead));
    StopReaders(one);
  }
  std::unique_ptr<HidPort> port = backend_ ? backend_->Open(info) : nullptr;
  if (!port) {
    HidEvent e;
    e.kind = HidEvent::CreateError;
    e.device = info;
    Post(std::move(e));
    return 0;
  }
  auto reader = std::make_unique<Reader>();
  reader->info = info;
  reader->port = std::move(port);
  Reader* raw = reader.get();
  int handle;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Handles start at 1 and only grow, so 0 never names a checked-out device.
    handle = reader->handle = nextHandle_++;
    readers_[info.path] = std::move(reader);
  }
  // raw stays valid because every path that removes a Reader joins its thread before destroying
  // it.
  raw->thread = std::thread([this, raw] { ReadLoop(raw); });
  return handle;
}

void HidDeviceController::ReadLoop(Reader* reader) {
  uint8_t buffer[kReportBufferSize];
  while (!reader->stop) {
    const int n = reader->port->Read(buffer, sizeof buffer, kReadWaitMs);
    // A timeout loops back so stop is seen.
    if (n == 0) continue;
    HidEvent e;
    e.handle = reader->handle;
    e.device = reader->info;
    if (n < 0) {
      e.kind = HidEvent::Unplug;
      bool report = false;
      {
        // Under the lock: either this read or the list comparison reports the unplug.
        std::lock_guard<std::mutex> lock(mutex_);
        // Once Rescan has set stop, the unplug is its to report.
        if (!reader->stop) {
          reader->failed = true;
          events_.push_back(std::move(e));
          report = true;
        }
      }
      if (report && wake_) wake_();
      break;
    }
    e.kind = HidEvent::Report;
    // n is clamped to the buffer.
    const size_t size = std::min(static_cast<size_t>(n), sizeof buffer);
    size_t first = 0;
    // With numbered reports the first byte is taken as the number: a read of 5 bytes {3, a, b, c,
    // d} gives reportNumber 3 and 4 data bytes.
    if (reader->port->NumberedReports()) {
      e.reportNumber = buffer[0];
      first = 1;
    }
    e.data.assign(buffer + first, buffer + size);
    Post(std::move(e));
  }
}
