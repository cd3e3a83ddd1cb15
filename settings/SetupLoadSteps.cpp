/*
 * Steps shared by the full and the selective setup loads. They remember the machine's own values,
 * decide which entries keep them, tick the tool boxes, reapply macros, match exact keys, drop
 * secret lines and report failures. Remember copies the whole table and two flags at the start of
 * a load. Keeps then answers from those captured flags, not from the table as the load changes it.
 */
#include "settings/SetupLoadSteps.h"

#include "app/ErrorDisplay.h"
#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "operations/Macro.h"
#include "operations/NamedControls.h"
#include "settings/MachineSetupFile.h"
#include "settings/MacroFiles.h"
#include "settings/SetupFileFormat.h"
#include "settings/ParamKeys.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

namespace {
constexpr int kZeroPoints = 24;  // N1X .. N64
// The zero points are the 24 consecutive entries starting at N1X, so N1X + 23 is the last one
// included.
bool IsZeroPoint(int n) { return n >= P::N1X && n < P::N1X + kZeroPoints; }
}  // namespace

void MachineLocalValues::Remember() {
  for (int n = 0; n < kParamCount; ++n) value[n] = ParamTable[n].value;
  // Taken from the loading machine before the profile can change MNPNOT2PROF, so the profile's own
  // value has no say.
  zeroPointsKept = ParamTable[P::MNPNOT2PROF].value != 0;
  jobLoaded = Quorvex && Quorvex->JobLoaded;
}

bool MachineLocalValues::Keeps(int n) const {
  switch (n) {
    case P::PROFILVERW:
    case P::CC:
    case P::WINST:
    case P::SCREEN:
    case P::MNPNOT2PROF:
    case P::PWAK: return true;
    // TX is kept only when a job was loaded at the time of Remember.
    case P::TX: return jobLoaded;
    default: return zeroPointsKept && IsZeroPoint(n);
  }
}

bool IsToolBoxParam(int n) { return n == P::ATW || n == P::ATW4 || n == P::LKMESS; }

void TickToolBox(int n, int32_t value) {
  if (value == 0) return;
  // Any n other than ATW and ATW4 maps to the CBMLaenge box, so callers check IsToolBoxParam
  // first.
  const char* box = n == P::ATW ? "cbAutomatischerWechsler" : n == P::ATW4 ? "cbAutomatischerWechslerMitAchse4" : "CBMLaenge";
  SetControlChecked(PagesDlg, box, true);
}

void ApplyLoadedMacros() {
  MacrosEnabled = 1;
  // OMAK at 0 shows the macro page and menu item and ticks the box. Any other value hides them and
  // disables the box without unticking it.
  const bool shown = ParamTable[P::OMAK].value == 0;
  if (PagesDlg) PagesDlg->SetTabVisible(PagesDlg->Sheet("TSMakro"), shown);
  SetControlShown(Quorvex, "Makro1", shown);
  if (shown) SetControlChecked(PagesDlg, "CBMMakro", true);
  SetControlEnabled(PagesDlg, "CBMMakro", shown);
  LoadMacroFiles(JobFileName);
}

int ExactParam(const std::string& line) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return -1;
  const std::string key = line.substr(0, eq);
  const int n = FindParam(key);
  // The found entry's key must equal the text before '=' exactly. Otherwise the line counts as
  // naming no parameter.
  return n >= 0 && key == ParamTable[n].key ? n : -1;
}

bool DropSecretLine(const std::string& line) {
  if (!IsSecretLine(line)) return false;
  // Only the key goes into the protocol, so the dropped line's value is never logged.
  ProtocolLine("Profile line dropped: " + LineKey(line));
  return true;
}

void FailProfileLoad(int error) {
  ShowError(error);
  ProfileLoadFailed = 1;
}

void LogUnknownProfileLine(const std::string& line) { ProtocolLine("Profile-Parameter nigefu " + line); }
