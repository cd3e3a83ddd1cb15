// The view, enable, display and timer routines of the touch window in the least form its
// own window, job and side-panel code needs until their full rules are built.
#include <QCursor>
#include <QLabel>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "components/ClockTimer.h"
#include "components/ColorBut.h"
#include "components/SpeedButton.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/SplitView.h"
#include "ui/touch/TouchColours.h"
#include "ui/touch/TouchImage.h"

namespace {



const char* const kOperationOverlays[] = {"ImageDateiOeffnenDisabledMenue", "ImageDateiZuletztGeoeffnetDisabledMenue",
                                          "ImageEditDisabledMenue",         "ImageParameterDisabledMenue",
                                          "ImageProfilLadenDisabledMenue",  "ImageWerkzeugDisabledMenue"};
const char* const kGraphicButtons[] = {"vollbtn",  "zoombtn",    "cbMove", "sbOrbit", "sbDrehenOben", "ansichtbtn",
                                       "drehbtn",  "posbtn",     "movebtn", "sbScale", "acenterbtn",  "a90btn",
                                       "a100btn",  "aundobtn",   "sbWinkelSkalierung", "sbGitter"};
}  // namespace

void TFNewQuorvex::posbtnClick() { PositionPickActive = 1; }

void TFNewQuorvex::ImagePfeilRechtsClick() {
  svManuell->SetOpened(true);
  TouchSidePanelOpen = 1;
}

void TFNewQuorvex::EnableGraphicControls(bool on) {
  GraphicButtonsLocked = on ? 0 : 1;
  pbGrafik->setEnabled(on);
  for (const char* name : kGraphicButtons) {
    Image(name)->setEnabled(on);
    Image(QString(name) + "Enabled")->setEnabled(on);
  }
}

void TFNewQuorvex::EnableMenuControls(bool on) {
  pbMainMenue->setEnabled(on);
  pbMain->setEnabled(on);
  EnableGraphicControls(on);
  Image("ImageExit")->setEnabled(on);
}

void TFNewQuorvex::EnableOperationImages(bool on) {
  for (const char* name : kOperationOverlays) {
    Image(name)->setVisible(!on);
    Image(name)->raise();
  }
  Image("ImageExit")->setVisible(on);
  Image("ImageExit")->raise();
  Image("ImageExitDisabled")->setVisible(!on);
}

void TFNewQuorvex::EnableMenuBar(bool on) {
  for (const char* name : {"cbMain", "cbGrafik", "cbMainMenue", "cbDatei", "cbFahren", "cbParameter",
                           "cbSonderfunktionen", "cbHilfe"})
    Control(name)->setEnabled(on);
  for (const char* name : {"ImageReferenzButtonDisabled", "ImageNullFahrenButtonDisabled", "ImageParkButtonDisabled"}) {
    Image(name)->setVisible(!on);
    Image(name)->raise();
  }
}

void TFNewQuorvex::RefreshDisplay() {
  Text("lDateiName")->setText(QString::fromStdString(JobFileName));
  if (ParamTable[P::USEMULTIPLE0].value) ShowWorkOffsetImage(ActiveWorkOffset);
}

void TFNewQuorvex::HideMenuPages() {
  for (const char* name : {"pDatei", "pFahren", "pParameter", "pSonderfunktionen", "pHilfe"}) Control(name)->hide();
}

void TFNewQuorvex::SelectWorkOffset(int32_t kind) {
  for (int g = 53; g <= 59; ++g) {
    auto* button = qobject_cast<TColorBut*>(Control(QStringLiteral("cbG%1").arg(g)));
    const bool active = (g == 53 && kind >= 6) || g == 54 + kind;
    button->SetColor(active ? kSelectedButton : kSilverButton);
  }
  sbGXX->SetCaption(kind >= 0 && kind <= 5 ? QStringLiteral("G%1").arg(54 + kind) : QStringLiteral("G53"));
}

void TFNewQuorvex::ShowWorkOffsetImage(int32_t kind) {
  const int shown = kind >= 0 && kind <= 5 ? 54 + kind : 53;
  for (int g = 53; g <= 59; ++g) {
    TTouchImage* picture = Image(QStringLiteral("ImageG%1").arg(g));
    if (g == shown)
      ShowInFront(picture);
    else
      picture->hide();
  }
}

// The key dispatch of the touch window comes with its own work; its timer already runs.
void TFNewQuorvex::KeyTimerWTimer() {}

// Nothing switches the side-panel watch on; its timer exists for the side panel's own work.
void TFNewQuorvex::SidePanelTimerTimer() {}

void TFNewQuorvex::cbStopEinzelschrittClick() { SingleStep = SingleStepRunShown = SingleStepWaitShown = 0; }
