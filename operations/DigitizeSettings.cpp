/*
 * Moves the digitizing dialog's lengths, speed and options between TMessForm and the registry.
 * Load shows each stored value or a fallback, and store writes the dialog's values back. The two
 * program-path options, MessSRicht and MessKRicht, are only loaded here; WriteDigitizeProgram is
 * what stores them.
 */
#include "operations/DigitizeSettings.h"

#include <QCheckBox>
#include <QRadioButton>

#include "components/VclEvents.h"
#include "operations/MessForm.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"

namespace {
// A stored value, whichever slot it lives in.
bool Read(RegValueId id, int32_t& value) { return RegReadValue(id, &value, &value, nullptr, 0); }
// The same value goes into both slots, matching how Read accepts either one.
void Write(RegValueId id, int32_t value) { RegWriteValue(id, value, value, nullptr); }

// Example: a stored MessXDiff of 0 with positiveOnly returns the fallback 1000, and so does a
// missing value. The start height MessZInit may be 0 or negative.
int32_t Stored(RegValueId id, int32_t fallback, bool positiveOnly) {
  int32_t v = 0;
  if (!Read(id, v) || (positiveOnly && v <= 0)) return fallback;
  return v;
}
}  // namespace

void LoadDigitizeSettings(TMessForm& f) {
  // The X and Y limit fallbacks come from the machine parameter table, and the speed fallback
  // comes from GM2Z.
  auto param = [](int key) { return ParamTable[key].value; };
  const struct {
    RegValueId id;
    TVarEdit* field;
    int32_t fallback;
    bool positiveOnly;
  } lengths[] = {
      {RegValueId::MessXMin, f.minx, param(P::NX), true},  {RegValueId::MessXMax, f.maxx, param(P::MX), true},
      {RegValueId::MessXDiff, f.diffx, 1000, true},        {RegValueId::MessYMin, f.miny, param(P::NY), true},
      {RegValueId::MessYMax, f.maxy, param(P::MY), true},  {RegValueId::MessYDiff, f.diffy, 1000, true},
      {RegValueId::MessZInit, f.startz, 0, false},         {RegValueId::MessZRel, f.hochz, 5000, true},
  };
  for (const auto& l : lengths) f.ShowMicrons(l.field, Stored(l.id, l.fallback, l.positiveOnly));
  f.ShowSpeed(Stored(RegValueId::MessGes, param(P::GM2Z), true));
  // The three direction checkboxes default to checked when nothing is stored.
  f.cbmvorrueck->setChecked(Stored(RegValueId::MessRicht, 1, false) != 0);
  f.cbvorrueck->setChecked(Stored(RegValueId::MessSRicht, 1, false) != 0);
  f.cbkreuz->setChecked(Stored(RegValueId::MessKRicht, 1, false) != 0);
  // A nonzero stored value selects the circle shape; a missing value or 0 selects the square.
  VclEvents::SetChecked(Stored(RegValueId::MessenArt, 0, false) != 0 ? f.rbKreis : f.rbQuadrat, true);
}

void StoreDigitizeSettings(TMessForm& f) {
  const struct {
    RegValueId id;
    TVarEdit* field;
  } lengths[] = {{RegValueId::MessXMin, f.minx},  {RegValueId::MessXMax, f.maxx},  {RegValueId::MessXDiff, f.diffx},
                 {RegValueId::MessYMin, f.miny},  {RegValueId::MessYMax, f.maxy},  {RegValueId::MessYDiff, f.diffy},
                 {RegValueId::MessZInit, f.startz}, {RegValueId::MessZRel, f.hochz}};
  // Each length is read back through FieldMicrons in the same micrometre unit that ShowMicrons
  // displayed.
  for (const auto& l : lengths) Write(l.id, f.FieldMicrons(l.field));
  Write(RegValueId::MessRicht, f.cbmvorrueck->isChecked() ? 1 : 0);
  Write(RegValueId::MessGes, f.SpeedMicrons());
  Write(RegValueId::MessenArt, f.rbKreis->isChecked() ? 1 : 0);
}
