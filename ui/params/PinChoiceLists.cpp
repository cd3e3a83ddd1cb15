/*
 * Rebuilds the signal assistant's input and output pin boxes whenever a port setting is left.
 * LPT1EditExit empties both boxes, seeds each with "n/a" carrying data 0, and hands off to one
 * builder chosen by CurrentSignalPortScheme. Each builder fills the boxes from OfferedPins and
 * calls ShowAssignedPins, which writes every assignment row's text into column 1 and selects the
 * current row's pin; the builder then enables or disables the model radios and the address fields.
 * InputAssignments and OutputAssignments end at the first entry whose line is 0. With PC parallel
 * ports, inputs sit on base+1 and outputs on base+2, so a change of base moves them.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>
#include <string>

#include "app/TextRoutines.h"
#include "components/VclEvents.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/ParamTransfers.h"
#include "operations/SignalAssigned.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/PinTables.h"

// The rebuild of the signal assistant for the machine's connector set: the pin lists, the
// pin of every row, the model and extension radios and the PC's port addresses.

namespace {

using Table = std::array<SignalAssignment, 256>;

// Four upper-case hex digits, zero-padded: 888 gives "0378".
QString HexAddress(int32_t value) { return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper(); }

// An address edit as HexToInt reads it, kept to the range of a port address.
int32_t AddressOf(const QLineEdit* edit) {
  // A value HexToInt reads above FFFF is shown as 65535.
  return std::clamp<int32_t>(HexToInt(edit->text().toStdString()), 0, 65535);
}

void FillPinList(QComboBox* box, const std::vector<PinEntry>& pins) {
  // The item data is the pin's entry number, which findData later matches against an assignment's
  // pinChoice.
  for (const PinEntry& p : pins) box->addItem(QString::fromStdString(p.text), p.entry);
}

void SetRowValue(QTableWidget* list, int row, const QString& text) {
  // Rows past the widget's row count are skipped rather than added.
  if (row >= list->rowCount()) return;
  if (QTableWidgetItem* item = list->item(row, 1)) item->setText(text);
  else list->setItem(row, 1, new QTableWidgetItem(text));
}

// The text a row shows for its assignment, and its pinChoice: the pin it sits on names it,
// whether or not the current list offers that pin; a pin in no table keeps its entry.
QString RowText(SignalAssignment& a, const std::vector<PinEntry>& known, const QComboBox* box) {
  // Port 0 means the line is unassigned; a pinChoice of 0 matches the "n/a" item that LPT1EditExit
  // seeds with data 0.
  if (a.port == 0) {
    a.pinChoice = 0;
    return QStringLiteral("n/a");
  }
  // A pin found by port, bit and invert overwrites pinChoice, so the stored choice follows the pin
  // actually in use.
  if (const PinEntry* pin = PinOfAssignment(known, a.port, a.bit, a.invert)) {
    a.pinChoice = pin->entry;
    return QString::fromStdString(pin->text);
  }
  const int index = box->findData(a.pinChoice);
  if (index >= 0) return box->itemText(index);
  // The fallback is a raw description: port 889 (0x379), bit 6, inverted gives "379h Bit 6 inv".
  const QString port = QString::number(a.port, 16).toUpper().rightJustified(3, QLatin1Char('0'));
  return QStringLiteral("%1h Bit %2").arg(port).arg(a.bit) + (a.invert ? QStringLiteral(" inv") : QString());
}

void ShowTable(Table& table, QTableWidget* list, const std::vector<PinEntry>& known, QComboBox* box) {
  for (int n = 0; n < static_cast<int>(table.size()) && table[n].line != 0; ++n)
    SetRowValue(list, n, RowText(table[n], known, box));
}

// The list entry that shows the current row's pin; none when the list does not offer it.
void SelectRowPin(const Table& table, const QTableWidget* list, QComboBox* box) {
  const int row = list->currentRow();
  int index = -1;
  if (row >= 0 && row < static_cast<int>(table.size())) {
    const QTableWidgetItem* value = list->item(row, 1);
    const int candidate = box->findData(table[row].pinChoice);
    // The selection is kept only when the box's text for pinChoice equals the text the row shows.
    // A raw "h Bit" text, or a known pin that the current list does not offer, therefore leaves
    // the box with no selection (-1).
    if (candidate >= 0 && value && box->itemText(candidate) == value->text()) index = candidate;
  }
  box->setCurrentIndex(index);
}

// Every entry on one port moves to another (0: released).
void MovePort(Table& table, int32_t from, int32_t to) {
  for (SignalAssignment& a : table) {
    if (a.line == 0) break;
    if (a.port != from) continue;
    a.port = to;
    // A released entry also loses its pinChoice, so RowText later shows "n/a".
    if (to == 0) a.pinChoice = 0;
    // Every moved entry is marked with sendPending.
    a.sendPending = 1;
  }
}

}  // namespace

void TPagesDlg::LPT1EditExit(QObject* sender) {
  cbeingang->clear();
  cbausgang->clear();
  cbeingang->addItem(QStringLiteral("n/a"), 0);
  cbausgang->addItem(QStringLiteral("n/a"), 0);
  switch (CurrentSignalPortScheme()) {
    case SignalPortScheme::UsbConnectors: BuildUsbConnectorLists(); break;
    case SignalPortScheme::PcParallelPorts: BuildPcParallelPortLists(); break;
    case SignalPortScheme::EaConnectors: BuildEaConnectorLists(); break;
  }
  // The parameter check runs only after all the lists are rebuilt.
  CheckParam(sender);
}

void TPagesDlg::ShowAssignedPins() {
  const SignalPortScheme scheme = CurrentSignalPortScheme();
  // The rows are written before SelectRowPin runs, because the selection compares against the text
  // just written.
  ShowTable(InputAssignments, VLEEingang, KnownPins(scheme, false), cbeingang);
  ShowTable(OutputAssignments, VLEAusgang, KnownPins(scheme, true), cbausgang);
  SelectRowPin(InputAssignments, VLEEingang, cbeingang);
  SelectRowPin(OutputAssignments, VLEAusgang, cbausgang);
}

void TPagesDlg::BuildUsbConnectorLists() {
  ActiveLpt1Port = 1;
  ActiveLpt2Port = 2;
  FillPinList(cbeingang, OfferedPins(SignalPortScheme::UsbConnectors, false, PinExtension::None));
  FillPinList(cbausgang, OfferedPins(SignalPortScheme::UsbConnectors, true, PinExtension::None));
  ShowAssignedPins();
  for (QLineEdit* edit : {LPT1Edit, LPT2Edit}) {
    edit->setText(QStringLiteral("000"));
    edit->setEnabled(false);
  }
  for (QLabel* label : {Label231, Label233, Label235, Label236, Label237}) label->setEnabled(false);

  // The radio is chosen by ControllerVariant, then by hardware number, with a nonzero
  // ControllerIdNumber taking the second-generation radio: a hardware number of 60000 with ID 3
  // gives RBUSB2SC. Only that one radio stays enabled.
  const bool secondGeneration = ControllerIdNumber != 0;
  QRadioButton* model = nullptr;
  if (ControllerVariant == 5) model = RBNET;
  else if (ControllerHardwareNumber > 90000) model = secondGeneration ? RBUSB2100 : RBUSB100;
  else if (ControllerHardwareNumber >= 50000) model = secondGeneration ? RBUSB2SC : RBUSBSC;
  else model = secondGeneration ? RBUSB2 : RBUSB;
  for (QRadioButton* radio : {RBUSB, RBUSBSC, RBUSB100, RBUSB2, RBUSB2SC, RBUSB2100, RBNET})
    radio->setEnabled(radio == model);
  VclEvents::SetChecked(model, true);
  for (QRadioButton* radio : {RBCPU, RBXQ904517, RBLPT2, RBLPT2BIDI}) radio->setEnabled(false);
  RefreshSignalSummaries(true, true, true, false);
}

void TPagesDlg::BuildPcParallelPortLists() {
  ParamEntry& lpt1 = ParamTable[P::LPT1PORT];
  ParamEntry& lpt2 = ParamTable[P::LPT2PORT];
  stepport->setText(LPT1Edit->text());
  lpt1.editValue = AddressOf(LPT1Edit);
  lpt2.editValue = AddressOf(LPT2Edit);
  if (lpt1.editValue == lpt2.editValue) {
    // Both name one address: the other connector takes the address this one had, and the
    // lines of both are parked on marks so that each follows its connector.
    if (lpt1.editValue == lpt1.value) {
      lpt1.editValue = lpt2.value;
      LPT1Edit->setText(HexAddress(lpt1.editValue));
    } else {
      lpt2.editValue = lpt1.value;
      LPT2Edit->setText(HexAddress(lpt2.editValue));
    }
    // The previous bases 900 and 910 never equal an active address, so the loop below moves the
    // marks 901/902 and 911/912 onto each connector's new base+1/base+2.
    PreviousLpt1Port = 900;
    MovePort(InputAssignments, lpt1.value + 1, 901);
    MovePort(OutputAssignments, lpt1.value + 2, 902);
    PreviousLpt2Port = 910;
    MovePort(InputAssignments, lpt2.value + 1, 911);
    MovePort(OutputAssignments, lpt2.value + 2, 912);
  }
  ActiveLpt1Port = lpt1.editValue;
  ActiveLpt2Port = lpt2.editValue;
  FillPinList(cbeingang, OfferedPins(SignalPortScheme::PcParallelPorts, false, PinExtension::None));
  FillPinList(cbausgang, OfferedPins(SignalPortScheme::PcParallelPorts, true, PinExtension::None));
  AnalogSpindleOutput = ActiveLpt2Port != 0 ? 1 : OutputAssigned(218) ? 1 : 0;
  const std::pair<int32_t, int32_t*> ports[] = {{ActiveLpt1Port, &PreviousLpt1Port},
                                                {ActiveLpt2Port, &PreviousLpt2Port}};
  for (const auto& [active, previous] : ports) {
    if (active == *previous) continue;
    // When a base changes, its inputs (base+1) and outputs (base+2) follow it; a new base of 0
    // releases them.
    MovePort(InputAssignments, *previous + 1, active == 0 ? 0 : active + 1);
    MovePort(OutputAssignments, *previous + 2, active == 0 ? 0 : active + 2);
    SignalsChanged = 1;
  }
  ShowAssignedPins();
  // The previous bases are updated only after the moves, so leaving the field again with unchanged
  // addresses moves nothing.
  PreviousLpt1Port = ActiveLpt1Port;
  PreviousLpt2Port = ActiveLpt2Port;
  for (QRadioButton* radio : {RBUSB, RBUSBSC, RBCPU, RBXQ904517, RBLPT2, RBLPT2BIDI}) radio->setEnabled(false);
  RefreshSignalSummaries(true, true, false, false);
}

void TPagesDlg::BuildEaConnectorLists() {
  ParamEntry& card = ParamTable[P::EAKARTE];
  // LPT2 extensions need controller ID 2 and version 16056 or later.
  const bool lpt2Possible = ControllerIdNumber == 2 && ControllerVersion >= 16056;
  // A card value above 4 is cleared when the version is known and LPT2 is not possible; a version
  // of 0 leaves the card value as it is.
  if (ControllerVersion != 0 && card.value > 4 && !lpt2Possible) card.value = card.editValue = 0;
  const PinExtension extension = ExtensionOf(card.value);
  // Any extension other than the three listed shows as RBCPU.
  QRadioButton* radio = extension == PinExtension::Xq904517 ? RBXQ904517
                        : extension == PinExtension::Lpt2   ? RBLPT2
                        : extension == PinExtension::Lpt2Bidi ? RBLPT2BIDI
                                                              : RBCPU;
  VclEvents::SetChecked(radio, true);
  FillPinList(cbeingang, OfferedPins(SignalPortScheme::EaConnectors, false, extension));
  FillPinList(cbausgang, OfferedPins(SignalPortScheme::EaConnectors, true, extension));
  ShowAssignedPins();
  for (QWidget* w : std::initializer_list<QWidget*>{Label231, Label233, Label235, Label236, Label237, LPT1Edit,
                                                    LPT2Edit})
    w->setEnabled(false);
  RefreshSignalSummaries(true, true, false, false);
  RBUSBSC->setEnabled(false);
  RBUSB->setEnabled(false);
  RBCPU->setEnabled(true);
  RBXQ904517->setEnabled(true);
  // Both LPT2 radios can be chosen only when lpt2Possible holds.
  RBLPT2->setEnabled(lpt2Possible);
  RBLPT2BIDI->setEnabled(lpt2Possible);
}
