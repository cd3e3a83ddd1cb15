// The side panel's functions: targeted-move coordinates, stop, edge finder, probe plate,
// the probe fields, the zero strip and the function strip's arrow. Each hands the action to
// the manual dialog or the manual-move engine.
#include <QRadioButton>

#include "app/UnitArithmetic.h"
#include "components/VarEdit.h"
#include "core/host/Protocol.h"
#include "manual/ManualMove.h"
#include "settings/ParamFieldConverters.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/ManualDialogTwins.h"
#include "ui/touch/SplitView.h"
#include "ui/touch/TouchImage.h"

namespace {
// Which position fills the targeted-move fields: the raw axis position, the position less the
// workpiece zero, or zero for a relative move.
enum class Coordinates { Machine, Workpiece, Relative };

// Ticks the matching radio on the manual dialog's twin, then writes all four target fields.
void FillTargets(TFNewQuorvex& w, const char* radio, Coordinates kind) {
  twins::SetChecked(radio, true);
  TVarEdit* const targets[] = {w.VarEdit1, w.VarEdit2, w.VarEdit3, w.VarEdit4};
  // The zero-point parameter for each axis, indexed like VarEdit1 to VarEdit4.
  const int zero[] = {P::UX, P::UY, P::UZ, P::X4U};
  for (int axis = 0; axis < 4; ++axis) {
    double value = 0;
    if (kind != Coordinates::Relative) {
      // The offset is subtracted in integers before the division. For example, position 12500 with
      // workpiece zero 2500 gives (12500 − 2500) / 1000 = 10, which is then converted to the
      // display unit.
      const int64_t offset = kind == Coordinates::Workpiece ? ParamTable[zero[axis]].value : 0;
      value = LengthToDisplayUnit((GetAxisPosition(axis) - offset) / 1000.0);
    }
    // With Relative, each field is set to 0.
    targets[axis]->SetInitialWert(value);
  }
}
}  // namespace

void TFNewQuorvex::RadioButton4Click() { FillTargets(*this, "RadioButton4", Coordinates::Machine); }
void TFNewQuorvex::RadioButton5Click() { FillTargets(*this, "RadioButton5", Coordinates::Workpiece); }
void TFNewQuorvex::RadioButton6Click() { FillTargets(*this, "RadioButton6", Coordinates::Relative); }

void TFNewQuorvex::BitBtn2Click() {
  HeldJogButton = nullptr;
  StopManBtn();
}

// The sender's object name picks the dialog button, so KantenBtnUp clicks the dialog's
// KantenBtnUp. A null sender does nothing.
void TFNewQuorvex::KantenBtnDownClick(QObject* sender) {
  if (sender) twins::Click(sender->objectName());
}

void TFNewQuorvex::bStartAntastPlattenMessungClick() { twins::Click("bStartAntastPlattenMessung"); }
void TFNewQuorvex::bbUebernehmenClick() { twins::Click("bbUebernehmen"); }

void TFNewQuorvex::VETastGesExit(QObject* sender) {
  auto* field = qobject_cast<TVarEdit*>(sender);
  // Anything other than a TVarEdit is ignored.
  if (!field) return;
  const QString name = field->objectName();
  int n = -1;
  if (name == "VETastDia") {
    n = P::TASTDIA;
    StoreWorkAreaField(field, n);
  } else if (name == "vAbtastPlatteDia") {
    n = P::TASTABDIA;
    StoreWorkAreaField(field, n);
  } else if (name == "VETastGes") {
    n = P::TASTGES;
    StoreSpeedFieldXY(field, n);
  } else if (name == "vWinkel") {
    // Within the parameter's limits like the other fields, not the plain hundredths.
    n = P::WTAST;
    StoreHundredthsField(field, n);
  } else {
    // An unknown field returns before the parameter table is touched.
    return;
  }
  // Commits editValue as the chosen parameter's live value, copies the field's text to the
  // dialog's twin and marks the parameters as changed.
  ParamTable[n].value = ParamTable[n].editValue;
  twins::SetText(name, field->text());
  ParamsModified = 1;
}

void TFNewQuorvex::bFahrenXClick(QObject* sender) {
  struct Zero {
    const char* picture;
    const char* line;
    int32_t kind;
  };
  // Maps each picture to its log line and the kind number handed to MoveToZeropoint.
  static const Zero kZeros[] = {
      {"bFahrenXY", "Button Fahre XY0", 1},          {"bFahrenX", "Button Fahre X0", 2},
      {"bFahrenY", "Button Fahre Y0", 3},            {"bFahrenZ", "Button Fahre Z0", 4},
      {"bFahrenP", "Button Fahre Parkposition", 5},  {"bFahren4", "Button Fahre 4.Achse 0", 10},
      {"bFahrenBlk", "Button Fahre TasterBlk", 20},
  };
  if (!sender) return;
  QString name = sender->objectName();
  // Seven is the length of "Enabled", so "bFahrenXEnabled" becomes "bFahrenX" and both twins hit
  // the same entry.
  if (name.endsWith("Enabled")) name.chop(7);
  for (const Zero& z : kZeros) {
    if (name != z.picture) continue;
    ProtocolLine(z.line);
    MoveToZeropoint(z.kind);
    NoStopOnKeyUp = 1;
    if (!GezFahrPanel->isHidden()) Control("Panel7")->setFocus();
    // Only the first match runs; a name missing from the table does nothing.
    return;
  }
}

// Toggles the function strip. Opening is refused while a menu view is active or a job runs;
// closing is refused while a manual move is active.
void TFNewQuorvex::bOpenManuellFunctionsClick() {
  if (MenuViewActive()) return;
  if (!svManuellFunctions->Opened()) {
    if (Quorvex && Quorvex->JobRunning) return;
    ShowInFront(Image("ImageManuellFunctionLinks"));
    svManuellFunctions->raise();
    svManuellFunctions->SetOpened(true);
    // Opening the functions also opens the manual panel when it is closed, with the window itself
    // as sender.
    if (!svManuell->Opened()) Panel3Click(this);
  } else if (!ManualMoveActive) {
    svManuellFunctions->SetOpened(false);
  }
}
