/*
 * Chooses the FTDI driver for a link start: a forced driver wins, otherwise QUORVEX_DEVICE or a
 * probe for real hardware decides. The simulated driver comes from a factory the program
 * registers. A null or missing factory falls back to a fixed driver.
 */
#include "platform/DeviceSelection.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/SerialLine.h"

namespace {
std::atomic<SimulatedDriverFactory> simFactory{nullptr};
std::atomic<ftd::Driver*> forced{nullptr};

bool HardwareDeviceFound() {
  if (!ftd::HardwareDriverAvailable()) return false;
  uint32_t count = 0;
  // Hardware counts only when libftdi1 is built in and its list names at least one device.
  return ftd::HardwareDriver().CreateDeviceInfoList(count) == ftd::FtOk && count > 0;
}
}  // namespace

DeviceChoice DeviceChoiceFromEnvironment() {
  const char* v = std::getenv("QUORVEX_DEVICE");
  if (!v || !*v) return DeviceChoice::Automatic;
  if (std::strcmp(v, "sim") == 0) return DeviceChoice::Simulated;
  if (std::strcmp(v, "ftdi") == 0) return DeviceChoice::Hardware;
  if (std::strcmp(v, "none") == 0) return DeviceChoice::None;
  return DeviceChoice::Automatic;
}

void RegisterSimulatedDriver(SimulatedDriverFactory factory) { simFactory.store(factory); }

void UseFtDriver(ftd::Driver* driver) { forced.store(driver); }

ftd::Driver& SelectFtDriver() {
  if (ftd::Driver* d = forced.load()) return *d;
  const DeviceChoice choice = DeviceChoiceFromEnvironment();
  // Every unforced selection resets the COM port switch, turning it off only for none; the forced
  // path leaves it as it was.
  SetComPortsEnabled(choice != DeviceChoice::None);
  // A missing factory, or one that returns null, gives the driver passed in: no device for sim,
  // hardware for Automatic.
  const auto simulated = [](ftd::Driver& otherwise) -> ftd::Driver& {
    const SimulatedDriverFactory f = simFactory.load();
    ftd::Driver* d = f ? f() : nullptr;
    return d ? *d : otherwise;
  };
  switch (choice) {
    case DeviceChoice::None:
      return ftd::NoDeviceDriver();
    case DeviceChoice::Hardware:
      return ftd::HardwareDriver();
    case DeviceChoice::Simulated:
      return simulated(ftd::NoDeviceDriver());
    case DeviceChoice::Automatic:
    // Out-of-range values are handled as Automatic.
    default:
      if (HardwareDeviceFound()) return ftd::HardwareDriver();
      return simulated(ftd::HardwareDriver());
  }
}
