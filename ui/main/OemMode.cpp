// The reduced interfaces a machine maker hands out (OEM modes 1 to 8), and the variant and
// workpiece-area switches applied in the same pass.
#include <QAction>
#include <QMenu>
#include <QWidget>
#include <initializer_list>

#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "operations/Macro.h"
#include "operations/NamedControls.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
using Names = std::initializer_list<const char*>;

void Hide(QObject* form, Names names) {
  for (const char* n : names) SetControlShown(form, n, false);
}
void Show(QObject* form, Names names) {
  for (const char* n : names) SetControlShown(form, n, true);
}
void Enable(QObject* form, Names names, bool on) {
  for (const char* n : names) SetControlEnabled(form, n, on);
}
void ShowInFront(QObject* form, Names names) {
  for (const char* n : names) {
    SetControlShown(form, n, true);
    RaiseControl(form, n);
  }
}
void SetTabs(Names sheets, bool visible) {
  if (!PagesDlg) return;
  for (const char* n : sheets) PagesDlg->SetTabVisible(PagesDlg->Sheet(n), visible);
}
// Controls of the touch window follow only while it is the interface.
QObject* TouchForm() { return TouchUiActive ? FNewQuorvex : nullptr; }

// The workpiece-area, scale and unit fields of the dialog with their labels.
void EnableAreaFields(bool on) {
  Enable(PagesDlg, {"minx", "maxx", "miny", "maxy", "minz", "maxz", "skalx", "skaly", "skalz", "masseinheit",
                    "einheit", "Label24", "Label20", "Label23", "Label29", "Label80"},
         on);
}

// The fit-to-workpiece pictures of the graphic toolbar go unavailable.
void DisableFitButtons(QObject* w, bool withUndo) {
  Enable(w, {"acenterbtn", "a100btn", "a90btn"}, false);
  Hide(w, {"acenterbtnNormal", "a100btnNormal", "a90btnNormal"});
  ShowInFront(w, {"acenterbtnDisabled", "a100btnDisabled", "a90btnDisabled"});
  if (!withUndo) return;
  Enable(w, {"aundobtn"}, false);
  Hide(w, {"aundobtnNormal"});
  ShowInFront(w, {"aundobtnDisabled"});
}

void ApplyViewerModes(TQuorvex* w) {
  // A menu is disabled through its entry in the menu bar.
  if (w->Parameter1) w->Parameter1->menuAction()->setEnabled(false);
  Enable(w, {"ParameterBtn"}, false);
  Hide(w, {"JoystickFahren1", "Oeffnen2", "joycal1", "teachin", "joystickbtn"});
  Hide(TouchForm(), {"bDigitalisieren"});
  Enable(w, {"zoombtn", "drehbtn", "movebtn", "posbtn"}, false);
  ShowInFront(w, {"movebtnDisabled", "posbtnDisabled", "sbWinkelSkalierungDisabled"});
  Enable(w, {"ansichtbtn"}, false);
  DisableFitButtons(w, true);
  if (FNewQuorvex) SetControlEnabled(FNewQuorvex, "aundobtn", false);
}

void ApplyFixedFormatModes(QObject* w) {
  Hide(w, {"Oeffnen1", "NullpunktXY1", "Parken1", "JoystickFahren1", "Werkzeugwaehlen1", "joycal1", "teachin"});
  Hide(TouchForm(), {"bDigitalisieren"});
  Hide(PagesDlg, {"GroupBox21", "GroupBox24", "GroupBox63", "GroupBox17", "GroupBox19"});
  Enable(PagesDlg, {"RadioButton2", "RadioButton3", "RadioButton5", "rbMulticam2d", "rbIsel", "RadioButton8"}, false);
  SetTabs({"TSMaschineFunktionen", "TSMaschineMeldungen"}, false);
  Hide(PagesDlg, {"stddrehzahl", "lSpindelDrehzahl"});
  ParamTable[P::SP].value = 0;
  // The path factor is then kept with the project parameters.
  ParamTable[P::BAHNFAKTOR].group = 0;
}
}  // namespace

void TQuorvex::SetOEMMode() {
  const int32_t mode = ParamTable[P::OEM].value;
  if (mode != 0) {
    ProtocolLine("SetOEMMode ok");
    // Every OEM mode keeps the machine set-up away from the operator.
    Hide(this, {"Maschine1"});
    SetTabs({"TSMaschine"}, false);
    if (mode == 6 || mode == 7) ApplyViewerModes(this);
    if (mode == 3) {
      Hide(this, {"rehoming"});
      EnableAreaFields(false);
    }
    if (mode == 4) {
      Hide(this, {"Makro1", "Motortest1"});
      Hide(TouchForm(), {"bMotorTest"});
      SetTabs({"TSMakro"}, false);
      ParamTable[P::AC].value = 0;
    }
    if (mode == 5 || mode == 8) ApplyFixedFormatModes(this);
  } else {
    Show(this, {"Motortest1", "Maschine1"});
    Show(TouchForm(), {"bMotorTest"});
    EnableAreaFields(true);
    if (MacrosEnabled && ParamTable[P::OMAK].value == 0) {
      SetTabs({"TSMakro"}, true);
      Show(this, {"Makro1"});
    }
  }
  if (ParamTable[P::KORVANIT].value != 0) {
    Hide(PagesDlg, {"auflz", "auflwz", "gmaxz", "gssz", "rampz", "richtz", "refrichtz", "abminz", "abmaxz", "refposz",
                    "offsetz", "spielz", "geilz", "man1z", "man2z", "ref1z", "ref2z", "minz", "maxz", "nullz", "parkz",
                    "skalz", "tlift", "Label78", "lKoordSicherheitsAbstandUnit", "abcheck"});
    Enable(PagesDlg, {"lTastermass", "lKoordTasterMassUnit", "surfaceblock", "gbDosierenDosieren"}, false);
  }
  if (ParamTable[P::AD].value == 0) DisableFitButtons(this, false);
}
