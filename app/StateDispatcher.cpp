/*
 * Runs the program's heartbeat. ZustandDispatch picks one step by CurrentZustand (homing, manual
 * moves, command sequencer, job run, dialogs and so on), then Tail publishes the state in the
 * registry value State. Many states also poll the registry for a remote command after their step.
 * The one-shot states, such as news, backup and firmware prompt, pop themselves with
 * ZustandOp(POP, 0) once done or not needed, so the previous state resumes. A step that returns
 * false skips publishing for that tick.
 */
#include "app/StateDispatcher.h"

#include <QWidget>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/DocumentOpen.h"
#include "app/ErrorDisplay.h"
#include "app/ModalForms.h"
#include "app/MotionMessageBox.h"
#include "app/PositionRefresh.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/SettingsBackup.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/LinkTimer.h"
#include "core/host/CoreFileTransfer.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "job/JobLoader.h"
#include "manual/ManualMove.h"
#include "operations/CommandSequencer.h"
#include "operations/Digitize.h"
#include "operations/Homing.h"
#include "operations/InputMessages.h"
#include "operations/Macro.h"
#include "operations/PosMove.h"
#include "operations/TeachIn.h"
#include "operations/ToolChange.h"
#include "platform/ProgramPaths.h"
#include "run/JobRun.h"
#include "settings/MachineSetupFile.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryRemoteCommand.h"
#include "settings/RegistryValues.h"
#include "settings/TypwahlForm.h"
#include "settings/WindowsVersion.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/main/Quorvex.h"

uint8_t NewsShown = 0;
uint8_t BackupDone = 0;
uint8_t BackupAllowedByWindows = 0;
int32_t LastPublishedState = -1;
int32_t LastSequencerResult = -1;

namespace {

// When null, the sequencer passes call COMMANDSENDEN.
SequencerStepFunction sequencerStep = nullptr;

constexpr int kMaxSequencerPasses = 16;

int32_t SequencerStep() { return sequencerStep ? sequencerStep() : COMMANDSENDEN(); }

// The idle housekeeping of states 0 and 1.
void IdleWork() {
  if (Quorvex) {
    Quorvex->WatchCamOutputFile();
    Quorvex->PollRegistryNewFile();
  }
  ProcessPositionRefresh();
}

// State 5: the sequencer advances as long as its step number keeps changing, up to 16
// passes a beat, until the start-up check is done; then one pass a beat.
void SequencerPasses() {
  // For example, results 3, 4, 4 starting from −1 give three passes. The third result repeats the
  // stored 4, so the loop breaks without storing it.
  for (int pass = 1;; ++pass) {
    const int32_t result = SequencerStep();
    // A cycle of the in-process core, once the channel has started it.
    if (ChannelIsOpen()) RunCoreCycleOnce();
    if (pass >= kMaxSequencerPasses || CurrentZustand != ZsCommand || result == LastSequencerResult ||
        StartupCheckDone)
      break;
    // Runs only when another pass follows.
    ReceivePump();
    LastSequencerResult = result;
  }
}

bool ReadErrorQuit(int32_t& value) {
  value = 0;
  // value is cleared first, so a failed read leaves it at 0. Only a positive value counts as a
  // quit.
  return RegReadValue(RegValueId::ErrorQuit, &value, nullptr, nullptr, 0) && value > 0;
}

void MachineTypeDialog() {
  // A dialog that is already open (TypwahlForm set) is not opened a second time.
  if (TypwahlForm) return;
  ProtocolLine("Meldung : Typwahl");
  TypwahlForm = new TTypwahlForm(nullptr);
  ShowModalForm(TypwahlForm);
  delete TypwahlForm;
  TypwahlForm = nullptr;
  ProtocolLine("Meldung gelöscht");
  if (Quorvex) {
    // Brings the main window back to the front after the modal dialog.
    Quorvex->raise();
    Quorvex->activateWindow();
  }
}

void SetParam(int n, int32_t value) {
  // The old and new values are logged before the table changes.
  LogParamChange(static_cast<unsigned>(n), ParamTable[n].value, value);
  ParamTable[n].value = value;
}

// State 24; true when the tick ends at once.
bool NewsOffer() {
  if (ParamTable[P::SHOWUPDNEWS].value == 1 && !NewsShown) {
    // TX 0 picks the German file name, and any other value the English one.
    const std::string path = ExeDir + (ParamTable[P::TX].value == 0 ? "NeueVersion.pdf" : "NewVersion.pdf");
    if (FileExists(path)) {
      ProtocolLine("Meldung : Update news");
      auto* box = new TFrage(Quorvex);
      Frage = box;
      const int32_t answer = box->Ask(26);
      if (answer == QuestionOk) OpenDocument(path);
      // Any other answer keeps SHOWUPDNEWS at 1, so the news is offered again on a later run.
      // NewsShown still stops it for this run.
      if (answer == QuestionOk || answer == QuestionNo) {
        SetParam(P::SHOWUPDNEWS, 0);
        SaveParamFiles("");
      }
      NewsShown = 1;
      delete box;
      Frage = nullptr;
      ProtocolLine("Meldung gelöscht");
      // The state stays at 24 this tick. On the next tick NewsShown is set, so the state pops.
      return true;
    }
  }
  ZustandOp(POP, 0);
  return false;
}

// State 25; true when the tick ends at once.
bool SettingsBackupStep() {
  if (!BackupDone) {
    const int32_t v = GetWindowsVersionNumber();
    // The number holds major·10 + minor: 61 prints as "6.1", and anything from 60 up allows the
    // backup.
    ProtocolLine("Windows Version: " + std::to_string(v / 10) + "." + std::to_string(v % 10));
    if (v >= 60) BackupAllowedByWindows = 1;
  }
  // A controller with its own core (variant 0) keeps its core files itself: no backup.
  if (ParamTable[P::BACKENA].value == 1 && !BackupDone && BackupAllowedByWindows && ControllerVariant != 0) {
    ProtocolLine("Backup wird erstellt");
    const std::string folder = BackupFolder(ControllerSerialNumber);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string name = BackupFileStem(local);
    if (FolderExists(folder)) {
      // An existing folder is thinned out before the new file is added. A missing one is created,
      // and any error is ignored.
      PruneBackups(folder, ParamTable[P::MAXBACK].value);
    } else {
      std::error_code ec;
      std::filesystem::create_directories(folder, ec);
    }
    // The writer leaves state 25 itself once the file is written.
    SaveMachineSetupFile(folder + "/" + name + ".QMS", true);
    // Blocks a second backup this run. If state 25 is still current on a later tick, the condition
    // fails and the state pops.
    BackupDone = 1;
    return true;
  }
  ZustandOp(POP, 0);
  return false;
}

// Asks only while the connection check found the firmware too old.
void FirmwarePrompt() {
  if (!FirmwareUpdateDue) {
    ZustandOp(POP, 0);
    return;
  }
  ProtocolLine("Aufforderung FirmwareUpdate");
  auto* box = new TFrage(Quorvex);
  Frage = box;
  box->Ask(27);
  delete box;
  Frage = nullptr;
  ProtocolLine("Meldung gelöscht");
  ZustandOp(POP, 0);
}

// One step; false when the tick ends at once (no tail).
bool Step() {
  int32_t quit = 0;
  switch (CurrentZustand) {
    // After loading, the idle work also runs in the same tick.
    case ZsJobLoaded:
      LoadJobFile();
      UpdateInputMessages(1);
      [[fallthrough]];
    case ZsIdle:
      IdleWork();
      PollRegistryCommand();
      break;
    case ZsHoming:
      HomingStep();
      PollRegistryCommand();
      break;
    case ZsManual: ManuellStep(); break;
    case ZsCommand:
      SequencerPasses();
      PollRegistryCommand();
      break;
    case ZsPosMove:
      PosMoveStep();
      PollRegistryCommand();
      break;
    case ZsJobRun:
      JobRunStep();
      PollRegistryCommand();
      break;
    case ZsSpecialFunctions: RunSpecialFunctions(); break;
    case ZsJoystickCalibration: JoystickCalibrationStep(); break;
    case ZsJoystickDrive: JoystickJogStep(); break;
    case ZsMacro:
      MacroStep();
      PollRegistryCommand();
      break;
    case ZsToolChange:
      ToolChangeStep();
      PollRegistryCommand();
      break;
    case ZsQuestion:
      // The remote quit value is handed to the open question box as its answer.
      if (ReadErrorQuit(quit) && Frage) Frage->RemoteAnswer(quit);
      break;
    case ZsDigitize: DigitizeStep(); break;
    case ZsTeachIn: TeachInStep(); break;
    case ZsMachineType: MachineTypeDialog(); break;
    case ZsErrorMessage:
      // A positive ErrorQuit closes the error message and clears Meldung.
      if (ReadErrorQuit(quit)) {
        CloseErrorMessage();
        Meldung = nullptr;
      }
      break;
    case ZsCoreUpload:
    case ZsCoreDownload: RunCoreFileTransfer(); break;
    case ZsStartNotice: ZustandOp(POP, 0); break;
    case ZsAngleScale: AngleScaleStep23(); break;
    // A true result from NewsOffer makes Step return false, so Tail is skipped for the tick.
    case ZsNewsNotice: return !NewsOffer();
    case ZsBackup: return !SettingsBackupStep();
    case ZsFirmwarePrompt: FirmwarePrompt(); break;
    default: break;
  }
  return true;
}

void Tail() {
  const int32_t oem = ParamTable[P::OEM].value;
  // OEM 6 and 7 save the parameters when a job run ends in state ZsJobLoaded or when the
  // tool-change state is left. Both cases compare against the state last published.
  if ((oem == 6 || oem == 7) && ((LastPublishedState == ZsJobRun && CurrentZustand == ZsJobLoaded) ||
                                 (LastPublishedState == ZsToolChange && CurrentZustand != ZsToolChange))) {
    if (Quorvex) Quorvex->ParamSichernClick();
  }
  // While a job file loads, State reads 19.
  constexpr int32_t kLoadingState = 19;
  int32_t publish = -1;
  // While a load is active, 19 is written once. After the load, the current state is written if it
  // differs from 19.
  if (JobLoadActive) {
    if (LastPublishedState != kLoadingState) publish = kLoadingState;
  } else if (CurrentZustand != LastPublishedState) {
    publish = CurrentZustand;
  }
  // An unchanged state causes no registry write.
  if (publish < 0) return;
  RegWriteValue(RegValueId::State, publish, 0, nullptr);
  LastPublishedState = publish;
}

}  // namespace

void SetSequencerStepForTest(SequencerStepFunction step) { sequencerStep = step; }

void ZustandDispatch() {
  // A second instance started with "-ena2inst" steps no machine; it only publishes.
  const bool runStep = !SecondInstanceAllowed;
  // The second instance never steps, so Tail runs on every call.
  if (runStep && !Step()) return;
  Tail();
}
