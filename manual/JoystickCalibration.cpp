#include "manual/JoystickCalibration.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <cstdio>

#include "app/ModalForms.h"
#include "app/ProgramStateStack.h"
#include "components/Joystick.h"
#include "core/host/Protocol.h"
#include "manual/JoystickInput.h"
#include "manual/Joycal.h"
#include "manual/ManualMove.h"
#include "operations/ParamTransfers.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

int32_t JoycalZustand = 0;
int32_t JoycalMarks[6] = {0, 0, 0, 0, 0, 0};
uint8_t JoycalDialogPending = 0;

namespace {

constexpr int kCalibrationValues = 6;
// The parameters of the component's values 0..5, in that order.
constexpr int kCalibrationParams[kCalibrationValues] = {P::JCX, P::JCY, P::DPX, P::DPY, P::DNX, P::DNY};

// What the component held when the calibration began, for a calibration that is not finished.
int32_t valuesAtStart[kCalibrationValues] = {};

TJoystick* Stick() { return Quorvex ? Quorvex->Joystick1 : nullptr; }

bool ButtonHeld() { return StickButton1Down || StickButton2Down; }
int32_t StickX() { return SpaceMouseMotion[0]; }
int32_t StickY() { return SpaceMouseMotion[1]; }

void LogPosition(const char* what, int32_t x, int32_t y) {
  char line[64];
  std::snprintf(line, sizeof line, "%s %ld %ld", what, static_cast<long>(x), static_cast<long>(y));
  ProtocolLine(line);
}

void Enable(QWidget* control, bool on) {
  if (control) control->setEnabled(on);
}

void Mark(int slot, int32_t x, int32_t y) {
  JoycalMarks[slot] = x;
  JoycalMarks[slot + 1] = y;
}

// The stick is away from the mark at slot on both axes.
bool AwayFrom(int slot, int32_t x, int32_t y) { return x != JoycalMarks[slot] && y != JoycalMarks[slot + 1]; }

// The four presses, at states 11, 13, 15 and 17; each waits for its release one state later.
struct PressStep {
  int awayFrom[2];  // marks the stick must have left on both axes, -1 none
  int markSlot;     // where the position is kept, -1 not kept
  const char* what;
  void (TJoystick::*calibrate)();
};
constexpr PressStep kPresses[4] = {
    {{-1, -1}, 0, "Center", &TJoystick::CalibrateCenter},
    {{0, -1}, 2, "UpLeft", &TJoystick::CalibrateUpLeft},
    {{0, 2}, 4, "DownRight", &TJoystick::CalibrateDownRight},
    {{4, 2}, -1, "Center", &TJoystick::CalibrateCenter},
};
// The lines of the next step, enabled on the release after a press.
constexpr QLabel* Tjoycal::*kNextLines[3][2] = {
    {&Tjoycal::Label3, &Tjoycal::Label4},
    {&Tjoycal::Label5, &Tjoycal::Label6},
    {&Tjoycal::Label7, &Tjoycal::Label8},
};

// A press that has not left the earlier positions goes back to the wait for release, so the
// operator releases and presses again.
void Press(int step) {
  if (!ButtonHeld()) return;
  const PressStep& p = kPresses[step];
  const int32_t x = StickX(), y = StickY();
  for (int slot : p.awayFrom) {
    if (slot >= 0 && !AwayFrom(slot, x, y)) {
      --JoycalZustand;
      return;
    }
  }
  if (p.markSlot >= 0) Mark(p.markSlot, x, y);
  LogPosition(p.what, x, y);
  if (TJoystick* stick = Stick()) (stick->*p.calibrate)();
  ++JoycalZustand;
}

void Released(int step) {
  if (ButtonHeld()) return;
  if (step < 3 && joycal) {
    for (QLabel* Tjoycal::*line : kNextLines[step]) Enable(joycal->*line, true);
  }
  ++JoycalZustand;
}

void Begin() {
  ProtocolLine("Joystick calibration");
  delete joycal;
  joycal = new Tjoycal(nullptr);
  for (QLabel* label : {joycal->Label3, joycal->Label4, joycal->Label5, joycal->Label6, joycal->Label7,
                        joycal->Label8})
    Enable(label, false);
  Enable(joycal->Label1, true);
  Enable(joycal->Label2, true);
  Enable(joycal->okbtn, false);
  Enable(joycal->cancelbtn, true);
  JoycalDialogPending = 1;
  for (int32_t& m : JoycalMarks) m = 0;
  if (TJoystick* stick = Stick())
    for (int k = 0; k < kCalibrationValues; ++k) valuesAtStart[k] = stick->GetValue(k);
}

void Finish() {
  if (joycal) {
    Enable(joycal->okbtn, true);
    Enable(joycal->savebtn, true);
    Enable(joycal->cancelbtn, false);
  }
  if (TJoystick* stick = Stick()) {
    for (int k = 0; k < kCalibrationValues; ++k) {
      const int n = kCalibrationParams[k];
      ParamTable[n].value = stick->GetValue(k);
      LogParamChange(n, 0, ParamTable[n].value);
    }
  }
  // The sequencer sends the parameters to the controller at its next synchronisation.
  ParamsChanged = 1;
}

}  // namespace

void JoystickCalibrationStep() {
  const int32_t state = JoycalZustand;
  if (state == 0) {
    Begin();
    JoycalZustand = 10;
  } else if (state == 10) {
    if (!JoycalDialogPending) JoycalZustand = 11;
  } else if (state >= 11 && state <= 18) {
    const int step = (state - 11) / 2;
    if ((state - 11) % 2 == 0) {
      Press(step);
    } else {
      Released(step);
    }
  } else if (state == 19) {
    Finish();
    JoycalZustand = 90;
  }
}

void ShowJoycalDialog() {
  if (!JoycalDialogPending) return;
  JoycalDialogPending = 0;
  if (!joycal) return;
  ShowModalForm(joycal);
  // Closed before the end (Cancel or the window's close): the component must not keep a
  // half-taught centre or end that the parameters do not hold.
  if (JoycalZustand != 90)
    if (TJoystick* stick = Stick())
      for (int k = 0; k < kCalibrationValues; ++k) stick->SetValue(k, valuesAtStart[k]);
  delete joycal;
  joycal = nullptr;
  JoycalZustand = 0;
  ZustandOp(POP, 0);
}
