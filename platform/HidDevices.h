#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// USB HID input devices (the handwheels): a backend lists and opens devices, the controller
// watches the list for plugging and unplugging and reads every checked-out device on a thread
// of its own. Everything it sees becomes an event in arrival order, which the user-interface
// thread takes with TakeEvents.

struct HidDeviceInfo {
  std::string path;  // unique per plugged-in interface
  uint16_t vendorId = 0, productId = 0;
  bool operator==(const HidDeviceInfo& o) const {
    return path == o.path && vendorId == o.vendorId && productId == o.productId;
  }
};

// An opened device.
class HidPort {
 public:
  virtual ~HidPort() = default;
  // Waits up to timeoutMs for one input report; the bytes read, 0 when none came, -1 when the
  // device is gone or failed.
  virtual int Read(uint8_t* buffer, size_t size, int timeoutMs) = 0;
  // The report descriptor declares report ids: the first byte of each read is the number.
  virtual bool NumberedReports() const = 0;
};

class HidBackend {
 public:
  virtual ~HidBackend() = default;
  virtual std::vector<HidDeviceInfo> Enumerate() = 0;
  // Null when the device cannot be opened (gone, or no permission).
  virtual std::unique_ptr<HidPort> Open(const HidDeviceInfo& device) = 0;
};

// hidapi through its hidraw backend; null when the library cannot start.
std::unique_ptr<HidBackend> MakeHidapiBackend();

struct HidEvent {
  enum Kind { DeviceChange, Report, Unplug, CreateError };
  Kind kind = DeviceChange;
  // The device the event is about (Report, Unplug, CreateError); handle 0 for one that was
  // never checked out.
  int handle = 0;
  HidDeviceInfo device;
  // A report: its number (0 for devices without report ids) and its data bytes.
  uint8_t reportNumber = 0;
  std::vector<uint8_t> data;
};

class HidDeviceController {
 public:
  // wake is called (from any thread) whenever events are waiting.
  HidDeviceController(std::unique_ptr<HidBackend> backend, std::function<void()> wake);
  ~HidDeviceController();
  HidDeviceController(const HidDeviceController&) = delete;
  HidDeviceController& operator=(const HidDeviceController&) = delete;

  // Posts the first device change and starts comparing the device list every periodMs.
  void Start(int periodMs = 1000);
  // One comparison with the last list now: a new device is a device change, a vanished one an
  // unplug.
  void Rescan();

  // The user-interface thread's side.
  std::vector<HidEvent> TakeEvents();
  // Calls visit for every device of the last list with its index, until visit returns false.
  void Enumerate(const std::function<bool(const HidDeviceInfo&, int index)>& visit);
  // Opens the device of that index and starts delivering its reports; its handle (the same one
  // again while it stays checked out), 0 when it cannot be opened (a CreateError follows).
  int CheckOutByIndex(int index);

  // One checked-out device with its reading thread.
  struct Reader;

 private:
  void Post(HidEvent event);
  void ReadLoop(Reader* reader);
  void ScanLoop(int periodMs);

  std::unique_ptr<HidBackend> backend_;
  std::function<void()> wake_;
  std::mutex mutex_;  // events_, list_, readers_
  std::condition_variable stopSignal_;
  bool stopping_ = false;
  std::vector<HidEvent> events_;
  std::vector<HidDeviceInfo> list_;
  std::map<std::string, std::unique_ptr<Reader>> readers_;  // by path
  int nextHandle_ = 1;
  std::thread scanner_;
};
