// The parameters dialog's workpiece size and multiple zero points: the boxes switch the
// dialog's fields and the work-offset controls of the other windows; the work-offset fields
// make the active offset the current zero point while multiple zero points are stored on.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "app/ProgramGlobals.h"
#include "app/WorkOffsets.h"
#include "components/Image.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/main/WorkOffsetButtons.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

void ShowInFront(QWidget* w) {
  if (!w) return;
  w->show();
  w->raise();
}
void SetEnabled(QWidget* w, bool on) {
  if (w) w->setEnabled(on);
}

}  // namespace

void TPagesDlg::WireWorkOffsetHandlers() {
  using namespace VclEvents;
  OnClick(cbDefiniereGrenzen, [this](QObject*) { cbDefiniereGrenzenClick(); });
  OnClick(cbUseMultipleZeroPoints, [this](QObject*) { cbUseMultipleZeroPointsClick(); });
  OnClick(cbDontSaveMultipleZeroPointsToProfil, [this](QObject*) { cbUseMultipleZeroPointsClick(); });
  TVarEdit* const fields[] = {vNull1X, vNull1Y, vNull1Z, vNull14, vNull2X, vNull2Y, vNull2Z, vNull24,
                              vNull3X, vNull3Y, vNull3Z, vNull34, vNull4X, vNull4Y, vNull4Z, vNull44,
                              vNull5X, vNull5Y, vNull5Z, vNull54, vNull6X, vNull6Y, vNull6Z, vNull64};
  for (TVarEdit* field : fields) OnChange(field, [this](QObject* sender) { vNull1XChange(sender); });
}

// The undo picture of the classic window stays usable without a workpiece size.
void TPagesDlg::cbDefiniereGrenzenClick() {
  const bool on = cbDefiniereGrenzen->isChecked();
  TQuorvex* main = Quorvex;
  if (on) {
    abcheck->setEnabled(true);
    if (main) {
      for (QWidget* w : {main->acenterbtn, main->a100btn, main->a90btn}) SetEnabled(w, true);
      for (QWidget* w : {main->acenterbtnNormal, main->a100btnNormal, main->a90btnNormal, main->aundobtnNormal})
        ShowInFront(w);
    }
  } else {
    abcheck->setChecked(false);
    abcheck->setEnabled(false);
    if (main) {
      for (QWidget* w : {main->acenterbtnNormal, main->a100btnNormal, main->a90btnNormal})
        if (w) w->hide();
      for (QWidget* w : {main->acenterbtn, main->acenterbtnNormal, main->a100btn, main->a100btnNormal, main->a90btn,
                         main->a90btnNormal})
        SetEnabled(w, false);
      for (QWidget* w : {main->acenterbtnDisabled, main->a100btnDisabled, main->a90btnDisabled}) ShowInFront(w);
      SetEnabled(main->aundobtn, true);
      SetEnabled(main->aundobtnNormal, true);
    }
  }
  for (QWidget* w : std::initializer_list<QWidget*>{minx, miny, minz, maxx, maxy, maxz, lKoordWerkstueckBereichVonUnit,
                                                    lKoordWerkstueckBereichBisUnit, Label17, Label18, lKoordinatenZ,
                                                    Label24, Label20})
    w->setEnabled(on);
}

// Both boxes run this; it looks at the first one only.
void TPagesDlg::cbUseMultipleZeroPointsClick() {
  const int32_t k = ActiveWorkOffset;
  if (cbUseMultipleZeroPoints->isChecked()) {
    SetTabVisible(Sheet("TSDefinition"), true);
    if (Quorvex) {
      if (Quorvex->bMultipleZero) Quorvex->bMultipleZero->show();
      if (Quorvex->pGXX) Quorvex->pGXX->show();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{nullx, nully, nullz, x4null}) w->setEnabled(false);
    cbDontSaveMultipleZeroPointsToProfil->setEnabled(true);
    nullpunkt->setCurrentIndex(1);
    nullpunkt->setEnabled(false);
    ShowWorkOffsetButtons(k, true);
    if (FNewQuorvex) FNewQuorvex->ShowWorkOffsetImage(k);
    LogWorkOffsetButton(k);
  } else {
    SetTabVisible(Sheet("TSDefinition"), false);
    if (Quorvex) {
      if (Quorvex->pGXX) Quorvex->pGXX->hide();
      if (Quorvex->bMultipleZero) Quorvex->bMultipleZero->hide();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{nullx, nully, nullz, x4null, nullpunkt}) w->setEnabled(true);
    // Unticking a ticked second box runs this handler once more.
    cbDontSaveMultipleZeroPointsToProfil->setChecked(false);
    cbDontSaveMultipleZeroPointsToProfil->setEnabled(false);
  }
  if (FNewQuorvex) FNewQuorvex->SelectWorkOffset(static_cast<uint32_t>(k));
}

void TPagesDlg::vNull1XChange(QObject* sender) {
  if (!ParamDialogShown || WorkOffsetUpdating) return;
  if (ManuellPanel && ManuellPanel->WorkOffsetStoring) return;
  if (LeftPanelShown && Quorvex && Quorvex->StoringWorkOffset) return;
  // The current zero point comes from the stored offsets; the field goes into its edit value.
  if (ParamTable[P::USEMULTIPLE0].value != 0) ActivateWorkOffset(ActiveWorkOffset);
  WorkOffsetChanged = 1;
  CheckParam(sender);
}
