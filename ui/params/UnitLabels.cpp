/*
 * Lists unit-label object names grouped by the unit they show, and pairs most labels with the
 * field they stand beside. Each exported Group points at one fixed name array and carries its
 * length, so callers loop over names[0] to names[count - 1]. FieldBeside looks a label up in the
 * pair table by exact string match.
 */
#include "ui/params/UnitLabels.h"

#include <cstring>

namespace UnitLabels {
namespace {

// Includes the twelve zero-offset table labels (lUnitG54 to l4UnitG59), which have no entry in
// kBeside.
const char* const kLengthNames[] = {
    "lKoordWerkstueckBereichVonUnit", "lKoordWerkstueckBereichBisUnit", "lKoordNullpunktUnit",
    "lKoordParkPositionUnit", "lKoordSicherheitsAbstandUnit", "lKoordMaterialDickeUnit",
    "lUnitG54", "lUnitG55", "lUnitG56", "lUnitG57", "lUnitG58", "lUnitG59",
    "l4UnitG54", "l4UnitG55", "l4UnitG56", "l4UnitG57", "l4UnitG58", "l4UnitG59",
    "lNutzenVersatzXNullUnit", "lNutzenVersatzYNullUnit", "lRundAchseDurchmesserUnit",
    "lTangentialHoeheAushebenUnit", "lUnitFZHoehe", "lUnitArbeitsbereichVon", "lUnitArbeitsbereichBis",
    "lUnitReferenzPosition", "lUnitReferenzOffset", "lAbtastOffsetUnit", "lAbtastKantenLaengeUnit",
    "lAbtastTasterDiaUnit", "lKoordTasterMassUnit", "lUnitTasterblockFestMontiert"};
// Every speed label has a field pair in kBeside.
const char* const kSpeedNames[] = {
    "lMaxGeschwindigkeitAchseXUnit", "lMaxStartStopGesAchseXUnit", "lEilGeschwindigkeitUnitAchseX",
    "lMaxGeschwindigkeitAchseYUnit", "lMaxStartStopGesAchseYUnit", "lEilGeschwindigkeitUnitAchseY",
    "lMaxGeschwindigkeitAchseZUnit", "lMaxStartStopGesAchseZUnit", "lEilGeschwindigkeitUnitAchseZ",
    "lManuellFahrenSchnellUnit", "lManuellFahrenLangsamUnit", "lReferenzFahrtSuchenUnit",
    "lReferenzFreifahrenUnit", "lAbtastGeshcwindigkeitUnit", "lUnitLasergeschwindigkeit"};
// Per-revolution labels for X, Y and Z.
const char* const kPerRevolutionNames[] = {"lWegProUmDrehungAchseXUnit", "lWegProUmDrehungAchseYUnit",
                                           "lWegProUmDrehungAchseZUnit"};
// The fourth axis has its own per-revolution group, apart from X, Y and Z.
const char* const kFourthPerRevolutionNames[] = {"lWegProUmDrehungAchse4Unit"};
// lReferenfahrtPositionUnit has no pair in kBeside, so FieldBeside returns null for it.
const char* const kFourthPositionNames[] = {"lOffsetAchse4Unit", "lReferenfahrtPositionUnit"};
const char* const kFourthSpeedNames[] = {
    "lMaxGeschwindigkeitAchse4Unit", "lMaxStartStopGesAchse4Unit", "lEilGeschwindigkeitUnitAchse4",
    "lManuellFahrenSchnellAchse4Unit", "lManuellFahrenLangsamAchse4Unit", "lReferenzFahrtSuchenAchse4Unit",
    "lReferenzFreifahrenAchse4Unit"};

// N is deduced from the array, so the count always matches the array's length, e.g. 3 for
// kPerRevolutionNames.
template <int N>
constexpr Group Of(const char* const (&names)[N]) {
  return {names, N};
}

// Pairs a unit label's object name with the object name of its field.
struct Beside {
  const char* label;
  const char* field;
};
// Order does not matter, but a duplicate label would only ever return its first entry.
const Beside kBeside[] = {
    {"lKoordWerkstueckBereichVonUnit", "minx"}, {"lKoordWerkstueckBereichBisUnit", "maxx"},
    {"lKoordNullpunktUnit", "nullx"}, {"lKoordParkPositionUnit", "parkx"}, {"lKoordSicherheitsAbstandUnit", "tlift"},
    {"lKoordMaterialDickeUnit", "vMaterialDicke"}, {"lNutzenVersatzXNullUnit", "NutzenDiffX"},
    {"lNutzenVersatzYNullUnit", "NutzenDiffY"}, {"lRundAchseDurchmesserUnit", "RADurchmesser"},
    {"lTangentialHoeheAushebenUnit", "TanH"}, {"lUnitFZHoehe", "vFocusZHoehe"},
    {"lUnitArbeitsbereichVon", "abminx"}, {"lUnitArbeitsbereichBis", "abmaxx"},
    {"lUnitReferenzPosition", "refposx"}, {"lUnitReferenzOffset", "offsetx"},
    {"lAbtastOffsetUnit", "vAbtastOffsetX"}, {"lAbtastKantenLaengeUnit", "vAbtastKantenLaenge"},
    {"lAbtastTasterDiaUnit", "vAbtastPlatteDia"}, {"lKoordTasterMassUnit", "surfaceblock"},
    {"lUnitTasterblockFestMontiert", "wfixlenx"},
    {"lMaxGeschwindigkeitAchseXUnit", "gmaxx"}, {"lMaxStartStopGesAchseXUnit", "gssx"},
    {"lEilGeschwindigkeitUnitAchseX", "geilx"}, {"lMaxGeschwindigkeitAchseYUnit", "gmaxy"},
    {"lMaxStartStopGesAchseYUnit", "gssy"}, {"lEilGeschwindigkeitUnitAchseY", "geily"},
    {"lMaxGeschwindigkeitAchseZUnit", "gmaxz"}, {"lMaxStartStopGesAchseZUnit", "gssz"},
    {"lEilGeschwindigkeitUnitAchseZ", "geilz"}, {"lManuellFahrenSchnellUnit", "man1x"},
    {"lManuellFahrenLangsamUnit", "man2x"}, {"lReferenzFahrtSuchenUnit", "ref1x"},
    {"lReferenzFreifahrenUnit", "ref2x"}, {"lAbtastGeshcwindigkeitUnit", "vAbtastSpeedX"},
    {"lUnitLasergeschwindigkeit", "vLasergeschwindigkeit"},
    {"lWegProUmDrehungAchseXUnit", "auflwx"}, {"lWegProUmDrehungAchseYUnit", "auflwy"},
    {"lWegProUmDrehungAchseZUnit", "auflwz"}, {"lWegProUmDrehungAchse4Unit", "x4auflw"},
    {"lOffsetAchse4Unit", "x4offset"},
    {"lMaxGeschwindigkeitAchse4Unit", "x4gmax"}, {"lMaxStartStopGesAchse4Unit", "x4gss"},
    {"lEilGeschwindigkeitUnitAchse4", "x4geil"}, {"lManuellFahrenSchnellAchse4Unit", "x4man1"},
    {"lManuellFahrenLangsamAchse4Unit", "x4man2"}, {"lReferenzFahrtSuchenAchse4Unit", "x4ref1"},
    {"lReferenzFreifahrenAchse4Unit", "x4ref2"},
};

}  // namespace

// Each group is built from a constant array with its length, once at namespace scope.
const Group kLengths = Of(kLengthNames), kSpeeds = Of(kSpeedNames), kPerRevolution = Of(kPerRevolutionNames),
            kFourthPerRevolution = Of(kFourthPerRevolutionNames), kFourthPositions = Of(kFourthPositionNames),
            kFourthSpeeds = Of(kFourthSpeedNames);

// Linear search with strcmp; the label must match exactly, including case.
const char* FieldBeside(const char* label) {
  for (const Beside& b : kBeside)
    if (std::strcmp(b.label, label) == 0) return b.field;
  // Returned for labels without a pair, e.g. "lUnitG54".
  return nullptr;
}

}  // namespace UnitLabels
