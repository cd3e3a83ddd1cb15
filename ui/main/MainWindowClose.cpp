/*
 * Shuts the main window down. The exit command and any close request reach closeEvent, which runs
 * FormCloseQuery; that may refuse or defer the close, and FormClose then restores the arrow
 * cursor. FormCloseQuery stops the timers at once and restarts them on each refusal. When it goes
 * ahead, it saves parameters and the last profile as configured, lets the side panel wind down,
 * deletes the side panel and stops the timers for good. FormDestroy logs the session length from
 * SessionStartTick and Tick, stores the window geometry and deletes the hand-over files.
 */
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <cstdio>
#include <string>

#include "app/FileNames.h"
#include "app/LogFile.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/StateDispatcher.h"
#include "app/ThreadedTimer.h"
#include "components/Image.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "manual/LeftManuell.h"
#include "operations/Macro.h"
#include "platform/Clock.h"
#include "settings/MacroFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/main/MainWindowRegistry.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

// FormDestroy subtracts this from Tick as unsigned values, so a wrapped tick counter still gives
// the right duration.
int32_t SessionStartTick = 0;

namespace {
// The side panel's last commands get this long to be answered before the close goes on.
constexpr uint32_t kWindDownLimitMs = 3000;

// This reads CurrentZustand directly, so the wind-down loop sees each state change the dispatcher
// makes.
bool Idle() { return CurrentZustand == ZsIdle || CurrentZustand == ZsJobLoaded; }
}  // namespace

void TQuorvex::Beenden1Click() {
  // ExitRequested is set before close(); each path of FormCloseQuery that refuses resets it to 0.
  ExitRequested = 1;
  close();
}

void TQuorvex::CloseMainWindow() {
  // The global window may be null; otherwise the close goes through closeEvent and its query like
  // any other.
  if (Quorvex) Quorvex->close();
}

void TQuorvex::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

// The profile part of the file bar's profile panel, without trailing blanks or controls.
std::string TQuorvex::ProfileTextForClose() const {
  // ShowProfileText writes a label, a space, the profile and eight blanks. Cutting from the
  // profile name drops the label, and the loop drops the trailing blanks. For example, "Profil
  // mill*        " gives "mill*".
  std::string text = FileStatusBarPanels[1] ? FileStatusBarPanels[1]->text().toStdString() : std::string();
  const std::string name = ProfileName.toStdString();
  // With an empty profile name the whole panel text is kept.
  const size_t at = name.empty() ? std::string::npos : text.find(name);
  if (at != std::string::npos) text = text.substr(at);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
  return text;
}

bool TQuorvex::FormCloseQuery() {
  std::string profile = ProfileTextForClose();
  SetTimersEnabled(false, false);
  // After an access failure the close goes ahead at once. There is no saving and no wind-down, and
  // the timers stay stopped.
  if (AccessFailureShown) return true;
  const auto refuse = [this] {
    ExitRequested = 0;
    SetTimersEnabled(true, false);
    return false;
  };
  if (JobRunning) return refuse();
  // A disabled Exit button (as with NoQuit) refuses every close, the window's own close button
  // included.
  if (ExitBtn && !ExitBtn->isEnabled()) return refuse();
  if (ParamTable[P::CLOSECONFIRM].value && !TouchUiActive) {
    auto* box = new TFrage(this);
    Frage = box;
    box->raise();
    // Only No refuses here; any other answer goes on with the close.
    const int32_t answer = box->Ask(23);
    delete box;
    Frage = nullptr;
    if (answer == QuestionNo) {
      // A close started from the touch UI returns to it and restarts the system timer.
      if (ExitFromTouch) {
        ExitFromTouch = 0;
        TouchUiActive = true;
        if (SystemTimer) SystemTimer->SetEnabled(true);
      }
      ExitRequested = 0;
      SetTimersEnabled(true, false);
      if (!TouchUiActive) ReloadRequest = 1;
      return false;
    }
  }
  // The first close with macro slot 2 defined runs that macro and refuses. CloseAfterMacro lets
  // the next close request pass this step.
  if (MacroTable[2] && !CloseAfterMacro) {
    SetTimersEnabled(true, false);
    ExitRequested = 0;
    PendingMacro = 2;
    ZustandOp(PUSH, ZsMacro);
    CloseAfterMacro = 1;
    return false;
  }
  const int32_t oem = ParamTable[P::OEM].value;
  // OEM 6 or 7, or CLOSEANDSAVE, saves without asking. The profile is stored unless its name
  // contains "default".
  if (oem == 6 || oem == 7 || ParamTable[P::CLOSEANDSAVE].value) {
    ParamSichernClick();
    ParamsModified = 0;
    if (ProfileName.indexOf(QStringLiteral("default")) < 0)
      RegWriteValue(RegValueId::LastOpenedProfile, 0, 0, profile.c_str());
  }
  if (PagesDlg) {
    if (PagesDlg->cbBeendenMitSicherheitsAbfrage)
      PagesDlg->cbBeendenMitSicherheitsAbfrage->setChecked(ParamTable[P::CLOSECONFIRM].value > 0);
    if (PagesDlg->cbParameterImmerSpeichern)
      PagesDlg->cbParameterImmerSpeichern->setChecked(ParamTable[P::CLOSEANDSAVE].value > 0);
  }
  ReleasePreview();
  // If any of the three display parameters differs from its edit value, all three take their edit
  // values.
  if (ParamTable[P::BACKGRND].value != ParamTable[P::BACKGRND].editValue ||
      ParamTable[P::GRID].value != ParamTable[P::GRID].editValue ||
      ParamTable[P::SHOWAXIS].value != ParamTable[P::SHOWAXIS].editValue)
    for (int n : {P::BACKGRND, P::GRID, P::SHOWAXIS}) ParamTable[n].value = ParamTable[n].editValue;
  // Question 1 is asked only in the classic UI, with modified parameters and PCC at 0. Declining
  // stores the profile without its first '*', so "mill*" becomes "mill".
  if (!TouchUiActive && ParamsModified && ParamTable[P::PCC].value == 0) {
    auto* box = new TFrage(this);
    Frage = box;
    const int32_t answer = box->Ask(1);
    delete box;
    Frage = nullptr;
    if (answer == QuestionOk) {
      ParamSichernClick();
      ParamsModified = 0;
    } else if (const size_t star = profile.find('*'); star != std::string::npos) {
      profile.erase(star, 1);
    }
    RegWriteValue(RegValueId::LastOpenedProfile, 0, 0, profile.c_str());
  } else if (ParamsSavedFromDialog) {
    RegWriteValue(RegValueId::LastOpenedProfile, 0, 0, profile.c_str());
  }
  if (LeftManuellClass) {
    if (pLeft && pLeft->isVisible()) {
      LeftManuellClass->SwitchManualOutputs(0);
      // Bounded: a state machine that never comes to rest must not keep the program open.
      const uint32_t start = timeGetTime();
      // The loop runs the receive pump, the state dispatcher and the event loop so that pending
      // states can return to idle. For example, with start at 1000 the loop gives up at Tick 4001,
      // because 3001 exceeds the limit.
      for (;;) {
        Tick = static_cast<int32_t>(timeGetTime());
        if (Idle()) break;
        if (static_cast<uint32_t>(Tick) - start > kWindDownLimitMs) {
          ProtocolLine("Close : side panel not idle, closing anyway");
          break;
        }
        ReceivePump();
        ZustandDispatch();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
      }
    }
    // Clearing ownLeftManuell_ when it is the same object keeps it from being deleted a second
    // time.
    if (LeftManuellClass == ownLeftManuell_) ownLeftManuell_ = nullptr;
    delete LeftManuellClass;
    LeftManuellClass = nullptr;
  }
  // The timers are stopped for good only on this path; every refusal above enabled them again.
  SetTimersEnabled(false, true);
  return true;
}

void TQuorvex::FormClose() {
  if (ArrowCursor) setCursor(*ArrowCursor);
}

void TQuorvex::FormDestroy() {
  Destroying = 1;
  // For example, d = 3723000 ms is logged as 01:02:03.
  const uint32_t d = static_cast<uint32_t>(Tick) - static_cast<uint32_t>(SessionStartTick);
  char line[64];
  std::snprintf(line, sizeof line, "End session  %02u:%02u:%02u", d / 3600000u, (d % 3600000u) / 60000u,
                (d % 60000u) / 1000u);
  WriteLogFile(line);
  StopHeartbeat();
  // A close that began in the touch UI leaves the stored geometry unchanged.
  if (!ExitFromTouch) {
    const Qt::WindowStates s = windowState();
    // Minimized takes precedence over maximized; the state is stored as 1, 2 or 0 for normal.
    const int32_t state = s & Qt::WindowMinimized ? 1 : s & Qt::WindowMaximized ? 2 : 0;
    RegWriteValue(RegValueId::MainState, state, 0, nullptr);
    RegWriteValue(RegValueId::MainWidth_V4, width(), 0, nullptr);
    RegWriteValue(RegValueId::MainLeft_V4, x(), 0, nullptr);
    RegWriteValue(RegValueId::MainHeight_V4, height(), 0, nullptr);
    RegWriteValue(RegValueId::MainTop_V4, y(), 0, nullptr);
    RegWriteValue(RegValueId::Viewport, ViewMode, 0, nullptr);
    RegWriteValue(RegValueId::ScreenSize_V4, ParamTable[P::SCREEN].value, 0, nullptr);
    ProtocolLine("SavePositionMainWindow ok");
  }
  WriteRegistryAtMainWindowClose();
  // The hand-over files tell other programs about this session; none may outlive it.
  for (const std::string* name : {&FilFileName, &RdyFileName, &LenFileName})
    if (!name->empty()) std::remove(name->c_str());
  // The CAM temporary file is removed only when a program folder is known.
  if (!ExePath.empty()) DeleteCamTmpFile();
}
