/*
 * Puts the Driver interface on libftdi when the build has it; otherwise HardwareDriver is the
 * no-device driver and reports itself unavailable. CreateDeviceInfoList caches the devices it
 * finds along with their USB bus and address, and OpenBySerialNumber searches only that cache, so
 * a scan must come first. Each open handle maps to its own ftdi context, and every call runs under
 * one mutex. Reads are served from a buffer that Fill tops up from the chip.
 */
#include "platform/FtDriver.h"

#ifdef QUORVEX_HAVE_LIBFTDI
#include <ftdi.h>
#include <libusb.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>
#endif

namespace ftd {

#ifdef QUORVEX_HAVE_LIBFTDI
namespace {
// libftdi has no queue-status call: every look at the queue reads what the chip has sent
// into a buffer of our own, and reads are served from it.
struct OpenDevice {
  // Owned by this entry; freed in Close.
  ftdi_context* ctx = nullptr;
  std::vector<uint8_t> rx;
};

class LibFtdi : public Driver {
 public:
  // Each scan replaces the previous list; count stays 0 on failure. The context exists only for
  // the scan.
  Status CreateDeviceInfoList(uint32_t& count) override {
    std::lock_guard<std::mutex> lock(mutex_);
    list_.clear();
    count = 0;
    ftdi_context* ctx = ftdi_new();
    if (!ctx) return FtInsufficientResources;
    ftdi_device_list* devices = nullptr;
    const int n = ftdi_usb_find_all(ctx, &devices, 0, 0);
    if (n < 0) {
      ftdi_free(ctx);
      return FtOtherError;
    }
    for (ftdi_device_list* d = devices; d; d = d->next) {
      Entry e;
      char description[64] = {};
      char serial[16] = {};
      // A device whose strings cannot be read is left out, so count and list indices cover only
      // the readable ones.
      if (ftdi_usb_get_strings(ctx, d->dev, nullptr, 0, description, sizeof description, serial, sizeof serial) < 0)
        continue;
      // Copies at most one byte less than the field holds.
      std::strncpy(e.info.description, description, sizeof e.info.description - 1);
      std::strncpy(e.info.serialNumber, serial, sizeof e.info.serialNumber - 1);
      libusb_device_descriptor desc{};
      if (libusb_get_device_descriptor(d->dev, &desc) == 0)
        e.info.id = (static_cast<uint32_t>(desc.idVendor) << 16) | desc.idProduct;
      // Bus 2, address 7 gives 0x0207.
      e.info.locId = (static_cast<uint32_t>(libusb_get_bus_number(d->dev)) << 8) | libusb_get_device_address(d->dev);
      e.bus = libusb_get_bus_number(d->dev);
      e.address = libusb_get_device_address(d->dev);
      list_.push_back(e);
    }
    ftdi_list_free(&devices);
    ftdi_free(ctx);
    count = static_cast<uint32_t>(list_.size());
    return FtOk;
  }

  Status GetDeviceInfoList(DeviceInfo* nodes, uint32_t& count) override {
    std::lock_guard<std::mutex> lock(mutex_);
    // count comes in as the room in nodes and goes out as the number copied: room for 2 with 5
    // listed copies 2.
    const uint32_t n = count < list_.size() ? count : static_cast<uint32_t>(list_.size());
    for (uint32_t i = 0; i < n; ++i) nodes[i] = list_[i].info;
    count = n;
    return FtOk;
  }

  Status OpenBySerialNumber(const char* serial, Handle& handle) override {
    std::lock_guard<std::mutex> lock(mutex_);
    handle = 0;
    for (const Entry& e : list_) {
      // The comparison stops at the field's size; a null serial is compared as an empty one.
      if (std::strncmp(e.info.serialNumber, serial ? serial : "", sizeof e.info.serialNumber) != 0) continue;
      ftdi_context* ctx = ftdi_new();
      if (!ctx) return FtInsufficientResources;
      // Only the first matching entry is tried; if it fails, later matches are not tried.
      if (ftdi_usb_open_bus_addr(ctx, e.bus, e.address) < 0) {
        ftdi_free(ctx);
        return FtDeviceNotOpened;
      }
      // Handles start at 1 and are not handed out again by this object, so 0 means none.
      handle = ++lastHandle_;
      open_[handle].ctx = ctx;
      return FtOk;
    }
    return FtDeviceNotFound;
  }

  Status ResetDevice(Handle h) override {
    return With(h, [](OpenDevice& d) { return ftdi_usb_reset(d.ctx) < 0 ? FtIoError : FtOk; });
  }
  Status SetTimeouts(Handle h, uint32_t readMs, uint32_t writeMs) override {
    return With(h, [&](OpenDevice& d) {
      // These context fields are the timeouts libftdi uses for its USB transfers.
      d.ctx->usb_read_timeout = static_cast<int>(readMs);
      d.ctx->usb_write_timeout = static_cast<int>(writeMs);
      return FtOk;
    });
  }
  Status SetBaudRate(Handle h, uint32_t baud) override {
    return With(h, [&](OpenDevice& d) {
      return ftdi_set_baudrate(d.ctx, static_cast<int>(baud)) < 0 ? FtInvalidBaudRate : FtOk;
    });
  }
  Status SetDataCharacteristics(Handle h, uint8_t bits, uint8_t stopBits, uint8_t parity) override {
    return With(h, [&](OpenDevice& d) {
      // Any bits value but 7 gives 8; stopBits 2 gives two stop bits, 1 gives one and a half,
      // anything else gives one.
      const ftdi_bits_type b = bits == 7 ? BITS_7 : BITS_8;
      const ftdi_stopbits_type s = stopBits == 2 ? STOP_BIT_2 : (stopBits == 1 ? STOP_BIT_15 : STOP_BIT_1);
      // Parity codes 0 to 4 are cast onto libftdi's parity enum in its own order; larger codes
      // give no parity.
      const ftdi_parity_type p = parity <= 4 ? static_cast<ftdi_parity_type>(parity) : NONE;
      return ftdi_set_line_property(d.ctx, b, s, p) < 0 ? FtIoError : FtOk;
    });
  }
  Status SetLatencyTimer(Handle h, uint8_t ms) override {
    return With(h, [&](OpenDevice& d) { return ftdi_set_latency_timer(d.ctx, ms) < 0 ? FtIoError : FtOk; });
  }
  Status Purge(Handle h, uint32_t mask) override {
    return With(h, [&](OpenDevice& d) {
      int r = 0;
      if ((mask & kPurgeRx) && (mask & kPurgeTx))
        r = ftdi_tcioflush(d.ctx);
      else if (mask & kPurgeRx)
        r = ftdi_tciflush(d.ctx);
      else if (mask & kPurgeTx)
        r = ftdi_tcoflush(d.ctx);
      // The local buffer is emptied too, or reads would still return bytes received before the
      // purge. A mask with neither bit set flushes nothing and gives FtOk.
      if (mask & kPurgeRx) d.rx.clear();
      return r < 0 ? FtIoError : FtOk;
    });
  }
  Status GetQueueStatus(Handle h, uint32_t& rx) override {
    rx = 0;
    return With(h, [&](OpenDevice& d) {
      // Each call pulls at most 512 bytes from the chip, so the count can be lower than what the
      // chip holds; it includes bytes left from earlier fills.
      const Status s = Fill(d);
      rx = static_cast<uint32_t>(d.rx.size());
      return s;
    });
  }
  Status GetStatus(Handle h, uint32_t& rx, uint32_t& tx, uint32_t& events) override {
    // tx and events always stay 0.
    rx = tx = events = 0;
    return With(h, [&](OpenDevice& d) {
      const Status s = Fill(d);
      rx = static_cast<uint32_t>(d.rx.size());
      return s;
    });
  }
  Status Read(Handle h, void* buffer, uint32_t length, uint32_t& got) override {
    got = 0;
    return With(h, [&](OpenDevice& d) {
      // The chip is read only when the buffer is short: with 10 bytes buffered, length 4 copies 4
      // and leaves 6. The fill's status is not passed on, so the result is FtOk with whatever was
      // buffered.
      if (d.rx.size() < length) Fill(d);
      const uint32_t n = length < d.rx.size() ? length : static_cast<uint32_t>(d.rx.size());
      std::memcpy(buffer, d.rx.data(), n);
      d.rx.erase(d.rx.begin(), d.rx.begin() + n);
      got = n;
      return FtOk;
    });
  }
  Status Write(Handle h, const void* buffer, uint32_t length, uint32_t& written) override {
    written = 0;
    return With(h, [&](OpenDevice& d) {
      // written is what libftdi reports as sent.
      const int w = ftdi_write_data(d.ctx, static_cast<const unsigned char*>(buffer), static_cast<int>(length));
      if (w < 0) return FtIoError;
      written = static_cast<uint32_t>(w);
      return FtOk;
    });
  }
  Status Close(Handle h) override {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = open_.find(h);
    if (it == open_.end()) return FtInvalidHandle;
    // The handle leaves the map, so later calls with it return FtInvalidHandle.
    ftdi_usb_close(it->second.ctx);
    ftdi_free(it->second.ctx);
    open_.erase(it);
    return FtOk;
  }

 private:
  struct Entry {
    DeviceInfo info;
    uint8_t bus = 0;
    uint8_t address = 0;
  };

  template <typename F>
  Status With(Handle h, F f) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = open_.find(h);
    if (it == open_.end()) return FtInvalidHandle;
    return f(it->second);
  }

  static Status Fill(OpenDevice& d) {
    unsigned char buf[512];
    // Appends to what is buffered; a read of 0 bytes adds nothing.
    const int r = ftdi_read_data(d.ctx, buf, sizeof buf);
    if (r < 0) return FtIoError;
    d.rx.insert(d.rx.end(), buf, buf + r);
    return FtOk;
  }

  std::mutex mutex_;
  std::vector<Entry> list_;
  std::map<Handle, OpenDevice> open_;
  Handle lastHandle_ = 0;
};
}  // namespace

Driver& HardwareDriver() {
  // One driver for the whole process, made on first use.
  static LibFtdi driver;
  return driver;
}
bool HardwareDriverAvailable() { return true; }
#else
Driver& HardwareDriver() { return NoDeviceDriver(); }
bool HardwareDriverAvailable() { return false; }
#endif

}  // namespace ftd
