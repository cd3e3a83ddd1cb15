// Two-point angle and scale from the touch window: the graphic strip's button prepares the
// instruction bar, its start opens the run (program state 23) and its cancel ends it.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/ErrorDisplay.h"
#include "app/LanguageTexts.h"
#include "app/ProgramStateStack.h"
#include "app/ThreadedTimer.h"
#include "components/ClockTimer.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "operations/ConnectionFacts.h"
#include "preview/OpenGl.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/main/TwoPointGate.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/ManualDialogTwins.h"
#include "ui/touch/TouchImage.h"

namespace {
constexpr double kAngleLimit = 45;

const char* const kSetZeroPictures[] = {"bMainNullenX",        "bMainNullenY",        "bMainNullenZ",
                                        "bMainNullen4",        "bMainNullenXEnabled", "bMainNullenYEnabled",
                                        "bMainNullenZEnabled", "bMainNullen4Enabled"};
// The overlays that cover the operation and machine pictures while the bar is up.
const char* const kMenuOverlays[] = {"ImageDateiOeffnenDisabledMenue", "ImageDateiZuletztGeoeffnetDisabledMenue",
                                     "ImageProfilLadenDisabledMenue", "ImageEditDisabledMenue",
                                     "ImageParameterDisabledMenue", "ImageWerkzeugDisabledMenue"};
const char* const kMachineOverlays[] = {"ImageExitDisabled", "ImageReferenzButtonDisabled",
                                        "ImageNullFahrenButtonDisabled", "ImageParkButtonDisabled"};
}  // namespace

void TFNewQuorvex::sbWinkelSkalierungClick() {
  OpenTwoPointMeasurement({this,
                           [] {
                             if (!ControllerBlocked) return true;
                             ShowError(207);
                             return false;
                           },
                           [this](bool) { PrepareTwoPointBar(); }, [this] { FitPreviewToGraphic(); }});
}

void TFNewQuorvex::PrepareTwoPointBar() {
  BitBtn1->show();
  ParamTable[P::NP].value = 0;
  ShowInFront(PanelAnleitung);
  for (QWidget* tab : {pbMainMenue, pbMain, pbGrafik}) tab->setEnabled(false);
  EnableGraphicControls(false);
  for (const char* name : kSetZeroPictures) Control(name)->setEnabled(false);
  for (const char* name : kMenuOverlays) ShowInFront(Control(name));
  if (ColletAvailable()) ShowInFront(Control("ImageSpannzangeDisabled"));
  for (const char* name : kMachineOverlays) ShowInFront(Control(name));
  sbActualFunction->setEnabled(false);
  pButtonsRight->setEnabled(false);
  bWinkelSkalierungStart->setEnabled(true);
  bWinkelSkalierungAbbrechen->setEnabled(true);
  lWinkelSkalierungAnweisung->setText(QString::fromStdString(GetText(6, 170)));
}

void TFNewQuorvex::FitPreviewToGraphic() {
  if (Quorvex && Quorvex->Preview) Quorvex->Preview->Resize(pGrafik->width(), pGrafik->height());
}

// The pause runs on the program clock: the window goes on answering while it lasts.
void TFNewQuorvex::bWinkelSkalierungStartClick() {
  if (TwoPointPause->Enabled()) return;
  MirrorTimer->SetEnabled(false);
  ShowTimerW1->SetEnabled(false);
  ShowTimerW2->SetEnabled(false);
  AngleScaleStep = 1;
  TwoPointPause->SetEnabled(true);
}

void TFNewQuorvex::TwoPointPauseTimer() {
  TwoPointPause->SetEnabled(false);
  // A cancel inside the pause restored the window: nothing is started then.
  if (AngleScaleStep == 1 && CurrentZustand != ZsAngleScale) {
    bWinkelSkalierungAbbrechen->setEnabled(true);
    bWinkelSkalierungStart->setEnabled(false);
    ZustandOp(PUSH, ZsAngleScale);
    ImagePfeilRechtsClick();
  }
  MirrorTimer->SetEnabled(true);
  ShowTimerW1->SetEnabled(true);
  ShowTimerW2->SetEnabled(true);
}

void TFNewQuorvex::bWinkelSkalierungAbbrechenClick() {
  CancelTwoPointMeasurement([this] { RestoreTwoPointBar(); });
}

void TFNewQuorvex::RestoreTwoPointBar() {
  PanelAnleitung->hide();
  // The bar's end button goes with the bar, as at the run's end.
  BitBtn1->hide();
  FitPreviewToGraphic();
  AngleScaleStep = 0;
  for (QWidget* tab : {pbMainMenue, pbMain, pbGrafik}) tab->setEnabled(true);
  EnableGraphicControls(true);
  for (const char* name : kSetZeroPictures) Control(name)->setEnabled(true);
  for (const char* name : {"ImageDateiOeffnenDisabledMenue", "ImageDateiZuletztGeoeffnetDisabledMenue"}) {
    Control(name)->hide();
    Control(name)->raise();
  }
  SetEditOverlay(true);
  for (const char* name : {"ImageParameterDisabledMenue", "ImageWerkzeugDisabledMenue", "ImageProfilLadenDisabledMenue",
                           "ImageSpannzangeDisabled"}) {
    Control(name)->hide();
    Control(name)->raise();
  }
  for (const char* name : kMachineOverlays) {
    Control(name)->hide();
    Control(name)->raise();
  }
  sbActualFunction->setEnabled(true);
  pButtonsRight->setEnabled(true);
}

void TFNewQuorvex::cbMitWinkelClick() {
  const bool ticked = qobject_cast<QCheckBox*>(Control("cbMitWinkel"))->isChecked();
  twins::SetChecked("cbMitWinkel", ticked);
  Control("vWinkel")->setEnabled(ticked);
}

// Leaving the field stores the angle within the parameter's own limits (VETastGesExit).
void TFNewQuorvex::vWinkelChange() {
  auto* field = qobject_cast<TVarEdit*>(Control("vWinkel"));
  bool number = false;
  const double angle = field->text().trimmed().replace(',', '.').toDouble(&number);
  if (number && (angle > kAngleLimit || angle < -kAngleLimit)) {
    // The new text runs this handler once more, inside the limits.
    field->setText(QString::number(angle > 0 ? kAngleLimit : -kAngleLimit));
    return;
  }
  twins::SetText("vWinkel", field->text());
}
