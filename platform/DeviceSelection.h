#pragma once
#include "platform/FtDriver.h"

// Which controller device the link uses. QUORVEX_DEVICE=sim|ftdi|none forces a choice;
// without it real FTDI hardware is used when a device is found, else the simulated
// controller when the program registered one, else real hardware (which then finds none).
enum class DeviceChoice { Automatic, Simulated, Hardware, None };
DeviceChoice DeviceChoiceFromEnvironment();

// The simulated controller's driver, built on first use by the program that registers it
// (the sim is a library of its own; the platform does not link it).
using SimulatedDriverFactory = ftd::Driver* (*)();
void RegisterSimulatedDriver(SimulatedDriverFactory factory);

// The driver for a link start, by the rules above. A driver set with UseFtDriver wins
// (tests). The no-device choice also keeps every COM port closed.
ftd::Driver& SelectFtDriver();
// nullptr: back to the selection by the rules.
void UseFtDriver(ftd::Driver* driver);
