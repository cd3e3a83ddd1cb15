// The touch window's switch pictures: the critical area and the move grid mirror the classic
// window's state and run its switching; the levelling runs the classic switch; the pilot
// laser is the window's own box and switches the third pair of manual outputs.
#include <QCheckBox>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "manual/ManualMove.h"
#include "ui/main/CriticalAreaSwitch.h"
#include "ui/main/LevellingImages.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchHover.h"
#include "ui/touch/TouchImage.h"

namespace {
const HoverPair& PilotLaserPair() {
  for (const HoverPair& pair : TouchHoverPairs())
    if (qstrcmp(pair.picture, "ImagePilotLaser") == 0) return pair;
  Q_UNREACHABLE();
}
}  // namespace

// The line is only named here; the sender sends it once the channel is free.
void TFNewQuorvex::imKritischerBereichAnClick() {
  if (Quorvex) SwitchCriticalArea(*Quorvex, CriticalArea, CriticalAreaStateBefore);
  if (CriticalAreaTimer) CriticalAreaTimer->SetEnabled(true);
}

void TFNewQuorvex::CriticalAreaTimerTimer() {
  if ((!Quorvex || !StepCriticalAreaSender(*Quorvex, CriticalArea, CriticalAreaStateBefore)) && CriticalAreaTimer)
    CriticalAreaTimer->SetEnabled(false);
}

void TFNewQuorvex::CheckCriticalAreaQuiet(int32_t limit) {
  if (!CriticalArea.CheckQuiet(limit, Tick) && CriticalAreaTimer) CriticalAreaTimer->SetEnabled(false);
}

// Inverting the box runs its click handler, which does the switching.
void TFNewQuorvex::ImagePilotLaserEinClick() { cbUsePilotLaser->setChecked(!cbUsePilotLaser->isChecked()); }

void TFNewQuorvex::cbUsePilotLaserClick() {
  if (CheckBoxSyncGuard) return;
  ImagePilotLaserAusMouseEnter();
  CheckBoxSyncGuard = 1;
  SwitchManualOutputs(3);
  CheckBoxSyncGuard = 0;
}

void TFNewQuorvex::ImagePilotLaserAusMouseEnter() { Hover->Enter(PilotLaserPair()); }
void TFNewQuorvex::ImagePilotLaserAusEnabledMouseLeave() { Hover->Leave(PilotLaserPair()); }

// Runs the classic switch, which turns the mode over; the view buttons call it only while the
// mode is on, to end it before they act.
void TFNewQuorvex::imMoveGitterOffClick() {
  Image("imMoveGitterOn")->hide();
  ShowInFront(Image("imMoveGitterOff"));
  if (Quorvex) Quorvex->imMoveGitterClick();
}

void TFNewQuorvex::imMoveGitterOffMouseEnter() {
  TTouchImage* on = Image("imMoveGitterOn");
  on->show();
  on->setToolTip(QString::fromStdString(GetText(7, 70)));
  Image("imMoveGitterOff")->hide();
  on->raise();
}

void TFNewQuorvex::imMoveGitterOnMouseLeave() {
  if (Quorvex && Quorvex->GridMoveMode) return;
  Image("imMoveGitterOn")->hide();
  ShowInFront(Image("imMoveGitterOff"));
}

void TFNewQuorvex::imLevellingOnClick(QObject* sender) {
  if (Quorvex) ::imLevellingOnClick(*Quorvex, sender);
}

void TFNewQuorvex::imLevellingOffClick(QObject* sender) { imLevellingOnClick(sender); }
