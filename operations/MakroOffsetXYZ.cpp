/*
 * A dialog for editing the X, Y and Z macro offsets in millimetres, while MacroOffset keeps them
 * in micrometres. ShowOffsets loads the fields from MacroOffset. OK converts the fields back and
 * stores them, while Cancel leaves the offsets as they were. Both buttons stamp GuardTick and set
 * the main window's DialogGuard before closing. The first show starts a 10 ms timer that keeps
 * calling ReceivePump until the dialog is destroyed; the fourth offset is never touched.
 */
#include "operations/MakroOffsetXYZ.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "components/VarEdit.h"
#include "core/host/ReceivePump.h"
#include "operations/Macro.h"
#include "ui/main/Quorvex.h"

TFMakroOffsetXYZ* FMakroOffsetXYZ = nullptr;

namespace {
// Signed reals with five integer and two decimal digits, so a field spans at most ±99999.99 mm.
TVarEdit* NewOffsetField(QWidget* owner, const char* name) {
  auto* field = new TVarEdit(owner);
  field->setObjectName(name);
  field->SetTyp(typReal);
  field->SetVorzeichen(true);
  field->SetVorKommaStellen(5);
  field->SetNachKommaStellen(2);
  return field;
}

QLabel* NewLabel(QWidget* owner, const char* name, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), owner);
  label->setObjectName(name);
  return label;
}

// Millimetres to micrometres, a half going to the even neighbour.
int32_t Micrometres(TVarEdit* field) { return static_cast<int32_t>(std::nearbyint(field->GetErgebnis().toDouble() * 1000.0)); }
}  // namespace

TFMakroOffsetXYZ::TFMakroOffsetXYZ(QWidget* owner) : QDialog(owner) {
  setObjectName("FMakroOffsetXYZ");
  setWindowTitle(QStringLiteral("FMakroOffsetXYZ"));
  lOffsetX = NewLabel(this, "lOffsetX", "Offset X");
  lOffsetY = NewLabel(this, "lOffsetY", "Offset Y");
  lOffsetZ = NewLabel(this, "lOffsetZ", "Offset Z");
  OffsetX = NewOffsetField(this, "OffsetX");
  OffsetY = NewOffsetField(this, "OffsetY");
  OffsetZ = NewOffsetField(this, "OffsetZ");
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = new QPushButton(QStringLiteral("&Abbruch"), this);
  BitBtn2->setObjectName("BitBtn2");
  auto* grid = new QGridLayout(this);
  int row = 0;
  // Each label and field pair fills one row, so row ends at 3 and the buttons take row 3 across
  // both columns.
  for (auto [label, field] : {std::pair{lOffsetX, OffsetX}, std::pair{lOffsetY, OffsetY}, std::pair{lOffsetZ, OffsetZ}}) {
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row++, 1);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  grid->addLayout(buttons, row, 0, 1, 2);
  connect(BitBtn1, &QPushButton::clicked, this, &TFMakroOffsetXYZ::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFMakroOffsetXYZ::BitBtn2Click);
  QuorvexTimerCall = new TThreadedTimer(this);
  QuorvexTimerCall->SetInterval(10);
  QuorvexTimerCall->SetOnTimer([this](QObject*) { QuorvexTimerCallTimer(); });
  FMakroOffsetXYZ = this;
  FormCreate();
}

TFMakroOffsetXYZ::~TFMakroOffsetXYZ() {
  // The timer is stopped first, and the global is reset only if it still points at this dialog.
  QuorvexTimerCall->SetEnabled(false);
  if (FMakroOffsetXYZ == this) FMakroOffsetXYZ = nullptr;
}

void TFMakroOffsetXYZ::FormCreate() {
  SetVarEditFont(this, "Arial");
  if (FormScalingOn) ScaleFormBySizeRule(this);
  adjustSize();
  if (Quorvex) move(Quorvex->geometry().center() - QPoint(width() / 2, height() / 2));
}

void TFMakroOffsetXYZ::showEvent(QShowEvent* e) {
  LoadTexte(this);
  ShowTextIdHints(this);
  // Enabled here and only disabled in the destructor, so pumping continues after the dialog
  // closes.
  QuorvexTimerCall->SetEnabled(true);
  QDialog::showEvent(e);
}

void TFMakroOffsetXYZ::ShowOffsets() {
  // Micrometres to millimetres, so a stored 1500 shows as 1.5.
  OffsetX->SetInitialWert(MacroOffset[0] / 1000.0);
  OffsetY->SetInitialWert(MacroOffset[1] / 1000.0);
  OffsetZ->SetInitialWert(MacroOffset[2] / 1000.0);
}

void TFMakroOffsetXYZ::BitBtn1Click() {
  // Rounding absorbs binary error: 0.29 mm gives 289.99… before rounding and is stored as 290.
  MacroOffset[0] = Micrometres(OffsetX);
  MacroOffset[1] = Micrometres(OffsetY);
  MacroOffset[2] = Micrometres(OffsetZ);
  GuardTick = Tick;
  if (Quorvex) Quorvex->DialogGuard = 1;
  done(QDialog::Accepted);
}

void TFMakroOffsetXYZ::BitBtn2Click() {
  GuardTick = Tick;
  if (Quorvex) Quorvex->DialogGuard = 1;
  done(QDialog::Rejected);
}

void TFMakroOffsetXYZ::QuorvexTimerCallTimer() { ReceivePump(); }
