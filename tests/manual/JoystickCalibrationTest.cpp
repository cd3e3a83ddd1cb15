// The joystick calibration (program state 9) with its dialog, over the fake joystick source:
// the four steps and the presses they refuse, the protocol, the parameters and the reload
// flag, Cancel and the window's close, the save button and the dialog's own timer.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <functional>

#include "app/FileNames.h"
#include "app/StateDispatcher.h"
#include "components/Joystick.h"
#include "manual/JoystickCalibration.h"
#include "manual/JoystickInput.h"
#include "manual/Joycal.h"
#include "operations/ParamTransfers.h"
#include "settings/ParamFiles.h"
#include "tests/components/FakeJoystickSource.h"
#include "tests/ui/main/CommandFixture.h"
#include "tests/ui/params/ShippedTexts.h"

namespace {
using qvtest::Stack;
using States = std::vector<int32_t>;
using Values = std::array<int32_t, 6>;

// The stick as the operator holds it: raw device position and the deflection that the main
// window's move handler reports for it.
struct Pose {
  uint32_t rawX, rawY;
  int32_t x, y;
};
constexpr Pose kCentre{32768, 32768, 0, 0};
constexpr Pose kUpLeft{12768, 8768, -4, 4};
constexpr Pose kDownRight{52768, 60768, 3, -3};
constexpr Pose kCentreAgain{32000, 33000, 0, 1};

// With 20 steps per side these poses teach: centre 32000/33000, +X 1000, +Y 1400, -X 1000,
// -Y 1200.
constexpr Values kTaught = {32000, 33000, 1000, 1400, 1000, 1200};
constexpr Values kBefore = {30000, 31000, 500, 600, 700, 800};
constexpr int kParams[6] = {P::JCX, P::JCY, P::DPX, P::DPY, P::DNX, P::DNY};

class JoystickCalibration : public qvtest::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    joy::UseSource(&stick);
    J().DeActivate();
    J().SetNotifyRange(20);
    for (int k = 0; k < 6; ++k) J().SetValue(k, kBefore[k]);
    for (int k = 0; k < 6; ++k) ParamTable[kParams[k]].value = k + 1;
    ParamsChanged = 0;
    JoycalZustand = 0;
    StickButton1Down = StickButton2Down = 0;
  }
  void TearDown() override {
    delete joycal;
    joycal = nullptr;
    JoycalDialogPending = 0;
    joy::UseSource(nullptr);
    CommandTest::TearDown();
  }

  TJoystick& J() { return *W().Joystick1; }
  Values Component() {
    Values v{};
    for (int k = 0; k < 6; ++k) v[k] = J().GetValue(k);
    return v;
  }
  Values Params() {
    Values v{};
    for (int k = 0; k < 6; ++k) v[k] = ParamTable[kParams[k]].value;
    return v;
  }
  void Step() { JoystickCalibrationStep(); }

  // The menu item pushes state 9; its first step creates the dialog.
  void Begin() {
    W().joycal1Click();
    Step();
  }
  void Hold(const Pose& p, bool secondButton = false) {
    stick.pos[0].x = p.rawX;
    stick.pos[0].y = p.rawY;
    W().JoystickJoyMove(p.x, p.y);
    if (secondButton) {
      W().JoystickButton2(true);
    } else {
      W().JoystickButton1(true);
    }
    Step();
  }
  void Release() {
    W().JoystickButton1(false);
    W().JoystickButton2(false);
    Step();
  }
  // A press and its release at the pose.
  void Confirm(const Pose& p) {
    Hold(p);
    Release();
  }
  // Shows the dialog through its opener; inside, the steps run and the action closes it.
  int Shown(const std::function<void(Tjoycal&)>& inside) {
    int result = -1;
    ModalAnswers answers([&](QDialog* form) {
      auto* dialog = qobject_cast<Tjoycal*>(form);
      EXPECT_NE(dialog, nullptr);
      if (!dialog) return 0;
      Step();
      inside(*dialog);
      result = dialog->result();
      return result;
    });
    ShowJoycalDialog();
    return result;
  }
  std::vector<bool> Enabled(const Tjoycal& d) {
    std::vector<bool> on;
    for (QWidget* w : std::initializer_list<QWidget*>{d.Label1, d.Label2, d.Label3, d.Label4, d.Label5, d.Label6,
                                                      d.Label7, d.Label8, d.cancelbtn, d.okbtn, d.savebtn})
      on.push_back(w->isEnabled());
    return on;
  }

  FakeJoystickSource stick;
};

TEST_F(JoystickCalibration, FourConfirmedStepsTeachTheComponentAndTheParameters) {
  const size_t mark = protocol.WithoutTraces().size();
  Begin();
  ASSERT_NE(joycal, nullptr);
  EXPECT_EQ(JoycalZustand, 10);
  EXPECT_EQ(JoycalDialogPending, 1);
  const std::vector<bool> atStart = {true, true, false, false, false, false, false, false, true, false, false};
  EXPECT_EQ(Enabled(*joycal), atStart);
  Step();
  EXPECT_EQ(JoycalZustand, 10) << "the steps wait for the dialog";

  const int result = Shown([&](Tjoycal& d) {
    EXPECT_EQ(JoycalZustand, 11);
    Confirm(kCentre);
    EXPECT_TRUE(d.Label3->isEnabled() && d.Label4->isEnabled());
    EXPECT_FALSE(d.Label5->isEnabled());
    Confirm(kUpLeft);
    EXPECT_TRUE(d.Label5->isEnabled() && d.Label6->isEnabled());
    // Either button confirms.
    Hold(kDownRight, true);
    Release();
    EXPECT_TRUE(d.Label7->isEnabled() && d.Label8->isEnabled());
    Hold(kCentreAgain);
    EXPECT_EQ(JoycalZustand, 18);
    EXPECT_EQ(ParamsChanged, 0) << "nothing is taken before the last release";
    Release();
    Step();
    EXPECT_EQ(JoycalZustand, 90);
    const std::vector<bool> atEnd = {true, true, true, true, true, true, true, true, false, true, true};
    EXPECT_EQ(Enabled(d), atEnd);
    d.okbtn->click();
  });

  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(Component(), kTaught);
  EXPECT_EQ(Params(), kTaught);
  EXPECT_EQ(ParamsChanged, 1);
  EXPECT_EQ((Values{JoycalMarks[0], JoycalMarks[1], JoycalMarks[2], JoycalMarks[3], JoycalMarks[4], JoycalMarks[5]}),
            (Values{0, 0, -4, 4, 3, -3}));
  EXPECT_EQ(joycal, nullptr);
  EXPECT_EQ(JoycalZustand, 0);
  EXPECT_EQ(Stack(), States{0});

  const auto all = protocol.WithoutTraces();
  const std::vector<std::string> lines(all.begin() + std::min(mark, all.size()), all.end());
  const std::vector<std::string> expected = {
      "Joystick calibration",
      "Center 0 0",
      "UpLeft -4 4",
      "DownRight 3 -3",
      "Center 0 1",
      "Param 326 Joystick Center X            32000 (0)",
      "Param 327 Joystick Center Y            33000 (0)",
      "Param 328 Joystick Delta PX            1000 (0)",
      "Param 329 Joystick Delta PY            1400 (0)",
      "Param 330 Joystick Delta NX            1000 (0)",
      "Param 331 Joystick Delta NY            1200 (0)",
  };
  EXPECT_EQ(lines, expected);
}

// A press that has not left the previous positions on both axes is not taken: the step waits
// for a release and a new press.
TEST_F(JoystickCalibration, PressesThatDidNotMoveOnBothAxesAreRefused) {
  struct Case {
    const char* what;
    int step;  // 2, 3 or 4
    Pose refused;
  };
  const Case cases[] = {
      {"step 2 unmoved", 2, {32768, 32768, 0, 0}},
      {"step 2 only X moved", 2, {12768, 32768, -4, 0}},
      {"step 2 only Y moved", 2, {32768, 8768, 0, 4}},
      {"step 3 X of the centre", 3, {32768, 60768, 0, -3}},
      {"step 3 Y of the upper left", 3, {52768, 8768, 3, 4}},
      {"step 4 X of the lower right", 4, {52768, 33000, 3, 1}},
      {"step 4 Y of the upper left", 4, {32000, 8768, 0, 4}},
      {"step 4 still in the corner", 4, {52768, 60768, 3, -3}},
  };
  const Pose poses[] = {kCentre, kUpLeft, kDownRight, kCentreAgain};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Begin();
    Shown([&](Tjoycal& d) {
      for (int s = 1; s < c.step; ++s) Confirm(poses[s - 1]);
      const int32_t waiting = JoycalZustand;
      const Values taught = Component();
      Hold(c.refused);
      EXPECT_EQ(JoycalZustand, waiting - 1) << "back to the wait for release";
      EXPECT_EQ(Component(), taught);
      // Still held: nothing more happens until the release.
      Step();
      EXPECT_EQ(JoycalZustand, waiting - 1);
      Release();
      EXPECT_EQ(JoycalZustand, waiting);
      Confirm(poses[c.step - 1]);
      EXPECT_EQ(JoycalZustand, waiting + 2) << "the step is taken after a release and a moved press";
      d.cancelbtn->click();
    });
    EXPECT_EQ(Stack(), States{0});
  }
}

// Cancel before the end gives the component back the calibration it had and leaves the
// parameters as they were.
TEST_F(JoystickCalibration, CancelBeforeTheEndRestoresTheComponent) {
  Begin();
  const int result = Shown([&](Tjoycal& d) {
    Confirm(kCentre);
    Confirm(kUpLeft);
    EXPECT_NE(Component(), kBefore) << "the steps taught the component";
    d.cancelbtn->click();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(Component(), kBefore);
  EXPECT_EQ(Params(), (Values{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ParamsChanged, 0);
  EXPECT_EQ(joycal, nullptr);
  EXPECT_EQ(JoycalZustand, 0);
  EXPECT_EQ(Stack(), States{0});
}

TEST_F(JoystickCalibration, SaveWritesTheTaughtValuesToTheParameterFile) {
  JobFileName.clear();
  ExePath = qvtest::ScratchDir() + "QUORVEX";
  Begin();
  std::string saved;
  Shown([&](Tjoycal& d) {
    for (const Pose& p : {kCentre, kUpLeft, kDownRight, kCentreAgain}) Confirm(p);
    Step();
    ASSERT_TRUE(d.savebtn->isEnabled());
    d.savebtn->click();
    saved = qvtest::ReadFile(MakeExeFileName(ExePath, "QVI"));
    // The window's close at the end (a Cancel result) keeps what was taught.
    d.reject();
  });
  for (const char* line : {"JCX=32000", "JCY=33000", "DPX=1000", "DPY=1400", "DNX=1000", "DNY=1200"})
    EXPECT_NE(saved.find(line), std::string::npos) << line;
  EXPECT_EQ(Component(), kTaught);
  EXPECT_EQ(Stack(), States{0});
}

// The real road: the dispatcher steps state 9, the dialog's own timer shows the dialog once,
// and its end frees it from inside that timer's tick.
TEST_F(JoystickCalibration, TheDialogsTimerShowsItOnceAndItsEndLeavesState9) {
  int shown = 0;
  ModalAnswers answers([&](QDialog* form) {
    ++shown;
    EXPECT_EQ(form->objectName(), "joycal");
    ZustandDispatch();
    EXPECT_EQ(JoycalZustand, 11);
    return int(QDialog::Rejected);
  });
  W().joycal1Click();
  ZustandDispatch();
  ASSERT_NE(joycal, nullptr);
  EXPECT_EQ(CurrentZustand, ZsJoystickCalibration);
  EXPECT_TRUE(joycal->JoycalTimer->isActive());
  EXPECT_EQ(joycal->JoycalTimer->interval(), 100);
  QElapsedTimer waited;
  waited.start();
  while (joycal && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(joycal, nullptr);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Stack(), States{0});
}

// The dialog with the shipped texts after the first step
// (<build>/tests/manual/artifacts/joystick-calibration.png).
TEST_F(JoystickCalibration, Screenshot) {
  LoadShippedTexts();
  Begin();
  JoycalDialogPending = 0;
  Step();
  Confirm(kCentre);
  joycal->JoycalTimer->stop();
  joycal->show();
  EXPECT_EQ(joycal->windowTitle(), QString::fromUtf8("Joystick kalibrieren"));
  EXPECT_EQ(joycal->cancelbtn->text(), QString::fromUtf8("Abbruch"));
  EXPECT_GE(joycal->width(), 392);
  EXPECT_GE(joycal->height(), 293);
  const QString dir = QCoreApplication::applicationDirPath() + "/manual/artifacts";
  QDir().mkpath(dir);
  EXPECT_TRUE(joycal->grab().save(dir + "/joystick-calibration.png"));
  joycal->hide();
}

}  // namespace
