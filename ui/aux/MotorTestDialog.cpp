/*
 * Builds the motor test window, with labels, an axis combo, four number fields, direction radios
 * and the picture button bar inherited from TTestWindow. Clicks on the pictures and on the plain
 * buttons are passed to StartMotorTest, EndMotorTest and HaltTestRun. The motor test code reads
 * the fields and switches the window between its idle and running looks.
 */
#include "ui/aux/MotorTestDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "core/host/OnlineState.h"
#include "ui/aux/MotorTest.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/manual/DialogControls.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

// The design size is also the smallest size FormCreate leaves the window at.
constexpr int kDesignWidth = 392, kDesignHeight = 293;
constexpr int kBarTop = 217;
constexpr int kLabelX = 16, kLabelWidth = 200, kFieldX = 230, kFieldWidth = 130, kRowHeight = 26;

// A field with digits after the point is a real field, otherwise an integer field. Speed and
// distance allow 4 digits before the point and 2 after.
TVarEdit* Field(QWidget* parent, const char* name, int y, int beforePoint, int afterPoint) {
  auto* field = Make<TVarEdit>(parent, name, kFieldX, y, kFieldWidth, 22);
  field->SetTyp(afterPoint ? typReal : typInteger);
  field->SetVorKommaStellen(beforePoint);
  field->SetNachKommaStellen(afterPoint);
  return field;
}

}  // namespace

TMotortestform::TMotortestform(QWidget* owner) : TTestWindow(owner, "Motortestform", 50008) {
  setWindowTitle(QStringLiteral("Motortest"));
  resize(kDesignWidth, kDesignHeight);
  // The controls must exist before the button bar is wired and before FormCreate scales the
  // window.
  BuildControls();
  WireButtonBar({ImageStopRot, ImagePauseEnabled, ImageEnde, ImageStartEnabled, ImageEndeEnabled});
  PreviewKeys();
  FormCreate();
}

void TMotortestform::BuildControls() {
  Label1 = Caption(this, "Label1", "Geschwindigkeitstest der Motoren", kLabelX, 8, 360);
  Label1->setProperty("Tag", 80012);
  QFont title = Label1->font();
  title.setBold(true);
  Label1->setFont(title);
  const struct {
    QLabel** label;
    const char* name;
    const char* text;
    int tag;
  } rows[] = {{&Label2, "Label2", "Achse", 80013},
              {&Label3, "Label3", "Geschwindigkeit (mm/s)", 80014},
              {&Label4, "Label4", "Rampe (ms)", 80015},
              {&Label5, "Label5", "Wegstrecke (mm)", 80016},
              {&Label6, "Label6", "Pausenzeit (ms)", 80017},
              {&Label7, "Label7", "Bewegung startet", 80059}};
  // Label i sits at y = 38 + i * 26, level with its control: axis in row 0, speed 1, ramp 2,
  // distance 3, pause 4 and direction 5 at y 168.
  for (int i = 0; i < 6; ++i) {
    *rows[i].label = Caption(this, rows[i].name, rows[i].text, kLabelX, 38 + i * kRowHeight, kLabelWidth);
    (*rows[i].label)->setProperty("Tag", rows[i].tag);
  }
  achse = Make<QComboBox>(this, "achse", kFieldX, 38, kFieldWidth, 22);
  // The item index is MotorTestAxis: "XY" is 3 and "4" is 4, and the motor test removes "4" when
  // the fourth axis is off.
  achse->addItems({"X", "Y", "Z", "XY", "4"});
  ges = Field(this, "ges", 38 + kRowHeight, 4, 2);
  rampe = Field(this, "rampe", 38 + 2 * kRowHeight, 4, 0);
  weg = Field(this, "weg", 38 + 3 * kRowHeight, 4, 2);
  pause = Field(this, "pause", 38 + 4 * kRowHeight, 4, 0);
  rbpos = Make<QRadioButton>(this, "rbpos", kFieldX, 38 + 5 * kRowHeight, 60, 22);
  rbpos->setText("pos");
  rbneg = Make<QRadioButton>(this, "rbneg", kFieldX + 66, 38 + 5 * kRowHeight, 60, 22);
  rbneg->setText("neg");
  // Moves start in the positive direction unless the user picks negative.
  rbpos->setChecked(true);
  BuildButtonBar(kBarTop);
}

void TMotortestform::FormCreate() {
  // The window may be larger than its design size but never smaller.
  resize(std::max(width(), kDesignWidth), std::max(height(), kDesignHeight));
  SetVarEditFont(this, "Arial");
  if (FormScalingOn) ScaleAndShowPictures(true);
}

void TMotortestform::FormShow() {
  LoadTexte(this);
  if (TextIdHintsOn) ShowTextIdHints(this);
}

void TMotortestform::ShowRunningLook() {
  SwitchImages({ImageEndeDisabled, ImageStartDisabled, ImagePauseEnabled, ImageStopRot},
               {ImageStart, ImageStartEnabled, ImagePause, ImageStop, ImageEnde});
}

void TMotortestform::BitBtnClick(QObject* sender) {
  // The picture group and the button group are both checked for every click, with SetClickGuard
  // between them. Ending through a picture also gives the graphic back and closes the window.
  if (sender == ImageEnde || sender == ImageEndeEnabled) {
    EndMotorTest();
    GiveGraphicBack();
    done(QDialog::Accepted);
  } else if (sender == ImageStopRot) {
    // The stop picture calls HaltTestRun with 1 and the pause picture with 0, as StopBtn and
    // HaltBtn do below.
    HaltTestRun(1);
  } else if (sender == ImageStartEnabled) {
    StartMotorTest();
    pLaserMenue->setFocus();
    // The start picture hides so that the test cannot be started twice while it runs.
    ImageStartEnabled->hide();
  } else if (sender == ImagePauseEnabled) {
    ImagePauseEnabled->hide();
    // The enabled pause picture gives way to its red form, which is raised above the others.
    ImagePauseRot->show();
    ImagePauseRot->raise();
    HaltTestRun(0);
  }
  SetClickGuard();
  // EndeBtn ends the test but, unlike the end pictures, does not close the window itself.
  if (sender == EndeBtn) {
    EndMotorTest();
  } else if (sender == StopBtn) {
    HaltTestRun(1);
  } else if (sender == FahrBtn) {
    StartMotorTest();
  } else if (sender == HaltBtn) {
    HaltTestRun(0);
  }
}

void TMotortestform::EscapeKey() {
  // Esc stops a moving axis at once, else it ends the test.
  BitBtnClick(AxesMoving ? ImageStopRot : ImageEnde);
}
