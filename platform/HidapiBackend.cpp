// hidapi 0.13 (hidraw): no hot-plug notice and no call for the report descriptor, so the
// controller compares lists and the descriptor is read from the hidraw node's sysfs entry.
#include <hidapi/hidapi.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/HidDevices.h"
#include "platform/HidReportDescriptor.h"

namespace {

// "/dev/hidraw3" -> "/sys/class/hidraw/hidraw3/device/report_descriptor"
std::string DescriptorPath(const std::string& devicePath) {
  // Only the last path component is used; rfind with position 0 is a starts-with test.
  const size_t slash = devicePath.rfind('/');
  const std::string node = slash == std::string::npos ? devicePath : devicePath.substr(slash + 1);
  // Any name not starting with hidraw, or holding "..", gives an empty path, so nothing outside
  // the hidraw class directory is opened.
  if (node.rfind("hidraw", 0) != 0 || node.find("..") != std::string::npos) return {};
  return "/sys/class/hidraw/" + node + "/device/report_descriptor";
}

bool DeviceUsesReportIds(const std::string& devicePath) {
  const std::string path = DescriptorPath(devicePath);
  // Every failure to locate or read the descriptor ends as false, so the reports are taken as
  // unnumbered.
  if (path.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ReportDescriptorDeclaresIds(bytes.data(), bytes.size());
}

class HidapiPort : public HidPort {
 public:
  HidapiPort(hid_device* device, bool numbered) : device_(device), numbered_(numbered) {}
  // The port owns the hidapi handle and closes it when it is destroyed.
  ~HidapiPort() override { hid_close(device_); }
  int Read(uint8_t* buffer, size_t size, int timeoutMs) override {
    // hidapi's result already matches HidPort::Read: bytes read, 0 on timeout, -1 on error.
    return hid_read_timeout(device_, buffer, size, timeoutMs);
  }
  bool NumberedReports() const override { return numbered_; }

 private:
  hid_device* device_;
  bool numbered_;
};

class HidapiBackend : public HidBackend {
 public:
  ~HidapiBackend() override { hid_exit(); }
  std::vector<HidDeviceInfo> Enumerate() override {
    std::vector<HidDeviceInfo> out;
    // Vendor and product 0 ask hidapi for every HID device; an entry without a path is dropped
    // because the path is the key.
    hid_device_info* all = hid_enumerate(0, 0);
    for (hid_device_info* d = all; d; d = d->next) {
      if (!d->path) continue;
      out.push_back({d->path, d->vendor_id, d->product_id});
    }
    hid_free_enumeration(all);
    return out;
  }
  std::unique_ptr<HidPort> Open(const HidDeviceInfo& device) override {
    hid_device* h = hid_open_path(device.path.c_str());
    if (!h) return nullptr;
    // Whether reports carry an id is decided once per open, from the descriptor.
    return std::make_unique<HidapiPort>(h, DeviceUsesReportIds(device.path));
  }
};

}  // namespace

std::unique_ptr<HidBackend> MakeHidapiBackend() {
  // On failure the controller gets a null backend, and its Start then does nothing.
  if (hid_init() != 0) return nullptr;
  return std::make_unique<HidapiBackend>();
}
