// Two-point angle and scale from the touch window: the gate, the bar, the start's pause on
// the program clock, the cancel, the angle field and box, and a run through the dispatcher.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/SoftLimits.h"
#include "app/StateDispatcher.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "tests/support/StateStackReset.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/SplitView.h"

namespace {

// Answers question boxes by kind and closes error boxes, recording both.
class BoxAnswers {
 public:
  // One answer serves every question box. Error boxes are closed with OK after the error number is
  // recorded, and any other dialog gets 0.
  explicit BoxAnswers(int32_t answer = QuestionOk)
      : modal_([this, answer](QDialog* d) {
          if (auto* q = qobject_cast<TFrage*>(d)) {
            asked.push_back(q->Kind);
            return AnswerQuestion(q, answer);
          }
          if (auto* e = qobject_cast<TFahrMeldung*>(d)) {
            // The register is read while the box is open, so the number recorded is the error that
            // this box reports.
            errors.push_back(RegInt(RegValueId::ErrorNo));
            e->ImageOKClick();
            return e->result();
          }
          return 0;
        }) {}
  std::vector<int32_t> asked, errors;

 private:
  ModalAnswers modal_;
};

// Texts 170–172 of group 6 are the instructions the tests compare. User levels are off, the
// controller is not blocked and the guard is closed, so the gate passes unless a case changes one
// of these.
class TouchTwoPoint : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    SetText(6, 170, "Ersten Punkt anfahren");
    SetText(6, 171, "Ersten Punkt in der Grafik wählen");
    SetText(6, 172, "Zweiten Punkt in der Grafik wählen");
    TouchUiActive = true;
    ShowTouch();
    UserLevelsOn = 0;
    ControllerBlocked = 0;
    GuardOpen = 0;
  }
  void TearDown() override {
    TouchUiActive = false;
    TouchWindowTest::TearDown();
  }
  // Sets the three connection facts the gate reads: homed, offline and whether reference switches
  // exist.
  void Facts(uint8_t homed, uint8_t offline, int32_t switches) {
    MachineHomed = homed;
    ControllerOffline = offline;
    HomingAvailable = switches;
  }
  // The bar as the graphic strip's button leaves it.
  void ExpectBarPrepared() {
    // The bar shows its panel and end button, zeroes NP, disables the tabs, the zero buttons and
    // the right-hand buttons, puts the disabled pictures in front and shows the first instruction.
    TFNewQuorvex& t = *touch;
    EXPECT_TRUE(Shown("PanelAnleitung"));
    EXPECT_TRUE(Shown("BitBtn1"));
    EXPECT_EQ(ParamTable[P::NP].value, 0);
    for (QWidget* tab : {t.pbMainMenue, t.pbMain, t.pbGrafik}) EXPECT_FALSE(tab->isEnabled()) << tab->objectName().toStdString();
    for (const char* name : {"bMainNullenX", "bMainNullen4Enabled"}) EXPECT_FALSE(t.Control(name)->isEnabled()) << name;
    for (const char* name : {"ImageDateiOeffnenDisabledMenue", "ImageWerkzeugDisabledMenue", "ImageExitDisabled",
                             "ImageParkButtonDisabled"})
      EXPECT_TRUE(Im(name)->InFront()) << name;
    EXPECT_FALSE(t.sbActualFunction->isEnabled());
    EXPECT_FALSE(t.pButtonsRight->isEnabled());
    EXPECT_TRUE(t.bWinkelSkalierungStart->isEnabled());
    EXPECT_TRUE(t.bWinkelSkalierungAbbrechen->isEnabled());
    EXPECT_EQ(t.lWinkelSkalierungAnweisung->text(), "Ersten Punkt anfahren");
  }
  // The reverse of the bar, with the run's step counter back at 0.
  void ExpectRestored() {
    TFNewQuorvex& t = *touch;
    EXPECT_FALSE(Shown("PanelAnleitung"));
    EXPECT_FALSE(Shown("BitBtn1"));
    EXPECT_EQ(AngleScaleStep, 0);
    for (QWidget* tab : {t.pbMainMenue, t.pbMain, t.pbGrafik}) EXPECT_TRUE(tab->isEnabled());
    EXPECT_TRUE(t.Control("bMainNullenX")->isEnabled());
    for (const char* name : {"ImageDateiOeffnenDisabledMenue", "ImageExitDisabled", "ImageParkButtonDisabled"})
      EXPECT_FALSE(Shown(name)) << name;
    EXPECT_TRUE(t.sbActualFunction->isEnabled());
    EXPECT_TRUE(t.pButtonsRight->isEnabled());
  }
  // Start, then the pause on the program clock.
  void Start() {
    touch->bWinkelSkalierungStartClick();
    // 200 is the first reading at which the pause ends; the start test still finds the program
    // idle at 199.
    qvclock::AdvanceManualClock(200);
    touch->TwoPointPause->Poll();
  }
};

// An operator under user levels gets question 37, and a blocked controller gets error 207. A
// referenced or offline machine goes straight to the bar. Without reference switches, the command
// state is pushed with soft limits off. Otherwise question 3 comes first: OK homes and shows the
// bar, OK with the guard open reports 12, and No does nothing.
TEST_F(TouchTwoPoint, TheGateDecidesBetweenBarReferenceAndRefusal) {
  struct Case {
    const char* name;
    bool operatorLevel, blocked;
    uint8_t homed, offline;
    int32_t switches;
    uint8_t guard;
    int32_t answer;
    std::vector<int32_t> asked, errors;
    bool bar;
    int32_t pushed;
  };
  const Case cases[] = {
      {"operator with user levels on", true, false, 1, 0, 1, 0, QuestionOk, {37}, {}, false, ZsIdle},
      {"controller blocked", false, true, 1, 0, 1, 0, QuestionOk, {}, {207}, false, ZsIdle},
      {"referenced", false, false, 1, 0, 1, 0, QuestionOk, {}, {}, true, ZsIdle},
      {"offline", false, false, 0, 1, 1, 0, QuestionOk, {}, {}, true, ZsIdle},
      {"no reference switches", false, false, 0, 0, 0, 0, QuestionOk, {}, {}, false, ZsCommand},
      {"question OK", false, false, 0, 0, 1, 0, QuestionOk, {3}, {}, true, ZsHoming},
      {"question OK, guard open", false, false, 0, 0, 1, 1, QuestionOk, {3}, {12}, false, ZsIdle},
      {"question refused", false, false, 0, 0, 1, 0, QuestionNo, {3}, {}, false, ZsIdle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an idle stack. NP set to 1 and soft limits on make the bar's zeroing
    // and the command case's clearing visible.
    qvtest::BackToIdle();
    UserLevelsOn = c.operatorLevel ? 1 : 0;
    CurrentUserLevel = 0;
    ControllerBlocked = c.blocked ? 1 : 0;
    Facts(c.homed, c.offline, c.switches);
    GuardOpen = c.guard;
    CommandOp = 0;
    SoftLimitsActive = 1;
    ParamTable[P::NP].value = 1;
    BoxAnswers boxes(c.answer);
    touch->sbWinkelSkalierungClick();
    EXPECT_EQ(boxes.asked, c.asked);
    EXPECT_EQ(boxes.errors, c.errors);
    EXPECT_EQ(Shown("PanelAnleitung"), c.bar);
    EXPECT_EQ(CurrentZustand, c.pushed);
    EXPECT_EQ(classic->HandwheelAnswerMode, 0);
    if (c.bar) ExpectBarPrepared();
    if (c.pushed == ZsCommand) {
      EXPECT_EQ(CommandOp, 1);
      EXPECT_EQ(SoftLimitsActive, 0);
      EXPECT_TRUE(protocol.Has("No reference switches"));
    }
    if (c.bar) {
      // Cancel outside the run restores the window at once.
      qvtest::BackToIdle();
      touch->bWinkelSkalierungAbbrechenClick();
      ExpectRestored();
    }
  }
}

TEST_F(TouchTwoPoint, StartPushesTheRunAfterItsPauseAndACancelInsideThePauseStartsNothing) {
  Facts(1, 0, 1);
  BoxAnswers boxes;
  touch->sbWinkelSkalierungClick();
  // The mirror timer is armed here so that its stopping by the start is visible.
  touch->MirrorTimer->SetEnabled(true);
  touch->bWinkelSkalierungStartClick();
  EXPECT_EQ(AngleScaleStep, 1);
  EXPECT_FALSE(touch->MirrorTimer->Enabled());
  EXPECT_FALSE(touch->ShowTimerW1->Enabled());
  // At 199 the pause has not ended; the one further unit ends it.
  qvclock::AdvanceManualClock(199);
  touch->TwoPointPause->Poll();
  EXPECT_EQ(CurrentZustand, ZsIdle) << "still inside the pause";
  qvclock::AdvanceManualClock(1);
  touch->TwoPointPause->Poll();
  // The side panel's opening puts manual mode over the run.
  EXPECT_TRUE(qvtest::StateOnStack(ZsAngleScale));
  EXPECT_TRUE(touch->svManuell->Opened());
  EXPECT_FALSE(touch->bWinkelSkalierungStart->isEnabled());
  EXPECT_TRUE(touch->bWinkelSkalierungAbbrechen->isEnabled());
  for (auto* timer : {touch->ShowTimerW1, touch->ShowTimerW2}) EXPECT_TRUE(timer->Enabled());
  EXPECT_TRUE(touch->MirrorTimer->Enabled());
  // Switched off again so the mirror does not tick during the rest of the test.
  touch->MirrorTimer->SetEnabled(false);

  // Cancel inside the run only asks the run's last step to tidy up, also while the jogging's
  // manual mode lies over it; the run ends once its state is current again.
  touch->bWinkelSkalierungAbbrechenClick();
  // Inside the run, cancel only sets step 5; the state stays on the stack and the panel stays
  // shown.
  EXPECT_EQ(AngleScaleStep, 5);
  EXPECT_TRUE(qvtest::StateOnStack(ZsAngleScale));
  EXPECT_TRUE(Shown("PanelAnleitung"));
  while (CurrentZustand != ZsAngleScale && ZustandDepth > 0) ZustandOp(POP, 0);
  ZustandDispatch();
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_EQ(AngleScaleStep, 0);
  EXPECT_FALSE(Shown("PanelAnleitung"));

  // A cancel inside the pause leaves no half-started run.
  touch->svManuell->SetOpened(false);
  touch->sbWinkelSkalierungClick();
  touch->bWinkelSkalierungStartClick();
  touch->bWinkelSkalierungAbbrechenClick();
  ExpectRestored();
  qvclock::AdvanceManualClock(200);
  touch->TwoPointPause->Poll();
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_EQ(AngleScaleStep, 0);
  EXPECT_FALSE(touch->svManuell->Opened());
  EXPECT_TRUE(touch->MirrorTimer->Enabled()) << "the timers run again";
  touch->MirrorTimer->SetEnabled(false);
}

TEST_F(TouchTwoPoint, ARunThroughTheDispatcherEndsWithTheWindowRestored) {
  TManuellPanel manual;
  // WTAST starts at 0, so any measured angle shows as a change.
  Facts(0, 1, 1);  // offline: the machine model follows the jogs by itself
  BoxAnswers boxes;
  ParamTable[P::WTAST].value = 0;
  touch->sbWinkelSkalierungClick();
  Start();
  touch->MirrorTimer->SetEnabled(false);
  ASSERT_TRUE(qvtest::StateOnStack(ZsAngleScale));
  // The first dispatch runs the run's opening step before the points are jogged to.
  ZustandDispatch();
  // The end button finishes jogging to each point; the pick in the drawing records it.
  const struct {
    double pickX, pickY;
    int32_t machineX, machineY;
    const char* instruction;
  } points[] = {{0, 0, 50000, 50000, "Ersten Punkt in der Grafik wählen"},
                {100, 0, 150000, 58749, "Zweiten Punkt in der Grafik wählen"}};
  for (const auto& p : points) {
    touch->BitBtn1Click();
    ZustandDispatch();
    EXPECT_EQ(touch->lWinkelSkalierungAnweisung->text(), p.instruction);
    // After the end button the run waits for the pick in one of its two pick steps.
    ASSERT_TRUE(AngleScaleStep == 98 || AngleScaleStep == 99);
    MachinePosition[0] = p.machineX, MachinePosition[1] = p.machineY;
    classic->PickScene = {p.pickX, p.pickY, 0};
    // The pick takes its point from PickScene, which is set just before.
    touch->pGrafikMouseUp(Qt::LeftButton, 10, 10);
    ZustandDispatch();
  }
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_EQ(AngleScaleStep, 0);
  EXPECT_TRUE(protocol.Has("Messung m 2 Punkten"));
  EXPECT_NE(ParamTable[P::WTAST].value, 0) << "the measured line is turned against the picked one";
  EXPECT_FALSE(Shown("PanelAnleitung"));
  EXPECT_FALSE(Shown("BitBtn1"));
  EXPECT_TRUE(touch->pbMain->isEnabled());
  EXPECT_EQ(touch->ManualMoveActive, 0);
}

TEST_F(TouchTwoPoint, TheAngleFieldIsClampedAndMirroredAndTheBoxTicksTheDialogsTwin) {
  TManuellPanel manual;
  auto* angle = qobject_cast<TVarEdit*>(touch->Control("vWinkel"));
  auto* withAngle = qobject_cast<QCheckBox*>(touch->Control("cbMitWinkel"));
  const struct {
    const char* typed;
    double shown;
  } cases[] = {{"60", 45}, {"-50", -45}, {"12.5", 12.5}, {"45", 45}};
  for (const auto& c : cases) {
    angle->setText(c.typed);
    EXPECT_DOUBLE_EQ(angle->text().toDouble(), c.shown) << c.typed;
    EXPECT_DOUBLE_EQ(manual.vWinkel->text().toDouble(), c.shown) << c.typed;
  }
  // Leaving the field stores within the parameter's limits, and the field follows.
  angle->setText("30");
  // Leaving the field applies the parameter's limit: 30 becomes 20, stored as 2000, and the field
  // reads back 20.
  touch->VETastGesExit(angle);
  EXPECT_EQ(ParamTable[P::WTAST].value, 2000);
  EXPECT_DOUBLE_EQ(angle->GetErgebnis().toDouble(), 20);

  withAngle->setChecked(true);
  // USEWTAST is set to 1 by hand, so the 0 that unticking writes is visible.
  ParamTable[P::USEWTAST].value = 1;
  withAngle->setChecked(false);
  EXPECT_FALSE(manual.cbMitWinkel->isChecked());
  EXPECT_FALSE(angle->isEnabled());
  EXPECT_EQ(ParamTable[P::USEWTAST].value, 0);
  withAngle->setChecked(true);
  EXPECT_TRUE(manual.cbMitWinkel->isChecked());
  EXPECT_TRUE(angle->isEnabled());
  EXPECT_EQ(ParamTable[P::USEWTAST].value, 1);
}

}  // namespace
