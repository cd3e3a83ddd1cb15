/*
 * Advances the updater one state per UpdateStep call: find the installation, reset the machine
 * selection, check that the command file opens, back up, show the versions, then wait in state 6
 * for state 7, which runs the chosen action. Errors go to state 99, which disables choices 1 to 3
 * and waits again; state 98 shows Done and ends the run through ExitProcess.
 */
#include "updater/UpdateStepMachine.h"

#include <cstdlib>

#include "platform/InstanceLock.h"
#include "updater/InstallationSearch.h"
#include "updater/PackageInstall.h"
#include "updater/SavedVersions.h"
#include "updater/UpdateCommands.h"
#include "updater/UpdaterFiles.h"
#include "updater/UpdaterMessages.h"
#include "updater/UpdaterWindow.h"

int UpdateState = 0;
FILE* CommandFile = nullptr;
std::function<void(int)> ExitProcess = [](int code) { std::exit(code); };

void ShowAdminHint() {
  UpdaterWindow.Label9.text = EnglishTexts ? "Please restart as admin" : "Bitte als Admin neu starten";
}

void CloseFilesAndExit() {
  CloseUpdateLog();
  if (CommandFile) std::fclose(CommandFile);
  CommandFile = nullptr;
  // Set before ExitProcess, since a hook that only leaves the event loop returns here, and state
  // 100 then falls to the default case, which does nothing.
  UpdateState = kStateEnded;
  ExitProcess(0);
}

bool InstallationWritable() {
  // A running Quorvex holds its instance lock; its files must not change under it.
  if (InstanceLock::HeldElsewhere("Quorvex4")) return false;
  // Mode "ab" tests write access to the program file without changing its contents.
  FILE* f = std::fopen(InstallationPath.c_str(), "ab");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool RefuseProtectedInstallation() {
  if (InstallationWritable()) return false;
  ShowUpdateMessage(17);
  ShowAdminHint();
  UpdateState = 99;
  return true;
}

void UpdateStep() {
  switch (UpdateState) {
    case 0:
      CommandFileName = MakeExeFileName(UpdaterPath, "CMD");
      UpdateLogFileName = MakeExeFileName(UpdaterPath, "LOG");
      OpenUpdateLog();
      if (FindInstallation()) {
        UpdateState = 1;
      } else {
        ShowUpdateMessage(1);
        UpdateState = 99;
      }
      break;
    case 1:
      ResetMachineSelection();
      UpdateState = 2;
      break;
    case 2:
      // Only tests that the file opens; it is opened again when the update choice runs.
      CommandFile = std::fopen(CommandFileName.c_str(), "rb");
      if (CommandFile) {
        std::fclose(CommandFile);
        CommandFile = nullptr;
        UpdateState = 3;
      } else {
        ShowUpdateMessage(74);
        UpdateState = 99;
      }
      break;
    case 3:
      BackupToOld();
      UpdateState = 4;
      break;
    case 4:
      ShowNewVersion();
      UpdateState = 5;
      break;
    case 5:
      FindSavedVersions();
      UpdateState = 6;
      break;
    case 6:
      // Nothing changes here until UpdateState is set to 7.
      break;
    case 7:
      switch (SelectedChoice()) {
        case 1:
          RunUpdateCommands();
          break;
        case 2:
          RestoreSavedVersion();
          break;
        case 3:
          DeleteSavedVersion();
          break;
        // Choice 4, or no choice, goes to state 98.
        default:
          UpdateState = 98;
          break;
      }
      break;
    case 98:
      ShowUpdateMessage(3);
      CloseFilesAndExit();
      break;
    case 99:
      SelectChoice(4);
      UpdaterWindow.RadioButton1.enabled = false;
      UpdaterWindow.RadioButton2.enabled = false;
      UpdaterWindow.RadioButton3.enabled = false;
      UpdateState = 6;
      break;
    default:
      break;
  }
}
