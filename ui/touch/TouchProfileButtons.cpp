// The touch window's profile and parameter-file buttons: which own file dialog opens in which
// mode, what it proposes, and the names kept afterwards.
#include <QFileDialog>
#include <QFileInfo>
#include <memory>

#include "app/FileNames.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "core/host/Protocol.h"
#include "settings/MachineSetupFile.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamFiles.h"
#include "settings/ProtectedParamFile.h"
#include "ui/aux/FileOpenDialog.h"
#include "ui/aux/FileSaveDialog.h"
#include "settings/ProfilSelect.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/ClassicCommand.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/SaveTimeStamp.h"

namespace {
// Parameter files start in the job's folder, or in the program's.
QString ParameterStartFolder() {
  // An empty JobFileName means no job is loaded, so the program's folder is used.
  if (JobFileName.empty()) return QString::fromStdString(ExeDir);
  return QFileInfo(QString::fromStdString(JobFileName)).absolutePath();
}

// The own save dialog in the kind set before, shown modally; true when a file was chosen.
bool AskSaveFile(QWidget* owner) {
  // Reset first, so a dialog closed without a choice reads as no file.
  Quorvex->OpenDialogResult = 0;
  FSave = new TFSave(owner);
  ShowModalForm(FSave);
  // FSave is shared and is cleared after deletion, so nothing reaches the deleted dialog.
  delete FSave;
  FSave = nullptr;
  return Quorvex->OpenDialogResult != 0;
}

void SaveProfile(const QString& path) {
  ProtocolLine("Save machine setting");
  SaveMachineSetupFile(path.toStdString(), false);
  // completeBaseName drops only the last suffix, so "/a/mill.v2.cfg" becomes "mill.v2".
  Quorvex->ProfileName = QFileInfo(path).completeBaseName();
}

// The save-dialog settings that the own dialogs start their parameter files in.
void HandOverParameterFolder(TQuorvex& w, const QString& folder, const QString& title) {
  // Created on first use with Quorvex as parent, then reused on later calls.
  if (!w.SaveDialogP) {
    w.SaveDialogP = new QFileDialog(&w);
    w.SaveDialogP->setObjectName("SaveDialogP");
  }
  w.SaveDialogP->setDirectory(folder);
  w.SaveDialogP->setWindowTitle(title);
}

void SaveChangedParameters() {
  if (!ParamsModified) return;
  Quorvex->ParamSichernClick();
  // The flag is cleared only after a save has actually run.
  ParamsModified = 0;
}
}  // namespace

void TFNewQuorvex::bProfilSichernClick() {
  if (!Quorvex) return;
  // Kind 0 is the full-profile save; the selective save reads the kind back after its own dialog.
  Quorvex->ProfileSaveKind = 0;
  SaveChangedParameters();
  ProposedSaveName = QString::fromStdString(SaveTimeStampNow());
  pParameter->hide();
  Quorvex->SaveDialogKind = 2;
  if (AskSaveFile(this)) SaveProfile(Quorvex->SaveDialogFile);
  RefreshMainView();
}

void TFNewQuorvex::bProfilSichernSelektivClick() {
  pParameter->hide();
  if (!Quorvex) return;
  // Only the first line of the template name is proposed.
  const QString templateName = Quorvex->TemplateName.section('\n', 0, 0);
  {
    // The scope destroys the selection form before the flags it leaves on Quorvex are read.
    auto select = std::make_unique<TFProfilSelect>(this);
    select->SetTemplateFolder(QString::fromStdString(TemplateDir));
    ShowModalForm(select.get());
  }
  if (Quorvex->SelectiveSaveConfirmed) {
    SaveChangedParameters();
    const int32_t kind = Quorvex->ProfileSaveKind;
    // Kind 2 proposes the template's own name, and any other kind proposes a time stamp.
    ProposedSaveName = kind == 2 ? templateName : QString::fromStdString(SaveTimeStampNow());
    Quorvex->SaveDialogKind = 3;
    if (AskSaveFile(this)) {
      SaveProfile(Quorvex->SaveDialogFile);
      // Kinds 1 and 2 make the newly saved profile the template.
      if (kind == 1 || kind == 2) Quorvex->TemplateName = Quorvex->ProfileName;
    }
  }
  RefreshMainView();
}

void TFNewQuorvex::bProfilLadenClick() {
  pParameter->hide();
  if (Quorvex) Quorvex->ProfilBtnClick();
  RefreshMainView();
}

void TFNewQuorvex::ImageProfilLadenClick() {
  OpenModalBracket("ImageProfilLaden");
  if (Quorvex) Quorvex->ProfilBtnClick();
  CloseMenuWindowBackdrop();
  EnableOperationImages(true);
  EnableMenuBar(true);
}

void TFNewQuorvex::bParameterSichernClick() {
  pParameter->hide();
  if (Quorvex) Quorvex->ParamSichernClick();
  RefreshMainView();
}

void TFNewQuorvex::bParameterSichernAlsClick() {
  pParameter->hide();
  if (!Quorvex) return;
  // The protected file's name comes from the job file, or from the program's path when no job is
  // loaded.
  const std::string protectedFile = MakeExeFileName(JobFileName.empty() ? ExePath : JobFileName, "QVI");
  HandOverParameterFolder(*Quorvex, ParameterStartFolder(), QString::fromStdString(GetText(5, 28)));
  ProposedSaveName = QStringLiteral("SavedParameter");
  Quorvex->SaveDialogKind = 4;
  FSave = new TFSave(this);
  // The dialog is reopened until a name other than the protected file is chosen or the dialog is
  // closed without one.
  for (;;) {
    Quorvex->OpenDialogResult = 0;
    ShowModalForm(FSave);
    if (!Quorvex->OpenDialogResult) break;
    // The chosen name is used as given; only the protected file is refused.
    const std::string chosen = Quorvex->SaveDialogFile.toStdString();
    if (NamesProtectedParamFile(chosen, protectedFile)) {
      // Question 15 explains the refusal, then the same dialog is shown again.
      AskOwnQuestion(this, 15);
      continue;
    }
    ProtocolLine("Save parameters as");
    ProtocolLine(chosen);
    SaveParamFiles(chosen);
    ParamsModified = 0;
    break;
  }
  // The single FSave serves every pass of the loop and is deleted once after it.
  delete FSave;
  FSave = nullptr;
  RefreshMainView();
}

void TFNewQuorvex::bParameterLadenClick() {
  pParameter->hide();
  if (!Quorvex) return;
  Quorvex->OpenDialogToFile = 1;
  HandOverParameterFolder(*Quorvex, ParameterStartFolder(), QString::fromStdString(GetText(5, 28)));
  Quorvex->OpenDialogKind = 2;
  Quorvex->OpenDialogResult = 0;
  FOpen = new TFOpen(this);
  ShowModalForm(FOpen);
  delete FOpen;
  FOpen = nullptr;
  // Parameters are loaded only when the dialog returned a file.
  if (Quorvex->OpenDialogResult) {
    ProtocolLine("Load parameters");
    LoadParamFiles(Quorvex->OpenDialogFile.toStdString());
  }
}
