// The test windows placed inside the touch window and in the classic interface, idle and
// running, with pictures kept under the build folder to be looked at.
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/FormScaling.h"
#include "components/Image.h"
#include "tests/ui/params/ShippedTexts.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "components/HemisphereButton.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "tests/support/TestEnv.h"
#include "ui/aux/IoTest.h"
#include "ui/aux/MotorTestDialog.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/aux/SignalTest.h"
#include "ui/aux/SigTestRK.h"
#include "ui/aux/SigTestRK2.h"
#include "ui/aux/SigTestXP.h"
#include "ui/aux/SignalTestDialog.h"
#include "ui/aux/SpindleWarmupDialog.h"
#include "ui/aux/TestWindow.h"

namespace {

// The artifact folder is created first, so saving a picture does not fail on a missing directory.
QString Artifact(const QString& name) {
  const QString dir = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
  QDir().mkpath(dir);
  return dir + "/" + name;
}

// Loads the shipped texts and turns form scaling on. TearDown resets scaling and TouchUiActive, so
// tests may set TouchUiActive freely.
class TestWindowsPlaced : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    LoadShippedTexts();
    FormScalingOn = 1;
  }
  void TearDown() override {
    FormScalingOn = 0;
    TouchUiActive = 0;
    TouchWindowTest::TearDown();
  }
  // The window over the touch window as a user sees them together.
  QImage Together(QWidget& dialog) const {
    QImage shot = touch->grab().toImage();
    QPainter p(&shot);
    // The dialog's pos is in screen coordinates, so the touch window's screen origin is subtracted
    // to draw it over the touch shot. For example, touch at (100, 50) and dialog at (130, 80)
    // draws at (30, 30).
    p.drawImage(dialog.pos() - touch->mapToGlobal(QPoint(0, 0)), dialog.grab().toImage());
    return shot;
  }
  template <class Window>
  void Shoot(Window& w, const QString& name, bool touchPlaced) {
    w.show();
    const QImage shot = touchPlaced ? Together(w) : w.grab().toImage();
    // Touch-placed windows are saved over the touch window; classic ones are saved alone.
    EXPECT_TRUE(shot.save(Artifact(name + ".png")));
  }
};

TEST_F(TestWindowsPlaced, WithAJobTheWindowSitsAtTheMenuAreasLeftWithTheGraphicBesideIt) {
  ShowTouch();
  TouchUiActive = 1;
  for (bool job : {true, false}) {
    SCOPED_TRACE(job);
    classic->JobLoaded = job;
    // Taken before the window is built, because construction alone places the window and may move
    // the graphic.
    const QRect graphicBefore = touch->pGrafiShow->geometry();
    TMotortestform w(nullptr);
    const QRect area = touch->MenuArea;
    const QPoint areaTopLeft = touch->mapToGlobal(area.topLeft());
    EXPECT_EQ(w.height(), area.height());
    EXPECT_EQ(w.y(), areaTopLeft.y());
    // With a job, the window takes the area's left edge, and the graphic moves right by the
    // window's width and narrows by the same amount.
    if (job) {
      EXPECT_EQ(w.x(), areaTopLeft.x());
      EXPECT_EQ(touch->pGrafiShow->x(), area.left() + w.width());
      EXPECT_EQ(touch->pGrafiShow->width(), area.width() - w.width());
    } else {
      const QWidget* menu = touch->pMenueWindow;
      // Without a job, the window is centred on the menu window. The tolerance of 1 allows for
      // integer halving of odd widths. The graphic keeps its place.
      EXPECT_NEAR(w.x() + w.width() / 2, menu->mapToGlobal(QPoint(menu->width() / 2, 0)).x(), 1);
      EXPECT_EQ(touch->pGrafiShow->geometry(), graphicBefore);
    }
  }
}

TEST_F(TestWindowsPlaced, BothWindowsIdleAndRunningInBothInterfaces) {
  ShowTouch();
  for (bool touchPlaced : {false, true}) {
    TouchUiActive = touchPlaced;
    // A job is loaded only in the touch pass, so the touch pictures show the graphic beside the
    // window.
    classic->JobLoaded = touchPlaced;
    const QString where = touchPlaced ? "touch" : "classic";
    {
      TMotortestform w(nullptr);
      w.ShowIdleLook(true);
      Shoot(w, "motor-test-idle-" + where, touchPlaced);
      EXPECT_FALSE(w.ImageStart->isHidden());
      w.ShowRunningLook();
      // A pause requested while running shows ImagePauseRot.
      w.ImagePauseEnabled->Click();
      Shoot(w, "motor-test-running-pause-requested-" + where, touchPlaced);
      EXPECT_FALSE(w.ImagePauseRot->isHidden());
    }
    {
      TSpindelWarmlaufForm w(nullptr);
      w.ShowIdleLook(false);
      // The status text is set by hand so the idle picture shows a step and a time.
      w.lSpindelWarmlaufStatus->setText("Schritt 2 - 04:17  ");
      Shoot(w, "spindle-warmup-idle-" + where, touchPlaced);
      w.ShowRunningLook();
      Shoot(w, "spindle-warmup-running-" + where, touchPlaced);
      EXPECT_FALSE(w.ImageStopRot->isHidden());
    }
  }
}


// The signal test window as the signal test and the input/output test make it, opening at
// the hand speed (40 %).
class SignalTestWindowsPlaced : public TestWindowsPlaced {
 protected:
  void SetUp() override {
    TestWindowsPlaced::SetUp();
    // The input/output test reads its definition from ExePath + ".IO", so ExePath points into a
    // fresh temp folder.
    ExePath = qvtest::MakeTempDir("program") + "QUORVEX";
    AnalogSpindleOutput = 1;
    ParamTable[P::DREH].value = 24000;
    // 9600 / 24000 = 40 %, the hand speed the window shows in Label[29].
    ParamTable[P::SDREH].value = 9600;
  }
  void TearDown() override {
    // The window is a global made by the sequencer helpers; deleting and nulling it keeps the next
    // test from reusing it.
    delete SignaltestformNeu;
    SignaltestformNeu = nullptr;
    TestWindowsPlaced::TearDown();
  }
  void OpenIoTest(const std::string& definition) {
    qvtest::WriteFile(ExePath + ".IO", definition);
    SpecialFunctionSelector = 5;
    SpecialFunctionState = 300;
    // Starting from state 300 with selector 5, two steps open the window the test then reads.
    IoTestStep();
    IoTestStep();
  }
};

TEST_F(SignalTestWindowsPlaced, TheSignalTestWithItsLampsInEveryColour) {
  ShowTouch();
  for (bool touchPlaced : {false, true}) {
    SCOPED_TRACE(touchPlaced);
    TouchUiActive = touchPlaced;
    SpecialFunctionSelector = 2;
    CreateSignalTestWindow();
    TSignaltestformNeu* w = SignalTestWindow();
    // What a machine with some signals wired shows while its X- limit and reference are on,
    // the spindle and Q101 switched on.
    const struct {
      int lamp;
      QColor colour;
    } lamps[] = {{1, kLampRed},     {2, kLampBlack},   {3, kLampBlack},  {4, kLampBlack},  {5, kLampSilver},
                 {6, kLampSilver},  {7, kLampRed},     {8, kLampBlack},  {9, kLampBlack},  {26, kLampSilver},
                 {29, kLampBlack},  {10, kLampLime},   {11, kLampBlue},  {20, kLampBlue},  {21, kLampSilver},
                 {22, kLampSilver}, {27, kLampSilver}, {28, kLampBlack}, {25, kLampBlack}, {30, kLampRed},
                 {24, kLampSilver}, {23, kLampBlack},  {12, kLampBlue},  {13, kLampLime},  {14, kLampSilver},
                 {15, kLampSilver}, {16, kLampSilver}, {17, kLampSilver}, {18, kLampSilver}, {19, kLampSilver}};
    // The lamps are set by hand to the colours the comment above describes.
    for (const auto& l : lamps) w->SetLamp(l.lamp, l.colour);
    Shoot(*w, touchPlaced ? "signal-test-touch" : "signal-test-classic", touchPlaced);
    EXPECT_EQ(w->Label[17]->text(), "Ausgang M71 (Q101)") << "the shipped texts of the extra outputs";
    EXPECT_EQ(w->Label[29]->text(), "40%");
    EXPECT_FALSE(w->ImageEnde->isHidden());
    // The ending picture shows and BitBtn1 is hidden.
    EXPECT_TRUE(w->BitBtn1->isHidden());
    if (touchPlaced) {
      EXPECT_EQ(w->height(), touch->MenuArea.height());
      EXPECT_TRUE(touch->pGrafiShow->isHidden()) << "the graphic stands aside while the window is open";
      // The spindle switched on from the window lights the classic window's lamp too.
      SpindleOn = 0;
      SpecialFunctionSelector = 2;
      // Switching the spindle on from the window through action 1 sets the classic window's
      // spindle lamp to kLampLime.
      SignalTestAction(1);
      ASSERT_NE(classic->alSpindelSignal, nullptr);
      EXPECT_EQ(classic->alSpindelSignal->FaceColor(), kLampLime);
      touch->Image("ImageSpindelEin")->show();
      // BitBtn1Click closes the window. The classic lamp turns kLampBlue, the graphic returns, and
      // the touch spindle pictures show off.
      w->BitBtn1Click();
      EXPECT_EQ(classic->alSpindelSignal->FaceColor(), kLampBlue);
      EXPECT_FALSE(touch->pGrafiShow->isHidden()) << "and comes back when it closes";
      EXPECT_TRUE(touch->Image("ImageSpindelEin")->isHidden());
      EXPECT_FALSE(touch->Image("ImageSpindelAus")->isHidden()) << "all off shows the spindle off";
    }
    // Hidden before the next pass, which builds the window for the other interface.
    w->hide();
  }
}

TEST_F(SignalTestWindowsPlaced, TheIoTestOnASmallDefinitionFile) {
  ShowTouch();
  for (bool touchPlaced : {false, true}) {
    SCOPED_TRACE(touchPlaced);
    TouchUiActive = touchPlaced;
    OpenIoTest(
        "I235 Referenzschalter X\r\nI239 Endschalter X-\r\nI221 Taster\r\nQ242 Spindel\r\nQ100 Absaugung\r\n"
        "Q101 Vakuumpumpe\r\n");
    TSignaltestformNeu* w = SignalTestWindow();
    ASSERT_NE(w, nullptr);
    // After the first reads: X- active, the suction on, the vacuum pump not wired.
    w->SetLamp(TSignaltestformNeu::LampOfEntry(2), kLampRed);
    w->SetLamp(TSignaltestformNeu::LampOfEntry(5), kLampLime);
    w->SetLamp(TSignaltestformNeu::LampOfEntry(6), kLampSilver);
    Shoot(*w, touchPlaced ? "io-test-touch" : "io-test-classic", touchPlaced);
    EXPECT_EQ(w->Label[5]->text(), "Referenzschalter X");
    EXPECT_FALSE(w->AutoLed[1]->isHidden());
    // The file has six entries, so lamps for later entries stay hidden.
    EXPECT_TRUE(w->AutoLed[26]->isHidden()) << "entry 10 is not in the file";
    w->hide();
  }
}

}  // namespace

TEST_F(TestWindowsPlaced, ThePinTestWindowsTakeTheMenuAreasHeightByTheirRule) {
  ShowTouch();
  FormScalingOn = 0;
  TouchUiActive = 0;
  // Built with scaling and the touch interface off, this window gives the design size whose aspect
  // the scaled windows must keep.
  const TSigTestRK2 design(nullptr);
  TouchUiActive = 1;
  const int area = touch->MenuArea.height();
  ASSERT_GT(area, 0);
  for (bool scaled : {true, false}) {
    SCOPED_TRACE(scaled ? "scaled layout" : "unscaled layout");
    FormScalingOn = scaled;
    TSigTestRK rk(touch.get());
    TSigTestRK2 rk2(touch.get());
    TSigTestXP xp(touch.get());
    // The two-port window always fits the menu area; the others only with the scaled layout.
    EXPECT_EQ(rk2.height(), area);
    // The one- and three-port windows reach the area height only with the scaled layout.
    EXPECT_EQ(rk.height() == area, scaled);
    EXPECT_EQ(xp.height() == area, scaled);
    // The aspect is kept.
    EXPECT_NEAR(static_cast<double>(rk2.width()) / rk2.height(),
                static_cast<double>(design.width()) / design.height(), 0.02);
    if (scaled) Shoot(rk2, "pin-test-rk2-touch", true);
  }
}
