// Offscreen pictures of the touch window's menu pages, a modal bracket and the single-step
// and paused job states, for a person to look at.
#include <QDir>
#include <QPushButton>

#include "app/ModalForms.h"
#include "components/ColorBut.h"
#include "run/dialogs/PlottenPanel.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/main/CommandBinding.h"

namespace {

class TouchCommandScreenshots : public TouchWindowTest {
 protected:
  // Sets three texts before the window is made at design size, then shows it and runs one mirror
  // tick by hand, so every picture starts from a window already in step with the classic state.
  void SetUp() override {
    TouchWindowTest::SetUp();
    TouchUiActive = true;
    QDir().mkpath(TOUCH_ARTIFACT_DIR);
    SetText(6, 127, "Einzelschritt");
    SetText(6, 225, "Start drücken");
    SetText(6, 214, "Job unterbrochen");
    MakeTouchAtDesignSize();
    ShowTouch();
    touch->MirrorTimerTimer();
  }
  void Save(const char* file) {
    // Resizes back to the design size before grabbing, so every picture has the same dimensions
    // whatever a test did to the window. A null grab stops the test at once, and a failed save
    // reports the file name.
    touch->resize(TFNewQuorvex::kDesignWidth, TFNewQuorvex::kDesignHeight);
    const QImage shot = touch->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString(TOUCH_ARTIFACT_DIR) + file)) << file;
  }
};

TEST_F(TouchCommandScreenshots, MenuPages) {
  touch->cbMainMenueClick();
  // Each entry pairs a page's menu handler with the picture file. The loop calls the handler
  // through the member pointer on the window, then saves the page it opened.
  const std::pair<void (TFNewQuorvex::*)(), const char*> pages[] = {
      {&TFNewQuorvex::cbDateiClick, "touch-file-page.png"},
      {&TFNewQuorvex::cbFahrenClick, "touch-move-page-no-job.png"},
      {&TFNewQuorvex::cbParameterClick, "touch-parameter-page.png"},
      {&TFNewQuorvex::cbSonderfunktionenClick, "touch-special-functions-page.png"},
      {&TFNewQuorvex::cbHilfeClick, "touch-help-page.png"}};
  for (const auto& [open, file] : pages) {
    (touch.get()->*open)();
    Save(file);
  }
  // No job is loaded in this fixture, so the move page's start button must stay disabled after
  // every page has been shown.
  EXPECT_FALSE(touch->Control("bStart")->isEnabled());
}

TEST_F(TouchCommandScreenshots, ModalBackdrop) {
  QDialog editor;
  // Editor1 now opens a modal dialog. The answerer runs while that dialog is up, saves the picture
  // at that moment and notes whether the menu window was visible behind it, then answers 0.
  BindCommand(classic->Editor1, [&] { ShowModalForm(&editor); });
  bool seen = false;
  ModalAnswers answers([&](QDialog*) {
    Save("touch-modal-backdrop.png");
    seen = touch->pMenueWindow->isVisible();
    return 0;
  });
  touch->ImageEditClick();
  EXPECT_TRUE(seen);
}

TEST_F(TouchCommandScreenshots, SingleStepWaitingAndPaused) {
  classic->JobLoaded = 1;
  touch->FormShow();
  // With the timer off, only the explicit MirrorTimerTimer calls below bring the window in line
  // with the classic and job state, so each picture shows a known step.
  touch->MirrorTimer->SetEnabled(false);
  TPlottenPanel dialog;
  dialog.Label1->setText("Zeile 12 / 400");
  dialog.Label2->setText("3 %");
  dialog.Label4->setText("100 %");
  dialog.Label6->setText("100 %");
  touch->bStartEinzelSchrittClick();
  classic->JobRunning = 1;
  dialog.WeiterBtn->setEnabled(true);
  // Two ticks run after the job is marked running and the dialog's continue button is enabled.
  touch->MirrorTimerTimer();
  touch->MirrorTimerTimer();
  Save("touch-single-step-waiting.png");
  EXPECT_FALSE(touch->cbStopEinzelschritt->isHidden());

  // Leaves single step and hides its stop, then presses pause with the job no longer running. The
  // next tick must still keep the red pause picture in front.
  touch->cbStopEinzelschrittClick();
  touch->cbStopEinzelschritt->hide();
  touch->ImageStartPauseClick(Im("ImageStartPause"));
  classic->JobRunning = 0;
  touch->MirrorTimerTimer();
  Save("touch-paused.png");
  EXPECT_TRUE(Im("ImageStartPauseRot")->InFront());
}

}  // namespace
