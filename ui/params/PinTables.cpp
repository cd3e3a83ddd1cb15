/*
 * Builds the signal assistant's pin lists as vectors of PinEntry, each tying a list entry number
 * and caption to a port code, bit and invert flag. Small appenders add one connector or pin group
 * at a fixed starting entry number. OfferedPins, KnownPins and EntryPins combine these groups for
 * each scheme, and PinOfEntry and PinOfAssignment search the result. The groups of different
 * extensions reuse the same entry numbers on different ports. A lookup by entry therefore needs a
 * list holding one kind of extension, while a lookup by port, bit and invert can span every group.
 * The USB and PC-port schemes read the controller globals and the active LPT port codes at the
 * moment of the call.
 */
#include "ui/params/PinTables.h"

#include "operations/CommandSequencer.h"

int32_t ActiveLpt1Port = 0, ActiveLpt2Port = 0;
int32_t PreviousLpt1Port = 0, PreviousLpt2Port = 0;

namespace {

// One connector pin: its caption, its bit in the port's register, and the invert flag its plain
// entry carries.
struct PinBits {
  const char* pin;
  int32_t bit, invert;
};

// The connector pins, plain and " inv", in entry order.
constexpr PinBits kStatusPins[] = {{"Pin10", 6, 0}, {"Pin10 inv", 6, 1}, {"Pin11", 7, 1}, {"Pin11 inv", 7, 0},
                                   {"Pin12", 5, 0}, {"Pin12 inv", 5, 1}, {"Pin13", 4, 0}, {"Pin13 inv", 4, 1},
                                   {"Pin15", 3, 0}, {"Pin15 inv", 3, 1}};
// Control pins feed the output lists. Here, as in the status table above, some plain entries carry
// invert 1 and their " inv" entries 0 (Pin1, Pin14 and Pin17 here, Pin11 above). These are the
// lines a PC parallel port's registers report inverted.
constexpr PinBits kControlPins[] = {{"Pin1", 0, 1},  {"Pin1 inv", 0, 0},  {"Pin14", 1, 1}, {"Pin14 inv", 1, 0},
                                    {"Pin16", 2, 0}, {"Pin16 inv", 2, 1}, {"Pin17", 3, 1}, {"Pin17 inv", 3, 0}};

// Appends count entries numbered first, first+1 and so on, each captioned by connector and pin.
// For example, AddStatus(out, 1, "LPT1", 889) yields entries 1 to 10, from "LPT1 Pin10" on port
// 889 bit 6 to "LPT1 Pin15 inv" on bit 3.
void AddConnector(std::vector<PinEntry>& out, int first, const char* connector, const PinBits* pins, int count,
                  int32_t port) {
  for (int k = 0; k < count; ++k)
    out.push_back({first + k, std::string(connector) + " " + pins[k].pin, port, pins[k].bit, pins[k].invert});
}

void AddStatus(std::vector<PinEntry>& out, int first, const char* connector, int32_t port) {
  // Ten status entries, so an input group starting at 1 ends at 10 and the next input group starts
  // at 11.
  AddConnector(out, first, connector, kStatusPins, 10, port);
}
void AddControl(std::vector<PinEntry>& out, int first, const char* connector, int32_t port) {
  // Eight control entries, so output groups after LPT1 start at 9.
  AddConnector(out, first, connector, kControlPins, 8, port);
}

// Pins of an extension or of the data lines: each pin plain (invert 0) and " inv" (invert 1),
// the bits counting up from firstBit, moving to the next port after eight.
void AddPlainAndInverted(std::vector<PinEntry>& out, int first, std::initializer_list<const char*> pins, int32_t port,
                         int32_t firstBit) {
  int k = 0;
  for (const char* pin : pins) {
    const int32_t bit = firstBit + k;
    // Entry number and place of one pin. In the 16-pin EA25 group (first 11, port 768), the tenth
    // pin (k = 9) becomes entries 29 and 30 on port 769, bit 1.
    for (int32_t inv = 0; inv < 2; ++inv)
      out.push_back({first + 2 * k + inv, std::string(pin) + (inv ? " inv" : ""), port + bit / 8, bit % 8, inv});
    ++k;
  }
}

void AddUsbData(std::vector<PinEntry>& out) {
  // USB data pins as outputs: entries 17 to 32, right after the LPT2 control entries 9 to 16, on
  // port code 3, bits 0 to 7.
  AddPlainAndInverted(out, 17,
                      {"LPT2 Pin2", "LPT2 Pin3", "LPT2 Pin4", "LPT2 Pin5", "LPT2 Pin6", "LPT2 Pin7", "LPT2 Pin8",
                       "LPT2 Pin9"},
                      3, 0);
}

void AddXq904517(std::vector<PinEntry>& out, bool outputs) {
  // Outputs are entries 9 to 24 on port 773. Inputs are entries 11 to 42: the first eight pins on
  // port 768, the last eight on 769. Both groups start where the LPT1 group ends.
  if (outputs)
    AddPlainAndInverted(out, 9,
                        {"EA15 Pin9", "EA15 Pin10", "EA15 Pin11", "EA15 Pin12", "EA15 Pin13", "EA15 Pin14",
                         "EA15 Pin15", "EA15 Pin8"},
                        773, 0);
  else
    AddPlainAndInverted(out, 11,
                        {"EA25 Pin14", "EA25 Pin15", "EA25 Pin16", "EA25 Pin17", "EA25 Pin18", "EA25 Pin19",
                         "EA25 Pin20", "EA25 Pin21", "EA25 Pin22", "EA25 Pin23", "EA25 Pin24", "EA25 Pin25",
                         "EA25 Pin13", "EA25 Pin1", "EA25 Pin2", "EA25 Pin3"},
                        768, 0);
}

constexpr std::initializer_list<const char*> kLpt2DataPins = {"LPT2 Pin2", "LPT2 Pin3", "LPT2 Pin4", "LPT2 Pin5",
                                                              "LPT2 Pin6", "LPT2 Pin7", "LPT2 Pin8", "LPT2 Pin9/14"};

// The LPT2 extension: its status pins and control pins, and the data pins as inputs
// (bidirectional) or as outputs (plain LPT2).
void AddLpt2Extension(std::vector<PinEntry>& out, bool outputs, bool dataIn, bool dataOut) {
  if (outputs) {
    // Outputs: Pin1, Pin16 and Pin17 become entries 9 to 14 on port 121, bits 0 to 2, followed by
    // the data pins as entries 15 to 30 on port 120. These numbers overlap the Xq904517 output
    // entries.
    AddPlainAndInverted(out, 9, {"LPT2 Pin1", "LPT2 Pin16", "LPT2 Pin17"}, 121, 0);
    if (dataOut) AddPlainAndInverted(out, 15, kLpt2DataPins, 120, 0);
  } else {
    // Inputs: the status pins become entries 11 to 20 on port 121, bits 3 to 7, and the data pins
    // entries 21 to 36.
    AddPlainAndInverted(out, 11, {"LPT2 Pin10", "LPT2 Pin11", "LPT2 Pin12", "LPT2 Pin13", "LPT2 Pin15"}, 121, 3);
    if (dataIn) AddPlainAndInverted(out, 21, kLpt2DataPins, 120, 0);
  }
}

// The PC's ports: a connector without an address is not there.
void AddPcPorts(std::vector<PinEntry>& out, bool outputs) {
  // The status register sits one above the port's base address and the control register two above,
  // as on a PC parallel port. A base of 888 gives 889 for inputs and 890 for outputs.
  const int32_t offset = outputs ? 2 : 1;
  if (ActiveLpt1Port != 0) {
    if (outputs) AddControl(out, 1, "LPT1", ActiveLpt1Port + offset);
    else AddStatus(out, 1, "LPT1", ActiveLpt1Port + offset);
  }
  if (ActiveLpt2Port != 0) {
    // LPT2's group starts after LPT1's even when LPT1 has no address, so the entry numbers stay
    // the same when one port is missing.
    if (outputs) AddControl(out, 9, "LPT2", ActiveLpt2Port + offset);
    else AddStatus(out, 11, "LPT2", ActiveLpt2Port + offset);
  }
}

// The extension controllers' LPT1 also answers to the port code 1.
void AddEaLpt1(std::vector<PinEntry>& out, bool outputs) {
  // Only the entries appended here get the flag, so an LPT1 assignment stored either as port 1 or
  // as 889/890 finds them.
  const size_t first = out.size();
  if (outputs) AddControl(out, 1, "LPT1", 890);
  else AddStatus(out, 1, "LPT1", 889);
  for (size_t k = first; k < out.size(); ++k) out[k].alsoPortOne = true;
}

void AddUsbAll(std::vector<PinEntry>& out, bool outputs) {
  // Unlike OfferedPins, this adds LPT2 and the data outputs without checking hardware or id
  // number. Assignments made under any USB model are still recognised.
  if (outputs) {
    AddControl(out, 1, "LPT1", 1);
    AddControl(out, 9, "LPT2", 2);
    AddUsbData(out);
  } else {
    AddStatus(out, 1, "LPT1", 1);
    AddStatus(out, 11, "LPT2", 2);
  }
}

}  // namespace

SignalPortScheme CurrentSignalPortScheme() {
  // Variants 4 and 5 always use the USB connectors. Variants 2 and 3 use them only when
  // ControllerIsUsbType is set, and otherwise use the PC's own ports. Every other variant uses the
  // EA connectors.
  if (ControllerVariant == 4 || ControllerVariant == 5) return SignalPortScheme::UsbConnectors;
  if (ControllerVariant == 2 || ControllerVariant == 3)
    return ControllerIsUsbType ? SignalPortScheme::UsbConnectors : SignalPortScheme::PcParallelPorts;
  return SignalPortScheme::EaConnectors;
}

PinExtension ExtensionOf(int32_t eakarte) {
  switch (eakarte) {
    case 4: return PinExtension::Xq904517;
    case 5: return PinExtension::Lpt2;
    case 6: return PinExtension::Lpt2Bidi;
    default: return PinExtension::None;
  }
}

std::vector<PinEntry> OfferedPins(SignalPortScheme scheme, bool outputs, PinExtension extension) {
  std::vector<PinEntry> out;
  switch (scheme) {
    case SignalPortScheme::UsbConnectors: {
      // Hardware numbers below 50000 get LPT2 entries. Variant 5 gets the data outputs even
      // without LPT2; other models get them only with LPT2 and a non-zero id number.
      const bool lpt2 = ControllerHardwareNumber < 50000;
      if (outputs) {
        AddControl(out, 1, "LPT1", 1);
        if (lpt2) AddControl(out, 9, "LPT2", 2);
        if (ControllerVariant == 5 || (lpt2 && ControllerIdNumber != 0)) AddUsbData(out);
      } else {
        AddStatus(out, 1, "LPT1", 1);
        if (lpt2) AddStatus(out, 11, "LPT2", 2);
      }
      break;
    }
    case SignalPortScheme::PcParallelPorts: AddPcPorts(out, outputs); break;
    case SignalPortScheme::EaConnectors:
      // LPT1 plus the chosen extension only. Plain LPT2 offers its data pins as outputs, the
      // bidirectional kind offers them as inputs, and None adds nothing.
      AddEaLpt1(out, outputs);
      if (extension == PinExtension::Xq904517) AddXq904517(out, outputs);
      if (extension == PinExtension::Lpt2) AddLpt2Extension(out, outputs, false, true);
      if (extension == PinExtension::Lpt2Bidi) AddLpt2Extension(out, outputs, true, false);
      break;
  }
  return out;
}

std::vector<PinEntry> KnownPins(SignalPortScheme scheme, bool outputs) {
  std::vector<PinEntry> out;
  switch (scheme) {
    case SignalPortScheme::UsbConnectors: AddUsbAll(out, outputs); break;
    case SignalPortScheme::PcParallelPorts: AddPcPorts(out, outputs); break;
    case SignalPortScheme::EaConnectors:
      AddEaLpt1(out, outputs);
      // The Xq904517 and LPT2 groups reuse entry numbers from 9 or 11 on, but on different port
      // codes. This list therefore serves PinOfAssignment, not PinOfEntry.
      AddXq904517(out, outputs);
      AddLpt2Extension(out, outputs, true, true);
      break;
  }
  return out;
}

std::vector<PinEntry> EntryPins(SignalPortScheme scheme, bool outputs, PinExtension extension) {
  if (scheme != SignalPortScheme::EaConnectors) return KnownPins(scheme, outputs);
  std::vector<PinEntry> out;
  AddEaLpt1(out, outputs);
  // Every kind other than the two LPT2 kinds, None included, reads entries through the Xq904517
  // groups. Keeping a single family avoids the entry numbers the families share.
  if (extension == PinExtension::Lpt2 || extension == PinExtension::Lpt2Bidi)
    AddLpt2Extension(out, outputs, true, true);
  else
    AddXq904517(out, outputs);
  return out;
}

const PinEntry* PinOfEntry(const std::vector<PinEntry>& pins, int entry) {
  // The first match wins, which matters only in lists with repeated entry numbers.
  for (const PinEntry& p : pins)
    if (p.entry == entry) return &p;
  return nullptr;
}

const PinEntry* PinOfAssignment(const std::vector<PinEntry>& pins, int32_t port, int32_t bit, int32_t invert) {
  // Port 0 marks an unassigned line.
  if (port == 0) return nullptr;
  for (const PinEntry& p : pins) {
    // Entries flagged alsoPortOne match port code 1 as well as their own port.
    if ((p.port == port || (p.alsoPortOne && port == 1)) && p.bit == bit && p.invert == invert) return &p;
  }
  return nullptr;
}
