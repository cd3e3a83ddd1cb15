/*
 * Builds the open dialog on TOwnFileDialog and sets it up for the purpose named by
 * Quorvex->OpenDialogKind: the title, the mask, the start folder and, for job files, the mask box.
 * OK or a double click stores the chosen path on Quorvex and sets OpenDialogResult to 1; Cancel
 * sets it to 0. Outside the touch UI the destructor saves the geometry, and it always saves the
 * mask box's index.
 */
#include "ui/aux/FileOpenDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "components/VclEvents.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

TFOpen* FOpen = nullptr;

namespace {
constexpr int kMenuHeight = 65;

// The order of the entries is the combo box index, which the destructor stores under FileExt.
struct JobMaskEntry {
  int textId;
  const char* mask;
};
const JobMaskEntry kJobMaskEntries[TFOpen::kJobMasks] = {
    {36, "*.PLT;*.DIN;*.SMM;*.EXC;*.DRL;*.CNC;*.GC;*.OPT;*.AI;*.EPS;*.NCP;*.DXF;*.NC;*.TAP;*.GCODE"},
    {38, "*.PLT;*.OPT"},
    {39, "*.PLT;*.DXF;*.EPS;*.AI;*.OPT"},
    {40, "*.EPS;*.AI"},
    {41, "*.NCP"},
    {42, "*.DXF"},
    {43, "*.SMM;*.EXC;*.DRL"},
    {44, "*.NC; *.CNC;*.TAP;*.GC;*.GCODE;*.DIN;*.LAS"},
    {37, "*.*"},
};

QString Text(int section, int id) { return QString::fromStdString(GetText(section, id)); }

// The folder a never-shown system dialog of the main window holds; empty or "0" is the
// current folder.
QString FolderOf(const QFileDialog* dialog) {
  const QString folder = dialog ? dialog->directory().path() : QString();
  return folder.isEmpty() || folder == QLatin1String("0") ? QDir::currentPath() : folder;
}

// The folder of the main window's save dialog, or the current folder when there is no main window.
QString ParameterFolder() { return FolderOf(Quorvex ? Quorvex->SaveDialogP : nullptr); }
}  // namespace

// No range check: index must be from 0 to kJobMasks - 1.
const char* TFOpen::JobMask(int index) { return kJobMaskEntries[index].mask; }

TFOpen::TFOpen(QWidget* owner) : TOwnFileDialog(owner, "FOpen", 796, 474, kMenuHeight, 240, 19) {
  cbFileMask = new QComboBox(pLaserMenue);
  cbFileMask->setObjectName("cbFileMask");
  cbFileMask->setMaxVisibleItems(10);
  cbFileMask->setGeometry(256, 6, 300, 28);
  cbFileMask->hide();
  lMask = new QLabel(pLaserMenue);
  lMask->setObjectName("lMask");
  lMask->setGeometry(256, 40, 400, 20);
  cbWinDialog = new QCheckBox(pLaserMenue);
  cbWinDialog->setObjectName("cbWinDialog");
  cbWinDialog->setProperty("Tag", 40479);
  cbWinDialog->setGeometry(564, 8, 228, 24);
  VclEvents::OnChange(cbFileMask, [this](QObject*) { cbFileMaskChange(); });
  VclEvents::OnClick(static_cast<QAbstractButton*>(cbWinDialog), [this](QObject*) { cbWinDialogClick(); });
  connect(FileListBox1, &QListWidget::itemDoubleClicked, this, [this] { FileListBox1DblClick(); });

  LoadTexte(this);
  // A caption longer than the designed width moves the box to the left, narrowing the mask box
  // where it must, so that the caption is never cut at the dialog's edge.
  const int wanted = cbWinDialog->sizeHint().width();
  if (wanted > cbWinDialog->width()) {
    const int right = cbWinDialog->x() + cbWinDialog->width();
    // The mask box keeps at least half its width, so the check box can still end up narrower than
    // wanted. Example with the designed geometry (box at 564, 228 wide, wanted 300): maskRight =
    // max(406, 488) = 488, so the mask box shrinks to 232; left = max(492, 492) = 492, and the box
    // spans 492 to 792.
    const int maskRight = std::max(cbFileMask->x() + cbFileMask->width() / 2, right - wanted - 4);
    if (maskRight < cbFileMask->x() + cbFileMask->width())
      cbFileMask->resize(maskRight - cbFileMask->x(), cbFileMask->height());
    const int left = std::max(cbFileMask->x() + cbFileMask->width() + 4, right - wanted);
    cbWinDialog->setGeometry(left, cbWinDialog->y(), right - left, cbWinDialog->height());
  }
  // Stored geometry is used only outside the touch UI.
  if (!TouchUiActive)
    ReadGeometry({RegValueId::OpenWidth, RegValueId::OpenLeft, RegValueId::OpenHeight, RegValueId::OpenTop,
                  RegValueId::OpenDirectoyWidth});
  // The folder and mask that ApplyPurpose sets are already in place when the two change calls at
  // the end run.
  ApplyPurpose();
  if (FormScalingOn) {
    if (TouchUiActive)
      PlaceInMenuArea(true);
    else
      ScaleByScreenClass();
  }
  DirectoryListBox1Change();
  FileListBox1Change();
}

TFOpen::~TFOpen() {
  if (PagesDlg && PagesDlg->isVisible()) {
    PagesDlg->ImageParameterSave->show();
    PagesDlg->ImageCancel->show();
  }
  if (!TouchUiActive)
    WriteGeometry({RegValueId::OpenWidth, RegValueId::OpenLeft, RegValueId::OpenHeight, RegValueId::OpenTop,
                   RegValueId::OpenDirectoyWidth});
  // Kinds other than 1 add no entries, so -1 is stored for them.
  RegWriteValue(RegValueId::FileExt, cbFileMask->currentIndex(), 0, nullptr);
}

void TFOpen::ApplyPurpose() {
  // Without the main window the dialog opens job files.
  Kind = Quorvex ? Quorvex->OpenDialogKind : 1;
  // Sets the mask; the label shows it only when shown is true.
  auto mask = [this](const char* m, bool shown) {
    SetFileMask(FileMask(QString::fromLatin1(m)), false);
    lMask->setText(shown ? QString::fromLatin1(m) : QString());
  };
  switch (Kind) {
    case 2:
    case 3:
      setWindowTitle(Text(5, 16));
      // Kinds 2 and 3 differ only in the mask; both start in the parameter folder.
      mask(Kind == 2 ? "*.QVI;*.QVW" : "*.QVMS;*.QVMTS;*.QMS;*.QMTS", true);
      GoToStartFolder(ParameterFolder());
      break;
    case 4:
      setWindowTitle(Text(5, 48));
      mask("*.MES", false);
      GoToStartFolder(AutoMesFileName.empty() ? ParameterFolder() : QString::fromStdString(AutoMesFileName));
      break;
    case 5:
      // Programs have no extension here: the list shows the executable files.
      setWindowTitle(Text(5, 25));
      SetFileMask(FileMask(QStringLiteral("*")), true);
      lMask->clear();
      GoToStartFolder(ExternalEditorPath.empty() ? ParameterFolder() : QString::fromStdString(ExternalEditorPath));
      break;
    default: {
      setWindowTitle(Text(5, 15));
      GoToStartFolder(FolderOf(Quorvex ? Quorvex->OpenDialog : nullptr));
      // The box gets its nine entries only for job files.
      for (const JobMaskEntry& e : kJobMaskEntries) cbFileMask->addItem(Text(5, e.textId));
      // Entry 0's mask stays in force when no entry is selected.
      mask(kJobMaskEntries[0].mask, true);
      const int index = Quorvex ? Quorvex->LastMaskIndex : 0;
      // An index that is out of range selects nothing. Example: LastMaskIndex 12 gives -1, which
      // cbFileMaskChange ignores.
      cbFileMask->setCurrentIndex(index >= 0 && index < kJobMasks ? index : -1);
      cbFileMaskChange();
      cbFileMask->show();
      break;
    }
  }
}

void TFOpen::LayOutLists() {
  TOwnFileDialog::LayOutLists();
  // For kind 2, after the base layout, the mask label is lined up with the file list's left edge.
  if (Kind == 2) lMask->move(FileListBox1->x(), lMask->y());
}

void TFOpen::cbFileMaskChange() {
  const int index = cbFileMask->currentIndex();
  // Ignores -1 (no selection) and any index past the table.
  if (index < 0 || index >= kJobMasks) return;
  SetFileMask(FileMask(QString::fromLatin1(kJobMaskEntries[index].mask)), false);
  lMask->setText(QString::fromLatin1(kJobMaskEntries[index].mask));
}

void TFOpen::cbWinDialogClick() {
  // Each click sets WINDIALOG to 1 and marks the parameters as changed.
  ParamTable[P::WINDIALOG].value = 1;
  ParamsModified = 1;
}

void TFOpen::TakeResult(bool doubleClick) {
  const QString name = SelectedFile();
  // Without a chosen file there is nothing to report: the dialog stays open.
  if (name.isEmpty() || !Quorvex) return;
  // The folder with one trailing slash. Example: "C:/Jobs" becomes "C:/Jobs/".
  PathScratch = Folder().endsWith('/') ? Folder() : Folder() + '/';
  // OpenDialogToFile decides which field on Quorvex gets the path.
  if (Quorvex->OpenDialogToFile)
    Quorvex->OpenDialogFile = PathScratch + name;
  else
    Quorvex->SaveDialogFile = PathScratch + name;
  Quorvex->OpenDialogResult = 1;
  // A double click restores no graphic; in the touch UI it shows the name in FNewQuorvex's label.
  // OK restores the graphic unless PagesDlg is visible.
  if (doubleClick) {
    if (TouchUiActive && FNewQuorvex) FNewQuorvex->Text("lDateiName")->setText(name);
  } else if (!(PagesDlg && PagesDlg->isVisible())) {
    RestoreGraphic();
  }
  Close(true);
}

void TFOpen::OkClick() { TakeResult(false); }
void TFOpen::FileListBox1DblClick() { TakeResult(true); }

void TFOpen::CancelClick() {
  // Without the main window no result is written, but the dialog still closes.
  if (Quorvex) Quorvex->OpenDialogResult = 0;
  if (!(PagesDlg && PagesDlg->isVisible())) RestoreGraphic();
  Close(false);
}
