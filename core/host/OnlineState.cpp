/*
 * Switches the program between online and offline with the controller and shows the motion state.
 * GoOnline and SwitchOffline each set ControllerOffline and the status text and enable or disable
 * the menu actions and touch buttons. Going online also raises parameter reload flags and marks
 * the controller's copies as unsent. Going offline deletes the files named by LenFileName and
 * RdyFileName. MachineLocked decides both the registry ready values and the lock message that
 * ShowMotionState sends.
 */
#include "core/host/OnlineState.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <cstdio>
#include <initializer_list>

#include "app/ErrorDisplay.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "run/JobRun.h"
#include "run/RunControl.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

uint8_t MachineLocked = 0;
uint8_t AxesMoving = 0;
int32_t MachineLockShown = 0;

namespace {

void SetPanel(int panel, int32_t textId) {
  // The text is set only when both the window and its panel exist.
  if (Quorvex && Quorvex->StatusBarPanels[panel])
    Quorvex->StatusBarPanels[panel]->setText(QString::fromStdString(GetText(6, textId)));
}

// Null entries in the list are skipped.
template <typename Control>
void Enable(std::initializer_list<Control*> controls, bool on) {
  for (Control* c : controls)
    if (c) c->setEnabled(on);
}

// The controller copies that the next parameter transfer must send again.
void ForgetControllerCopies() {
  for (int key : {P::RRX, P::RRY, P::RRZ, P::GR1X, P::GR1Y, P::GR1Z, P::GR2X, P::GR2Y, P::GR2Z, P::GM1X, P::GM1Y,
                  P::GM1Z, P::GM2X, P::GM2Y, P::GM2Z, P::GEX, P::GEY, P::GEZ, P::OFFSETX, P::OFFSETY, P::OFFSETZ})
    ParamTable[key].sentValue = -1;
  // Ten tools, or thirty with WERK30.
  const int tools = ParamTable[P::WERK30].value ? 30 : 10;
  for (int k = 0; k < tools; ++k)
    for (int first : {P::WE1, P::WV1, P::WBD1, P::WAU1}) ParamTable[first + k].sentValue = -1;
}

// Steps 2 to 8 of going offline.
void SwitchOffline() {
  ProtocolLine("Connection offline");
  ControllerOffline = 1;
  SetPanel(0, 22);
  if (Quorvex) Enable<QAction>({Quorvex->SIGNALTEST1, Quorvex->Motortest1, Quorvex->SpindelWarmlauf}, false);
  if (TouchUiActive && FNewQuorvex) {
    Enable<QPushButton>({FNewQuorvex->bMotorTest, FNewQuorvex->SpindelWarmlauf, FNewQuorvex->bSignalTest}, false);
    if (FNewQuorvex->svManuell && FNewQuorvex->svManuell->isVisible()) EndeMan();
  }
  if (Quorvex) Enable<QAction>({Quorvex->Steuerung1, Quorvex->rehoming, Quorvex->paramreset, Quorvex->flaeche}, false);
  if (TouchUiActive && FNewQuorvex) Enable<QPushButton>({FNewQuorvex->bDigitalisieren}, false);
  if (Quorvex) Enable<QAction>({Quorvex->MaschineSichern, Quorvex->MaschineLaden, Quorvex->teachin}, false);
  if (PagesDlg)
    Enable<QCheckBox>({PagesDlg->wartenaufstart, PagesDlg->wartenaufz, PagesDlg->wartenaufspindel,
                       PagesDlg->wartenaufspannung},
                      false);
  ClearSaved();
  for (const std::string* name : {&LenFileName, &RdyFileName})
    if (!name->empty()) std::remove(name->c_str());
  RegWriteValue(RegValueId::MachineReady, 0, 0, nullptr);
  RegWriteValue(RegValueId::IsOnline, 0, 0, nullptr);
}

}  // namespace

void GoOnline() {
  ProtocolLine("Connection online");
  ControllerOffline = 0;
  SetPanel(0, 21);
  if (Quorvex) Enable<QAction>({Quorvex->SIGNALTEST1, Quorvex->Motortest1, Quorvex->SpindelWarmlauf}, true);
  if (TouchUiActive && FNewQuorvex)
    Enable<QPushButton>({FNewQuorvex->SpindelWarmlauf, FNewQuorvex->bMotorTest, FNewQuorvex->bSignalTest}, true);
  if (Quorvex) Enable<QAction>({Quorvex->Steuerung1, Quorvex->paramreset, Quorvex->flaeche}, true);
  if (TouchUiActive && FNewQuorvex) Enable<QPushButton>({FNewQuorvex->bDigitalisieren}, true);
  if (Quorvex) Enable<QAction>({Quorvex->MaschineSichern, Quorvex->MaschineLaden, Quorvex->teachin}, true);
  for (int flag : {1, 2, 8, 9, 10, 11}) ParamReloadFlags[flag] = 1;
  ForgetControllerCopies();
  ClearSaved();
  // While the machine is locked, the ready and online values in the registry are left as they
  // were.
  if (!MachineLocked) {
    RegWriteValue(RegValueId::MachineReady, 1, 0, nullptr);
    RegWriteValue(RegValueId::IsOnline, 1, 0, nullptr);
  }
}

void GoOffline() {
  const int32_t state = ZustandOp(REQUEST, 0);
  // From any other state, or when already offline, only SwitchOffline runs. Manual mode is ended
  // before the error display.
  if (!ControllerOffline && (state == ZsManual || state == ZsIdle || state == ZsJobLoaded)) {
    ControllerOffline = 1;
    if (state == ZsManual) EndeMan();
    // The display of error 100 goes offline itself (and finds the program offline already).
    ShowError(100);
  }
  SwitchOffline();
}

void ShowMotionState(int32_t moving) {
  if (MachineLocked) {
    // The lock message goes out on every call while locked. MachineLockShown makes the release
    // message go out only once after unlocking.
    TQuorvex::ControllerChannel.SendString("@Q203,1\r");
    MachineLockShown = 1;
    if (Quorvex) Quorvex->MotionPanelOwnerDrawn = 1;
    AxesMoving = 0;
    SetPanel(2, 144);
  } else {
    if (MachineLockShown) {
      TQuorvex::ControllerChannel.SendString("@Q203,0\r");
      MachineLockShown = 0;
    }
    if (Quorvex) Quorvex->MotionPanelOwnerDrawn = 0;
    // Values other than 0 and 1 leave AxesMoving and the panel unchanged.
    if (moving == 0) {
      AxesMoving = 0;
      SetPanel(2, 28);
    } else if (moving == 1) {
      AxesMoving = 1;
      SetPanel(2, 29);
    }
  }
  // The status bar is repainted so the panel text and owner-drawn flag take effect.
  if (Quorvex && Quorvex->StatusBar) Quorvex->StatusBar->update();
}
