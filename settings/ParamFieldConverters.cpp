#include "settings/ParamFieldConverters.h"

#include <QComboBox>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/SpindleOutput.h"
#include "app/UnitArithmetic.h"
#include "components/VarEdit.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/params/PagesDlg.h"


namespace {

int32_t ToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// "0.5 added, then truncated", held in 64 bits so an absurd entry cannot overflow. Truncated
// downwards: towards zero a negative value would lose a micrometre each time its field is left.
int64_t AddHalfTruncate(double x) {
  if (!std::isfinite(x)) return 0;
  x = std::clamp(x + 0.5, -9.0e18, 9.0e18);
  return static_cast<int64_t>(std::floor(x));
}

int64_t Truncate(double x) {
  if (!std::isfinite(x)) return 0;
  return static_cast<int64_t>(std::clamp(x, -9.0e18, 9.0e18));
}

// Nearest integer, halves away from zero.
int64_t RoundHalfAway(double x) { return x > 0 ? AddHalfTruncate(x) : Truncate(x - 0.5); }

int32_t ClampToEntry(int n, int64_t v) {
  const ParamEntry& e = ParamTable[n];
  if (v < e.minValue) v = e.minValue;
  if (v > e.maxValue) v = e.maxValue;
  return static_cast<int32_t>(v);
}

double Typed(TVarEdit* field) { return field->GetErgebnis().toDouble(); }

void Show(TVarEdit* field, const QVariant& v) {
  field->SetInitialWert(v);
  field->update();
}

bool Valid(TVarEdit* field, int n) { return field && n >= 0 && n < kParamCount; }

double LengthFromEditUnit(double v) { return ParamTable[P::EINH].editValue == 2 ? v * 25.4 : v; }
// A rotary fourth axis' rate: per second in unit 0, per minute in the other two.
double RateFromEditUnit(double v) {
  const int32_t unit = ParamTable[P::EINH].editValue;
  return (unit == 1 || unit == 2) ? v / 60.0 : v;
}

// The parameters dialog shows its fields in the unit being edited, so that a unit switch on
// one page is read back as it is shown; other windows show the stored unit.
bool InParamsDialog(const TVarEdit* field) { return PagesDlg && PagesDlg->isAncestorOf(field); }
double LengthFrom(const TVarEdit* f, double v) { return InParamsDialog(f) ? LengthFromEditUnit(v) : LengthFromDisplayUnit(v); }
double LengthTo(const TVarEdit* f, double v) { return InParamsDialog(f) ? LengthToEditUnit(v) : LengthToDisplayUnit(v); }
double SpeedFrom(const TVarEdit* f, double v) { return InParamsDialog(f) ? SpeedFromEditUnit(v) : SpeedFromDisplayUnit(v); }
double SpeedTo(const TVarEdit* f, double v) { return InParamsDialog(f) ? SpeedToEditUnit(v) : SpeedToDisplayUnit(v); }

// A rotary fourth axis (U, V, W are linear; A, B, C rotary) is shown as a rate.
bool FourthAxisRotary() {
  const int32_t kind = ParamTable[P::X4PROG].editValue;
  return kind >= 3 && kind <= 5;
}

// Axis of a per-axis converter: its resolution entries.
struct Axis {
  int steps, path;
};
bool MaxSpeedAxis(int n, Axis& axis) {
  switch (n) {
    case P::GMX: axis = {P::AZX, P::ANX}; return true;
    case P::GMY: axis = {P::AZY, P::ANY}; return true;
    case P::GMZ: axis = {P::AZZ, P::ANZ}; return true;
    case P::X4GM: axis = {P::X4AZ, P::X4AN}; return true;
    default: return false;
  }
}

// A speed typed in the stored display unit, in whole micrometres per second, within the
// entry's limits and then not above each of the given maximum-speed entries.
void StoreBoundedSpeed(TVarEdit* field, int n, std::initializer_list<int> maxima) {
  if (!Valid(field, n)) return;
  int32_t v = ClampToEntry(n, AddHalfTruncate(SpeedFrom(field, Typed(field)) * 1000.0));
  for (int m : maxima) v = std::min(v, ParamTable[m].value);
  ParamTable[n].editValue = v;
  Show(field, SpeedTo(field, v / 1000.0));
}

}  // namespace

int32_t MaxStepRate() {
  // The USB controllers step faster than the others; variant 5 (the network controller) is
  // the fastest. Before any controller answered (variant 0) the USB figure stands, so an
  // offline edit is not cut down to the slowest kind.
  if (ControllerVariant == 0) return 120000;
  if (ControllerIsUsbType == 1) return ControllerVariant == 5 ? 180000 : 120000;
  return 40000;
}

void StoreMaxSpeedField(TVarEdit* field, int n) {
  if (!Valid(field, n)) return;
  const int64_t maxRate = MaxStepRate();
  Axis axis{};
  if (MaxSpeedAxis(n, axis)) {
    int64_t v = Truncate(SpeedFromEditUnit(Typed(field) + 0.0005) * 1000.0);
    const int64_t steps = ParamTable[axis.steps].editValue;
    const int64_t path = ParamTable[axis.path].editValue;
    // A resolution of zero steps or zero travel gives no rate to check.
    if (steps > 0 && path > 0 && v * steps / path > maxRate) v = maxRate * path / steps;
    ParamTable[n].editValue = ToInt32(v);
    Show(field, SpeedToEditUnit(ParamTable[n].editValue / 1000.0));
    return;
  }
  const double typed = Typed(field);
  ParamTable[n].editValue = ClampToEntry(n, AddHalfTruncate(typed * 1000.0));
  Show(field, typed);
}

void StoreLengthField(TVarEdit* field, int n) {
  if (!Valid(field, n)) return;
  const int32_t v = ClampToEntry(n, RoundHalfAway(LengthFrom(field, Typed(field)) * 1000.0));
  ParamTable[n].editValue = v;
  Show(field, LengthTo(field, v / 1000.0));
}

void StoreWorkAreaField(TVarEdit* field, int n) {
  if (!Valid(field, n)) return;
  int32_t v = ClampToEntry(n, AddHalfTruncate(LengthFrom(field, Typed(field)) * 1000.0));
  switch (n) {
    case P::MX: v = std::min(v, ParamTable[P::ABMX].value); break;
    case P::MY: v = std::min(v, ParamTable[P::ABMY].value); break;
    case P::MZ: v = std::min(v, ParamTable[P::ABMZ].value); break;
    case P::NX: v = std::max(v, ParamTable[P::ABNX].value); break;
    case P::NY: v = std::max(v, ParamTable[P::ABNY].value); break;
    case P::NZ: v = std::max(v, ParamTable[P::ABNZ].value); break;
    default: break;
  }
  ParamTable[n].editValue = v;
  Show(field, LengthTo(field, v / 1000.0));
}

void StoreTableLimitField(TVarEdit* field, int n) {
  if (!Valid(field, n)) return;
  int64_t v = ClampToEntry(n, AddHalfTruncate(LengthFrom(field, Typed(field)) * 1000.0));
  switch (n) {
    case P::ABMX: case P::ABMY: case P::ABMZ: {
      const int64_t minimum = ParamTable[n - P::ABMX + P::ABNX].editValue;
      if (v < minimum) v = minimum + 1000;
      break;
    }
    case P::ABNX: case P::ABNY: case P::ABNZ: {
      const int64_t maximum = ParamTable[n - P::ABNX + P::ABMX].editValue;
      if (v > maximum) v = maximum - 1000;
      break;
    }
    default: break;
  }
  ParamTable[n].editValue = ToInt32(v);
  Show(field, LengthTo(field, ParamTable[n].editValue / 1000.0));
}

void StoreSpeedFieldX(TVarEdit* field, int n) { StoreBoundedSpeed(field, n, {P::GMX}); }
void StoreSpeedFieldY(TVarEdit* field, int n) { StoreBoundedSpeed(field, n, {P::GMY}); }
void StoreSpeedFieldZ(TVarEdit* field, int n) { StoreBoundedSpeed(field, n, {P::GMZ}); }
void StoreSpeedFieldXY(TVarEdit* field, int n) { StoreBoundedSpeed(field, n, {P::GMX, P::GMY}); }

void Store4thAxisSpeedField(TVarEdit* field, int n) {
  if (!Valid(field, n)) return;
  const bool rotary = FourthAxisRotary();
  const double typed = Typed(field);
  int64_t v = AddHalfTruncate((rotary ? RateFromEditUnit(typed) : SpeedFromEditUnit(typed)) * 1000.0);
  const double steps = ParamTable[P::X4AZ].value;
  const double path = ParamTable[P::X4AN].value;
  if (steps > 0 && path > 0) {
    const int64_t rate = AddHalfTruncate(static_cast<double>(v) * steps / path);
    if (rate > MaxStepRate()) v = AddHalfTruncate(MaxStepRate() * path / steps);
  }
  const int32_t stored = ClampToEntry(n, v);
  ParamTable[n].editValue = stored;
  Show(field, rotary ? RateToEditUnit(stored / 1000.0) : SpeedToEditUnit(stored / 1000.0));
}

void StoreHundredthsField(TVarEdit* field, int n) {
  if (!Valid(field, n)) return;
  double x = Typed(field) * 100.0;
  if (!std::isfinite(x)) x = 0;
  x = std::max(x, static_cast<double>(ParamTable[n].minValue));
  x = std::min(x, static_cast<double>(ParamTable[n].maxValue));
  // A typed 12.34 is 1233.999... in binary: the cut must not lose the hundredth typed.
  ParamTable[n].editValue = ToInt32(Truncate(x + (x < 0 ? -1e-6 : 1e-6)));
  Show(field, x / 100.0);
}

void StoreIntegerField(TVarEdit* field, int n) {
  if (!Valid(field, n)) return;
  const int32_t v = ClampToEntry(n, RoundHalfAway(Typed(field)));
  ParamTable[n].editValue = v;
  Show(field, v);
}

void StoreSpindleLimitField(TVarEdit* field, int n) {
  if (!Valid(field, n)) return;
  int32_t v = ClampToEntry(n, RoundHalfAway(Typed(field)));
  if (n == P::DREH) v = std::max(v, ParamTable[P::MINDREH].value);
  if (n == P::MINDREH) v = std::min(v, ParamTable[P::DREH].value);
  ParamTable[n].editValue = v;
  ResetSpindleOutputMap();
  Show(field, v);
}

void StoreSpindleSpeedField(TVarEdit* field, int n) {
  if (!Valid(field, n)) return;
  int32_t v = ClampToEntry(n, RoundHalfAway(Typed(field)));
  v = std::min(v, ParamTable[P::DREH].value);
  v = std::max(v, ParamTable[P::MINDREH].value);
  ParamTable[n].editValue = v;
  Show(field, v);
}

void ApplyCompactControllerLimits() {
  if (ParamTable[P::NOTSPAR].value != 0) return;
  if (ControllerIsUsbType != 1) return;
  if (ControllerHardwareNumber < 70000 || ControllerHardwareNumber > 89999) return;

  if (PagesDlg) {
    for (QWidget* w : {static_cast<QWidget*>(PagesDlg->auflx), static_cast<QWidget*>(PagesDlg->auflwx),
                       static_cast<QWidget*>(PagesDlg->richtx), static_cast<QWidget*>(PagesDlg->refrichtx),
                       static_cast<QWidget*>(PagesDlg->aufly), static_cast<QWidget*>(PagesDlg->auflwy),
                       static_cast<QWidget*>(PagesDlg->richty), static_cast<QWidget*>(PagesDlg->refrichty),
                       static_cast<QWidget*>(PagesDlg->auflz), static_cast<QWidget*>(PagesDlg->auflwz),
                       static_cast<QWidget*>(PagesDlg->richtz), static_cast<QWidget*>(PagesDlg->refrichtz)})
      if (w) w->setEnabled(false);
    for (QWidget* w : {PagesDlg->gmaxx, PagesDlg->gssx, PagesDlg->rampx, PagesDlg->gmaxy, PagesDlg->gssy,
                       PagesDlg->rampy, PagesDlg->gmaxz, PagesDlg->gssz, PagesDlg->rampz})
      if (w) w->setEnabled(true);
  }

  // above: when the value is above the bound, value and maximum become the bound.
  auto above = [](int n, int32_t bound) {
    if (ParamTable[n].value > bound) {
      ParamTable[n].value = bound;
      ParamTable[n].maxValue = bound;
    }
  };
  auto fixed = [](int n, int32_t v) {
    ParamTable[n].value = v;
    ParamTable[n].maxValue = v;
  };
  for (int axis = 0; axis < 3; ++axis) {
    const int32_t fast = axis == 2 ? 50000 : 85000;
    above(P::GMX + axis, fast);
    above(P::GSX + axis, 5000);
    if (ParamTable[P::RMPX + axis].value < 400) fixed(P::RMPX + axis, 400);
    above(P::GEX + axis, fast);
    above(P::GM1X + axis, fast);
    fixed(P::GM2X + axis, 5000);
    fixed(P::GR1X + axis, 10000);
    ParamTable[P::GR2X + axis].maxValue = 4000;
    if (ParamTable[P::GR2X + axis].value > 4000) ParamTable[P::GR2X + axis].value = 4000;
    ParamTable[P::ABNX + axis].value = 0;
    ParamTable[P::ABNX + axis].minValue = 0;
    ParamTable[P::ABNX + axis].maxValue = 0;
  }
  fixed(P::ABMZ, 194000);
  ParamTable[P::REFPOSZ].value = 0;
  ParamTable[P::REFPOSZ].minValue = 0;
  ParamTable[P::REFPOSZ].maxValue = 0;
}
