// The motor test and warm-up windows placed inside the touch window and in the classic
// interface, idle and running, with pictures kept under the build folder to be looked at.
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include "app/FormScaling.h"
#include "components/Image.h"
#include "tests/ui/params/ShippedTexts.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/aux/MotorTestDialog.h"
#include "ui/aux/SpindleWarmupDialog.h"
#include "ui/aux/TestWindow.h"

namespace {

QString Artifact(const QString& name) {
  const QString dir = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
  QDir().mkpath(dir);
  return dir + "/" + name;
}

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
    p.drawImage(dialog.pos() - touch->mapToGlobal(QPoint(0, 0)), dialog.grab().toImage());
    return shot;
  }
  template <class Window>
  void Shoot(Window& w, const QString& name, bool touchPlaced) {
    w.show();
    const QImage shot = touchPlaced ? Together(w) : w.grab().toImage();
    EXPECT_TRUE(shot.save(Artifact(name + ".png")));
  }
};

TEST_F(TestWindowsPlaced, WithAJobTheWindowSitsAtTheMenuAreasLeftWithTheGraphicBesideIt) {
  ShowTouch();
  TouchUiActive = 1;
  for (bool job : {true, false}) {
    SCOPED_TRACE(job);
    classic->JobLoaded = job;
    const QRect graphicBefore = touch->pGrafiShow->geometry();
    TMotortestform w(nullptr);
    const QRect area = touch->MenuArea;
    const QPoint areaTopLeft = touch->mapToGlobal(area.topLeft());
    EXPECT_EQ(w.height(), area.height());
    EXPECT_EQ(w.y(), areaTopLeft.y());
    if (job) {
      EXPECT_EQ(w.x(), areaTopLeft.x());
      EXPECT_EQ(touch->pGrafiShow->x(), area.left() + w.width());
      EXPECT_EQ(touch->pGrafiShow->width(), area.width() - w.width());
    } else {
      const QWidget* menu = touch->pMenueWindow;
      EXPECT_NEAR(w.x() + w.width() / 2, menu->mapToGlobal(QPoint(menu->width() / 2, 0)).x(), 1);
      EXPECT_EQ(touch->pGrafiShow->geometry(), graphicBefore);
    }
  }
}

TEST_F(TestWindowsPlaced, BothWindowsIdleAndRunningInBothInterfaces) {
  ShowTouch();
  for (bool touchPlaced : {false, true}) {
    TouchUiActive = touchPlaced;
    classic->JobLoaded = touchPlaced;
    const QString where = touchPlaced ? "touch" : "classic";
    {
      TMotortestform w(nullptr);
      w.ShowIdleLook(true);
      Shoot(w, "motor-test-idle-" + where, touchPlaced);
      EXPECT_FALSE(w.ImageStart->isHidden());
      w.ShowRunningLook();
      w.ImagePauseEnabled->Click();
      Shoot(w, "motor-test-running-pause-requested-" + where, touchPlaced);
      EXPECT_FALSE(w.ImagePauseRot->isHidden());
    }
    {
      TSpindelWarmlaufForm w(nullptr);
      w.ShowIdleLook(false);
      w.lSpindelWarmlaufStatus->setText("Schritt 2 - 04:17  ");
      Shoot(w, "spindle-warmup-idle-" + where, touchPlaced);
      w.ShowRunningLook();
      Shoot(w, "spindle-warmup-running-" + where, touchPlaced);
      EXPECT_FALSE(w.ImageStopRot->isHidden());
    }
  }
}

}  // namespace
