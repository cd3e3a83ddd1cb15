// The levelling page: the measuring file that the program loads at its start, chosen through
// the system's or the program's own open dialog. The name is only stored as a path.
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "components/VclEvents.h"
#include "core/host/Protocol.h"
#include "operations/NamedControls.h"
#include "platform/ProgramPaths.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "ui/aux/FileOpenDialog.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

// Only the name's last three characters count, in any case ("surfacemes" too); a name too
// long for the parameter file would be cut into another file's name.
bool AcceptableMeasuringFile(const QString& name) {
  return name.size() >= 3 && name.size() <= static_cast<qsizetype>(kParamPathLength) &&
         name.right(3).compare(QLatin1String("mes"), Qt::CaseInsensitive) == 0;
}

}  // namespace

void TPagesDlg::WireLevellingPage() {
  using namespace VclEvents;
  OnClick(cbLevelling, [this](QObject*) { cbLevellingClick(); });
  OnClick(cbUseAutoLevelling, [this](QObject*) { cbUseAutoLevellingClick(); });
  if (auto* button = findChild<QPushButton*>(QStringLiteral("UseAutoLevelling")))
    OnClick(button, [this](QObject*) { UseAutoLevellingClick(); });
}

void TPagesDlg::cbLevellingClick() {
  const bool on = cbLevelling->isChecked();
  SetTabVisible(Sheet("TSLevelling"), on);
  if (Quorvex && Quorvex->LadeMessdatenDatei) Quorvex->LadeMessdatenDatei->setEnabled(on);
  if (TouchUiActive && FNewQuorvex) SetControlEnabled(FNewQuorvex, "LadeMessdatenDatei", on);
}

void TPagesDlg::cbUseAutoLevellingClick() {
  const bool on = cbUseAutoLevelling->isChecked();
  eAutoMessDatei->setEnabled(on);
  if (QWidget* button = Control("UseAutoLevelling")) button->setEnabled(on);
}

void TPagesDlg::UseAutoLevellingClick() {
  QString chosen;
  bool picked = false;
  const bool ownDialog = ParamTable[P::WINDIALOG].value == 0;
  if (!ownDialog) {
    if (!AutoMesFileName.empty()) ODMessdatei->setDirectory(QString::fromStdString(FolderOf(AutoMesFileName)));
    ODMessdatei->setWindowTitle(QString::fromStdString(GetText(5, 46)));
    picked = ShowModalForm(ODMessdatei) == QDialog::Accepted && !ODMessdatei->selectedFiles().isEmpty();
    if (picked) chosen = ODMessdatei->selectedFiles().first();
  } else if (Quorvex) {
    Quorvex->OpenDialogKind = 4;
    Quorvex->OpenDialogToFile = 1;
    Quorvex->OpenDialogResult = 0;
    ShowModalInstance(FOpen, new TFOpen(this));
    picked = Quorvex->OpenDialogResult != 0;
    if (picked) {
      chosen = Quorvex->OpenDialogFile;
      ProtocolLine(chosen.toStdString());
    }
  }
  if (picked && AcceptableMeasuringFile(chosen)) {
    MainAutoMesFileName = chosen.toStdString();
    if (ownDialog && TouchUiActive && FNewQuorvex) FNewQuorvex->MeasuringFileChosen = 1;
    eAutoMessDatei->setText(chosen);
  } else {
    // What the field shows is what the next save writes: no file at all.
    AutoMesFileName.clear();
    MainAutoMesFileName.clear();
    eAutoMessDatei->clear();
  }
  ParamsModified = 1;
}
