#include <QComboBox>
#include <QLabel>

#include "app/LanguageTexts.h"
#include "app/PositionDisplay.h"
#include "app/UnitArithmetic.h"
#include "components/VarEdit.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/PosInfo.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ParamBindings.h"
#include "ui/params/UnitLabels.h"

using namespace ParamBinding;

// The display unit (EINH) and the fourth axis' kind (X4PROG): the unit labels, the speed
// fields, and what the unit and axis-letter boxes do when the operator changes them.

namespace {

bool Rotary(int32_t x4prog) { return x4prog >= 3 && x4prog <= 5; }

// The main window's fourth-axis field shows the letter of the stored X4PROG; 0 hides it.
void ShowFourthAxisLetterOnMainWindow() {
  if (!PositionDisplayShown) return;
  static const char kLetters[] = "UVWABCE";
  const int32_t n = ParamTable[P::X4PROG].value;
  UpdatePositionDisplay(4, n >= 0 && n <= 6 ? kLetters[n] : 0);
}

}  // namespace

void TPagesDlg::UpdateUnitLabels() {
  const int32_t e = ParamTable[P::EINH].editValue;
  if (e < 0 || e > 2) return;
  const QString length = QString::fromStdString(GetText(4, e == 2 ? 84 : 81));
  const QString speed = QString::fromStdString(GetText(4, e == 0 ? 82 : e == 1 ? 83 : 85));
  const QString perRevolution = QString::fromStdString(GetText(4, e == 2 ? 427 : 80));
  auto caption = [this](const UnitLabels::Group& group, const QString& text) {
    for (int i = 0; i < group.count; ++i)
      if (auto* label = findChild<QLabel*>(QString::fromLatin1(group.names[i]))) {
        label->setText(text);
        // Beside its field as the field has sized itself to its number.
        const char* fieldName = UnitLabels::FieldBeside(group.names[i]);
        if (QWidget* field = fieldName ? findChild<QWidget*>(QString::fromLatin1(fieldName)) : nullptr)
          label->move(field->x() + field->width() + 3, label->y());
      }
  };
  caption(UnitLabels::kLengths, length);
  caption(UnitLabels::kSpeeds, speed);
  caption(UnitLabels::kPerRevolution, perRevolution);
  if (Rotary(ParamTable[P::X4PROG].editValue)) {
    caption(UnitLabels::kFourthPerRevolution, QString::fromStdString(GetText(4, 298)));
    caption(UnitLabels::kFourthPositions, QString::fromStdString(GetText(4, 295)));
    caption(UnitLabels::kFourthSpeeds, QString::fromStdString(GetText(4, e == 0 ? 296 : 297)));
  } else {
    caption(UnitLabels::kFourthPerRevolution, perRevolution);
    caption(UnitLabels::kFourthPositions, length);
    caption(UnitLabels::kFourthSpeeds, speed);
  }
}

void TPagesDlg::SetNewSpeeds() {
  auto show = [](TVarEdit* field, int n, bool fourthAxis) {
    const double v = ParamTable[n].value * 0.001;
    const bool rate = fourthAxis && Rotary(ParamTable[P::X4PROG].value);
    field->SetInitialWert(rate ? RateToEditUnit(v) : SpeedToEditUnit(v));
  };
  const std::pair<TVarEdit*, int> speeds[] = {
      {gmaxx, P::GMX},          {gmaxy, P::GMY},          {gmaxz, P::GMZ},          {vAbtastSpeedX, P::GABX},
      {vAbtastSpeedY, P::GABY}, {vAbtastSpeedZ, P::GABZ}, {gssx, P::GSX},           {gssy, P::GSY},
      {gssz, P::GSZ},           {geilx, P::GEX},          {geily, P::GEY},          {geilz, P::GEZ},
      {man1x, P::GM1X},         {man1y, P::GM1Y},         {man1z, P::GM1Z},         {man2x, P::GM2X},
      {man2y, P::GM2Y},         {man2z, P::GM2Z},         {ref1x, P::GR1X},         {ref1y, P::GR1Y},
      {ref1z, P::GR1Z},         {ref2x, P::GR2X},         {ref2y, P::GR2Y},         {ref2z, P::GR2Z}};
  for (const auto& [field, n] : speeds) show(field, n, false);
  for (auto [family, first] : std::initializer_list<std::pair<TVarEdit* const*, int>>{
           {weges, P::WE1}, {wvges, P::WV1}, {waus, P::WAU1}})
    for (int k = 0; k < 10; ++k) show(family[k], first + ToolGroupOffset + k, false);
  show(vLasergeschwindigkeit, P::GESLASER, false);
  const std::pair<TVarEdit*, int> fourth[] = {{x4gmax, P::X4GM},   {x4gss, P::X4GS},   {x4geil, P::X4GE},
                                              {x4man1, P::X4GM1},  {x4man2, P::X4GM2}, {x4ref1, P::X4GR1},
                                              {x4ref2, P::X4GR2}};
  for (const auto& [field, n] : fourth) show(field, n, true);
}

// Every length, speed and rate field again from its stored value in the unit being edited, so
// that no field keeps a number of the unit its label no longer names.
void TPagesDlg::ShowUnitFieldsInEditUnit() {
  for (int i = 0; i < kRowCount; ++i) {
    const Row& row = kRows[i];
    if (row.show != Show::Length && row.show != Show::Speed && row.show != Show::Rate) continue;
    if (row.count == 0)
      ShowRow(&row, 0, false, true);
    else
      for (int k = 1; k <= row.count; ++k) ShowRow(&row, k, false, true);
  }
}

void TPagesDlg::ShowInChosenUnits() {
  UpdateUnitLabels();
  SetNewSpeeds();
  ShowUnitFieldsInEditUnit();
}

void TPagesDlg::einheitChange() {
  ParamTable[P::EINH].editValue = einheit->currentIndex();
  ShowInChosenUnits();
}

// The axis letter the operator picked in either box becomes the edit value.
void TPagesDlg::x4progClick(QComboBox* box) {
  CheckParam(x4prog);
  ParamTable[P::X4PROG].editValue = (box ? box : x4prog)->currentIndex();
  ShowInChosenUnits();
}

void TPagesDlg::x4progChange() {
  ParamTable[P::X4PROG].value = x4prog->currentIndex();
  cbx4progLink->setCurrentIndex(x4prog->currentIndex());
  ShowInChosenUnits();
  ShowFourthAxisLetterOnMainWindow();
}

void TPagesDlg::cbx4progLinkChange() {
  ParamTable[P::X4PROG].value = cbx4progLink->currentIndex();
  x4prog->setCurrentIndex(cbx4progLink->currentIndex());
  UpdateUnitLabels();
  ShowFourthAxisLetterOnMainWindow();
}
