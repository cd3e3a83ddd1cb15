// Offscreen pictures of the touch window in its main states, for a person to look at.
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>

#include "components/SpeedButton.h"
#include "app/PositionDisplay.h"
#include "core/host/ReceiveState.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/ui/params/ShippedTexts.h"
#include "tests/ui/touch/TouchTestSupport.h"

namespace {

// Every picture comes out at the design size of the touch window, whatever screen the tests run
// on, and is saved under TOUCH_ARTIFACT_DIR for a person to look at; the tests compare no pixels.
class TouchScreenshots : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    // Fixed words for two text entries, so the job-running and job-paused pictures show readable
    // captions and not whatever those entries hold in the test run.
    SetText(6, 63, "Job läuft");
    SetText(6, 214, "Job unterbrochen");
    QDir().mkpath(TOUCH_ARTIFACT_DIR);
    // The pictures at the design size, whatever screen the test runs on.
    MonitorWidth = TFNewQuorvex::kDesignWidth;
    MonitorHeight = TFNewQuorvex::kDesignHeight;
  }
  void Save(const char* file) {
    // Leaving any maximised or full-screen state first lets the resize take effect, so every saved
    // file has exactly the design size that the check below asks for.
    touch->setWindowState(Qt::WindowNoState);
    touch->resize(TFNewQuorvex::kDesignWidth, TFNewQuorvex::kDesignHeight);
    const QImage shot = touch->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(TFNewQuorvex::kDesignWidth, TFNewQuorvex::kDesignHeight));
    // save returns false when the file cannot be written; the file name goes into the failure
    // message.
    EXPECT_TRUE(shot.save(QString(TOUCH_ARTIFACT_DIR) + file)) << file;
  }
};

TEST_F(TouchScreenshots, MainStates) {
  TouchUiActive = true;
  ControllerOffline = 0;
  DisplayedPosition[0] = 120500;
  DisplayedPosition[1] = 80250;
  DisplayedPosition[2] = -5000;
  ShowTouch();
  // The mirror tick is called directly rather than left to its timer, so the window shows the
  // state just set before the picture is taken.
  touch->MirrorTimerTimer();
  // The three displayed positions are pushed through the position display one axis at a time, so
  // the axis fields show 120500, 80250 and -5000 in the first picture.
  for (int n = 0; n < 3; ++n) UpdatePositionDisplay(n, DisplayedPosition[n]);
  Save("touch-start-no-job.png");

  classic->JobLoaded = 1;
  // Clearing IdleShown before FormShow makes the show step run again for the loaded job.
  touch->IdleShown = 0;
  touch->FormShow();
  // The timer is stopped so that between the steps below only the explicit ticks change the
  // window.
  touch->MirrorTimer->SetEnabled(false);
  touch->MirrorTimerTimer();
  Save("touch-job-loaded.png");

  // The plotting dialog is built with sample figures and stays alive until the end of the test,
  // across the running, paused and offline pictures.
  TPlottenPanel dialog;
  dialog.Label1->setText("Zeile 120 / 400");
  dialog.Label2->setText("30 %");
  dialog.Label4->setText("100 %");
  dialog.Label6->setText("90 %");
  classic->JobRunning = 1;
  touch->MirrorTimerTimer();
  Save("touch-job-running.png");

  // Two ticks are needed: the first sees the pause pressed while the job still runs, and the
  // second sees the job stopped.
  touch->PausePressed = 1;
  touch->MirrorTimerTimer();
  classic->JobRunning = 0;
  touch->MirrorTimerTimer();
  Save("touch-job-paused.png");
  EXPECT_TRUE(Im("ImageStartPauseRot")->InFront());

  // ControllerOffline is global, so it is set back to 0 after the offline picture.
  ControllerOffline = 1;
  touch->MirrorTimerTimer();
  Save("touch-offline.png");
  ControllerOffline = 0;
}

TEST_F(TouchScreenshots, GlyphsOfTheDarkStyle) {
  ParamTable[P::WINST].value = 7;  // "Onyx Blue"
  ShowTouch();
  // A dark palette set by hand, so the styled glyphs are seen against the background they are
  // styled for.
  QPalette dark = touch->palette();
  dark.setColor(QPalette::Window, QColor(40, 44, 52));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Button, QColor(40, 44, 52));
  touch->setPalette(dark);
  touch->svManuellFunctions->SetOpened(true);
  // The six buttons are hidden in the form; their loaded glyphs are laid out for the
  // picture only, each beside the normal one, twice their size.
  auto* strip = new QLabel(touch.get());
  // One 100-pixel column per button and two 100-pixel rows, 600 by 200 in all.
  strip->setGeometry(300, 440, 6 * 100, 200);
  QImage sheet(6 * 100, 200, QImage::Format_RGB32);
  sheet.fill(QColor(40, 44, 52));
  {
    // The painter lives in its own block, so it has finished with the sheet before the sheet
    // becomes the label's pixmap.
    QPainter p(&sheet);
    // The normal glyphs are copied before ApplyGlyphStyle, so that both looks of each glyph can be
    // drawn.
    touch->LoadFunctionGlyphs(false);
    std::vector<QImage> normal;
    for (int i = 0; i < TFNewQuorvex::kFunctionButtons; ++i) normal.push_back(touch->FunctionGlyph(i));
    touch->ApplyGlyphStyle();
    for (int i = 0; i < TFNewQuorvex::kFunctionButtons; ++i) {
      // The styled glyph goes in the top row at y 8 and the normal one below it at y 108, each 84
      // pixels square with 8 pixels of margin; button 2, for example, fills x 208 to 292.
      p.drawImage(QRect(i * 100 + 8, 8, 84, 84), touch->FunctionGlyph(i));
      p.drawImage(QRect(i * 100 + 8, 108, 84, 84), normal[i]);
    }
  }
  strip->setPixmap(QPixmap::fromImage(sheet));
  strip->show();
  strip->raise();
  // The tick runs with the strip raised above the form, so the strip is part of the grab.
  touch->MirrorTimerTimer();
  Save("touch-glyphs-dark-style.png");
}

TEST_F(TouchScreenshots, TheThreeViewsAndADialogGap) {
  TouchUiActive = true;
  ControllerOffline = 0;
  classic->JobLoaded = 1;
  ShowTouch();
  touch->MirrorTimerTimer();
  // The window is brought to the design size before the views are switched, so each view is laid
  // out at the size it is pictured at.
  touch->setWindowState(Qt::WindowNoState);
  touch->resize(TFNewQuorvex::kDesignWidth, TFNewQuorvex::kDesignHeight);
  touch->cbMainClick();
  Save("touch-view-overview.png");
  touch->cbGrafikClick();
  Save("touch-view-graphic.png");
  touch->cbMainMenueClick();
  touch->cbDateiClick();
  Save("touch-view-menu.png");
  // A dialog of 400 pixels at the menu area's left edge; the graphic takes the rest.
  touch->HideMenuPages();
  // The graphic panel is placed beside a 400-pixel dialog that starts at the menu area's left
  // edge, so its left side must sit 400 pixels to the right of that edge.
  touch->PlaceGraphicPanel(touch->BesideDialogPlace(touch->MenuArea.left(), 400));
  EXPECT_EQ(touch->pGrafiShow->x(), touch->MenuArea.left() + 400);
  Save("touch-view-dialog-gap.png");
}

TEST_F(TouchScreenshots, ViewsMenuPagesAndTheWorkOffsetStrip) {
  LoadShippedTexts();
  TouchUiActive = true;
  ControllerOffline = 0;
  classic->JobLoaded = 1;
  ShowTouch();
  touch->MirrorTimerTimer();
  QStringList lines;
  // Twenty program lines, N10 G1 X1 Y10 up to N200 G1 X20 Y10, so the listing in the overview
  // picture is filled.
  for (int i = 1; i <= 20; ++i) lines << QStringLiteral("N%1 G1 X%2 Y10").arg(i * 10).arg(i);
  classic->NcLines = lines;
  touch->SetNcListCount(static_cast<int>(lines.size()), true);
  touch->cbMainClick();
  Save("touch-overview.png");
  touch->cbGrafikClick();
  Save("touch-graphic-view.png");
  touch->cbMainMenueClick();
  // Each menu page is given with the name used in its file and the click handler that opens it, so
  // one loop takes a picture of each page.
  const std::pair<const char*, void (TFNewQuorvex::*)()> pages[] = {
      {"datei", &TFNewQuorvex::cbDateiClick},
      {"fahren", &TFNewQuorvex::cbFahrenClick},
      {"parameter", &TFNewQuorvex::cbParameterClick},
      {"sonderfunktionen", &TFNewQuorvex::cbSonderfunktionenClick},
      {"hilfe", &TFNewQuorvex::cbHilfeClick}};
  for (const auto& [page, click] : pages) {
    (touch.get()->*click)();
    Save((std::string("touch-menu-view-") + page + ".png").c_str());
  }
  touch->HideMenuPages();
  // The controls are locked only for the picture and unlocked again, so the work offset pictures
  // that follow show working controls.
  touch->EnableMenuControls(false);
  Save("touch-menu-controls-locked.png");
  touch->EnableMenuControls(true);

  touch->cbMainClick();
  // With multiple work offsets on, the G56 click shows the strip of offsets; with them off and
  // offset 0 chosen, the single picture is shown.
  ParamTable[P::USEMULTIPLE0].value = 1;
  touch->cbG56Click();
  Save("touch-work-offset-strip-multiple.png");
  ParamTable[P::USEMULTIPLE0].value = 0;
  touch->SelectWorkOffset(0);
  Save("touch-work-offset-strip-single.png");
}

}  // namespace
