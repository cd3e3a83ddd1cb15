/*
 * Builds the simulated controller, its FTDI driver and, for an attached ST kind, a pseudo-terminal
 * server. They are built once, on first use, under one mutex, and later calls get the same driver.
 */
#include "sim/SimRegistration.h"

#include <memory>
#include <mutex>

#include "platform/DeviceSelection.h"
#include "platform/SerialLine.h"
#include "sim/SimController.h"
#include "sim/SimFtDriver.h"
#include "sim/SimPtyServer.h"
#include "sim/SimSettings.h"

namespace {
std::mutex mutex;
std::unique_ptr<SimController> controller;
std::unique_ptr<SimFtDriver> driver;
std::unique_ptr<SimPtyServer> pty;
std::unique_ptr<SimSettings> overridden;

ftd::Driver* Build() {
  std::lock_guard<std::mutex> lock(mutex);
  if (!controller) {
    // An override only counts if set before the first Build; after that the controller keeps its
    // settings.
    const SimSettings settings = overridden ? *overridden : LoadSimSettings();
    controller = std::make_unique<SimController>(settings);
    driver = std::make_unique<SimFtDriver>(*controller);
    if (settings.kind == SimKind::St && settings.deviceAttached) {
      pty = std::make_unique<SimPtyServer>(*controller);
      // The COM port is redirected to the terminal only when the terminal started; otherwise the
      // port is left as it was.
      if (pty->Start()) SetComPortOverride(settings.stPort, pty->DevicePath());
    }
  }
  return driver.get();
}
}  // namespace

// Only hands over Build; nothing exists until Build is called.
void RegisterSimulatedController() { RegisterSimulatedDriver(&Build); }

void OverrideSimSettings(const SimSettings* settings) {
  std::lock_guard<std::mutex> lock(mutex);
  overridden = settings ? std::make_unique<SimSettings>(*settings) : nullptr;
}

// Null until Build has run.
SimController* RegisteredSimController() {
  std::lock_guard<std::mutex> lock(mutex);
  return controller.get();
}
