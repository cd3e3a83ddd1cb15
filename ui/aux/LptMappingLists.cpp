/*
 * Builds the command lines of the parallel-port signal test. CurrentLptTestSetup copies the
 * controller globals and the dialog's radios into an LptTestSetup. LptMappingLines turns that
 * snapshot into lines that map test signals to raw port bits, and LptEndLines gives the lines that
 * switch outputs off, unmap the signals and end with "#W". Every list starts with "@M0\r" and
 * every line ends in a carriage return. The small helpers append lines of the form
 * "#<kind><n>,<port>,<bit>,<invert>" to one shared vector. The last1 and last2 arguments carry the
 * addresses already mapped from one call to the next.
 */
#include "ui/aux/LptMappingLists.h"

#include <QRadioButton>
#include <cstdio>

#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/params/PagesDlg.h"

namespace {

using Lines = std::vector<std::string>;

// One mapping line: signal n of the kind ('I' or 'Q') to the bit of the port (port 0 unmaps).
std::string Line(char kind, int32_t n, const std::string& port, int bit, int invert) {
  char line[48];
  // For example, Line('I', 3, "379h", 4, 0) gives "#I3,379h,4,0\r".
  std::snprintf(line, sizeof line, "#%c%d,%s,%d,%d\r", kind, static_cast<int>(n), port.c_str(), bit, invert);
  return line;
}

// Signals from..to of the kind mapped to the port's bits, rising from firstBit.
void Mapped(Lines& out, char kind, int32_t from, int32_t to, const std::string& port, int firstBit) {
  // The bit rises with the signal number. Mapped(out, 'I', 5, 12, "300h", 0) sends I5 to bit 0 and
  // I12 to bit 7. A range with from > to adds nothing.
  for (int32_t n = from; n <= to; ++n) out.push_back(Line(kind, n, port, firstBit + (n - from), 0));
}

void Unmapped(Lines& out, char kind, int32_t from, int32_t to) {
  // An unmap line names port "0" with bit 0 and no inversion.
  for (int32_t n = from; n <= to; ++n) out.push_back(Line(kind, n, "0", 0, 0));
}

// A connector's five status pins (10, 11, 12, 13, 15) as inputs first..first+4.
void StatusPins(Lines& out, int32_t first, const std::string& port) {
  // kBit[i] and kInvert[i] belong to input first+i. Only the second of the five, input first+1, is
  // inverted.
  static constexpr int kBit[5] = {6, 7, 5, 4, 3}, kInvert[5] = {0, 1, 0, 0, 0};
  for (int i = 0; i < 5; ++i) out.push_back(Line('I', first + i, port, kBit[i], kInvert[i]));
}

// A connector's four control pins (1, 14, 16, 17) as outputs first..first+3.
void ControlPins(Lines& out, int32_t first, const std::string& port) {
  static constexpr int kInvert[4] = {1, 1, 0, 1};
  // Control pin i goes to bit i of the port. All of them are inverted except the third, on bit 2.
  for (int i = 0; i < 4; ++i) out.push_back(Line('Q', first + i, port, i, kInvert[i]));
}

void OutputsOff(Lines& out, int32_t from, int32_t to) {
  char line[24];
  for (int32_t n = from; n <= to; ++n) {
    // Each line sets output n to 0.
    std::snprintf(line, sizeof line, "@Q%d,0\r", static_cast<int>(n));
    out.push_back(line);
  }
}

// Both connectors of the USB controllers: LPT1 on port 1, LPT2 on port 2.
void UsbConnectors(Lines& out) {
  // Inputs 0 to 4 come from port "1" and inputs 5 to 9 from port "2". These are the ten inputs
  // that the USB branch unmaps first.
  StatusPins(out, 0, "1");
  StatusPins(out, 5, "2");
}

// A PC port's connector: its status pins on address + 1, its control pins on address + 2.
Lines PcPort(int32_t address, int32_t firstInput, int32_t firstOutput) {
  Lines out{"@M0\r"};
  // Address 0 marks a connector that is not in use, so its five inputs and four outputs are
  // unmapped. Ports are written in decimal: address 888 gives "889" for the status pins and "890"
  // for the control pins.
  if (address != 0) {
    StatusPins(out, firstInput, std::to_string(address + 1));
    ControlPins(out, firstOutput, std::to_string(address + 2));
  } else {
    Unmapped(out, 'I', firstInput, firstInput + 4);
    Unmapped(out, 'Q', firstOutput, firstOutput + 3);
  }
  return out;
}

Lines ExtensionBoardLines(const LptTestSetup& s) {
  Lines out{"@M0\r"};
  // Only controller versions above 16055 get the "#C42" line with the ioBoard value.
  if (s.version > 16055) {
    char line[32];
    std::snprintf(line, sizeof line, "#C42,%d\r", static_cast<int>(s.ioBoard));
    out.push_back(line);
  }
  // The base connector is fixed at inputs 0 to 4 and outputs 0 to 3. The extensions continue from
  // input 5 and output 4.
  StatusPins(out, 0, "379h");
  ControlPins(out, 0, "37ah");
  switch (s.extension) {
    case PinExtension::Xq904517:
      Mapped(out, 'I', 5, 12, "300h", 0);
      Mapped(out, 'I', 13, 20, "301h", 0);
      Mapped(out, 'Q', 4, 11, "305h", 0);
      break;
    case PinExtension::Lpt2:
      // With Lpt2, inputs 5 to 9 take bits 3 to 7 of 079h, outputs 4 to 6 take bits 0 to 2 of the
      // same port, and outputs 7 to 14 take 078h.
      Mapped(out, 'I', 5, 9, "079h", 3);
      Mapped(out, 'Q', 4, 6, "079h", 0);
      Mapped(out, 'Q', 7, 14, "078h", 0);
      break;
    case PinExtension::Lpt2Bidi:
      Mapped(out, 'I', 5, 9, "079h", 3);
      Mapped(out, 'I', 10, 17, "078h", 0);
      Mapped(out, 'Q', 4, 6, "079h", 0);
      break;
    case PinExtension::None: break;
  }
  return out;
}

// A missing radio counts as unchecked.
bool Checked(QRadioButton* radio) { return radio && radio->isChecked(); }

}  // namespace

PinExtension CheckedLptExtension() {
  if (!PagesDlg) return PinExtension::None;
  // The first checked radio, in this order, decides.
  if (Checked(PagesDlg->RBXQ904517)) return PinExtension::Xq904517;
  if (Checked(PagesDlg->RBLPT2)) return PinExtension::Lpt2;
  if (Checked(PagesDlg->RBLPT2BIDI)) return PinExtension::Lpt2Bidi;
  return PinExtension::None;
}

bool LptUsb2Enabled() { return PagesDlg && PagesDlg->RBUSB2 && PagesDlg->RBUSB2->isEnabled(); }

LptTestSetup CurrentLptTestSetup() {
  LptTestSetup s;
  s.variant = ControllerVariant;
  s.variantFlag = ControllerKindFlag != 0;
  s.usb2Enabled = LptUsb2Enabled();
  s.version = ControllerVersion;
  s.ioBoard = ParamTable[P::EAKARTE].value;
  s.extension = CheckedLptExtension();
  s.lpt1 = ActiveLpt1Port;
  s.lpt2 = ActiveLpt2Port;
  return s;
}

bool LptAllUsbConnectors(const LptTestSetup& s) { return s.variant == 5 || (s.variant == 3 && s.usb2Enabled); }

int32_t LptTestOutputCount(const LptTestSetup& s) {
  // The whole condition chooses between the two counts: variant 0, variant 5 or an enabled USB2
  // gives 16, anything else gives 8.
  return s.variant == 0 || s.variant == 5 || s.usb2Enabled ? 16 : 8;
}

Lines LptMappingLines(const LptTestSetup& s, int32_t& last1, int32_t& last2) {
  // Variant 0 rebuilds the full list on every call and ignores last1 and last2.
  if (s.variant == 0) return ExtensionBoardLines(s);
  if (LptAllUsbConnectors(s) || s.variantFlag) {
    // In the USB branch only the lpt1 address decides whether the mapping is rebuilt.
    if (s.lpt1 == last1) return {};
    last1 = s.lpt1;
    const int32_t outputs = LptAllUsbConnectors(s) ? 16 : 8;
    Lines out{"@M0\r"};
    // All the test signals are unmapped before the connectors are mapped again.
    Unmapped(out, 'I', 0, 9);
    Unmapped(out, 'Q', 0, outputs - 1);
    UsbConnectors(out);
    ControlPins(out, 0, "1");
    ControlPins(out, 4, "2");
    // Outputs 8 to 15 take bits 0 to 7 of port "3".
    if (outputs == 16) Mapped(out, 'Q', 8, 15, "3", 0);
    return out;
  }
  // When both addresses changed, the first call maps only lpt1 and a later call maps lpt2. Variant
  // 2 never maps a second connector.
  if (s.lpt1 != last1) {
    last1 = s.lpt1;
    return PcPort(s.lpt1, 0, 0);
  }
  if (s.variant == 2 || s.lpt2 == last2) return {};
  last2 = s.lpt2;
  // The second connector uses inputs 5 to 9 and outputs 4 to 7.
  return PcPort(s.lpt2, 5, 4);
}

Lines LptEndLines(const LptTestSetup& s) {
  Lines out{"@M0\r"};
  // Each branch switches off and unmaps the same ranges that its mapping and output count use.
  if (s.variant == 0) {
    OutputsOff(out, 0, 14);
    OutputsOff(out, 242, 249);
    Unmapped(out, 'I', 0, 20);
    Unmapped(out, 'Q', 0, 14);
  } else if (LptAllUsbConnectors(s)) {
    OutputsOff(out, 0, 15);
    OutputsOff(out, 242, 249);
    Unmapped(out, 'I', 0, 9);
    Unmapped(out, 'Q', 0, 15);
  } else {
    OutputsOff(out, 0, 7);
    OutputsOff(out, 242, 249);
    Unmapped(out, 'I', 0, 4);
    Unmapped(out, 'Q', 0, 3);
    Unmapped(out, 'I', 5, 9);
    Unmapped(out, 'Q', 4, 7);
  }
  out.push_back("#W\r");
  return out;
}
