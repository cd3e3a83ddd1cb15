#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The connector pins of the signal assistant as data: which list entry stands for which
// port, bit and inversion under each connector scheme. The same tables turn an assignment
// into its list entry and a chosen entry back into an assignment.

// How port, bit and invert of an assignment name a pin, by the connected controller.
enum class SignalPortScheme { UsbConnectors, PcParallelPorts, EaConnectors };

SignalPortScheme CurrentSignalPortScheme();

// The port codes of the LPT1 and LPT2 connectors for the lists and the pin test: 1 and 2
// for the USB controllers, the base addresses of the PC's ports, untouched otherwise.
extern int32_t ActiveLpt1Port, ActiveLpt2Port;
// The active ports as the last parallel-port rebuild left them; 900 and 910 while a swap of
// the two addresses is carried over.
extern int32_t PreviousLpt1Port, PreviousLpt2Port;

// The I/O extension of an EaConnectors controller: EAKARTE 4, 5, 6, any other value none.
enum class PinExtension { None, Xq904517, Lpt2, Lpt2Bidi };
PinExtension ExtensionOf(int32_t eakarte);

// One entry of a pin list.
struct PinEntry {
  int entry;  // its number in the list; 0 is "n/a"
  std::string text;
  int32_t port, bit, invert;
  bool alsoPortOne = false;  // an assignment on port 1 sits on it too
};

// The pins a list offers, in list order (without entry 0): by the scheme, the extension and,
// for the USB controllers, the controller's model facts.
std::vector<PinEntry> OfferedPins(SignalPortScheme scheme, bool outputs, PinExtension extension);
// Every pin an assignment is recognised by under the scheme (all extension groups).
std::vector<PinEntry> KnownPins(SignalPortScheme scheme, bool outputs);
// The pins a chosen entry number is read back through: as KnownPins, but of the extension
// groups only those of the chosen kind of extension (the two LPT2 kinds count as one).
std::vector<PinEntry> EntryPins(SignalPortScheme scheme, bool outputs, PinExtension extension);
// The pin of an entry number; null for 0 and beyond the table.
const PinEntry* PinOfEntry(const std::vector<PinEntry>& pins, int entry);
// The pin an assignment sits on; null when it is on none.
const PinEntry* PinOfAssignment(const std::vector<PinEntry>& pins, int32_t port, int32_t bit, int32_t invert);
