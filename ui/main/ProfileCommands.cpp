// The Parameter menu's profile commands and the profile button: what each dialog offers and
// what the window shows after a profile was saved or loaded.
#include <QFileDialog>
#include <QFileInfo>
#include <memory>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/PositionRefresh.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "app/WorkOffsets.h"
#include "core/host/Protocol.h"
#include "job/JobLoadFlags.h"
#include "preview/DrawJob.h"
#include "settings/MachineSetupFile.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ProfilSelect.h"
#include "settings/Profilform.h"
#include "settings/RegistryValues.h"
#include "ui/aux/FileOpenDialog.h"
#include "ui/aux/FileSaveDialog.h"
#include "ui/main/LevellingImages.h"
#include "ui/main/OwnFileDialogs.h"
#include "ui/main/Quorvex.h"
#include "ui/main/WorkOffsetButtons.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/SaveTimeStamp.h"

namespace {
// The short forms name the same kinds, so the window lists what the writer gives either way.
const char kProfileMask[] = "*.QVMS *.QMS";
// The filter for selective profiles, offered beside the profile filter in the open dialog.
const char kSelectiveMask[] = "*.QVMTS *.QMTS";

// A WINDIALOG of 1 selects the system file dialogs, and any other value selects the program's own.
bool WindowsDialogs() { return ParamTable[P::WINDIALOG].value == 1; }

QString Text(int section, int id) { return QString::fromStdString(GetText(section, id)); }

QString StemOf(const QString& path) { return QFileInfo(path).completeBaseName(); }

// Writes pending parameter changes before a profile is saved, then clears the flag.
void SaveChangedParameters(TQuorvex& w) {
  if (!ParamsModified) return;
  w.ParamSichernClick();
  ParamsModified = 0;
}

// The system save dialog; empty when it was cancelled.
QString AskSystemSaveFile(TQuorvex& w, const QString& proposal, const QString& filter, const QString& suffix) {
  // Opens in the profile folder with the proposed name; setDefaultSuffix appends the suffix when
  // the entered name has none.
  QFileDialog dialog(&w, Text(5, 30), QString::fromStdString(ProfileDir));
  dialog.setObjectName("SaveDialogP");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(filter);
  dialog.setDefaultSuffix(suffix);
  dialog.selectFile(proposal);
  // A cancel or an empty selection gives an empty string, which every caller treats as no file.
  if (ShowModalForm(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

void SaveProfileAs(TQuorvex& w, const QString& path) {
  ProtocolLine("Save machine setting");
  SaveMachineSetupFile(path.toStdString(), false);
  // The shown profile name is the file name without its folder and its last extension.
  w.ProfileName = StemOf(path);
}

// The work offset of the loaded parameters becomes the zero point, shown on every button.
void ApplyLoadedWorkOffset(TQuorvex& w) {
  // UX, UY and UZ are marked dirty and a position refresh is requested, so the new zero point
  // counts as changed.
  ActivateWorkOffset(ActiveWorkOffset);
  for (int key : {P::UX, P::UY, P::UZ}) ParamTable[key].dirty = 1;
  PositionRefreshRequest = 1;
  if (w.Preview && w.JobLoaded) DrawJob();
  w.UpdatePreviewExtents();
  // Offsets 0 to 5 light their own button, and any other value, such as -1, lights button 6.
  ShowChosenWorkOffset(ActiveWorkOffset >= 0 && ActiveWorkOffset <= 5 ? ActiveWorkOffset : 6);
}

// Loads the setup file, writes the template for selective files, stores the name in the registry
// padded with eight spaces, refills the pages and restores PWAK to its value from before the
// dialog.
void LoadProfile(TQuorvex& w, const QString& path, int32_t pwak) {
  ProtocolLine("Load machine setting");
  ProtocolLine(path.toStdString());
  LoadMachineSetupFile(path.toStdString());
  w.WriteProfileTemplate(path);
  ProfileModified = 0;
  const QString name = StemOf(path);
  RegWriteValue(RegValueId::LastOpenedProfile, 0, 0, (name + "        ").toStdString().c_str());
  w.ProfileName = name;
  w.ShowProfileText(name);
  if (ParamTable[P::USEMULTIPLE0].value) ApplyLoadedWorkOffset(w);
  if (PagesDlg) {
    PagesDlg->FillAllPages();
    PagesDlg->ShowTechnologyTitleAfterProfileLoad();
  }
  ParamTable[P::PWAK].value = pwak;
  // Setting ParamsModified makes the loaded values count as unsaved for the next save command.
  ParamsModified = 1;
}
}  // namespace

// Saves the whole machine setting as kind 0 under a timestamp proposal, saving changed parameters
// first.
void TQuorvex::MaschineSichernClick() {
  ProfileSaveKind = 0;
  SaveChangedParameters(*this);
  const QString proposal = QString::fromStdString(SaveTimeStampNow());
  const QString path = WindowsDialogs()
                           ? AskSystemSaveFile(*this, proposal, QStringLiteral("Profil (%1)").arg(kProfileMask), "QVMS")
                           : AskOwnSaveFile(*this, 2, proposal);
  if (!path.isEmpty()) SaveProfileAs(*this, path);
}

void TQuorvex::MaschineLadenSelektivClick() {
  // Only the first line of TemplateName serves as the proposal.
  const QString templateProposal = TemplateName.section('\n', 0, 0);
  SelectiveSaveConfirmed = 0;
  {
    // The form is destroyed at the end of this block, before any file dialog opens;
    // SelectiveSaveConfirmed was cleared above, so only a confirmation during the form lets the
    // save go on.
    auto select = std::make_unique<TFProfilSelect>(this);
    select->SetTemplateFolder(QString::fromStdString(TemplateDir));
    ShowModalForm(select.get());
  }
  if (!SelectiveSaveConfirmed) return;
  SaveChangedParameters(*this);
  const int32_t kind = ProfileSaveKind;
  // Kind 2 proposes the template name and the other kinds a timestamp; after the save, kinds 1 and
  // 2 make the saved name the new template name.
  const QString proposal = kind == 2 ? templateProposal : QString::fromStdString(SaveTimeStampNow());
  QString path;
  if (WindowsDialogs()) {
    // The writer gives a selective file its own extension, whatever this dialog appends.
    path = kind == 0 ? AskSystemSaveFile(*this, proposal, Text(1, 133) + QStringLiteral("(%1)").arg(kProfileMask), "QVMS")
                     : AskSystemSaveFile(*this, proposal, Text(1, 134) + QStringLiteral("(%1)").arg(kSelectiveMask),
                                         "QVMSS");
  } else {
    path = AskOwnSaveFile(*this, 3, proposal);
  }
  if (path.isEmpty()) return;
  SaveProfileAs(*this, path);
  if (kind == 1 || kind == 2) TemplateName = ProfileName;
}

void TQuorvex::MaschineLadenClick() {
  // Unsaved parameters are first offered for saving through question 22.
  if (ParamsModified && AskOwnQuestion(this, 22) == QuestionOk) SaveParamFiles(std::string());
  ParamTable[P::MATINST].value = 2;
  // PWAK is kept so that LoadProfile can put it back after loading.
  const int32_t pwak = ParamTable[P::PWAK].value;
  QString path;
  if (WindowsDialogs()) {
    QFileDialog dialog(this, Text(5, 29), QString::fromStdString(ProfileDir));
    dialog.setObjectName("OpenDialogP");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({Text(1, 139) + QStringLiteral("(%1 %2)").arg(kProfileMask, kSelectiveMask),
                           Text(1, 133) + QStringLiteral("(%1)").arg(kProfileMask),
                           Text(1, 134) + QStringLiteral(" (%1)").arg(kSelectiveMask)});
    if (ShowModalForm(&dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      OpenDialogResult = 1;
      path = dialog.selectedFiles().first();
    }
  } else {
    // The own dialog reuses one QFileDialog, created on first use with the window as parent, and
    // opens in the profile folder, or in the program folder when none is set.
    if (!SaveDialogP) {
      SaveDialogP = new QFileDialog(this);
      SaveDialogP->setObjectName("SaveDialogP");
    }
    SaveDialogP->setDirectory(QString::fromStdString(ProfileDir.empty() ? ExeDir : ProfileDir));
    SaveDialogP->setWindowTitle(Text(5, 28));
    path = AskOwnOpenFile(*this, 3);
  }
  if (!path.isEmpty()) LoadProfile(*this, path, pwak);
}

void TQuorvex::ProfilBtnClick() {
  if (RefusedAtOperatorLevel()) return;
  const int32_t pwak = ParamTable[P::PWAK].value;
  // With system dialogs on the desktop UI the button runs the load command and restores PWAK;
  // otherwise the profile form opens.
  if (WindowsDialogs() && !TouchUiActive) {
    ParamTable[P::MATINST].value = 2;
    MaschineLadenClick();
    ParamTable[P::PWAK].value = pwak;
    return;
  }
  if (pZuletztGeoeffnet) pZuletztGeoeffnet->hide();
  auto* dialog = new TProfilform(this);
  ParamTable[P::MATINST].value = 2;
  const int result = ShowModalInstance(Profilform, dialog);
  // When a profile was accepted with a job loaded, the job's parameter files are reloaded over it,
  // levelling is applied again when a surface map is loaded, and a job reload is requested.
  if (result == QDialog::Accepted && Preview && JobLoaded) {
    // The job's own parameters stand over those of the new profile.
    LoadParamFiles(JobFileName);
    if (SurfaceMapLoaded && PagesDlg) imLevellingOnClick(*this, PagesDlg);
    if (PagesDlg) PagesDlg->FillAllPages();
    JobReloadRequest = 1;
  }
  // PWAK gets back its value from before the form, whatever the form set.
  ParamTable[P::PWAK].value = pwak;
}
