/*
 * Saves and loads the parameter files from the main window's menu. Saving writes the password
 * state and protected codes to the registry, then saves the parameters for the job, or without a
 * path when no job is loaded. Save-as refuses any path that contains the reserved parameter file
 * name and asks again. Loading goes through the system file dialog or the program's own, as
 * WINDIALOG selects, and keeps the PWAK value across the load.
 */
#include <QDir>
#include <QFileDialog>
#include <string>

#include "app/FileNames.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "core/host/Protocol.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "settings/StoredCodes.h"
#include "ui/aux/FileOpenDialog.h"
#include "ui/aux/FileSaveDialog.h"
#include "ui/main/Quorvex.h"

namespace {
std::string JobParamFile() { return MakeExeFileName(JobFileName, "QVI"); }
std::string MainParamFile() { return MakeExeFileName(ExePath, "QVI"); }

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

QString StartFolder() {
  // The dialog starts in the job's folder, or the program's when no job is loaded; a path without
  // a slash gives the current folder.
  const std::string path = JobFileName.empty() ? ExePath : JobFileName;
  const size_t slash = path.find_last_of('/');
  return QString::fromStdString(slash == std::string::npos ? std::string(".") : path.substr(0, slash));
}

void AskReservedName(QWidget* owner) {
  auto* box = new TFrage(owner);
  Frage = box;
  box->Ask(15);
  delete box;
  Frage = nullptr;
}

// The own open dialog starts in the folder of the parameter save dialog, which it never shows.
void SetParameterDialogFolder(TQuorvex& w, const QString& folder) {
  // The hidden dialog is made once and kept by the window; later calls only move its folder.
  if (!w.SaveDialogP) {
    w.SaveDialogP = new QFileDialog(&w);
    w.SaveDialogP->setObjectName("SaveDialogP");
  }
  w.SaveDialogP->setDirectory(folder);
}

void SaveParametersAs(const std::string& path) {
  ProtocolLine("Save parameters as");
  ProtocolLine(path);
  SaveParamFiles(path);
  ParamsModified = 0;
}
}  // namespace

void TQuorvex::ParamSichernClick() {
  ProtocolLine("Save parameters");
  RegWriteValue(RegValueId::PasswortAktiv, UserLevelsOn ? 1 : 0, 0, nullptr);
  RegWriteValue(RegValueId::PasswortExperte, ProtectStoredCode(ParamTable[P::PW1].value), 0, nullptr);
  RegWriteValue(RegValueId::PasswortService, ProtectStoredCode(ParamTable[P::PW2].value), 0, nullptr);
  // An empty path is handed over when no job is loaded.
  SaveParamFiles(JobFileName.empty() ? std::string() : JobParamFile());
  ParamsModified = 0;
}

void TQuorvex::Laden1Click() {
  // MATINST is set to 2 and not restored. PWAK is read first and written back after the load, so a
  // loaded file cannot change it.
  ParamTable[P::MATINST].value = 2;
  const int32_t pwak = ParamTable[P::PWAK].value;
  std::string chosen;
  if (ParamTable[P::WINDIALOG].value == 1) {
    QFileDialog dialog(this, QString::fromStdString(GetText(5, 16)));
    dialog.setObjectName("OpenDialogP");
    dialog.setNameFilter("Quorvex Parameter (*.QVI *.QVW *.qvi *.qvw)");
    dialog.setDefaultSuffix("QVI");
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ShowModalForm(&dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().first().toStdString();
  } else {
    OpenDialogResult = 0;
    OpenDialogToFile = 1;
    OpenDialogKind = 2;
    SetParameterDialogFolder(*this, StartFolder());
    FOpen = new TFOpen(this);
    ShowModalForm(FOpen);
    delete FOpen;
    FOpen = nullptr;
    if (OpenDialogResult) chosen = OpenDialogFile.toStdString();
  }
  // Nothing is loaded when the dialog is cancelled or gives no file.
  if (!chosen.empty()) {
    ProtocolLine("Load parameters");
    LoadParamFiles(chosen);
  }
  ParamTable[P::PWAK].value = pwak;
}

void TQuorvex::ParamSichernalsClick() {
  if (ParamTable[P::WINDIALOG].value == 1) {
    const std::string reservedPath = JobFileName.empty() ? MainParamFile() : JobParamFile();
    // Only the file-name part of the reserved path is compared, lower-cased. Example: a reserved
    // path ending in job.QVI rejects any chosen path that contains job.qvi in any letter case.
    const std::string reserved = Lower(reservedPath.substr(reservedPath.find_last_of('/') + 1));
    QFileDialog dialog(this, QString::fromStdString(GetText(5, 28)), StartFolder());
    dialog.setObjectName("SaveDialogP");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter("*.QVI");
    dialog.setDefaultSuffix("QVI");
    for (;;) {
      // The selection is emptied before each showing, so a refused name is not offered again.
      dialog.selectFile(QString());
      // Cancel ends the command without saving. A reserved name shows question 15 and reopens the
      // dialog.
      if (ShowModalForm(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
      const std::string path = dialog.selectedFiles().first().toStdString();
      if (Lower(path).find(reserved) != std::string::npos) {
        AskReservedName(this);
        continue;
      }
      SaveParametersAs(path);
      return;
    }
  }
  // This branch is reached only without the system dialog, because the loop above always returns.
  // Here the whole reserved path, lower-cased, is searched for in the chosen path, and one TFSave
  // is reused across retries and freed once.
  const std::string reserved = Lower(JobFileName.empty() ? MainParamFile() : JobParamFile());
  ProposedSaveName = QStringLiteral("SavedParameter");
  SaveDialogKind = 4;
  FSave = new TFSave(this);
  for (;;) {
    // Reset before every showing, so a cancel ends the loop without saving.
    OpenDialogResult = 0;
    ShowModalForm(FSave);
    if (!OpenDialogResult) break;
    const std::string path = SaveDialogFile.toStdString();
    if (Lower(path).find(reserved) != std::string::npos) {
      AskReservedName(this);
      continue;
    }
    SaveParametersAs(path);
    break;
  }
  delete FSave;
  FSave = nullptr;
}

// No parked machine-type list is known here, so the reset road runs.
void TQuorvex::paramresetClick() {
  // This only pushes command 26 onto the state stack; nothing is reset in this call.
  CommandOp = 26;
  ZustandOp(PUSH, ZsCommand);
}
