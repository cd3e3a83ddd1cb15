// The touch window's side of the key cycle: the key events of its controls routed to the
// dispatch before the control sees them, and what the dispatch reads and calls of the window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>

#include "app/MotionMessageBox.h"
#include "app/PositionDisplay.h"
#include "app/ProgramStateStack.h"
#include "app/UnitArithmetic.h"
#include "app/WorkOffsets.h"
#include "components/VarEdit.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "platform/VirtualKeys.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/SplitView.h"
#include "ui/touch/TouchImage.h"

namespace {
// A null widget counts as not shown. isHidden tests only the widget's own flag, not its parents.
bool Shown(const QWidget* w) { return w && !w->isHidden(); }
}  // namespace

// X or Y differs from the zero point (the active work offset's while several are in use) by
// a length the display unit shows.
bool XYAwayFromZeroPoint() {
  const bool multiple = ParamTable[P::USEMULTIPLE0].value != 0;
  const int32_t zero[2] = {multiple ? ActiveZeroX : ParamTable[P::UX].value,
                           multiple ? ActiveZeroY : ParamTable[P::UY].value};
  for (int axis = 0; axis < 2; ++axis) {
    // Positions are in thousandths of a millimetre: 12345 against zero 12000 gives 0.345. The
    // 64-bit difference cannot overflow.
    const double mm = (static_cast<int64_t>(ReportedPosition[axis]) - zero[axis]) / 1000.0;
    // The axis counts as away only when the length converts to a nonzero display value.
    if (LengthToDisplayUnit(mm) != 0) return true;
  }
  return false;
}

class TouchWindowKeyPort : public TouchKeyPort {
 public:
  explicit TouchWindowKeyPort(TFNewQuorvex& w) : w_(w) {}

  // Each fact is read from the window or the globals when asked; nothing is cached.
  bool Fact(TouchKeyFact fact) override {
    using F = TouchKeyFact;
    switch (fact) {
      case F::PanelOpen: return w_.svManuell->Opened();
      case F::FieldFocused: return FieldFocused();
      case F::HandwheelPageShown: return Shown(w_.HandradPanel);
      case F::JobRunning: return Quorvex && Quorvex->JobRunning;
      case F::JobLoaded: return Quorvex && Quorvex->JobLoaded;
      case F::StartGateOpen:
        // The gate is closed only when the menu's disabled start picture shows without the plain
        // disabled one.
        return !(Shown(w_.Control("ImageStartDisabledMenue")) && !Shown(w_.Control("ImageStartDisabled")));
      case F::MotionBoxShown: return FahrMeldung != nullptr;
      case F::ManualStateCurrent: return ZustandOp(REQUEST, 0) == ZsManual;
      case F::JobPausedByTouch: return w_.PausePressed != 0;
      case F::PauseAllowed: return w_.ResumeEnabled != 0;
      case F::PauseShown: return Shown(w_.Control("ImageStartPauseRot"));
      case F::MultipleZeroShown: return Shown(w_.Control("bMultipleZero"));
      case F::XYAwayFromZero: return XYAwayFromZeroPoint();
      case F::ZeroMoveRunning: return ToolLiftRunning != 0;
    }
    // A value outside the enum reads as false.
    return false;
  }

  void Run(const TouchKeyCall& c) override {
    using Op = TouchKeyOp;
    // A named sender is looked up among the window's controls. Without a name the window itself is
    // the sender.
    QWidget* const sender = c.sender ? w_.Control(QString::fromLatin1(c.sender)) : &w_;
    switch (c.op) {
      case Op::sbManuellClick: w_.sbManuellClick(&w_); break;
      case Op::Manuell1Click: w_.Manuell1Click(); break;
      case Op::ImageDateiOeffnenClick: w_.ImageDateiOeffnenClick(); break;
      case Op::ImageEditClick: w_.ImageEditClick(); break;
      case Op::Panel3Click: w_.Panel3Click(sender); break;
      case Op::StopBtnClick: w_.StopBtnClick(); break;
      case Op::ImageStartPauseClick: w_.ImageStartPauseClick(sender); break;
      case Op::ImageStartClick: w_.ImageStartClick(); break;
      case Op::ImageReferenzButtonClick: w_.ImageReferenzButtonClick(); break;
      case Op::ImageNullFahrenButtonClick: w_.ImageNullFahrenButtonClick(); break;
      case Op::ImageParkButtonClick: w_.ImageParkButtonClick(); break;
      case Op::BitBtn1Click: w_.BitBtn1Click(); break;
      case Op::BitBtn2Click: w_.BitBtn2Click(); break;
      case Op::b0SetzenXClick: w_.b0SetzenXClick(sender); break;
      case Op::bFahrenXClick: w_.bFahrenXClick(sender); break;
      case Op::SpindelSignalClick: w_.SpindelSignalClick(); break;
      case Op::KuehlerSignalClick: w_.KuehlerSignalClick(); break;
      case Op::NullpunktXY1Click:
        if (Quorvex) Quorvex->NullpunktXY1Click(sender);
        break;
      case Op::JogSlow: JogSlow(c.a, c.b); break;
      case Op::JogFast: JogFast(c.a, c.b); break;
      case Op::JogDiagonal: JogDiagonal(c.a, c.b); break;
      case Op::MoveToZeropoint: MoveToZeropoint(c.a); break;
      case Op::SetZeropoint: SetZeropoint(c.a); break;
      case Op::StopManBtn: StopManBtn(); break;
      case Op::StopMan: StopMan(); break;
      case Op::ShowManualPosition: ShowManualPosition(c.a); break;
      case Op::StoreWorkOffset: StoreActiveWorkOffset(); break;
      case Op::RefreshWorkOffsetFields: RefreshWorkOffsetFields(); break;
      case Op::UpdatePositionDisplay: UpdatePositionDisplay(c.a, c.b); break;
      case Op::CloseMotionBox: EndFahrMeldungWithOk(); break;
      case Op::RequestPendingStart:
        if (Quorvex) {
          // Each request sets PendingStart and starts PendingStartTicks again at 0.
          Quorvex->PendingStart = 1;
          Quorvex->PendingStartTicks = 0;
        }
        break;
      case Op::InvertCheckBox:
        // Only the check box flips. Unlike ToggleSwitch, no pictures change and the manual dialog
        // is not called.
        if (QCheckBox* box = SwitchBox(c.a != 0)) box->setChecked(!box->isChecked());
        break;
      case Op::ToggleSwitch: ToggleSwitch(c.a != 0); break;
    }
  }

 private:
  bool FieldFocused() const {
    const QWidget* focus = w_.focusWidget();
    if (!focus) return false;
    // Focus on any of these fields, or on a widget inside one, keeps typed keys from moving the
    // machine.
    const QWidget* const fields[] = {w_.RasterBox, w_.VarEdit1, w_.VarEdit2, w_.VarEdit3, w_.VarEdit4, w_.VarEdit5,
                                     w_.VarEdit6, w_.Control("vAbtastPlatteDia"), w_.Control("vWinkel"),
                                     w_.Control("VETastDia"), w_.Control("VETastGes")};
    for (const QWidget* field : fields)
      if (field && (field == focus || field->isAncestorOf(focus))) return true;
    return false;
  }
  QCheckBox* SwitchBox(bool spindle) const {
    return qobject_cast<QCheckBox*>(w_.Control(spindle ? "SpindelSignal" : "KuehlerSignal"));
  }
  // The current zero point becomes the active work offset.
  void StoreActiveWorkOffset() {
    // StoringWorkOffset is set only for the duration of the store call.
    ParamsModified = 1;
    if (Quorvex) Quorvex->StoringWorkOffset = 1;
    StoreWorkOffset(ActiveWorkOffset);
    if (Quorvex) Quorvex->StoringWorkOffset = 0;
    // The active zero point then takes UX, UY and UZ. XYAwayFromZeroPoint reads this point while
    // several offsets are in use.
    ActiveZeroX = ParamTable[P::UX].value;
    ActiveZeroY = ParamTable[P::UY].value;
    ActiveZeroZ = ParamTable[P::UZ].value;
  }
  // The box inverted with its pictures, then the output switched by the manual dialog.
  void ToggleSwitch(bool spindle) {
    QCheckBox* box = SwitchBox(spindle);
    if (!box) return;
    // The pictures follow the new tick. Without the manual dialog the output itself is not
    // switched.
    box->setChecked(!box->isChecked());
    if (spindle)
      w_.SetSwitchImages("ImageSpindelEin", "ImageSpindelAus", box->isChecked());
    else
      w_.SetSwitchImages("ImageKuehlungEin", "ImageKuehlungAus", box->isChecked());
    if (!ManuellPanel) return;
    if (spindle)
      ManuellPanel->SpindelSignalClick(box);
    else
      ManuellPanel->KuehlerSignalClick(box);
  }

  TFNewQuorvex& w_;
};

namespace {
int32_t VirtualKeyOf(const QKeyEvent* e) {
  return VirtualKeyFromQtKey(e->key(), (e->modifiers() & Qt::KeypadModifier) != 0);
}

// Sees every key event of the application; takes those whose first receiver lies in the
// touch window. The toolkit offers an ignored key to the receiver's parents as well: only the
// first receiver (the window's focused control, or the window) counts.
class TouchKeyFilter : public QObject {
 public:
  explicit TouchKeyFilter(TFNewQuorvex& w) : QObject(&w), w_(w) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    // The window's children outlive its own part while it is destroyed.
    if (FNewQuorvex != &w_) return false;
    // Events for other windows' controls, and the same event offered later to parents, fail this
    // test.
    QWidget* const firstReceiver = w_.focusWidget() ? w_.focusWidget() : &w_;
    if (watched != firstReceiver) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    const int32_t key = VirtualKeyOf(k);
    // Keys without a virtual-key code are left to the toolkit.
    if (key == 0) return false;
    if (type == QEvent::KeyPress) {
      // A consumed key reaches neither the control nor FormKeyDown.
      if (w_.WndProc(key)) return true;
      // The form previews every key the dispatch left to the control.
      w_.FormKeyDown(key);
      return false;
    }
    // Auto-repeated releases are skipped, so KeyUp runs once, on the real release.
    if (!k->isAutoRepeat()) w_.FormKeyUp(key);
    return false;
  }

 private:
  TFNewQuorvex& w_;
};
}  // namespace

// The filter's parent is the window, so it is deleted with the window, which also ends its
// filtering.
void TFNewQuorvex::BindKeys() { qApp->installEventFilter(new TouchKeyFilter(*this)); }

bool TFNewQuorvex::WndProc(int32_t key) {
  // Each key builds a fresh port and dispatch. Lasting state lives in the window, which serves as
  // the TouchKeyFields, and in the globals.
  TouchWindowKeyPort port(*this);
  return TouchKeyDispatch(port, *this).ChildKey(key);
}

void TFNewQuorvex::FormKeyUp(int32_t key) {
  TouchWindowKeyPort port(*this);
  TouchKeyDispatch(port, *this).KeyUp(key);
}
