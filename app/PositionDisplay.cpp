/*
 * Turns one raw value from the controller into readout texts and spreads them over up to three
 * windows. UpdatePositionDisplay records the axis values in ShownPosition and formats feed and
 * spindle speed once. Then each Update function writes the labels of its own window. Axis builds
 * an axis's machine and workpiece texts: it subtracts the active zero for X, Y and Z or the fourth
 * axis's offset, or it wraps the angle when the fourth axis is rotary.
 */
#include "app/PositionDisplay.h"

#include <QLabel>
#include <QRadioButton>
#include <cstdio>
#include <string>

#include "app/ProgramGlobals.h"
#include "app/ShownPosition.h"
#include "app/SpindleOutput.h"
#include "app/UnitArithmetic.h"
#include "components/VarEdit.h"
#include "platform/TextCodec.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/PosInfo.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
// One full turn in thousandths, shown by the %6.3f format as 360.000.
constexpr int32_t kFullTurn = 360000;

int32_t V(int n) { return ParamTable[n].value; }

QString Format(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return QString::fromLatin1(buf);
}

QString LengthText(double mm) { return Format("%6.3f", LengthToDisplayUnit(mm)); }

// A rotary position brought into 0..360000; exactly 360000 stays.
int32_t FullTurnRange(int32_t v) {
  // Taking v - 1 keeps exact multiples at a full turn: 720000 gives 360000, and 360001 gives 1.
  if (v > kFullTurn) return (v - 1) % kFullTurn + 1;
  if (v < 0) {
    // The C++ remainder keeps the sign: -1 gives -1, then adding 360000 gives 359999; -360000
    // gives 0.
    const int32_t r = v % kFullTurn;
    return r < 0 ? r + kFullTurn : r;
  }
  return v;
}

// The texts of one axis value.
struct AxisTexts {
  QString machine;
  QString workpiece;
  QString infoMachine;   // the position display window's machine text (rotary: the angle)
  double workpieceValue;  // the workpiece value as a number, in the display unit
};

AxisTexts Axis(int field, int32_t value) {
  AxisTexts t;
  t.machine = LengthText(value * 0.001);
  t.infoMachine = t.machine;
  if (field < 3) {
    // With several zero points the active one is used for the axis; otherwise the zero is the
    // parameter at UX plus the field index.
    const int32_t zero = V(P::USEMULTIPLE0) ? (field == 0 ? ActiveZeroX : field == 1 ? ActiveZeroY : ActiveZeroZ)
                                            : V(P::UX + field);
    // The difference is taken in 64 bits, so a large position minus a negative zero cannot
    // overflow; for example, 12500 with zero 2500 gives 10.000 mm before unit conversion.
    t.workpieceValue = LengthToDisplayUnit(static_cast<double>(int64_t{value} - zero) * 0.001);
  } else if (V(P::UT)) {
    // A rotary fourth axis shows its wrapped angle without length-unit conversion.
    t.workpieceValue = FullTurnRange(value) * 0.001;
  } else {
    t.workpieceValue = LengthToDisplayUnit(static_cast<double>(int64_t{value} - V(P::X4U)) * 0.001);
  }
  t.workpiece = Format("%6.3f", t.workpieceValue);
  // For a rotary axis the position window's machine text shows the wrapped angle too.
  if (field == 3 && V(P::UT)) t.infoMachine = t.workpiece;
  return t;
}

// Writes a label only when its text differs; false when it was left alone.
bool SetIfChanged(QLabel* label, const QString& text) {
  // A missing label counts as unchanged, so callers skip their follow-up writes.
  if (!label || label->text() == text) return false;
  label->setText(text);
  return true;
}

bool Differs(QLabel* label, const QString& text) { return label && label->text() != text; }

void SetText(QLabel* label, const QString& text) {
  if (label) label->setText(text);
}

void SetShown(QLabel* label, bool shown) {
  if (label) label->setVisible(shown);
}

QString LetterText(int32_t code) {
  // Only the low byte of the code counts, read as a Windows-1252 character.
  const std::string letter(1, static_cast<char>(code & 0xFF));
  return QString::fromStdString(Cp1252ToUtf8(letter));
}

void UpdateClassic(int32_t field, int32_t value, const QString& speed, const QString& spindle) {
  TQuorvex* w = Quorvex;
  // Nothing is written while the left panel is hidden.
  if (!w || !LeftPanelShown) return;
  if (field == 5) SetIfChanged(w->lVorchubGeschwindigkeit, speed);
  if (field == 6) SetIfChanged(w->lSpindelDrehzahl, spindle);
  if (field <= 3) {
    QLabel* const panel[] = {w->RPosX, w->RPosY, w->RPosZ, w->RPos4};
    QLabel* const job[] = {w->LeftJobPanelRPosX, w->LeftJobPanelRPosY, w->LeftJobPanelRPosZ, w->LeftJobPanelRPos4};
    const AxisTexts t = Axis(field, value);
    // The panel label decides alone, and the job panel copy follows it; the workpiece branch
    // checks both labels.
    if (w->AbsoluteDisplay) {
      if (Differs(panel[field], t.machine)) {
        SetText(panel[field], t.machine);
        SetText(job[field], t.machine);
      }
    } else if (Differs(panel[field], t.workpiece) || Differs(job[field], t.workpiece)) {
      SetText(panel[field], t.workpiece);
      SetText(job[field], t.workpiece);
    }
  }
  // Field 4 only shows or hides the fourth-axis readout here; no letter is written.
  if (field == 4) SetShown(w->RPos4, value != 0);
}

void UpdatePosInfo(int32_t field, int32_t value) {
  TPosInfo* w = PosInfo;
  if (!w) return;
  if (field <= 3) {
    QLabel* const machine[] = {w->PosX, w->PosY, w->PosZ, w->Pos4};
    QLabel* const workpiece[] = {w->RPosX, w->RPosY, w->RPosZ, w->RPos4};
    const AxisTexts t = Axis(field, value);
    // Unlike the main windows, this window's labels are rewritten and repainted on every call.
    for (QLabel* l : {machine[field], workpiece[field]}) {
      if (!l) continue;
      l->setText(l == machine[field] ? t.infoMachine : t.workpiece);
      l->repaint();
    }
  }
  if (field == 4) {
    // A zero code keeps the last letter texts and only hides the labels.
    if (value != 0) {
      SetText(w->Label13, LetterText(value));
      SetText(w->Label19, LetterText(value));
    }
    for (QLabel* l : {w->Pos4, w->RPos4, w->Label13, w->Label19}) SetShown(l, value != 0);
  }
}

void UpdateTargetField(TVarEdit* edit, const TFNewQuorvex& w, int32_t value, const AxisTexts& t) {
  if (!edit) return;
  // Option 4 loads the machine position into the target field; option 5 loads the workpiece value,
  // and only when it differs from the edit's result.
  if (w.RadioButton4 && w.RadioButton4->isChecked()) {
    edit->SetInitialWert(LengthToDisplayUnit(value * 0.001));
  } else if (w.RadioButton5 && w.RadioButton5->isChecked()) {
    if (edit->GetErgebnis().toDouble() != t.workpieceValue) edit->SetInitialWert(t.workpieceValue);
  }
}

void UpdateTouch(int32_t field, int32_t value, const QString& speed, const QString& spindle) {
  TFNewQuorvex* w = FNewQuorvex;
  if (!w || !TouchUiActive) return;
  if (field == 5) SetIfChanged(w->lVorchubGeschwindigkeit, speed);
  if (field == 6) SetIfChanged(w->lSpindelDrehzahl, spindle);
  if (field <= 3) {
    QLabel* const side[] = {w->RPosX, w->RPosY, w->RPosZ, w->RPos4};
    QLabel* const big[] = {w->lBigPosX, w->lBigPosY, w->lBigPosZ, w->lBigPosA};
    QLabel* const menu[] = {w->lMenuePosX, w->lMenuePosY, w->lMenuePosZ, w->lMenuePos4};
    const AxisTexts t = Axis(field, value);
    const QString& text = w->ShowMachineCoords ? t.machine : t.workpiece;
    // The big and menu labels follow only when the side label changed.
    if (SetIfChanged(side[field], text)) {
      SetText(big[field], text);
      SetText(menu[field], text);
      side[field]->repaint();
      if (field == 3 && menu[3]) menu[3]->repaint();
    }
    if (w->TargetedMovePageShown) {
      TVarEdit* const target[] = {w->VarEdit1, w->VarEdit2, w->VarEdit3, w->VarEdit4};
      UpdateTargetField(target[field], *w, value, t);
    }
  }
  if (field == 4) {
    if (value != 0) SetText(w->Label19, LetterText(value));
    SetShown(w->RPos4, value != 0);
    SetShown(w->Label19, value != 0);
    // In the machine-coordinate view the menu's fourth-axis label keeps its visibility.
    if (!w->ShowMachineCoords) SetShown(w->lMenuePos4, value != 0);
  }
}
}  // namespace

int32_t ShownPosition[4] = {0, 0, 0, 0};

void UpdatePositionDisplay(int32_t field, int32_t value) {
  // Fields outside 0..6 return before ShownPosition is touched.
  if (field < 0 || field > 6) return;
  if (field < 4) ShownPosition[field] = value;
  QString speed, spindle;
  // Feed arrives in micrometres per second; 25000 becomes 25.0 before SpeedToDisplayUnit.
  if (field == 5) speed = Format("%5.2f", SpeedToDisplayUnit(value * 0.001));
  if (field == 6) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%5d", static_cast<int>(SpindleOutputToRpm(value)));
    spindle = QString::fromLatin1(buf);
  }
  // Each update checks that its window exists, so all three are called every time.
  UpdateClassic(field, value, speed, spindle);
  UpdatePosInfo(field, value);
  UpdateTouch(field, value, speed, spindle);
}
