#include <QLabel>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/ThreadedTimer.h"
#include "components/ClockTimer.h"
#include "core/host/ReceiveState.h"
#include "operations/Macro.h"
#include "settings/MacroFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchImage.h"

namespace {
int32_t AskQuestion(QWidget* owner, int32_t kind) {
  auto* box = new TFrage(owner);
  Frage = box;
  box->raise();
  const int32_t answer = box->Ask(kind);
  delete box;
  Frage = nullptr;
  return answer;
}

// The profile's name only: without the unsaved-changes mark, which no saved profile carries.
void StoreLastProfile(QString profile) {
  const qsizetype mark = profile.indexOf('*');
  if (mark >= 0) profile.remove(mark, 1);
  RegWriteValue(RegValueId::LastOpenedProfile, 0, 0, profile.toStdString().c_str());
}
}  // namespace

// The exit button: confirm, offer to save changed parameters, then let the next tick end the
// window.
void TFNewQuorvex::ColorBut12Click() {
  HideMenuPages();
  Image("ImageExit")->show();
  Image("ImageExitEnabled")->hide();
  QString profile;
  if (Quorvex && Quorvex->FileStatusBarPanels[1]) {
    const QString caption = Quorvex->FileStatusBarPanels[1]->text();
    profile = caption.mid(std::max<qsizetype>(0, caption.indexOf(Quorvex->ProfileName))).trimmed();
  }
  // No to the exit question drops the exit and changes nothing else.
  if (ParamTable[P::CLOSECONFIRM].value != 0 && AskQuestion(this, 23) == QuestionNo) return;
  if (ParamsModified && ParamTable[P::PCC].value == 0) {
    if (AskQuestion(this, 1) == QuestionOk) {
      if (Quorvex) Quorvex->ParamSichernClick();
      ParamsModified = 0;
    }
    StoreLastProfile(profile);
  } else if (Quorvex && Quorvex->ParamsSavedFromDialog) {
    StoreLastProfile(profile);
  }
  ExitRequested = 1;
}

void TFNewQuorvex::Button7Click() { ColorBut12Click(); }

// With a program-end macro the window waits for it; the tick closes it once the macro has
// left its state.
void TFNewQuorvex::RunExit() {
  if (MacroTable[2]) {
    CloseAfterMacro = 1;
    PendingMacro = 2;
    ZustandOp(PUSH, ZsMacro);
    return;
  }
  CloseWindow();
}

void TFNewQuorvex::CloseWindow() {
  if (Quorvex) Quorvex->setWindowState(Quorvex->windowState() | Qt::WindowMinimized);
  MirrorWatchdog->SetEnabled(false);
  MirrorTimer->SetEnabled(false);
  ShowTimerW1->SetEnabled(false);
  ShowTimerW2->SetEnabled(false);
  close();
}
