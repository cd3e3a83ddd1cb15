// The language, style and window-size switches of the display page. They act on the whole
// program at once and commit their parameter at once, so that Cancel keeps what is shown.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/HelpDocument.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "core/host/ReceiveState.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/FileListWindow.h"
#include "ui/aux/LanguageTextEditor.h"
#include "ui/aux/PosInfo.h"
#include "ui/aux/Stopwatch.h"
#include "ui/main/Quorvex.h"
#include "ui/main/VisualStyle.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

QString Text(int section, int id) { return QString::fromStdString(GetText(section, id)); }

void SetRasterBoxText(QComboBox* box) {
  if (!box) return;
  if (box->count() > 0)
    box->setItemText(0, Text(6, 12));
  else
    box->addItem(Text(6, 12));
  if (box->isEditable())
    box->setEditText(Text(6, 12));
  else
    box->setCurrentIndex(0);
}

}  // namespace

void TPagesDlg::ApplyPwaktivCaption() {
  if (ParamTable[P::MATINST].value == 1) pwaktiv->setText(Text(4, 578));
}

void TPagesDlg::ApplyZeroPointLabels() {
  for (int n = 0; n < 6; ++n) {
    const QString suffix = QStringLiteral(" %1 (G%2)").arg(n + 1).arg(54 + n);
    lNullpunkt[n]->setText(Text(4, 26) + suffix);
    lAchse4Nullpunkt[n]->setText(Text(4, 26) + suffix);
  }
}

// The main window, the choice lists and the dialog in the language now set, with TX committed
// in between; the raster boxes after a switch of the language.
void TPagesDlg::RetextForLanguage(bool rasterBoxes) {
  if (Quorvex) LoadTexte(Quorvex);
  ApplyPwaktivCaption();
  if (rasterBoxes && Quorvex) SetRasterBoxText(Quorvex->RasterBox);
  if (rasterBoxes && TouchUiActive && FNewQuorvex) SetRasterBoxText(FNewQuorvex->RasterBox);
  if (Quorvex) Quorvex->ApplyMainTexts();
  FillChoiceLists();
  CommitParam(P::TX, nullptr, false);
  LoadTexte(this);
  ApplyPwaktivCaption();
}

void TPagesDlg::texteChange(QObject* sender) {
  LanguageChanged = 1;
  CheckParam(sender);
  SetLanguage(ParamTable[P::TX].editValue);
  RetextForLanguage(true);
  CBEinAusAlleClick();
  LPT1EditExit();
  ApplyZeroPointLabels();
  // The unit labels have no language text of their own: they are written anew in the new one.
  UpdateUnitLabels();
  PdfDir = HelpFolderFor(ParamTable[P::TX].editValue);
  if (Quorvex) Quorvex->ManualFileName = QString::fromLatin1(ManualNameFor(ParamTable[P::TX].editValue));
  if (StopwatchShown && !TouchUiActive) ApplyStopwatchTexts();
  if (PositionDisplayShown && PosInfo) {
    PosInfo->setWindowTitle(Text(5, 26));
    PosInfo->MachinePage->setTabText(0, Text(6, 4));
    PosInfo->WorkpiecePage->setTabText(0, Text(6, 5));
  }
  if (FileList && !FileList->isHidden()) FileList->setWindowTitle(Text(5, 20));
  if (Quorvex) {
    if (QLabel* panel = Quorvex->StatusBarPanels[2]) panel->setText(Text(6, 28));
    if (QLabel* panel = Quorvex->StatusBarPanels[0]) panel->setText(Text(6, ControllerOffline ? 22 : 21));
  }
  ShowTechnologyTitleFromBoxes();
}

void TPagesDlg::bTexteEditClick() {
  ShowModalInstance(FTextEdit, new TFTextEdit(this));
  // The edited texts of the language in force, whether or not any changed.
  SetLanguage(ParamTable[P::TX].value);
  RetextForLanguage(false);
  CBEinAusAlleClick();
  ShowTechnologyTitleFromBoxes();
}

// A style that cannot be set is reported in a box of its own, and the switch goes on.
void TPagesDlg::ApplyStyleByIndex(int32_t index) {
  if (!ApplyVisualStyle(index))
    ShowPlainMessage(QStringLiteral("Style '%1' not found.").arg(QString::fromLatin1(VisualStyleName(index))));
}

void TPagesDlg::CBStylesChange(QObject* sender) {
  CheckParam(sender);
  const int32_t s = ParamTable[P::WINST].editValue;
  ApplyStyleByIndex(s);
  SelectButtonImages(s);
  if (PosInfo && PosInfo->isVisible()) PosInfo->ApplyStyle(s);
  CBStyles->setCurrentIndex(s);
  CommitParam(P::WINST, nullptr, false);
  if (PosAnzeige->isChecked() && !TouchUiActive) {
    ShowPositionDisplay();
    if (FourthAxisOn) ShowFourthAxisLetter();
  }
  if (Quorvex) Quorvex->StyleChanged = 1;
}

void TPagesDlg::CBWindowSizeChange(QObject* sender) {
  const int32_t old = ParamTable[P::SCREEN].value;
  CheckParam(sender);
  const int32_t n = ParamTable[P::SCREEN].editValue;
  CBWindowSize->setCurrentIndex(n);
  const QSize target = ScreenClassTarget(n);
  // Nothing is resized now: every form scales from SCREEN at the next start.
  if (FitsScreenHeight(this, target.width(), target.height(), TargetWidth, TargetHeight)) {
    CommitParam(P::SCREEN, nullptr, false);
    AskOwnQuestion(this, 28);
  } else {
    AskOwnQuestion(this, 29);
    ParamTable[P::SCREEN].editValue = old;
    CBWindowSize->setCurrentIndex(old);
  }
}
