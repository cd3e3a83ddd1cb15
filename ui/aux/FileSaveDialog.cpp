/*
 * Builds the save dialog on TOwnFileDialog: a name field above the file list, with the title, mask
 * and start folder chosen by Quorvex->SaveDialogKind. Clicking a file copies its name into the
 * field. OK joins the folder and the field's text into SaveDialogFile and sets OpenDialogResult to
 * 1; Cancel sets it to 0.
 */
#include "ui/aux/FileSaveDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>

#include "app/FormScaling.h"
#include "app/HelpDocument.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "components/VarEdit.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

TFSave* FSave = nullptr;

namespace {
constexpr int kMenuHeight = 40;
// Handed to the name field through SetVorKommaStellen.
constexpr int kNameLength = 60;
const TOwnFileDialog::GeometryIds kGeometry = {RegValueId::SaveWidth, RegValueId::SaveLeft, RegValueId::SaveHeight,
                                               RegValueId::SaveTop, RegValueId::SaveDirectoyWidth};
}  // namespace

TFSave::TFSave(QWidget* owner) : TOwnFileDialog(owner, "FSave", 796, 461, kMenuHeight, 241, 21) {
  setProperty("Tag", kFormTag);
  dirExtentGrowsOnly_ = true;
  firstShrinkExtra_ = 10;
  vSaveName = new TVarEdit(pLaserMenue);
  vSaveName->setObjectName("vSaveName");
  vSaveName->SetTyp(typString);
  vSaveName->SetVorKommaStellen(kNameLength);
  vSaveName->SetAutoSize(false);
  vSaveName->SetEingabeLeft(200);
  vSaveName->SetEingabeTop(100);
  vSaveName->SetEingabeWidth(750);
  vSaveName->SetEingabeHeight(400);
  vSaveName->setGeometry(260, 6, width() - 260 - 20, 28);
  connect(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
  connect(FileListBox1, &QListWidget::itemDoubleClicked, this, [this] { FileListBox1DblClick(); });

  if (!TouchUiActive) ReadGeometry(kGeometry);
  // The touch UI's proposal is used when that window exists, otherwise the main window's, else
  // none.
  const QString proposal = TouchUiActive && FNewQuorvex ? FNewQuorvex->ProposedSaveName
                           : Quorvex                    ? Quorvex->ProposedSaveName
                                                        : QString();
  vSaveName->SetInitialWert(proposal);

  // Without the main window the dialog saves a parameter file.
  Kind = Quorvex ? Quorvex->SaveDialogKind : 4;
  const QString profiles = QString::fromStdString(ProfileDir);
  switch (Kind) {
    case 2:
      setWindowTitle(QString::fromStdString(GetText(5, 30)));
      SetFileMask(FileMask(QStringLiteral("*.QVMS;*.QMS")), false);
      GoToStartFolder(profiles);
      break;
    case 3:
      setWindowTitle(QString::fromStdString(GetText(5, 28)));
      SetFileMask(FileMask(QStringLiteral("*.QVMTS;*.QMTS")), false);
      GoToStartFolder(profiles);
      break;
    default: {
      setWindowTitle(QString::fromStdString(GetText(5, 28)));
      SetFileMask(FileMask(QStringLiteral("*.QVI")), false);
      // The caller hands the parameter file's folder over in the save-dialog settings.
      const QFileDialog* settings = Quorvex ? (Quorvex->SaveDialogP ? Quorvex->SaveDialogP : Quorvex->OpenDialog) : nullptr;
      const QString folder = settings ? settings->directory().path() : QString();
      GoToStartFolder(folder == QLatin1String("0") ? QString() : folder);
      break;
    }
  }
  if (FormScalingOn) {
    if (TouchUiActive)
      PlaceInMenuArea(false);
    else
      ScaleByScreenClass();
  }
}

TFSave::~TFSave() {
  if (!TouchUiActive) WriteGeometry(kGeometry);
}

void TFSave::AfterResize() {
  // Keeps the field 20 pixels from the right edge, and its width never goes below zero.
  if (vSaveName) vSaveName->resize(std::max(0, width() - vSaveName->x() - 20), vSaveName->height());
}

void TFSave::CopyFileName() {
  PageFileList = true;
  const QString name = SelectedFile();
  // An empty selection leaves the name already typed in place.
  if (!name.isEmpty()) vSaveName->SetInitialWert(name);
}

void TFSave::FileListBox1Click() { CopyFileName(); }
void TFSave::FileListBox1DblClick() { CopyFileName(); }

void TFSave::OkClick() {
  const QString name = vSaveName->GetErgebnis().toString();
  // Without a name the dialog stays open.
  if (name.isEmpty() || !Quorvex) return;
  PathScratch = Folder().endsWith('/') ? Folder() : Folder() + '/';
  Quorvex->SaveDialogFile = PathScratch + name;
  RestoreGraphic();
  Quorvex->OpenDialogResult = 1;
  Close(true);
}

void TFSave::CancelClick() {
  RestoreGraphic();
  if (Quorvex) Quorvex->OpenDialogResult = 0;
  Close(false);
}

// Example: kind 2 gives PdfDir + "50033.pdf"; every other kind gives "30025.pdf".
std::string TFSave::HelpFileName() const { return PdfDir + std::to_string(Kind == 2 ? 50033 : kFormTag) + ".pdf"; }

// The program's main help file in ExeDir is the second choice.
void TFSave::HelpKey() { OpenHelpOrAsk(HelpFileName(), ExeDir + "Quorvex.pdf", this); }
