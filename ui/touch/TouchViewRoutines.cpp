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
#include "ui/touch/TouchImage.h"

namespace {
const QColor kActiveTab(119, 65, 0);  // ActiveTabColour 7815424 as B × 65536 + G × 256 + R
const QColor kSilver(192, 192, 192);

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
  GraphicControlsOff = on ? 0 : 1;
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

void TFNewQuorvex::PlaceMenuWindow() {
  const int left = pOpenManuell->x() + pOpenManuell->width();
  const int right = pButtonsRight->x();
  pMenueWindow->setGeometry(left, pGrafiShow->y(), right - left, pGrafiShow->height());
  pMenueWindow->setProperty("PlacedGeometry", pMenueWindow->geometry());
}

void TFNewQuorvex::ApplyUnitLabels() {
  const int32_t unit = ParamTable[P::EINH].value;
  const QString length = unit == 2 ? "inch" : "mm";
  const QString speed = unit == 2 ? "inch/min" : unit == 1 ? "mm/min" : "mm/s";
  for (const char* name : {"lGezieltFahrenUnitX", "lGezieltFahrenUnitY", "lGezieltFahrenUnitZ",
                           "lKantentasterDurchmesserUnit"})
    Text(name)->setText(length);
  for (const char* name : {"lGezieltFahrenGeschwindigkeitUnit", "lKantenTasterGeschwindigkeitUnit"})
    Text(name)->setText(speed);
}

// A highlighted picture shows the hint of its button's normal picture.
void TFNewQuorvex::ApplyHints() {
  for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
    if (!it.key().endsWith("Enabled")) continue;
    if (const QWidget* base = controls_.value(it.key().chopped(7))) (*it)->setToolTip(base->toolTip());
  }
}

void TFNewQuorvex::SelectWorkOffset(int32_t kind) {
  for (int g = 53; g <= 59; ++g) {
    auto* button = qobject_cast<TColorBut*>(Control(QStringLiteral("cbG%1").arg(g)));
    const bool active = (g == 53 && kind >= 6) || g == 54 + kind;
    button->SetColor(active ? kActiveTab : kSilver);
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

// The classic window's own 100 ms display handler W1 is not built yet; W2 shows the
// controller's pending errors.
void TFNewQuorvex::ShowTimerW1Timer() {}
void TFNewQuorvex::ShowTimerW2Timer() {
  if (Quorvex) Quorvex->ShowTimerW2Timer();
}

// The key dispatch of the touch window comes with its own work; its timer already runs.
void TFNewQuorvex::KeyTimerWTimer() {}

// Puts the mouse pointer back on the third tick after the graphic panel asked for it.
void TFNewQuorvex::SetSursorBackTimer() {
  if (++cursorBackTicks_ < 3) return;
  cursorBackTicks_ = 0;
  SetSursorBack->SetEnabled(false);
  if (CursorRestorePending) {
    CursorRestorePending = 0;
    QCursor::setPos(SavedCursorPos);
  }
}

// Nothing switches the side-panel watch on; its timer exists for the side panel's own work.
void TFNewQuorvex::SidePanelTimerTimer() {}

void TFNewQuorvex::cbStopEinzelschrittClick() { SingleStep = SingleStepRunShown = SingleStepWaitShown = 0; }
