/*
 * Builds the warm-up window: five rows of speed and time fields, a pause field, the status label
 * the sequencer writes to, and the button bar from TTestWindow. FormShow fills the eleven fields
 * from the parameters that follow DREHTEST1. Start and end write them back through StoreValues, so
 * the sequencer reads the values the window shows. Speed fields are clamped to MINDREH..DREH when
 * the user leaves them and again before each start. BitBtnClick sends both images and buttons to
 * start or skip, stop, or end, and the end also saves the parameter files.
 */
#include "ui/aux/SpindleWarmupDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/SpindleWarmup.h"
#include "ui/manual/DialogControls.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

constexpr int kDesignWidth = 377, kDesignHeight = 299;
constexpr int kBarTop = 223;
constexpr int kFieldCount = 11;
// Rows sit at kRowTop + i * kRowHeight: row 5 (i = 4) is at 138, the pause at 34 + 130 + 4 = 168
// and the status line at 202.
constexpr int kRowTop = 34, kRowHeight = 26, kSpeedX = 60, kTimeX = 200, kFieldWidth = 110;

// Integer fields with up to six digits and no decimals.
TVarEdit* Field(QWidget* parent, const char* name, int x, int y) {
  auto* field = Make<TVarEdit>(parent, name, x, y, kFieldWidth, 22);
  field->SetTyp(typInteger);
  field->SetVorKommaStellen(6);
  field->SetNachKommaStellen(0);
  return field;
}

int32_t FieldInteger(const TVarEdit* field) {
  // Clamped to ±2e9 before rounding so that lround and the int32_t cast stay in range; for example
  // 2.6 becomes 3.
  return static_cast<int32_t>(std::lround(std::clamp(FieldNumber(field), -2e9, 2e9)));
}

}  // namespace

TSpindelWarmlaufForm::TSpindelWarmlaufForm(QWidget* owner) : TTestWindow(owner, "SpindelWarmlaufForm", 60193) {
  setWindowTitle(QString::fromStdString(GetText(6, 193)));
  resize(kDesignWidth, kDesignHeight);
  BuildControls();
  WireButtonBar(
      {ImageStopRot, ImageEnde, ImageStart, ImagePause, ImagePauseEnabled, ImageStartEnabled, ImageEndeEnabled});
  // Fields 0 to 4 are the speeds, so only speed fields clamp themselves when the user leaves them.
  for (int i = 0; i < 5; ++i)
    VclEvents::OnExit(Fields(i), [this](QObject* sender) { vSpindelWarmlaufDrehzahl1Exit(sender); });
  FormCreate();
}

void TSpindelWarmlaufForm::BuildControls() {
  Panel1 = Make<QWidget>(this, "Panel1", 0, 0, kDesignWidth, kBarTop);
  Panel1->setProperty("VclClass", QStringLiteral("TPanel"));
  lSpindelDrehzahl = Caption(Panel1, "lSpindelDrehzahl", "Spindeldrehzahl", kSpeedX, 8, kTimeX - kSpeedX - 4);
  lSpindelDrehzahl->setProperty("Tag", 60116);
  lSpindelWarmlaufZeit = Caption(Panel1, "lSpindelWarmlaufZeit", "Zeit", kTimeX, 8, kDesignWidth - kTimeX - 8);
  lSpindelWarmlaufZeit->setProperty("Tag", 60194);
  // Pointers to the member pointers, so the loop can fill each named field in row order.
  TVarEdit** speeds[] = {&vSpindelWarmlaufDrehzahl1, &vSpindelWarmlaufDrehzahl2, &vSpindelWarmlaufDrehzahl3,
                         &vSpindelWarmlaufDrehzahl4, &vSpindelWarmlaufDrehzahl5};
  TVarEdit** times[] = {&vSpindelWarmlaufZeit1, &vSpindelWarmlaufZeit2, &vSpindelWarmlaufZeit3,
                        &vSpindelWarmlaufZeit4, &vSpindelWarmlaufZeit5};
  for (int i = 0; i < 5; ++i) {
    const int y = kRowTop + i * kRowHeight;
    const QByteArray n = QByteArray::number(i + 1);
    // The row numbers become labels named Label10 to Label14.
    StepLabels[i] = Caption(Panel1, ("Label" + QByteArray::number(10 + i)).constData(), n.constData(), 24, y, 24);
    *speeds[i] = Field(Panel1, ("vSpindelWarmlaufDrehzahl" + n).constData(), kSpeedX, y);
    *times[i] = Field(Panel1, ("vSpindelWarmlaufZeit" + n).constData(), kTimeX, y);
  }
  const int pauseY = kRowTop + 5 * kRowHeight + 4;
  Label2 = Caption(Panel1, "Label2", "Pause", kSpeedX, pauseY, kFieldWidth);
  Label2->setProperty("Tag", 60195);
  vSpindelWarmlaufPause = Field(Panel1, "vSpindelWarmlaufPause", kTimeX, pauseY);
  lSpindelWarmlaufStatus = Caption(Panel1, "lSpindelWarmlaufStatus", "Step2", 24, pauseY + 34, 330);
  BuildButtonBar(kBarTop);
  FahrBtn->setProperty("Tag", 30023);
  EndeBtn->setProperty("ModalResult", 1);
}

TVarEdit* TSpindelWarmlaufForm::Fields(int i) const {
  // The order must match the parameter layout after DREHTEST1 that FormShow and StoreValues index
  // into. Any index outside 0..10 gives null.
  TVarEdit* const all[kFieldCount] = {vSpindelWarmlaufDrehzahl1, vSpindelWarmlaufDrehzahl2, vSpindelWarmlaufDrehzahl3,
                                      vSpindelWarmlaufDrehzahl4, vSpindelWarmlaufDrehzahl5, vSpindelWarmlaufZeit1,
                                      vSpindelWarmlaufZeit2,     vSpindelWarmlaufZeit3,     vSpindelWarmlaufZeit4,
                                      vSpindelWarmlaufZeit5,     vSpindelWarmlaufPause};
  return i >= 0 && i < kFieldCount ? all[i] : nullptr;
}

void TSpindelWarmlaufForm::FormCreate() {
  // The window is never smaller than its design size.
  resize(std::max(width(), kDesignWidth), std::max(height(), kDesignHeight));
  SetVarEditFont(this, "Arial");
  if (FormScalingOn) ScaleAndShowPictures(false);
}

void TSpindelWarmlaufForm::FormShow() {
  LoadTexte(this);
  // Field i takes parameter DREHTEST1 + i, so the eleven parameters must run speeds, times, pause.
  for (int i = 0; i < kFieldCount; ++i) Fields(i)->SetInitialWert(ParamTable[P::DREHTEST1 + i].value);
}

void TSpindelWarmlaufForm::ShowRunningLook() { SwitchImages({ImageEndeDisabled, ImageStopRot}, {ImageStartDisabled}); }

void TSpindelWarmlaufForm::ClampSpeedField(TVarEdit* field) {
  if (!field) return;
  const double value = FieldNumber(field);
  const int32_t highest = ParamTable[P::DREH].value, lowest = ParamTable[P::MINDREH].value;
  // For example, with DREH at 24000 an entry of 30000 becomes 24000. The field is repainted only
  // when its value changed.
  if (value > highest)
    field->SetInitialWert(highest);
  else if (value < lowest)
    field->SetInitialWert(lowest);
  else
    return;
  field->repaint();
}

void TSpindelWarmlaufForm::StoreValues() {
  // The warm-up reads these parameters at each step, so storing here is what makes edits reach a
  // running warm-up.
  for (int i = 0; i < kFieldCount; ++i) ParamTable[P::DREHTEST1 + i].value = FieldInteger(Fields(i));
}

void TSpindelWarmlaufForm::StartOrSkip() {
  // Speeds are clamped before storing, so no parameter holds a speed outside MINDREH..DREH.
  for (int i = 0; i < 5; ++i) ClampSpeedField(Fields(i));
  StoreValues();
  StartWarmupOrNextStep();
}

void TSpindelWarmlaufForm::End() {
  StoreValues();
  // The values are stored before saving, so the saved files hold what the fields show; the
  // sequencer then goes to its end state.
  SaveParamFiles("");
  EndWarmup();
}

void TSpindelWarmlaufForm::BitBtnClick(QObject* sender) {
  // The images are checked first and the buttons after. The click guard between them is set
  // whatever the sender was.
  if (sender == ImageEnde || sender == ImageEndeEnabled) {
    End();
    GiveGraphicBack();
    done(QDialog::Accepted);
  } else if (sender == ImageStopRot) {
    StopWarmup(0);
  } else if (sender == ImageStartEnabled || sender == ImageStart) {
    // Focus leaves the fields before start, so a field still being edited is not left holding
    // focus.
    pLaserMenue->setFocus();
    StartOrSkip();
    ImageStartEnabled->hide();
  } else if (sender == ImagePauseEnabled) {
    // The pause image is swapped for its red form, and the warm-up is stopped.
    ImagePauseEnabled->hide();
    ImagePauseRot->show();
    StopWarmup(0);
  }
  SetClickGuard();
  if (sender == EndeBtn) {
    End();
    done(QDialog::Accepted);
  } else if (sender == StopBtn || sender == HaltBtn) {
    StopWarmup(0);
  } else if (sender == FahrBtn) {
    StartOrSkip();
  }
}

void TSpindelWarmlaufForm::vSpindelWarmlaufDrehzahl1Exit(QObject* sender) {
  // Any sender that is not a TVarEdit casts to null, which ClampSpeedField ignores.
  ClampSpeedField(qobject_cast<TVarEdit*>(sender));
}

void TSpindelWarmlaufForm::EscapeKey() {
  // No button of the window: only the click guard is set.
  BitBtnClick(this);
}
