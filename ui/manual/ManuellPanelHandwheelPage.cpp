// The manual dialog's handwheel page: its buttons raise the handwheel's requests, its page button
// opens and closes it, and its indicators follow handwheel mode.
#include <QCheckBox>
#include <QPushButton>
#include <QPalette>
#include <QRadioButton>
#include <utility>

#include "app/ProgramGlobals.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "operations/ConnectionFacts.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

#include "manual/HandwheelInput.h"
#include "ui/manual/DialogControls.h"
#include "ui/manual/ManuellPanel.h"
#include "components/VclEvents.h"

void TManuellPanel::BuildHandwheelButtons() {
  struct PageButton {
    QPushButton** button;
    const char *name, *text;
    int x, y;
    void (TManuellPanel::*click)();
  };
  // All four axis buttons share BtnAx1Click.
  const PageButton buttons[] = {{&BtnAx1, "BtnAx1", "X", 10, 10, &TManuellPanel::BtnAx1Click},
                                {&BtnAx2, "BtnAx2", "Y", 60, 10, &TManuellPanel::BtnAx1Click},
                                {&BtnAx3, "BtnAx3", "Z", 110, 10, &TManuellPanel::BtnAx1Click},
                                {&BtnAx4, "BtnAx4", "4", 160, 10, &TManuellPanel::BtnAx1Click},
                                {&HRRefBtn, "HRRefBtn", "Ref", 10, 60, &TManuellPanel::HRRefBtnClick},
                                {&Set0Btn, "Set0Btn", "Set0", 80, 60, &TManuellPanel::Set0BtnClick},
                                {&Set000Btn, "Set000Btn", "Set000", 150, 60, &TManuellPanel::Set000BtnClick},
                                {&Goto0Btn, "Goto0Btn", "Goto000", 220, 60, &TManuellPanel::Goto0BtnClick}};
  for (const PageButton& b : buttons) {
    *b.button = Button(HandradPanel, b.name, b.text, b.x, b.y, b.name[3] == 'A' ? 44 : 64, 40);
    auto click = b.click;
    // The member pointer is copied into the lambda, so each button keeps its own handler after the
    // loop.
    VclEvents::OnClick(*b.button, [this, click](QObject*) { (this->*click)(); });
  }
}

// These handlers only raise a flag in HandwheelInput and start nothing themselves.
void TManuellPanel::HRRefBtnClick() { HandwheelInput.HRGOTOREF = 1; }
void TManuellPanel::Set0BtnClick() { HandwheelInput.HRSETAX0 = 1; }
void TManuellPanel::Set000BtnClick() { HandwheelInput.HRSET0 = 1; }
void TManuellPanel::Goto0BtnClick() { HandwheelInput.HRGOTO0 = 1; }

// The axis is chosen only by the handwheel's selector: the focus goes to its button.
void TManuellPanel::BtnAx1Click() {
  QPushButton* const axes[4] = {BtnAx1, BtnAx2, BtnAx3, BtnAx4};
  // A click on any axis button sends focus back to the button of the selector's axis. An axis
  // outside 0 to 3 leaves focus where it is.
  const int32_t axis = HandwheelInput.Axis;
  if (axis >= 0 && axis <= 3) axes[axis]->setFocus();
}

namespace {
QWidget* TouchControl(const QString& name) {
  return FNewQuorvex ? FNewQuorvex->findChild<QWidget*>(name) : nullptr;
}
bool Shown(const QWidget* w) { return w && w->isVisible(); }
// A radio button checked from code runs its click handler; its group loses the others.
void CheckRadio(QRadioButton* chosen, std::initializer_list<QRadioButton*> group) {
  for (QRadioButton* r : group)
    if (r && r != chosen && r->isChecked()) r->setChecked(false);
  if (chosen) chosen->setChecked(true);
}
}  // namespace

void TManuellPanel::BuildHandwheelRadios() {
  const std::pair<QRadioButton*, void (TManuellPanel::*)()> radios[] = {
      {RBCont, &TManuellPanel::RBContClick},       {RBStep, &TManuellPanel::RBStepClick},
      {RBStep2, &TManuellPanel::RBStep2Click},     {RBDist001, &TManuellPanel::RBDist001Click},
      {RBDist01, &TManuellPanel::RBDist01Click},   {RBDist1, &TManuellPanel::RBDist1Click},
      {RBDistX, &TManuellPanel::RBDistXClick}};
  for (const auto& [radio, click] : radios) {
    auto handler = click;
    // Each radio's click only mirrors its checked state to the touch form.
    VclEvents::OnClick(radio, [this, handler](QObject*) { (this->*handler)(); });
  }
}

void TManuellPanel::MirrorRadio(QRadioButton* radio) {
  if (!TouchUiActive || !radio) return;
  // The twin is found by the same object name. A missing twin, or one that is not a radio button,
  // is left alone.
  if (auto* twin = qobject_cast<QRadioButton*>(TouchControl(radio->objectName()))) twin->setChecked(radio->isChecked());
}

void TManuellPanel::RBContClick() { MirrorRadio(RBCont); }
void TManuellPanel::RBStepClick() { MirrorRadio(RBStep); }
void TManuellPanel::RBStep2Click() { MirrorRadio(RBStep2); }
void TManuellPanel::RBDist001Click() { MirrorRadio(RBDist001); }
void TManuellPanel::RBDist01Click() { MirrorRadio(RBDist01); }
void TManuellPanel::RBDist1Click() { MirrorRadio(RBDist1); }
void TManuellPanel::RBDistXClick() { MirrorRadio(RBDistX); }

void TManuellPanel::HandradBtnClick() {
  // Nothing changes while axes move. An unready machine only sets ControllerErrorNo to 14.
  if (AxesMoving) return;
  if (MachineNotReady()) {
    ControllerErrorNo = 14;
    return;
  }
  // Each other page that is shown runs its own click first; then pending handwheel events are
  // cleared.
  if (SoftstickShown) SoftstickBtnClick();
  if (TargetedPageShown) GezFahrBtnClick();
  if (EdgeFinderPageShown) KantenTasterBtnClick();
  if (Quorvex) Quorvex->ClearHandwheelEvents(false);
  THandwheelInput& h = HandwheelInput;
  // Without a handwheel the page is only hidden. In the dialog, the button toggles between pages 0
  // and 2. In the touch UI, an open touch page is only logged; otherwise a count is set as in the
  // dialog.
  if (!h.Present) {
    HandradPanel->hide();
  } else if (ManualUiIsDialog()) {
    if (HandradPanel->isVisibleTo(this)) {
      HandradPanel->hide();
      ProtocolLine("HandradBtnClick - Handrad Dialog aus");
      ShowPage(0);
    } else {
      // A pending count makes the idle machine enter handwheel mode.
      h.WheelCount = 1;
      ShowPage(2);
      HandradPanel->raise();
      ProtocolLine("HandradBtnClick - Handrad Dialog ein");
    }
  } else if (Shown(FNewQuorvex ? FNewQuorvex->HandradPanel : nullptr)) {
    ProtocolLine("HandradBtnClick - HandradBtnClick");
    ProtocolLine("HandradBtnClick - Handrad Dialog aus");
  } else {
    h.WheelCount = 1;
    ProtocolLine("HandradBtnClick - Handrad Dialog ein");
  }
  // The page buttons are refreshed on every path past the early returns.
  ShowPageButtons();
}

void TManuellPanel::OpenHandwheelPage() {
  // In the dialog UI, a shown dialog opens the page here and returns. The click path runs only for
  // the touch UI with the dialog shown. A hidden dialog asks the touch form for panel 2.
  if (isVisible()) {
    HandradPanel->show();
    HandradPanel->raise();
  }
  if (ManualUiIsDialog() && HandradPanel->isVisible()) return;
  if (isVisible())
    HandradBtnClick();
  else if (FNewQuorvex)
    FNewQuorvex->VisibleInVisiblePanel(2);
}

bool TManuellPanel::HandwheelPageShown() {
  const bool dialogPage = isVisible() && HandradPanel->isVisible();
  if (!TouchUiActive) return dialogPage;
  // In the touch UI, the touch form's handwheel panel counts as the page too.
  return dialogPage || Shown(FNewQuorvex ? FNewQuorvex->HandradPanel : nullptr);
}

// Nonzero mode checks RBCont and zero checks RBStep. RBStep2 is only ever unchecked here.
void TManuellPanel::ShowHandwheelMode(int32_t mode) { CheckRadio(mode != 0 ? RBCont : RBStep, {RBCont, RBStep, RBStep2}); }

void TManuellPanel::ShowHandwheelDistance(int32_t distance) {
  // 0, 1 and 2 choose the three fixed distances. Any other value, negative included, chooses
  // RBDistX.
  QRadioButton* const chosen = distance == 0 ? RBDist001 : distance == 1 ? RBDist01 : distance == 2 ? RBDist1 : RBDistX;
  CheckRadio(chosen, {RBDist001, RBDist01, RBDist1, RBDistX});
}

void TManuellPanel::FocusHandwheelAxis(int32_t axis) {
  QPushButton* const axes[4] = {BtnAx1, BtnAx2, BtnAx3, BtnAx4};
  for (QPushButton* b : axes) {
    // All four axis captions go back to black first, even when the axis is out of range.
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, Qt::black);
    b->setPalette(p);
  }
  if (axis < 0 || axis > 3) return;
  // The dialog's buttons take focus in the dialog UI or while the dialog is shown. Otherwise the
  // touch button "BtnAx" plus axis+1 does, e.g. axis 2 gives BtnAx3; the fourth axis only with
  // FourthAxisOn.
  if (ManualUiIsDialog() || isVisible()) {
    axes[axis]->setFocus();
  } else if (axis < 3 || FourthAxisOn) {
    if (QWidget* b = TouchControl(QStringLiteral("BtnAx%1").arg(axis + 1))) b->setFocus();
  }
}

void TManuellPanel::ToggleHandwheelOutput(int32_t which) {
  if (ManualUiIsDialog()) {
    // 1 toggles the spindle and any other value the coolant, through the dialog's handlers or the
    // touch form's.
    if (which == 1)
      SpindelSignalClick(nullptr);
    else
      KuehlerSignalClick(nullptr);
  } else if (FNewQuorvex) {
    if (which == 1)
      FNewQuorvex->SpindelSignalClick();
    else
      FNewQuorvex->KuehlerSignalClick();
  }
}

void TManuellPanel::CloseHandwheelPage() {
  // A shown dialog only hides the page. Otherwise, in the touch UI, ManualMoveActive is cleared
  // before the touch panel closes.
  if (isVisible()) {
    HandradPanel->hide();
  } else if (TouchUiActive && FNewQuorvex) {
    FNewQuorvex->ManualMoveActive = 0;
    ProtocolLine("manuell - MHRFERTIG - Schließt Touch Sidepanel");
    CloseTouchPanel();
  }
}
