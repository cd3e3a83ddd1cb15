/*
 * Builds the joystick calibration guide: eight step lines and a row of Cancel, OK and Save
 * buttons, each placed at fixed design coordinates and given a numeric Tag. LoadTexte runs on
 * every show and is passed the dialog. The constructor creates the controls, wires the buttons and
 * disables OK and Save, then starts a 100 ms form timer whose handler calls ShowJoycalDialog.
 * Cancel and OK close with Rejected and Accepted; Save calls the main window's ParamSichernClick.
 */
#include "manual/Joycal.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "components/FormTimer.h"
#include "manual/JoystickCalibration.h"
#include "ui/main/Quorvex.h"

Tjoycal* joycal = nullptr;

namespace {

// Design size in pixels; FormCreate also makes it the minimum size, before any scaling.
constexpr int kDesignWidth = 392, kDesignHeight = 293;
constexpr int kLineLeft = 24, kLineWidth = 344, kLineHeight = 20;
// The three buttons sit at left 24, 148 and 272: 24 + 96 + 28 = 148 and 272 + 96 = 368, the same
// right edge as the step lines (24 + 344).
constexpr int kButtonTop = 248, kButtonWidth = 96, kButtonHeight = 30;

// A control with its text, its place and its language text's tag.
template <typename W>
W* Tagged(QWidget* parent, const char* name, const char* text, const QRect& place, int tag) {
  auto* control = new W(QString::fromUtf8(text), parent);
  control->setObjectName(name);
  control->setGeometry(place);
  control->setProperty("Tag", tag);
  return control;
}

// Within a step the two lines are 20 apart; the steps start 36 apart (16, 72, 128, 184).
QLabel* StepLine(QWidget* parent, const char* name, const char* text, int top, int tag) {
  return Tagged<QLabel>(parent, name, text, QRect(kLineLeft, top, kLineWidth, kLineHeight), tag);
}

QPushButton* DialogButton(QWidget* parent, const char* name, const char* text, int left, int tag) {
  return Tagged<QPushButton>(parent, name, text, QRect(left, kButtonTop, kButtonWidth, kButtonHeight), tag);
}

}  // namespace

Tjoycal::Tjoycal(QWidget* owner) : QDialog(owner) {
  setObjectName("joycal");
  setWindowTitle(QString::fromUtf8("Joystick calibrieren"));
  setProperty("Tag", 50010);
  resize(kDesignWidth, kDesignHeight);

  Label1 = StepLine(this, "Label1", "1. Joystick in Mittelstellung bringen", 16, 60030);
  Label2 = StepLine(this, "Label2", "und einen Knopf drücken.", 36, 60031);
  Label3 = StepLine(this, "Label3", "2. Joystick in linke obere Ecke schieben", 72, 60032);
  Label4 = StepLine(this, "Label4", "und einen Knopf drücken.", 92, 60033);
  Label5 = StepLine(this, "Label5", "3. Joystick in rechte untere Ecke", 128, 60034);
  Label6 = StepLine(this, "Label6", "schieben und einen Knopf drücken.", 148, 60035);
  Label7 = StepLine(this, "Label7", "4. Joystick nochmal in Mittelstellung", 184, 60036);
  Label8 = StepLine(this, "Label8", "bringen und einen Knopf drücken.", 204, 60037);

  cancelbtn = DialogButton(this, "cancelbtn", "Abbruch", 24, 30003);
  okbtn = DialogButton(this, "okbtn", "Ok", 148, 30000);
  savebtn = DialogButton(this, "savebtn", "&Sichern", 272, 30007);
  connect(cancelbtn, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(okbtn, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(savebtn, &QPushButton::clicked, this, &Tjoycal::savebtnClick);
  // Enter must not close the dialog through a default button before the steps are done.
  for (QPushButton* b : {cancelbtn, okbtn, savebtn}) b->setAutoDefault(false);
  // The calibration's Finish enables OK and Save once the last press is taken.
  okbtn->setEnabled(false);
  savebtn->setEnabled(false);

  // ShowJoycalDialog returns at once unless the dialog is pending, so later ticks do nothing.
  JoycalTimer = NewFormTimer(this, 100, &Tjoycal::JoycalTimerTimer);
  // Runs after the controls exist, so scaling covers them.
  FormCreate();
  JoycalTimer->start();
}

void Tjoycal::FormCreate() {
  setMinimumSize(kDesignWidth, kDesignHeight);
  if (FormScalingOn) ScaleFormBySizeRule(this);
}

void Tjoycal::FormShow() { LoadTexte(this); }

void Tjoycal::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs after the base show on every showing, not once.
  FormShow();
}

void Tjoycal::savebtnClick() {
  // Without the main window Save does nothing.
  if (Quorvex) Quorvex->ParamSichernClick();
}

void Tjoycal::JoycalTimerTimer() { ShowJoycalDialog(); }
