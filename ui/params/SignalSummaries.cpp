#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <initializer_list>

#include "app/ProgramGlobals.h"
#include "components/HemisphereButton.h"
#include "operations/ConnectionFacts.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/SignalOutputFlags.h"
#include "ui/touch/FNewQuorvex.h"

// The fixed rows of the two lists that other pages name, and the flags other subsystems read
// from them: whether the spindle, coolant, probe, dosing, camera-pointer and arc-good lines
// have a pin.

namespace {

// The row as its list shows it, key=value; empty for a row the list does not have.
QString RowText(const QTableWidget* list, int row) {
  if (row >= list->rowCount()) return QString();
  const QTableWidgetItem* key = list->item(row, 0);
  const QTableWidgetItem* value = list->item(row, 1);
  return (key ? key->text() : QString()) + QLatin1Char('=') + (value ? value->text() : QString());
}

// A row is assigned when its text does not hold "n/a"; a row that is not there is not.
bool Assigned(const QString& text) { return !text.isEmpty() && !text.contains(QLatin1String("n/a")); }

void ShowSummary(const QString& text, std::initializer_list<QLabel*> labels) {
  for (QLabel* label : labels)
    if (label) label->setText(TPagesDlg::SpacedAssignmentText(text));
}

}  // namespace

void TPagesDlg::RefreshSignalSummaries(bool inputs, bool outputs, bool spindleLamp, bool fromApply) {
  if (inputs) {
    const QString start = RowText(VLEEingang, 0);
    ShowSummary(start, {lStartEingang});
    if (!Assigned(start)) {
      cbJobStartWithI255->setEnabled(false);
      cbJobStartWithI255->setChecked(false);
    }
    const QString probe = RowText(VLEEingang, 23);
    ShowSummary(probe, {lTasterText, lWerkzeugTasterText, lI221Taster});
    lTasterSignalText->setText(lI221Taster->text());
    ProbeInputAvailable = Assigned(probe) ? 1 : 0;
    if (fromApply) {
      // Applying a pin also opens or closes the probe options; the probe page's tab is only
      // ever hidden here.
      if (!ProbeInputAvailable) {
        SetTabVisible(Sheet("TSAbtastPlatte"), false);
        for (QCheckBox* box : {CBMTaster, cbAbtastPlatte}) {
          box->setEnabled(false);
          box->setChecked(false);
        }
      } else {
        CBMTaster->setEnabled(true);
        cbAbtastPlatte->setEnabled(true);
      }
    }
    ShowSummary(RowText(VLEEingang, 21), {lSpindleDrehzahlErreicht});
  }
  if (outputs) {
    const QString dosing = RowText(VLEAusgang, 6);
    ShowSummary(dosing, {lDosierAusgangText, lLaserAusgangText});
    DosingOutputAssigned = Assigned(dosing) ? 1 : 0;
    const QString spindle = RowText(VLEAusgang, 4);
    ShowSummary(spindle, {lSpindelEinAus});
    SpindleOutputAssigned = Assigned(spindle) ? 1 : 0;
    if (Quorvex && Quorvex->SpindelWarmlauf) Quorvex->SpindelWarmlauf->setEnabled(SpindleOutputAssigned);
    if (TouchUiActive && FNewQuorvex && FNewQuorvex->SpindelWarmlauf)
      FNewQuorvex->SpindelWarmlauf->setEnabled(SpindleOutputAssigned);
    if (spindleLamp && SpindleOutputAssigned && Quorvex && Quorvex->alSpindelSignal)
      Quorvex->alSpindelSignal->setEnabled(true);
    CoolantOutputAssigned = Assigned(RowText(VLEAusgang, 5)) ? 1 : 0;
    ShowSummary(RowText(VLEAusgang, 29), {lDrehzahlPWM, lQ218PWM});
    const QString pointer = RowText(VLEAusgang, 34);
    ShowSummary(pointer, {lCameraPointerAusgangsText});
    CameraPointerOutputAssigned = Assigned(pointer) ? 1 : 0;
  }
  if (inputs) {
    const QString arcGood = RowText(VLEEingang, 33);
    ShowSummary(arcGood, {lArcGoodText});
    ArcGoodInputAssigned = Assigned(arcGood) ? 1 : 0;
  }
}
