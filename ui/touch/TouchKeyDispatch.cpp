/*
 * Turns the touch window's key-downs and key-ups into calls on the window through a TouchKeyPort.
 * ChildKey handles F2, F5 and F7 itself. For other keys it looks up the action in the column given
 * by parameter USBKEYPAD and by whether the side panel is open, then runs it. Each action leaves a
 * text and a logging choice, which ChildKey writes after the column's prefix. Actions whose end
 * belongs to the key's release set JogKeyDown; positioning moves also set NoStopOnKeyUp, and KeyUp
 * reads both to decide whether to stop the manual move. The global FastJogModifier carries the
 * Shift state from key to key.
 */
#include "ui/touch/TouchKeyDispatch.h"

#include <cstring>

#include "app/ProgramGlobals.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "platform/VirtualKeys.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/manual/ManuellPanel.h"

namespace {
using F = TouchKeyFact;
using Op = TouchKeyOp;
using A = TouchKeyAction;

// Reads a parameter's current value from the shared table.
int32_t Prm(int p) { return ParamTable[p].value; }

constexpr const char* kModifierText = "Shift bzw. Numlock gedrückt";
constexpr const char* kStopMoveText = "Stop fahren";
constexpr const char* kExitManualText = "Exit Manuell fahren";
constexpr const char* kHomeText = "Referenz fahren";
constexpr const char* kMoveXYZeroText = " - Nullfahren XY";
}  // namespace

bool TouchKeyCall::operator==(const TouchKeyCall& o) const {
  // Senders compare by their text, so two pointers to equal names match. Two missing senders also
  // match.
  const bool sameSender = (!sender && !o.sender) || (sender && o.sender && std::strcmp(sender, o.sender) == 0);
  return op == o.op && a == o.a && b == o.b && sameSender;
}

bool TouchKeyDispatch::ChildKey(int32_t key) {
  ProtocolLine("MainformNew:WndProc");
  // On the handwheel page only the touch jog keys are taken, and they go to sbManuellClick. While
  // a typing field has focus, no key is taken at all.
  const bool handwheelPage = Is(F::HandwheelPageShown);
  if (handwheelPage || Is(F::FieldFocused)) {
    if (!handwheelPage || !IsTouchJogKey(key)) return false;
    Run(Op::sbManuellClick);
    return true;
  }
  // A repeat of the key just taken passes to the focused control. F5, F2 and F7 clear LastKeyCode,
  // so each of their repeats acts again.
  if (key == f_.LastKeyCode) return false;
  f_.LastKeyCode = key;
  switch (key) {
    case VK_F1 + 4:  // F5
      f_.LastKeyCode = 0;
      f_.ManualDialogFromTouch = 1;
      Run(Op::Manuell1Click);
      return true;
    case VK_F1 + 1:  // F2
      f_.LastKeyCode = 0;
      Run(Op::ImageDateiOeffnenClick);
      return true;
    case VK_F1 + 6:  // F7
      f_.LastKeyCode = 0;
      Run(Op::ImageEditClick);
      return true;
    default:
      break;
  }
  // A keypad setting without a column means no key is taken.
  const std::optional<TouchKeyColumn> column = TouchKeyColumnOf(Prm(P::USBKEYPAD), Is(F::PanelOpen));
  if (!column) return false;
  column_ = *column;
  // Text and logging start empty for each key, so an earlier key's text never reaches this key's
  // line.
  text_.clear();
  logged_ = false;
  TouchKeyAction action = TouchKeyTableAction(key, column_);
  // With the panel open, a key the numeric table does not take stops a running job.
  if (action == A::Passes && column_ == TouchKeyColumn::NumericOpen && AxesMoving && Is(F::JobRunning))
    action = A::StopC;
  // A key whose action passes goes on to the focused control.
  if (action == A::Passes || !Execute(action, key)) return false;
  // The line is the column prefix, then the key code and the text if an action left one. For
  // example, VK_SUBTRACT (109) in ZJog appends "109Z nach Oben".
  const std::string built = TouchKeyPrefix(column_) + (text_.empty() ? std::string() : std::to_string(key) + text_);
  // The numeric open column writes every taken key, even one without text. The other columns write
  // only texts marked as logged.
  if (column_ == TouchKeyColumn::NumericOpen || (logged_ && !text_.empty())) ProtocolLine(built);
  return true;
}

void TouchKeyDispatch::KeyUp(int32_t key) {
  f_.LastKeyCode = 0;
  // Releasing Shift, Control or the key in slot 100 of KeyCodeTable ends fast jogging and does
  // nothing else.
  if (key == VK_SHIFT || key == VK_CONTROL || key == KeyCodeTable[100]) {
    FastJogModifier = 0;
    return;
  }
  // Releasing Alt leaves JogKeyDown and NoStopOnKeyUp as they are.
  if (key == VK_MENU) return;
  if (f_.JogKeyDown) {
    f_.JogKeyDown = 0;
    // Outside the touch UI every such release stops the move. Inside it, a release stops only with
    // the side panel open and no zero move running.
    const bool stops = !TouchUiActive || (Is(F::PanelOpen) && !Is(F::ZeroMoveRunning));
    if (!f_.NoStopOnKeyUp && stops) Run(Op::StopMan);
  }
  // NoStopOnKeyUp covers just one release.
  f_.NoStopOnKeyUp = 0;
}

bool TouchKeyDispatch::Execute(TouchKeyAction action, int32_t key) {
  const bool pavlen = IsPavlenColumn(column_);
  switch (action) {
    case A::Passes: return false;
    case A::Modifier:
      FastJogModifier = 1;
      // The modifier's text is logged in every column except the open Pavlen column.
      Text(kModifierText, column_ != TouchKeyColumn::PavlenOpen);
      break;
    case A::Alt: Text(kModifierText, column_ != TouchKeyColumn::PavlenOpen); break;
    case A::OpenPanel:
      // The panel does not open while a job runs.
      if (!Is(F::JobRunning)) {
        Text("Manuell Fenster öffnen", true);
        RunWith(Op::Panel3Click, "ImagePfeilRechts");
      }
      break;
    case A::Jog: Jog(key); break;
    case A::FourthAxisPlus:
    case A::FourthAxisMinus:
      // The fourth axis is axis 3. Plus selects direction 1 and minus direction 0.
      AxisJog(3, action == A::FourthAxisPlus ? 1 : 0);
      // In the Pavlen columns the modifier lasts for one jog only.
      if (pavlen) FastJogModifier = 0;
      f_.JogKeyDown = 1;
      break;
    case A::ZJog: ZJog(key); break;
    case A::GoTo: GoTo(key); break;
    case A::FunctionKey: FunctionKey(key); break;
    case A::StartKey:
      // Only the numeric open column marks the start key as ending on its release.
      if (column_ == TouchKeyColumn::NumericOpen) f_.JogKeyDown = 1;
      StartKey(true, "Job Starten#");
      break;
    case A::StartNoMotionTest: StartKey(false, "Job Starten"); break;
    case A::StartNumericPanel: StartNumericPanel(); break;
    case A::StartPavlenPanel: StartPavlenPanel(); break;
    case A::StopA: StopA(); break;
    case A::StopB: StopB(); break;
    case A::StopC: StopC(false); break;
    case A::StopCManual: StopC(true); break;
    case A::StopD: StopD(); break;
    case A::ZeroKey: ZeroKey(); break;
    case A::ZeroKeyNumeric: ZeroKeyNumeric(); break;
    case A::Numpad5Key: Numpad5Key(); break;
    case A::NKeyPavlen: NKeyPavlen(); break;
    case A::NKeyNumeric: NKeyNumeric(); break;
    case A::ZZeroKey: ZZeroKey(); break;
    case A::SpindleClick:
      Text("Spinde an/aus", false);
      Run(Op::SpindelSignalClick);
      break;
    case A::CoolantClick:
      Text("Kühlung an/aus", false);
      Run(Op::KuehlerSignalClick);
      break;
    case A::CheckBoxKey: {
      // 'S' flips the spindle box; any other key flips the coolant box.
      const bool spindle = key == 'S';
      Text(spindle ? "Spinde an/aus" : "Kühlung an/aus", false);
      Run(Op::InvertCheckBox, spindle ? 1 : 0);
      break;
    }
    case A::SpindleOrCoolantToggle: {
      // With the fast modifier held the toggle switches the spindle, otherwise the coolant.
      const bool spindle = FastJogModifier == 1;
      Text(spindle ? "Spinde an/aus" : "Kühlung an/aus", false);
      Run(Op::ToggleSwitch, spindle ? 1 : 0);
      break;
    }
  }
  return true;
}

void TouchKeyDispatch::Jog(int32_t key) {
  // Which jog a key means depends on parameter TO. A key without a jog does nothing.
  const std::optional<TouchKeyJog> jog = OrientedKeyJog(key, Prm(P::TO));
  if (!jog) return;
  const bool fast = FastJogModifier == 1;
  if (jog->diagonal) {
    Run(Op::JogDiagonal, jog->direction, fast ? 1 : 0);
  } else {
    Run(fast ? Op::JogFast : Op::JogSlow, jog->axis, jog->plus);
  }
  // The jog text replaces any earlier text and is not logged.
  text_ = TouchKeyJogText(*jog, fast);
  logged_ = false;
  if (IsPavlenColumn(column_)) FastJogModifier = 0;
  f_.JogKeyDown = 1;
}

void TouchKeyDispatch::AxisJog(int32_t axis, int32_t plus) {
  const bool fast = FastJogModifier == 1;
  Run(fast ? Op::JogFast : Op::JogSlow, axis, plus);
  if (axis == 3) {
    static const char* const kTexts[2][2] = {{"4.Achse langsam fahren links", "4.Achse langsam fahren rechts"},
                                             {"4.Achse schnell fahren links", "4.Achse schnell fahren rechts"}};
    // For example, a fast jog in plus writes "4.Achse schnell fahren rechts".
    Text(kTexts[fast ? 1 : 0][plus ? 1 : 0], false);
  }
}

void TouchKeyDispatch::ZJog(int32_t key) {
  const bool up = key == VK_SUBTRACT;
  // Normally minus gives direction 0 and other keys direction 1. With ZAXDIS set, minus gives 1
  // and other keys 0.
  const int32_t reversed = Prm(P::ZAXDIS) != 0 ? 1 : 0;
  AxisJog(2, up ? reversed : 1 - reversed);
  Text(up ? "Z nach Oben" : "Z nach Unten", false);
  f_.JogKeyDown = 1;
}

void TouchKeyDispatch::GoTo(int32_t key) {
  struct Target {
    int32_t key, kind;
    const char* text;
  };
  static const Target kTargets[] = {
      {'W', 20, "Tasterblock Z"}, {'X', 2, "Nullfahren X"}, {'Y', 3, "Nullfahren Y"}, {'Z', 4, "Nullfahren Z"}};
  for (const Target& t : kTargets) {
    if (t.key != key) continue;
    Text(t.text, false);
    Run(Op::MoveToZeropoint, t.kind);
  }
  // The positioning move must outlive the key, so the release that follows leaves it running.
  f_.NoStopOnKeyUp = 1;
  f_.JogKeyDown = 1;
}

void TouchKeyDispatch::FunctionKey(int32_t key) {
  // F4, F8 and F9 are refused while a job runs or the axes move.
  if (Is(F::JobRunning) || AxesMoving) return;
  switch (key) {
    case VK_F1 + 3:
      Text("Nullposition XY anfahren", true);
      Run(Op::ImageNullFahrenButtonClick);
      break;
    case VK_F1 + 7:
      Text("Referenzfahren", true);
      Run(Op::ImageReferenzButtonClick);
      break;
    case VK_F1 + 8:
      Text("Parkposition anfahren", true);
      Run(Op::ImageParkButtonClick);
      break;
    default:
      break;
  }
}

void TouchKeyDispatch::HomeByKey() {
  Text(kHomeText, true);
  Run(Op::ImageReferenzButtonClick);
}

void TouchKeyDispatch::StartJobIfAllowed(const char* text) {
  // A start needs a loaded job and the start gate open. Otherwise the key does nothing.
  if (!Is(F::JobLoaded) || !Is(F::StartGateOpen)) return;
  Text(text, true);
  Run(Op::ImageStartClick);
}

void TouchKeyDispatch::StartKey(bool motionTest, const char* startText) {
  // Only the start key with the motion test refuses while the axes move.
  if (motionTest && AxesMoving) return;
  // Outside a job, the fast modifier turns Start into homing and is cleared. Otherwise an open
  // motion box is closed first, and only without one does the job start.
  if (FastJogModifier == 1 && !Is(F::JobRunning)) {
    FastJogModifier = 0;
    HomeByKey();
  } else if (Is(F::MotionBoxShown)) {
    Run(Op::CloseMotionBox);
  } else {
    StartJobIfAllowed(startText);
  }
}

void TouchKeyDispatch::StartNumericPanel() {
  f_.JogKeyDown = 1;
  // Unlike StartKey, the modifier here leads to homing even during a job and stays set.
  if (FastJogModifier == 1)
    HomeByKey();
  else
    StartJobIfAllowed("Job Starten");
}

void TouchKeyDispatch::StartPavlenPanel() {
  f_.JogKeyDown = 1;
  if (AxesMoving) return;
  if (FastJogModifier == 1 && !Is(F::JobRunning)) {
    FastJogModifier = 0;
    Text("Parkposition setzen", false);
    // Kind 5 of SetZeropoint is the park position, as the text says.
    Run(Op::SetZeropoint, 5);
    f_.NoStopOnKeyUp = 1;
  } else if (Is(F::JobLoaded) && Is(F::StartGateOpen)) {
    Text("Job Starten", true);
    // The classic window is asked to start the job a moment later; BitBtn1Click follows at once.
    Run(Op::RequestPendingStart);
    Run(Op::BitBtn1Click);
  }
}

void TouchKeyDispatch::StopA() {
  // This line is written for every press, before any text.
  ProtocolLine(IsPavlenColumn(column_) ? "Pavlen keypad Taste 27" : "Num keypad Taste 13");
  // A running manual move is stopped first. The job stop or pause still follows in the same press.
  if (AxesMoving && Is(F::ManualStateCurrent)) {
    Text(kStopMoveText, true);
    Run(Op::StopManBtn);
  }
  if (!Is(F::JobRunning)) {
    Run(Op::StopBtnClick);
  } else if (Prm(P::RESUME) != 0) {
    if (Is(F::JobPausedByTouch))
      Run(Op::StopBtnClick);
    else
      RunWith(Op::ImageStartPauseClick, "ImageStartPause");
  } else {
    // A job that cannot be paused is stopped, as the other stop keys do.
    Run(Op::StopBtnClick);
  }
}

void TouchKeyDispatch::ExitManual() {
  Text(kExitManualText, true);
  RunWith(Op::Panel3Click, "ImagePfeilLinksEnabled");
}

void TouchKeyDispatch::StopB() {
  ProtocolLine("Pavlen keypad Taste 27");
  if (Is(F::JobRunning)) {
    Text("Stop Plot", false);
    Run(Op::StopBtnClick);
  } else if (AxesMoving) {
    Text(kStopMoveText, true);
    Run(Op::StopManBtn);
  } else {
    // With neither a job nor a move, the key leaves manual mode through the panel's left arrow.
    ExitManual();
  }
  f_.JogKeyDown = 1;
}

void TouchKeyDispatch::StopC(bool manual) {
  // While pausing is allowed, the key alternates: the first press pauses, the next stops.
  // Otherwise it stops, and the manual variant also runs BitBtn2Click.
  if (Is(F::PauseAllowed)) {
    if (!Is(F::PauseShown))
      RunWith(Op::ImageStartPauseClick, "ImageStartPause");
    else
      Run(Op::StopBtnClick);
    return;
  }
  Run(Op::StopBtnClick);
  if (manual) Run(Op::BitBtn2Click);
}

void TouchKeyDispatch::StopD() {
  if (AxesMoving) {
    Text(kStopMoveText, true);
    Run(Op::StopManBtn);
  } else {
    ExitManual();
  }
  f_.JogKeyDown = 1;
}

void TouchKeyDispatch::ZeroKey() {
  if (FastJogModifier == 1 && !Is(F::JobRunning)) {
    // With X or Y away from zero, the fast zero key moves XY to zero; otherwise it moves Z.
    if (Is(F::XYAwayFromZero)) {
      Text(kMoveXYZeroText, false);
      Run(Op::ImageNullFahrenButtonClick);
    } else {
      Text("Nullfahren Z", false);
      RunWith(Op::NullpunktXY1Click, "bFahrenZ");
    }
    f_.NoStopOnKeyUp = 1;
  }
  // The modifier is cleared after this key whether it was used or not.
  FastJogModifier = 0;
}

void TouchKeyDispatch::ZeroKeyNumeric() {
  // Acts only without the modifier and outside a job.
  if (FastJogModifier != 0 || Is(F::JobRunning)) return;
  Text(kMoveXYZeroText, false);
  Run(Op::ImageNullFahrenButtonClick);
  f_.NoStopOnKeyUp = 1;
}

void TouchKeyDispatch::StoreAfterZero(bool showPositions) {
  // Nothing is stored unless the work-offset button shows.
  if (!Is(F::MultipleZeroShown)) return;
  Run(Op::StoreWorkOffset);
  if (showPositions)
    for (int32_t axis = 0; axis < 4; ++axis) Run(Op::ShowManualPosition, axis);
  Run(Op::RefreshWorkOffsetFields);
}

void TouchKeyDispatch::Numpad5Key() {
  f_.JogKeyDown = 1;
  // With NO5MOVE0 set the key does nothing, but its release is still marked.
  if (Prm(P::NO5MOVE0) != 0) return;
  if (FastJogModifier == 1) {
    Text("Nullsetzen XY", false);
    RunWith(Op::b0SetzenXClick, "b0SetzenManuellXYEnabled");
    StoreAfterZero(true);
  } else {
    Text(kMoveXYZeroText, false);
    RunWith(Op::bFahrenXClick, "bFahrenXYEnabled");
    f_.NoStopOnKeyUp = 1;
  }
}

void TouchKeyDispatch::NKeyPavlen() {
  if (FastJogModifier == 1) {
    FastJogModifier = 0;
    const bool away = Is(F::XYAwayFromZero);
    Text(away ? kMoveXYZeroText : "Nullfahren Z", false);
    // Kind 1 moves XY to zero and kind 4 moves Z, matching the texts.
    Run(Op::MoveToZeropoint, away ? 1 : 4);
    f_.NoStopOnKeyUp = 1;
  } else {
    Text("Nullsetzen XYZ", false);
    Run(Op::SetZeropoint, 0);
    // With TLIFT set, the zero setting's move keeps running past the key's release.
    if (Prm(P::TLIFT) != 0) f_.NoStopOnKeyUp = 1;
    StoreAfterZero(true);
  }
  f_.JogKeyDown = 1;
}

void TouchKeyDispatch::NKeyNumeric() {
  if (FastJogModifier == 0) {
    Text(kMoveXYZeroText, false);
    Run(Op::MoveToZeropoint, 1);
    f_.NoStopOnKeyUp = 1;
  } else {
    Text("Nullsetzen XY", false);
    Run(Op::SetZeropoint, 1);
    StoreAfterZero(false);
    // The four position fields are refreshed from DisplayedPosition.
    for (int32_t field = 0; field < 4; ++field) Run(Op::UpdatePositionDisplay, field, DisplayedPosition[field]);
  }
  f_.JogKeyDown = 1;
}

void TouchKeyDispatch::ZZeroKey() {
  if (FastJogModifier == 1) {
    Text("Null setzen Z", false);
    // One handler serves both XY and Z. The sender's name chooses which axes are set.
    RunWith(Op::b0SetzenXClick, "b0SetzenManuellZ");
  } else {
    Text(" - Nullfahren Z", false);
    Run(Op::MoveToZeropoint, 4);
    f_.NoStopOnKeyUp = 1;
  }
  f_.JogKeyDown = 1;
}
