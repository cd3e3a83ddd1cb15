/*
 * Implements the side-panel manual machine's window interface on the classic main window, and
 * mirrors plate results to the touch window while TouchUiActive. Each method first checks the
 * global window it uses (Quorvex, ManuellPanel or FNewQuorvex) and does nothing, or returns a
 * default, when it is null; the small helpers also skip null widgets. Data goes out from the
 * manual machine into labels, the raster box, the go-to fields and the plate pictures, and comes
 * back through ReadTargetFields, ReadPlateResult and the yes/no queries. Check boxes change in two
 * ways: UntickQuietly blocks their signals, so the output handlers do not switch again, while
 * Toggle lets the handler run as a click would.
 */
#include "ui/main/LeftPanelManualWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/ProgramGlobals.h"
#include "app/UnitArithmetic.h"
#include "components/HemisphereButton.h"
#include "components/Image.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "manual/HandwheelInput.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/LeftPanelFacts.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

// A missing box reads as unticked.
bool Ticked(const QCheckBox* box) { return box && box->isChecked(); }
void SetEnabled(QWidget* w, bool on) {
  if (w) w->setEnabled(on);
}
void SetShown(QWidget* w, bool on) {
  if (w) w->setVisible(on);
}
void SetText(QLabel* label, const QString& text) {
  if (label) label->setText(text);
}

// The output is already off: the boxes follow without their handlers switching again.
void UntickQuietly(std::initializer_list<QCheckBox*> boxes) {
  for (QCheckBox* box : boxes) {
    if (!box) continue;
    // The blocker restores the box's signals when it goes out of scope at the end of each loop
    // pass, so only this one setChecked is silent.
    const QSignalBlocker quiet(box);
    box->setChecked(false);
  }
}

// The handler of a box runs when code changes it, as a click would.
void Toggle(QCheckBox* box) {
  // No signal blocker here: the toggled signal fires and the click handler switches the output.
  if (box) box->setChecked(!box->isChecked());
}

}  // namespace

// The readout shows machine or work text by AbsoluteDisplay; position is unused and any axis
// outside 0..3 is ignored. On the go-to page the field takes the machine text with RadioButton4,
// the work text with RadioButton5, and is left alone with RadioButton6. The text is trimmed and
// parsed, so " 12.5 " gives 12.5 and unparsable text gives 0.
void LeftPanelManualWindow::ShowPosition(int axis, int32_t, const std::string& machineText,
                                         const std::string& workText) {
  TQuorvex* w = Quorvex;
  if (!w || axis < 0 || axis > 3) return;
  QLabel* const readouts[4] = {w->RPosX, w->RPosY, w->RPosZ, w->RPos4};
  SetText(readouts[axis], QString::fromStdString(w->AbsoluteDisplay ? machineText : workText));
  if (!w->GoToPageOpen) return;
  TVarEdit* const fields[4] = {w->vGezPosX, w->vGezPosY, w->vGezPosZ, w->vGezPos4};
  if (!fields[axis]) return;
  if (w->RadioButton4 && w->RadioButton4->isChecked())
    fields[axis]->SetInitialWert(QString::fromStdString(machineText).trimmed().toDouble());
  else if (w->RadioButton5 && w->RadioButton5->isChecked())
    fields[axis]->SetInitialWert(QString::fromStdString(workText).trimmed().toDouble());
}

// The manual dialog gets every index, but the combo box changes only for an index within its
// entries; it is repainted either way.
void LeftPanelManualWindow::ShowRaster(int32_t index) {
  if (ManuellPanel && ManuellPanel->isVisible()) ManuellPanel->ShowRaster(index);
  QComboBox* box = Quorvex ? Quorvex->RasterBox : nullptr;
  if (!box) return;
  if (index >= 0 && index < box->count()) box->setCurrentIndex(index);
  box->repaint();
}

void LeftPanelManualWindow::ShowRasterText(const std::string& text) {
  if (ManuellPanel && ManuellPanel->isVisible()) ManuellPanel->ShowRasterText(text);
  if (Quorvex && Quorvex->RasterBox) Quorvex->RasterBox->setEditText(QString::fromStdString(text));
}

void LeftPanelManualWindow::RasterToEndless() {
  if (Quorvex) Quorvex->RasterBoxDblClick();
}

void LeftPanelManualWindow::ShowEndlessReset(bool on) {
  if (Quorvex && Quorvex->cbEndlosReset) Quorvex->cbEndlosReset->setChecked(on);
}

// Captions are found by object name inside FahrPanel, so labels[0] goes to Label8 and labels[3] to
// lYMinus; zSwapped exchanges the two Z captions.
void LeftPanelManualWindow::ShowJogLabels(const std::array<const char*, 4>& labels, bool zSwapped) {
  TQuorvex* w = Quorvex;
  if (!w) return;
  static const char* const kCaptions[4] = {"Label8", "Label3", "Label4", "lYMinus"};
  for (int i = 0; i < 4; ++i)
    SetText(w->FahrPanel ? w->FahrPanel->findChild<QLabel*>(kCaptions[i]) : nullptr, QString::fromLatin1(labels[i]));
  SetText(w->Label5, zSwapped ? "Z+" : "Z-");
  SetText(w->Label6, zSwapped ? "Z-" : "Z+");
}

// All twelve fourth-axis widgets are shown or hidden together; the letter is written only when the
// axis is present, e.g. 'A' gives "A", "A+" and "A-".
void LeftPanelManualWindow::ShowFourthAxis(bool present, char letter) {
  TQuorvex* w = Quorvex;
  if (!w) return;
  for (QWidget* c : std::initializer_list<QWidget*>{
           w->Btn4PlusFast, w->Btn4PlusSlow, w->Btn4MinusFast, w->Btn4MinusSlow, w->lManuellAchsbezeichnungAchse4,
           w->RPos4, w->LeftJobPanelRPos4, w->LeftJobPanelAchse4Text, w->bMainNullen4, w->bFahren4,
           w->lManuellAchsbezeichnungPlusAchse4, w->lManuellAchsbezeichnungMinusAchse4})
    SetShown(c, present);
  if (!present) return;
  // Raises bFahren4 above the widgets it overlaps once it shows again.
  if (w->bFahren4) w->bFahren4->raise();
  const QString l(QChar::fromLatin1(letter));
  SetText(w->lManuellAchsbezeichnungAchse4, l);
  SetText(w->lManuellAchsbezeichnungPlusAchse4, l + "+");
  SetText(w->lManuellAchsbezeichnungMinusAchse4, l + "-");
}

void LeftPanelManualWindow::SetWaitCursor(bool wait) {
  if (!Quorvex) return;
  if (wait)
    Quorvex->setCursor(Qt::WaitCursor);
  else
    Quorvex->unsetCursor();
}

// True only while a jog button is held and no longer has focus; with no held button it is false.
bool LeftPanelManualWindow::HeldJogButtonLostFocus() {
  return Quorvex && Quorvex->ActiveJogButton && !Quorvex->ActiveJogButton->hasFocus();
}

// Exactly one of the two start pictures shows; the greyed one is raised so it covers the active
// one.
void LeftPanelManualWindow::SetEndButtonEnabled(bool enabled) {
  TQuorvex* w = Quorvex;
  if (!w) return;
  SetShown(w->ImageStartGezieltFahrenDisabled, !enabled);
  if (!enabled && w->ImageStartGezieltFahrenDisabled) w->ImageStartGezieltFahrenDisabled->raise();
  SetShown(w->ImageStartGezieltFahren, enabled);
}

void LeftPanelManualWindow::EnableDialog() {
  if (Quorvex) Quorvex->setEnabled(true);
}

// Panel2 is always disabled when asked, but enabled only if it is already visible. Buttons tied to
// hardware also need their fact: the edge finder needs ToolProbeOn, the probe plate needs an
// assigned probe input, AngleScaleStep at 0 and the plate box ticked, and the handwheel buttons
// need a handwheel.
void LeftPanelManualWindow::SetControlsEnabled(bool enabled) {
  TQuorvex* w = Quorvex;
  if (!w) return;
  SetEnabled(w->Panel1, enabled);
  if (w->Panel2 && (!enabled || w->Panel2->isVisible())) w->Panel2->setEnabled(enabled);
  for (TImage* zero : {w->bMainNullenX, w->bMainNullenXEnabled, w->bMainNullenY, w->bMainNullenYEnabled,
                       w->bMainNullenZ, w->bMainNullenZEnabled, w->bMainNullen4, w->bMainNullen4Enabled})
    SetEnabled(zero, enabled);
  // The comma runs both calls for each of the six resting and lit pictures.
  for (int k = 0; k < 6; ++k) SetEnabled(w->bG[k], enabled), SetEnabled(w->bGEnabled[k], enabled);
  for (QWidget* c : std::initializer_list<QWidget*>{w->RasterBox, w->SpindelSignal, w->KuehlerSignal,
                                                    w->HRSpindelSignal, w->HRKuehlerSignal, w->alSpindelSignal,
                                                    w->alKuehlerSignal, w->cbEndlosReset, w->p0Fahren,
                                                    w->bMultipleZero, w->SoftstickBtn, w->GezFahrBtn, w->ManuellBtn,
                                                    w->bLeftManuell})
    SetEnabled(c, enabled);
  SetEndButtonEnabled(enabled);
  // The lit pictures below follow only enabled, so a lit picture can stay enabled while its
  // resting button is off.
  SetEnabled(w->KantenTasterBtn, enabled && ToolProbeOn());
  SetEnabled(w->bAbtastPlatte, enabled && ProbeInputAssigned() && AngleScaleStep == 0 && ProbePlateOffered());
  SetEnabled(w->HandradBtn, enabled && HandwheelPresent());
  SetEnabled(w->ManuellBtnEnabled, enabled && HandwheelPresent());
  for (TImage* lit : {w->bLeftManuellEnabled, w->KantenTasterBtnEnabled, w->SoftstickBtnEnabled, w->GezFahrBtnEnabled,
                      w->HandradBtnEnabled, w->bAbtastPlatteEnabled})
    SetEnabled(lit, enabled);
}

void LeftPanelManualWindow::UncheckSpindleBoxes() {
  // Signals are blocked because the output is already off; a handler run here would switch it
  // again.
  if (Quorvex) UntickQuietly({Quorvex->SpindelSignal, Quorvex->HRSpindelSignal});
}

void LeftPanelManualWindow::UncheckCoolantBoxes() {
  if (Quorvex) UntickQuietly({Quorvex->KuehlerSignal, Quorvex->HRKuehlerSignal});
}

// Only disables. The page buttons and the X, Y, fourth-axis and diagonal jog buttons are listed;
// the Z jog buttons are not.
void LeftPanelManualWindow::DisableGuardedControls() {
  TQuorvex* w = Quorvex;
  if (!w) return;
  for (QWidget* c : std::initializer_list<QWidget*>{
           w->SoftstickBtn, w->GezFahrBtn, w->BtnXPlusFast, w->BtnXPlusSlow, w->BtnXMinusFast, w->BtnXMinusSlow,
           w->BtnYPlusFast, w->BtnYPlusSlow, w->BtnYMinusFast, w->BtnYMinusSlow, w->Btn4PlusFast, w->Btn4PlusSlow,
           w->Btn4MinusFast, w->Btn4MinusSlow, w->BtnXPYPFast, w->BtnXPYPSlow, w->BtnXMYPFast, w->BtnXMYPSlow,
           w->BtnXMYMFast, w->BtnXMYMSlow, w->BtnXPYMFast, w->BtnXPYMSlow})
    SetEnabled(c, false);
}

// The touch window's switches follow; the classic boxes keep what they show.
void LeftPanelManualWindow::OutputsSwitchedOff() {
  // The touch window's boxes and pictures are looked up by object name; the off pictures are shown
  // and raised, the on pictures hidden.
  TFNewQuorvex* t = FNewQuorvex;
  if (!t) return;
  UntickQuietly({t->findChild<QCheckBox*>("SpindelSignal"), t->findChild<QCheckBox*>("KuehlerSignal")});
  for (const char* off : {"ImageSpindelAus", "ImageKuehlungAus"})
    if (auto* image = t->findChild<QWidget*>(off)) image->show(), image->raise();
  for (const char* on : {"ImageSpindelEin", "ImageKuehlungEin"})
    if (auto* image = t->findChild<QWidget*>(on)) image->hide();
}

void LeftPanelManualWindow::ToggleSpindleBox() {
  if (Quorvex) Toggle(Quorvex->SpindelSignal);
}

void LeftPanelManualWindow::ToggleCoolantBox() {
  if (Quorvex) Toggle(Quorvex->KuehlerSignal);
}

void LeftPanelManualWindow::RearmReferenceOffer() {
  if (Quorvex) Quorvex->ReferenceAsked = 0;
}

// Counts only while pLeft would be visible with Quorvex shown, and either the measuring device or
// the pilot laser box is ticked.
bool LeftPanelManualWindow::DeviceOffsetOn() {
  return Quorvex && Quorvex->pLeft && Quorvex->pLeft->isVisibleTo(Quorvex) &&
         (Ticked(Quorvex->cbUseMessgeraet) || Ticked(Quorvex->cbUsePilotLaser));
}

bool LeftPanelManualWindow::ManualDialogShown() { return ManuellPanel && ManuellPanel->isVisible(); }

void LeftPanelManualWindow::ShowJogPage() {
  if (Quorvex) Quorvex->bLeftManuellClick();
}

void LeftPanelManualWindow::ToggleTouchPanel() {
  if (FNewQuorvex) FNewQuorvex->Panel3Click(nullptr);
}

// A missing field reads 0. Coordinates are 0, 1 or 2 for RadioButton4, 5 or 6, and -1 when none is
// ticked. The speed is truncated toward zero, so 1200.7 gives 1200.
ManualWindow::TargetFields LeftPanelManualWindow::ReadTargetFields() {
  TargetFields f;
  TQuorvex* w = Quorvex;
  if (!w) return f;
  TVarEdit* const axes[4] = {w->vGezPosX, w->vGezPosY, w->vGezPosZ, w->vGezPos4};
  for (int i = 0; i < 4; ++i) f.axis[i] = axes[i] ? axes[i]->GetErgebnis().toDouble() : 0;
  const auto on = [](const QRadioButton* b) { return b && b->isChecked(); };
  f.coordinates = on(w->RadioButton4) ? 0 : on(w->RadioButton5) ? 1 : on(w->RadioButton6) ? 2 : -1;
  f.feed = w->vGezGeschwindigkeit ? w->vGezGeschwindigkeit->GetErgebnis().toDouble() : 0;
  f.spindle = w->vGezDrehzahl ? static_cast<int32_t>(w->vGezDrehzahl->GetErgebnis().toDouble()) : 0;
  return f;
}

// Returns the stored measurement, not the fields, with the angle flag taken from cbMitWinkel; null
// Quorvex gives a default result.
ManualWindow::PlateResult LeftPanelManualWindow::ReadPlateResult() {
  PlateResult r;
  TQuorvex* w = Quorvex;
  if (!w) return r;
  r.x = w->MeasuredPlatePosition[0], r.y = w->MeasuredPlatePosition[1], r.z = w->MeasuredPlatePosition[2];
  r.angle = static_cast<double>(w->MeasuredPlateAngle);
  r.withAngle = Ticked(w->cbMitWinkel);
  return r;
}

// Hides the not-taken-over notice; the angle field changes only when the result carries the angle.
void LeftPanelManualWindow::ShowPlateTakenOver(const PlateResult& result) {
  TQuorvex* w = Quorvex;
  if (!w) return;
  SetShown(w->lMessungNichtUebernommen, false);
  if (result.withAngle && w->vWinkel) w->vWinkel->SetInitialWert(result.angle);
}

bool LeftPanelManualWindow::PlateWithAngle() { return Quorvex && Ticked(Quorvex->cbMitWinkel); }

// The touch window receives the result even when Quorvex is null, but only while TouchUiActive.
void LeftPanelManualWindow::SetPlateResult(int32_t x, int32_t y, int32_t z) {
  if (Quorvex) Quorvex->MeasuredPlatePosition[0] = x, Quorvex->MeasuredPlatePosition[1] = y, Quorvex->MeasuredPlatePosition[2] = z;
  if (TouchUiActive && FNewQuorvex) FNewQuorvex->SetPlateResult(x, y, z);
}

// The angle is stored first, so the touch window gets the same stored value that the field shows.
void LeftPanelManualWindow::ShowPlateAngle(double degrees) {
  TQuorvex* w = Quorvex;
  if (!w) return;
  w->MeasuredPlateAngle = degrees;
  if (w->vWinkel) w->vWinkel->SetInitialWert(degrees);
  if (TouchUiActive && FNewQuorvex) FNewQuorvex->ShowPlateAngle(static_cast<double>(w->MeasuredPlateAngle));
}

// Offered shows and raises the active picture and shows the notice; not offered raises the greyed
// picture and hides the notice.
void ShowLeftPlateTakeOver(bool offered) {
  TQuorvex* w = Quorvex;
  if (!w) return;
  SetShown(w->ImageUebernehmenDisabled, !offered);
  SetShown(w->ImageUebernehmen, offered);
  if (QWidget* front = offered ? static_cast<QWidget*>(w->ImageUebernehmen) : w->ImageUebernehmenDisabled) front->raise();
  SetShown(w->lMessungNichtUebernommen, offered);
}

void LeftPanelManualWindow::ShowPlateTakeOver(bool offered) {
  ShowLeftPlateTakeOver(offered);
  if (TouchUiActive && FNewQuorvex) FNewQuorvex->ShowPlateTakeOver(offered);
}

void LeftPanelManualWindow::ShowNotPermitted() {
  if (Quorvex) Quorvex->ShowNotPermitted();
}

bool LeftPanelManualWindow::JobLoaded() { return Quorvex && Quorvex->JobLoaded; }

// After the page opens, the lit handwheel picture replaces the resting one; HighlightLeave keeps
// it lit while HandradPanel is visible.
void LeftPanelManualWindow::OpenHandwheelPage() {
  if (!Quorvex) return;
  Quorvex->ShowLeftPanelPage(2);
  if (Quorvex->HandradBtnEnabled) Quorvex->HandradBtnEnabled->show();
  if (Quorvex->HandradBtn) Quorvex->HandradBtn->hide();
}

// Always false in the touch UI, whatever the classic panel shows.
bool LeftPanelManualWindow::HandwheelPageShown() {
  return !TouchUiActive && Quorvex && Quorvex->HandradPanel && Quorvex->HandradPanel->isVisible();
}

namespace {
// The others are unticked before the chosen one is ticked; a null choice leaves the whole group
// unticked.
void CheckOnly(QRadioButton* chosen, std::initializer_list<QRadioButton*> group) {
  for (QRadioButton* r : group)
    if (r && r != chosen) r->setChecked(false);
  if (chosen) chosen->setChecked(true);
}
}  // namespace

// Any nonzero mode ticks RBCont and zero ticks RBStep; RBStep2 is only ever unticked here.
void LeftPanelManualWindow::ShowHandwheelMode(int32_t mode) {
  if (Quorvex) CheckOnly(mode != 0 ? Quorvex->RBCont : Quorvex->RBStep, {Quorvex->RBCont, Quorvex->RBStep, Quorvex->RBStep2});
}

void LeftPanelManualWindow::ShowHandwheelDistance(int32_t d) {
  if (!Quorvex) return;
  TQuorvex& w = *Quorvex;
  // 0, 1 and 2 pick their own buttons; any other value, negative ones included, picks RBDistX.
  CheckOnly(d == 0 ? w.RBDist001 : d == 1 ? w.RBDist01 : d == 2 ? w.RBDist1 : w.RBDistX,
            {w.RBDist001, w.RBDist01, w.RBDist1, w.RBDistX});
}

// An axis outside 0..3 or without a button changes nothing; otherwise every axis button's text
// goes black before the chosen one takes focus.
void LeftPanelManualWindow::FocusHandwheelAxis(int32_t axis) {
  if (!Quorvex || axis < 0 || axis > 3 || !Quorvex->BtnAx[axis]) return;
  for (QPushButton* b : Quorvex->BtnAx) {
    if (!b) continue;
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, Qt::black);
    b->setPalette(p);
  }
  Quorvex->BtnAx[axis]->setFocus();
}

// 1 toggles the spindle box; any other value toggles the coolant box.
void LeftPanelManualWindow::ToggleHandwheelOutput(int32_t which) {
  if (which == 1)
    ToggleSpindleBox();
  else
    ToggleCoolantBox();
}
