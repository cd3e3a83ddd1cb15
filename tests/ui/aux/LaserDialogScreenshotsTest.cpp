// The two laser test windows idle, running and paused: classic with text buttons, classic
// scaled with pictures, and placed inside the touch window; pictures kept under the build
// folder to be looked at.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include "app/FormScaling.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "tests/ui/params/ShippedTexts.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/aux/FormLaserSchneidTest.h"
#include "ui/aux/FormLaserTest.h"
#include "ui/aux/LaserTests.h"
#include "ui/aux/ServiceFunctions.h"

namespace {

// Returns a path in the QUORVEX_TEST_ARTIFACTS folder, making the folder first so saving a picture
// does not fail on a missing directory; mkpath also succeeds when the folder exists.
QString Artifact(const QString& name) {
  const QString dir = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
  QDir().mkpath(dir);
  return dir + "/" + name;
}

// Classic shows the windows unscaled, Scaled turns FormScalingOn, and Touch adds TouchUiActive
// with a loaded job.
enum class Layout { Classic, Scaled, Touch };

// Places both laser windows in each layout beside a shown touch window. SetUp gives the speed,
// length, focus, axis and grey parameters non-zero values so the pictures show filled fields.
class LaserDialogsPlaced : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    LoadShippedTexts();
    for (int key : {P::LASERTGMIN, P::LASERTGMAX, P::LASERTWEG, P::LASERTFWEG, P::LASERTWEGY, P::GESLASER})
      ParamTable[key].value = 20000;
    ParamTable[P::LASERFOCUS].value = 100;
    ParamTable[P::GMX].value = ParamTable[P::GMY].value = 200000;
    ParamTable[P::LASERB0].value = 5;
    ParamTable[P::LASERB50].value = 45;
    ParamTable[P::LASERB100].value = 95;
    ParamTable[P::KLHOEHENERM].value = 1;
  }
  // Clears the two globals Use sets, so a later test does not start in a scaled or touch layout.
  void TearDown() override {
    FormScalingOn = 0;
    TouchUiActive = 0;
    TouchWindowTest::TearDown();
  }
  void Use(Layout layout) {
    FormScalingOn = layout != Layout::Classic;
    TouchUiActive = layout == Layout::Touch;
    // The loaded job is what the touch check of the engraving window relies on to find it at the
    // top of the menu area.
    classic->JobLoaded = layout == Layout::Touch;
  }
  // Draws the dialog's grab onto the touch window's grab, shifted by the touch window's global
  // origin. The dialog has no parent, so its pos() is already in screen coordinates.
  QImage Together(QWidget& dialog) const {
    QImage shot = touch->grab().toImage();
    QPainter p(&shot);
    p.drawImage(dialog.pos() - touch->mapToGlobal(QPoint(0, 0)), dialog.grab().toImage());
    return shot;
  }
  void Shoot(QWidget& w, const QString& name, Layout layout) {
    // Only the touch layout composes two grabs; the other layouts save the dialog alone.
    const QImage shot = layout == Layout::Touch ? Together(w) : w.grab().toImage();
    EXPECT_TRUE(shot.save(Artifact(name + ".png")));
  }
  static QString Name(Layout layout) {
    return layout == Layout::Classic ? "classic" : layout == Layout::Scaled ? "scaled" : "touch";
  }
};

TEST_F(LaserDialogsPlaced, TheEngravingTestIdleRunningAndPaused) {
  ShowTouch();
  for (Layout layout : {Layout::Classic, Layout::Scaled, Layout::Touch}) {
    SCOPED_TRACE(Name(layout).toStdString());
    Use(layout);
    TFormLaserTest w(nullptr);
    w.show();
    Shoot(w, "laser-engraving-idle-" + Name(layout), layout);
    w.ShowSpeedRunningLook();
    Shoot(w, "laser-engraving-running-" + Name(layout), layout);
    EXPECT_FALSE(w.PanelTest1->isEnabled());
    w.ShowPausedLook();
    Shoot(w, "laser-engraving-paused-" + Name(layout), layout);
    EXPECT_FALSE(w.ImagePauseRot->isHidden());
    if (layout == Layout::Touch) {
      const QRect area = touch->MenuArea;
      EXPECT_EQ(w.width(), area.width()) << "scaled to the menu area's width";
      EXPECT_EQ(w.y(), touch->mapToGlobal(area.topLeft()).y()) << "at the top while a job is loaded";
      // The graphic keeps at least the part of the menu area that the window does not cover.
      EXPECT_EQ(touch->pGrafiShow->height() >= area.height() - w.height(), true);
    }
    while (ZustandDepth > 0) ZustandOp(POP, 0);
  }
}

TEST_F(LaserDialogsPlaced, TheCuttingTestIdleRunningAndPaused) {
  ShowTouch();
  for (Layout layout : {Layout::Classic, Layout::Scaled, Layout::Touch}) {
    SCOPED_TRACE(Name(layout).toStdString());
    Use(layout);
    TFormLaserSchneidTest w(nullptr);
    w.show();
    Shoot(w, "laser-cutting-idle-" + Name(layout), layout);
    // No start is clicked here, so the run flag is set by hand before the running look is shown.
    w.RunStarted = true;
    w.ShowCutRunningLook();
    Shoot(w, "laser-cutting-running-" + Name(layout), layout);
    EXPECT_TRUE(w.ImageEnde->isHidden());
    // A zero length makes the bar pictures do nothing, so the pause click needs a length first.
    w.vWeg->SetInitialWert(20);
    w.BitBtnClick(w.ImagePauseEnabled);
    Shoot(w, "laser-cutting-paused-" + Name(layout), layout);
    EXPECT_FALSE(w.ImagePauseRot->isHidden());
    if (layout == Layout::Touch) {
      const QRect area = touch->MenuArea;
      EXPECT_EQ(w.height(), area.height()) << "scaled to the menu area's height";
      EXPECT_EQ(w.x(), touch->mapToGlobal(area.topLeft()).x());
    }
    while (ZustandDepth > 0) ZustandOp(POP, 0);
  }
}

}  // namespace
