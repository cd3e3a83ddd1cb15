/*
 * Builds and places pieces shared by the laser test windows: typed fields, two-line row captions,
 * bar slots, hover picture pairs, and unit captions chosen by the EINH parameter. It also reads
 * and stores the window position and moves the touch window's graphic panel. ShowNumberedTestSpeed
 * ties a number field to a speed field through the edited speed limits.
 */
#include "ui/aux/LaserDialogParts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/UnitArithmetic.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/TestWindow.h"
#include "ui/manual/DialogControls.h"
#include "ui/touch/FNewQuorvex.h"

TVarEdit* LaserField(QWidget* parent, const char* name, int x, int y, int beforePoint, int afterPoint, bool sign) {
  auto* field = Make<TVarEdit>(parent, name, x, y, 96, 22);
  // A field with no decimals is an integer field, any other a real field; all are 96 by 22.
  field->SetTyp(afterPoint ? typReal : typInteger);
  field->SetVorKommaStellen(beforePoint);
  field->SetNachKommaStellen(afterPoint);
  field->SetVorzeichen(sign);
  return field;
}

QLabel* LaserRowLabel(QWidget* parent, const char* name, const char* text, int tag, int x, int y, int width) {
  QLabel* label = Caption(parent, name, text, x, y, width);
  // A long caption takes two lines rather than being cut.
  label->setWordWrap(true);
  // Raised 4 pixels and 30 high so two lines fit in a row.
  label->setGeometry(x, y - 4, width, 30);
  // Tag 0 sets no Tag property.
  if (tag) label->setProperty("Tag", tag);
  return label;
}

void PlaceInBarSlot(QWidget* control, int slot, int count) {
  QWidget* bar = control->parentWidget();
  if (!bar) return;
  constexpr int kPicture = 56, kGap = 14, kTop = 10;
  // Slots are 56-pixel pictures 14 apart and centred: a bar 400 wide with 3 slots spans 196, so x0
  // = 102 and slot 1 starts at 172.
  const int x0 = (bar->width() - count * kPicture - (count - 1) * kGap) / 2;
  const int x = x0 + slot * (kPicture + kGap);
  // A button is 14 pixels wider than a picture, centred on its slot, 24 pixels down and 28 high.
  if (qobject_cast<QPushButton*>(control))
    control->setGeometry(x - kGap / 2, kTop + 14, kPicture + kGap, 28);
  else
    control->setGeometry(x, kTop, kPicture, kPicture);
}

void HoverPair(TImage* plain, TImage* lit, std::function<bool()> enterAllowed, std::function<bool()> leaveAllowed) {
  plain->OnMouseEnter = [plain, lit, enterAllowed](QObject*) {
    // A missing predicate allows the change.
    if (enterAllowed && !enterAllowed()) return;
    plain->hide();
    lit->show();
    lit->raise();
  };
  // Leave is watched on the lit twin, since it lies over the plain picture once shown.
  lit->OnMouseLeave = [plain, lit, leaveAllowed](QObject*) {
    if (leaveAllowed && !leaveAllowed()) return;
    lit->hide();
    plain->show();
    plain->raise();
  };
}

void ShowLaserUnitLabels(std::initializer_list<QLabel*> speeds, std::initializer_list<QLabel*> lengths) {
  const int32_t unit = ParamTable[P::EINH].value;
  const int speedId = unit == 1 ? 83 : unit == 2 ? 85 : 82;
  const int lengthId = unit == 2 ? 84 : 81;
  for (QLabel* l : speeds)
    if (l) l->setText(QString::fromStdString(GetText(4, speedId)));
  for (QLabel* l : lengths)
    if (l) l->setText(QString::fromStdString(GetText(4, lengthId)));
}

void ReadLaserWindowPlace(QWidget* window, RegValueId left, RegValueId top) {
  int32_t x = 0, y = 0;
  // The window moves only when both values are read.
  if (!RegReadValue(left, &x, nullptr, static_cast<char*>(nullptr), 0)) return;
  if (!RegReadValue(top, &y, nullptr, static_cast<char*>(nullptr), 0)) return;
  window->move(x, y);
}

void StoreLaserWindowPlace(const QWidget* window, RegValueId left, RegValueId top) {
  RegWriteValue(left, window->x(), 0, nullptr);
  RegWriteValue(top, window->y(), 0, nullptr);
}

void MoveTouchGraphicTop(int globalY) {
  if (!TouchUiActive || !FNewQuorvex || !FNewQuorvex->pGrafiShow) return;
  QWidget* graphic = FNewQuorvex->pGrafiShow;
  const QWidget* parent = graphic->parentWidget();
  // The screen row is turned into the parent's coordinates; without a parent it is used as it is.
  const int top = parent ? parent->mapFromGlobal(QPoint(0, globalY)).y() : globalY;
  graphic->move(graphic->x(), top);
}

void GiveTouchGraphicBack() {
  if (!TouchUiActive || !FNewQuorvex) return;
  FNewQuorvex->PlaceGraphicPanel(FNewQuorvex->MenuWindowPlace());
  FNewQuorvex->RefreshMainView();
}

int LaserFieldInteger(const TVarEdit* field) {
  // Cut toward zero and clamped to ±1e9 before the cast, so the cast cannot overflow int; a null
  // field reads 0.
  return field ? static_cast<int>(std::clamp(std::trunc(FieldNumber(field)), -1e9, 1e9)) : 0;
}

bool ShowNumberedTestSpeed(TVarEdit* number, TVarEdit* speed) {
  int n = LaserFieldInteger(number);
  if (n <= 0) return false;
  if (n > 11) {
    n = 11;
    number->SetInitialWert(n);
  }
  const int64_t low = ParamTable[P::LASERTGMIN].editValue;
  // Ten equal steps by integer division: lowest 1000 and highest 6000 give step 500, and number 3
  // gives 2000, divided by 1000 before conversion to the display unit.
  const int64_t step = (ParamTable[P::LASERTGMAX].editValue - low) / 10;
  speed->SetInitialWert(SpeedToDisplayUnit(static_cast<double>((n - 1) * step + low) / 1000.0));
  return true;
}
