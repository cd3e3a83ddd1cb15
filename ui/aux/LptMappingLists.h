#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/params/PinTables.h"

// The command lists of the parallel-port signal test: which raw pins the test signals
// (inputs 0 to 20, outputs 0 to 15) are mapped to, by the kind of controller and the signal
// assistant's choices, and the lists that clear the mapping again.

// What the lists depend on.
struct LptTestSetup {
  int32_t variant = 0;       // ControllerVariant
  bool variantFlag = false;  // ControllerKindFlag
  bool usb2Enabled = false;  // the assistant's model radio "USB2" is enabled
  int32_t version = 0;       // ControllerVersion
  int32_t ioBoard = 0;       // EAKARTE
  PinExtension extension = PinExtension::None;  // the checked extension radio
  int32_t lpt1 = 0, lpt2 = 0;                   // the connectors' addresses, 0 when not in use
};
// The setup as the controller, the parameters and the parameters dialog give it now.
LptTestSetup CurrentLptTestSetup();
// The extension radio checked on the signal assistant page (none without the dialog).
PinExtension CheckedLptExtension();
// The assistant's "USB2" model radio is enabled.
bool LptUsb2Enabled();

// The USB kinds whose three connectors are all mapped: variant 5, or 3 while "USB2" is
// enabled.
bool LptAllUsbConnectors(const LptTestSetup& s);
// How many test outputs the poll may toggle: 16 or 8.
int32_t LptTestOutputCount(const LptTestSetup& s);

// The lines that build the mapping; empty when the mapping in place still fits (the
// addresses already mapped, last1 and last2, are updated with what the list maps).
std::vector<std::string> LptMappingLines(const LptTestSetup& s, int32_t& last1, int32_t& last2);
// The lines that switch the test outputs off, unmap the test signals and store the map.
std::vector<std::string> LptEndLines(const LptTestSetup& s);
