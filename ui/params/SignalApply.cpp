/*
 * Writes a pin chosen in the signal assistant into the input or output assignment table. It also
 * keeps both tables consistent when the I/O extension changes. ApplyChosenPin reads the selected
 * row and the entry number stored as item data, and resolves the entry through EntryPins and
 * PinOfEntry into port, bit and invert. It then marks the row for sending and refreshes the
 * summaries. RBCPUMouseDown stores a new EAKARTE value, first releasing the assignments whose
 * entry numbers the new extension does not keep; when any would be lost, it asks before doing so.
 */
#include <QComboBox>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>

#include "app/ErrorDisplay.h"
#include "app/QuestionBox.h"
#include "components/VclEvents.h"
#include "core/host/OnlineState.h"
#include "operations/ParamTransfers.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/PinTables.h"

// The apply buttons of the signal assistant and its I/O extension radios.

namespace {

using Table = std::array<SignalAssignment, 256>;

// Back to "n/a" but still marked pending, so the cleared binding is sent like any other change.
void Release(SignalAssignment& a) {
  a.pinChoice = a.port = a.bit = a.invert = 0;
  a.sendPending = 1;
}

int LargestChoice(const Table& table) {
  int largest = 0;
  for (const SignalAssignment& a : table) {
    if (a.line == 0) break;
    largest = std::max(largest, a.pinChoice);
  }
  return largest;
}

void ReleaseAbove(Table& table, int limit) {
  for (SignalAssignment& a : table) {
    if (a.line == 0) break;
    if (a.pinChoice > limit) Release(a);
  }
}

void ShowNotAssigned(QTableWidget* list, int row) {
  if (QTableWidgetItem* value = list->item(row, 1)) value->setText(QStringLiteral("n/a"));
}

}  // namespace

void TPagesDlg::Button47Click() {
  MachineLocked = 0;
  ApplyChosenPin(false);
}

void TPagesDlg::Button45Click() { ApplyChosenPin(true); }

void TPagesDlg::ReleaseOutputRow(int row) {
  Release(OutputAssignments[row]);
  ShowNotAssigned(VLEAusgang, row);
}

void TPagesDlg::ApplyChosenPin(bool outputs) {
  QTableWidget* list = outputs ? VLEAusgang : VLEEingang;
  QComboBox* box = outputs ? cbausgang : cbeingang;
  Table& table = outputs ? OutputAssignments : InputAssignments;
  const int row = list->currentRow();
  const int index = box->currentIndex();
  // A row of the list that has an entry, and a pin chosen from the list (the list takes no
  // typed text): anything else changes no assignment.
  const bool rowValid = row >= 0 && row < list->rowCount() && row < static_cast<int>(table.size());
  if (rowValid && index >= 0) {
    const int entry = box->itemData(index).toInt();
    // Entry 0 is "n/a" and releases nothing.
    if (outputs && entry > 0) {
      // One pin drives one output line: its plain and its " inv" entry are released elsewhere.
      const int p = 2 * ((entry - 1) / 2) + 1;
      for (int n = 0; n < static_cast<int>(table.size()) && table[n].line != 0; ++n)
        if (table[n].pinChoice == p || table[n].pinChoice == p + 1) ReleaseOutputRow(n);
    }
    SignalAssignment& a = table[row];
    if (QTableWidgetItem* value = list->item(row, 1)) value->setText(box->itemText(index));
    a.pinChoice = entry;
    a.sendPending = 1;
    const SignalPortScheme scheme = CurrentSignalPortScheme();
    // EntryPins uses this only under the EA scheme, and only to tell the LPT2 kinds from Xq904517.
    const PinExtension extension =
        RBLPT2->isChecked() || RBLPT2BIDI->isChecked() ? PinExtension::Lpt2 : PinExtension::Xq904517;
    const std::vector<PinEntry> pins = EntryPins(scheme, outputs, extension);
    const PinEntry* pin = PinOfEntry(pins, entry);
    // An entry that no pin carries, 0 among them, leaves the line unassigned with port, bit and
    // invert all 0.
    a.port = pin ? pin->port : 0;
    a.bit = pin ? pin->bit : 0;
    a.invert = pin ? pin->invert : 0;
    SignalsChanged = 1;
    if (outputs && scheme == SignalPortScheme::UsbConnectors && a.port != 0) {
      // Two outputs work only on some LPT1 control pins.
      if (row == 28 && !(a.port == 1 && (a.bit == 2 || a.bit == 3))) {
        ShowError(51);
        ReleaseOutputRow(row);
      } else if (row == 29 && !(a.port == 1 && (a.bit == 1 || a.bit == 3))) {
        ShowError(52);
        ReleaseOutputRow(row);
      }
    }
  }
  // Runs even when no valid row or pin was chosen.
  RefreshSignalSummaries(!outputs, outputs, false, true);
}

void TPagesDlg::RBCPUMouseDown(QObject* sender) {
  ParamEntry& card = ParamTable[P::EAKARTE];
  // Any sender other than the three extension radios counts as RBCPU, value 0.
  const int32_t target = sender == RBXQ904517 ? 4 : sender == RBLPT2 ? 5 : sender == RBLPT2BIDI ? 6 : 0;
  if (card.value == target) return;
  const bool betweenLpt2Kinds = (card.value == 5 && target == 6) || (card.value == 6 && target == 5);
  // Between the two LPT2 kinds, the LPT1 and LPT2 control and status entries survive (inputs up to
  // 20, outputs up to 14) and only the data pins go. Any other change keeps just LPT1 (10 inputs,
  // 8 outputs).
  const int inputLimit = betweenLpt2Kinds ? 20 : 10;
  const int outputLimit = betweenLpt2Kinds ? 14 : 8;
  // Only the largest entry in use is compared. For example, an output on Xq904517 entry 20
  // triggers the question when switching to CPU, whose limit is 8.
  const bool losesPins = LargestChoice(InputAssignments) > inputLimit || LargestChoice(OutputAssignments) > outputLimit;
  if (!losesPins || AskOwnQuestion(this, 8) == QuestionOk) {
    if (losesPins) {
      ReleaseAbove(OutputAssignments, outputLimit);
      ReleaseAbove(InputAssignments, inputLimit);
    }
    // Stored at once; it reaches the parameter file with the next save.
    card.value = card.editValue = target;
  }
  // Checks the radio of the stored value, which also restores the old radio when the question was
  // declined.
  QRadioButton* radio = card.value == 4 ? RBXQ904517 : card.value == 5 ? RBLPT2 : card.value == 6 ? RBLPT2BIDI : RBCPU;
  VclEvents::SetChecked(radio, true);
  // Then runs LPT1EditExit, the same handler the address edits call when they are left.
  LPT1EditExit(sender);
}
