/*
 * Turns the replies of the connection query run into parameter values, controller facts and the
 * enabled, shown or checked state of controls in the main window, the parameters dialog and the
 * touch window. EvaluateConnectionReplies calls its helpers in an order that later ones rely on.
 * ProbeControls sets ProbeInputAvailable before PlasmaBoxes, ProbeOption and Digitizing read it.
 * Identity and VersionAndKind fill the id number, version and variant that later helpers test, and
 * ToolChanger, FourthAxis and SpindleAndSensors set flags that Macros, ChangerAndGuard and
 * HardwareAndRehoming combine. Values read from the controller pass through TakeControllerValue.
 */
#include "operations/ConnectionEvaluation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <cstdlib>
#include <cstring>

#include "app/PositionDisplay.h"
#include "ui/aux/PosInfo.h"
#include "ui/aux/Stopwatch.h"
#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandList.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionReplies.h"
#include "operations/InputMessages.h"
#include "operations/Macro.h"
#include "operations/NamedControls.h"
#include "operations/SignalAssigned.h"
#include "operations/WelcomeLogo.h"
#include "app/SplashWindow.h"
#include "run/JobOutputs.h"
#include "run/ToolInUse.h"
#include "run/JobOverrides.h"
#include "settings/KeyFile.h"
#include "settings/MacroFiles.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamClamps.h"
#include "settings/ParamFieldConverters.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/PrintMode.h"
#include "settings/RegistryValues.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

int32_t& Value(int n) { return ParamTable[n].value; }
bool On(int n) { return ParamTable[n].value != 0; }

QObject* Main() { return Quorvex; }
QObject* Dialog() { return PagesDlg; }
QObject* Touch() { return FNewQuorvex; }

void Enable(QObject* form, std::initializer_list<const char*> names, bool on) {
  for (const char* n : names) SetControlEnabled(form, n, on);
}
void Show(QObject* form, std::initializer_list<const char*> names, bool on) {
  for (const char* n : names) SetControlShown(form, n, on);
}

// True only for the digits 1, 3, 5, 7 and 9; a 0 or a non-digit, as from an absent reply, gives
// false.
bool Odd(char digit) { return digit >= '0' && digit <= '9' && (digit - '0') % 2 == 1; }

// The parameter is left as it is when the reply has no number after its comma.
void TakeAfterComma(const char* query, int param) {
  int32_t v = 0;
  if (NumberAfterComma(query, v)) TakeControllerValue(param, v);
}

void TakeAfterLetter(const char* query, char letter, int param) {
  int32_t v = 0;
  if (NumberAfterLetter(query, letter, v)) TakeControllerValue(param, v);
}

void CapRamps() {
  for (int n : {P::RMPX, P::RMPY, P::RMPZ, P::X4RMP}) {
    // Example: a ramp of 900 becomes 700, and one of 500 is kept.
    ParamTable[n].maxValue = 700;
    if (Value(n) > 700) Value(n) = 700;
  }
}

// Every "&I"/"&Q" reply of the list says whether that signal is wired.
void MarkAssignedSignals() {
  // All marks are cleared first, so signals not queried in this run read as not wired.
  SignalAssignedMarks = {};
  for (int i = 0; i < kCommandEntries && CommandList[i][0] != '\0'; ++i) {
    const char* line = CommandList[i];
    if (line[0] != '&' || (line[1] != 'I' && line[1] != 'Q')) continue;
    // Example: the entry "&I238\r" gives n 238 and the query "&I238", without the carriage return,
    // for SignalReplyAssigned.
    const int n = std::atoi(line + 2);
    if (n < 0 || n > 255) continue;
    char query[16];
    std::snprintf(query, sizeof query, "&%c%d", line[1], n);
    const uint8_t mark = SignalReplyAssigned(query) ? 1 : 0;
    (line[1] == 'I' ? SignalAssignedMarks.inputs : SignalAssignedMarks.outputs)[n] = mark;
  }
}

void TakeSettings() {
  const char* axes[3] = {"X", "Y", "Z"};
  // Rows are the axes X, Y and Z, and columns the reply letters Z, N and Y; for example, kind 1
  // and axis 2 ask "&NZ" and set P::ANZ.
  const int scale[3][3] = {{P::AZX, P::ANX, P::FX}, {P::AZY, P::ANY, P::FY}, {P::AZZ, P::ANZ, P::FZ}};
  for (int kind = 0; kind < 3; ++kind)
    for (int a = 0; a < 3; ++a) {
      const std::string q = std::string("&") + "ZNY"[kind] + axes[a];
      TakeAfterComma(q.c_str(), scale[a][kind]);
    }
  TakeAfterLetter("&M", 'M', P::GMAX);
  TakeAfterLetter("&R", 'R', P::RMPX);
  TakeAfterLetter("&S", 'S', P::GSX);
  const int backlash[4] = {P::SPIELX, P::SPIELY, P::SPIELZ, P::SPIELU};
  const int offset[3] = {P::OFFSETX, P::OFFSETY, P::OFFSETZ};
  const char* letters = "XYZU";
  for (int a = 0; a < 4; ++a) TakeAfterComma((std::string("&U") + letters[a]).c_str(), backlash[a]);
  for (int a = 0; a < 3; ++a) TakeAfterComma((std::string("&O") + letters[a]).c_str(), offset[a]);
  int32_t v = 0;
  // Divided by 10 and made positive: a reply of -250 stores 25.
  if (NumberAfterComma("&C23", v)) TakeControllerValue(P::TAKTLAENGE, std::abs(v / 10));
  if (NumberAfterComma("&C50", v)) TakeControllerValue(P::LPT1PORT, std::abs(v));
  if (NumberAfterComma("&C45", v)) TakeControllerValue(P::TAKTINV, v == 1 ? 1 : 0);
}

void TakeAxisLimits() {
  const char* letters = "XYZU";
  const int max[4] = {P::GMX, P::GMY, P::GMZ, P::X4GM};
  const int ramp[4] = {P::RMPX, P::RMPY, P::RMPZ, P::X4RMP};
  const int start[4] = {P::GSX, P::GSY, P::GSZ, P::X4GS};
  for (int a = 0; a < 4; ++a) {
    TakeAfterComma((std::string("&M") + letters[a]).c_str(), max[a]);
    TakeAfterComma((std::string("&R") + letters[a]).c_str(), ramp[a]);
    TakeAfterComma((std::string("&S") + letters[a]).c_str(), start[a]);
  }
}

void WaitOptions() {
  // Each wait option needs its input wired; this function disables the dosing group but never
  // enables it.
  Enable(Dialog(), {"wartenaufstart", "wiederholung"}, InputAssigned(255));
  SetControlEnabled(Dialog(), "wartenaufz", InputAssigned(233));
  SetControlEnabled(Dialog(), "wartenaufspindel", InputAssigned(228));
  SetControlEnabled(Dialog(), "wartenaufspannung", InputAssigned(227));
  if (!OutputAssigned(244)) SetControlEnabled(Dialog(), "gbDosierenDosieren", false);
}

void Identity() {
  const char* reply = ReplyTo("@V4");
  // Without a reply, or without a 'V' in it, both numbers stay 0.
  const char* v = reply ? std::strchr(reply, 'V') : nullptr;
  ControllerIdNumber = 0;
  ControllerSerialNumber = 0;
  if (!v) return;
  ReadNumber(v + 1, ControllerIdNumber);
  // The serial number: the last seven of the digits that follow the 'V', in their order.
  const char* end = v + 1;
  while (*end >= '0' && *end <= '9') ++end;
  // Example: the digits "123456789" after the 'V' keep the last seven, 3456789; five digits are
  // taken whole, and none gives 0.
  const char* first = end - (end - (v + 1) > 7 ? 7 : end - (v + 1));
  int32_t serial = 0;
  for (const char* p = first; p < end; ++p) serial = serial * 10 + (*p - '0');
  ControllerSerialNumber = serial;
}

void ProbeControls() {
  // Needs input 221 wired and an odd CValue(35).
  ProbeInputAvailable = InputAssigned(221) && Odd(CValue(35)) ? 1 : 0;
  const bool on = ProbeInputAvailable != 0;
  Enable(Dialog(), {"CBMTaster", "cbAbtastPlatte"}, on);
  // bAbtastPlatteEnabled is hidden whenever the plate button is not usable.
  const bool plate = on && ControlChecked(Dialog(), "cbAbtastPlatte");
  SetControlShown(Main(), "bAbtastPlatte", plate);
  SetControlEnabled(Main(), "bAbtastPlatte", plate);
  if (!plate) SetControlShown(Main(), "bAbtastPlatteEnabled", false);
  // Reads ProbeOptionOn as it stood before ProbeOption sets it later in EvaluateConnectionReplies.
  const bool block = on && ProbeOptionOn;
  SetControlShown(Main(), "bFahrenBlk", block);
  if (block) RaiseControl(Main(), "bFahrenBlk");
  SetControlShown(Main(), "KantenTasterBtn", on);
  SetControlEnabled(Main(), "KantenTasterBtn", on);
}

void PlasmaBoxes() {
  SetControlChecked(Dialog(), "CBMPlasma", PlasmaMarked);
  if (PlasmaMarked) {
    SetControlEnabled(Dialog(), "CBZHKOSEna", ProbeInputAvailable);
    if (!ProbeInputAvailable) SetControlChecked(Dialog(), "CBZHKOSEna", false);
  }
  ThcActive = Value(P::ZHKENA) >= 1 ? 1 : 0;
}

void VersionAndKind() {
  char kind = 0;
  const char* reply = ReplyTo("@V1");
  // A 'V' anywhere in the reply clears ControllerInputMoves; kinds 'U' and 'N' set it again below.
  if (reply && std::strchr(reply, 'V')) ControllerInputMoves = 0;
  ParseControllerVersion(reply, ControllerVersion, kind);
  Enable(Dialog(), {"lLPTAdresseUndPort", "Label239", "stepport"}, false);
  if (kind == 'U' || kind == 'N') {
    // 'U' gives variant 3 and 'N' variant 5; every other kind, none included, gives variant 0.
    ControllerVariant = kind == 'U' ? 3 : 5;
    ControllerIsUsbType = 1;
    ControllerInputMoves = 1;
    Enable(Dialog(), {"lComSchnittstelle", "Label52", "lKeypadProf", "com", "keypad"}, false);
    Show(Dialog(), {"sensorautomatik", "sensorreferenzfahrt"}, false);
    AnalogSpindleOutput = 1;
    // Both time-outs are scaled by 10 and capped at 5000: 300 becomes 3000, and 600 becomes 5000.
    for (int n : {P::TOP, P::TOF}) Value(n) = Value(n) * 10 > 5000 ? 5000 : Value(n) * 10;
    CapRamps();
  } else {
    ControllerVariant = 0;
    ControllerIsUsbType = 0;
    Show(Dialog(), {"GBTangens", "GBTangens2"}, true);
    if (ControllerVersion < 16016) CapRamps();
  }
  PlasmaBoxes();
  // The sensor monitor needs LKMESS, or both USETASTBL and TASTFIX; without them it is switched
  // off in the table as well.
  const bool sensor = On(P::LKMESS) || (On(P::USETASTBL) && On(P::TASTFIX));
  SetControlEnabled(Dialog(), "cbMonitorSensor", sensor);
  if (!sensor) {
    SetControlChecked(Dialog(), "cbMonitorSensor", false);
    Value(P::MONTASTER) = 0;
  }
  SetControlEnabled(Dialog(), "cbMonitorMagazine", On(P::ATW));
  if (!On(P::ATW)) {
    SetControlChecked(Dialog(), "cbMonitorMagazine", false);
    Value(P::MONMAG) = 0;
  }
  Update3DPrintActive();
}

void ToolChanger() {
  SetControlChecked(Dialog(), "cbAutomatischerWechsler", true);
  SetControlChecked(Dialog(), "cbAutomatischerWechslerMitAchse4", false);
  // '0' turns the changer off, and '2' marks it as using the fourth axis; any other value, absence
  // included, keeps the plain changer box checked.
  const char c = CValue(495);
  if (c == '0') {
    ToolChangerOn = 0;
    if (auto* box = qobject_cast<QComboBox*>(NamedControl(Dialog(), "werkwech")); box && box->count() > 4)
      box->removeItem(4);
    if (Value(P::WW) > 3) Value(P::WW) = 1;
    SetControlChecked(Dialog(), "cbAutomatischerWechsler", false);
  } else if (c == '2') {
    SetControlChecked(Dialog(), "cbAutomatischerWechslerMitAchse4", true);
  }
}

void HideMacros() {
  if (PagesDlg) PagesDlg->SetTabVisible(PagesDlg->Sheet("TSMakro"), false);
  SetControlShown(Main(), "Makro1", false);
}

void Macros() {
  SetControlChecked(Dialog(), "CBMMakro", true);
  // Macros are cleared and hidden only when value 492 is '0' and no tool changer is on; P::OMAK
  // can still hide them through ApplyNoMacroRule.
  if (CValue(492) == '0' && !ToolChangerOn) {
    for (int n = 0; n < kMacroCount; ++n) ClearMacro(n);
    MacrosEnabled = 0;
    HideMacros();
    SetControlChecked(Dialog(), "CBMMakro", false);
  }
  ApplyNoMacroRule();
}

void KeypadAndJobSaving() {
  // Keypad codes need a value 36 above '0' and a loaded key file.
  KeypadActive = CValue(36) > '0' && KeyFileLoaded ? 1 : 0;
  SetControlEnabled(Dialog(), "wartenaufzoben", InputAssigned(234));
  const char saving = CValue(493);
  auto uncheck = [](std::initializer_list<const char*> names) {
    for (const char* n : names) SetControlChecked(Dialog(), n, false);
  };
  // An absent reply reads as 0 and ends the same way as a value below 1.
  if (saving < '1') {
    uncheck({"cbJobSpeicherung", "cbAutoHomingAtStart", "cbHomingWithI250", "cbSaveNextJob"});
    SetControlEnabled(Dialog(), "cbJobSpeicherung", false);
    return;
  }
  SetControlEnabled(Dialog(), "cbJobSpeicherung", true);
  const char repeat = CValue(44);
  // Value 44 of '0' or absent leaves job saving unchecked; '1' checks it and unchecks auto repeat,
  // and any other value checks both.
  SetControlChecked(Dialog(), "cbJobSpeicherung", repeat != 0 && repeat != '0');
  if (repeat != 0 && repeat != '0') SetControlChecked(Dialog(), "cbAutoRepeatJob", repeat != '1');
  const char homing = CValue(29);
  // Value 29 absent unchecks both homing boxes, and '0' unchecks only auto homing; any other value
  // checks auto homing, with I250 checked only for '5'.
  if (homing == 0) {
    uncheck({"cbAutoHomingAtStart", "cbHomingWithI250"});
  } else if (homing == '0') {
    uncheck({"cbAutoHomingAtStart"});
  } else {
    SetControlChecked(Dialog(), "cbAutoHomingAtStart", true);
    SetControlChecked(Dialog(), "cbHomingWithI250", homing == '5');
  }
}

void Collet() {
  const bool wired = OutputAssigned(248);
  SetControlEnabled(Main(), "Spannzangebtn", wired);
  if (wired) SetControlShown(Main(), "SpannzangebtnDisabled", false);
  SetControlEnabled(Dialog(), "szangedefzu", wired);
  SetControlShown(Touch(), "ImageSpannzange", wired);
  if (wired) {
    RaiseControl(Touch(), "ImageSpannzange");
  } else {
    SetControlChecked(Dialog(), "szangedefzu", false);
    Value(P::SZDZ) = 0;
  }
  const char* reply = ReplyTo("@Q248");
  // The seventh character of the "@Q248" reply holds the output state; a shorter or absent reply
  // gives no state.
  const char state = reply && strnlen(reply, kCommandEntrySize) > 6 ? reply[6] : 0;
  // With P::SZDZ set, '0' counts as active, otherwise '1'; no state is never active.
  const bool active = state != 0 && (On(P::SZDZ) ? state == '0' : state == '1');
  if (active) {
    ColletState = 1;
    SetJobOutput(7);
    int32_t tool = 0;
    // The tool comes from the registry value LastTool; when not active, the tool in use and WLDONE
    // are cleared instead.
    RegReadValue(RegValueId::LastTool, nullptr, &tool, nullptr, 0);
    SetToolInUse(tool);
    Value(P::WLENR) = tool;
  } else {
    ColletState = 0;
    SetJobOutput(-7);
    SetToolInUse(0);
    Value(P::WLDONE) = 0;
    ProtocolLine("Tool meas. delete");
  }
}

void ProbeOption() {
  ProbeOptionOn = CValue(491) == '1' && ProbeInputAvailable ? 1 : 0;
  const bool probeBox = ControlChecked(Dialog(), "CBMTaster");
  // With the option on, the block button follows the CBMTaster box: shown and raised when it is
  // checked, hidden with the edge-probe buttons when it is not.
  if (ProbeOptionOn && probeBox) {
    SetControlEnabled(Main(), "bFahrenBlk", true);
    SetControlShown(Main(), "bFahrenBlk", true);
    RaiseControl(Main(), "bFahrenBlk");
  } else if (ProbeOptionOn) {
    Show(Main(), {"bFahrenBlk", "KantenTasterBtnEnabled", "KantenTasterBtn"}, false);
    SetControlEnabled(Main(), "KantenTasterBtn", false);
  }
  Enable(Dialog(), {"surfaceblock", "lTastermass", "lKoordTasterMassUnit"}, ProbeOptionOn);
}

void ToolMeasuring() {
  const char c = CValue(490);
  const int32_t before = Value(P::WLENA);
  // Needs value 490 of '1', input 221 with an odd value 35, and LKMESS on.
  ToolMeasuringOn = c == '1' && InputAssigned(221) && Odd(CValue(35)) && On(P::LKMESS) ? 1 : 0;
  if (c != 0) SetControlChecked(Dialog(), "CBMLaenge", ToolMeasuringOn);
  if (ToolMeasuringOn) return;
  Value(P::WLENA) = 0;
  // When off, WLENA is always zeroed, but the change is logged only with a reply present and an
  // old value other than 0.
  if (c != 0 && before != 0) LogParamChange(P::WLENA, before, 0);
}

void FourthAxis() {
  const char c = CValue(489);
  // Without a reply, FourthAxisOn and the axis controls keep their earlier state.
  if (c != 0) {
    FourthAxisOn = c == '1' ? 1 : 0;
    const bool on = FourthAxisOn;
    SetControlChecked(Dialog(), "CBM4Achse", on);
    Show(Main(), {"RPos4", "vGezPos4", "Label26", "Label27", "LeftJobPanelRPos4", "LeftJobPanelAchse4Text",
                  "bMainNullen4", "lManuellAchsbezeichnungAchse4", "bFahren4"},
         on);
    if (!on) SetControlShown(Main(), "bFahren4Enabled", false);
    Show(Touch(), {"Label19", "RPos4"}, on);
    SetControlShown(Dialog(), "gbMultipleNull4Achse4", on);
    if (FNewQuorvex && TouchUiActive) FNewQuorvex->RefreshDisplay();
  }
  // The home-switch fields follow input 238 whether or not the fourth axis is on.
  FourthAxisHomeSwitch = SignalReplyAssigned("&I238") ? 1 : 0;
  Enable(Dialog(),
         {"x4refricht", "x4refreihe", "x4ref1", "x4ref2", "x4offset", "lOffsetAchse4Unit", "refpos4",
          "lReferenfahrtPositionUnit", "lReferenzFreifahrenAchse4Unit", "lReferenzFahrtSuchenAchse4Unit",
          "lReferenzfahrtEnde"},
         FourthAxisHomeSwitch);
  // Rotary and tangential modes are reset in each run and set again below only with the fourth
  // axis on.
  RotaryAxisOn = TangentialOn = 0;
  for (const char* box : {"CBMRundgravur", "CBMTangential"}) SetControlChecked(Dialog(), box, false);
  const char rotary = CValue(496);
  if (FourthAxisOn && (rotary == '1' || rotary == '2')) {
    RotaryAxisOn = 1;
    SetControlChecked(Dialog(), "CBMRundgravur", true);
    SetControlChecked(Dialog(), rotary == '1' ? "RB2RAEna" : "RB1RAEna", true);
  }
  if (FourthAxisOn && CValue(497) == '1') {
    TangentialOn = 1;
    SetControlChecked(Dialog(), "CBMTangential", true);
  }
}

void SpindleAndSensors() {
  int32_t v = 0;
  if (NumberAfterLetter("@O", 'O', v)) FeedOverride = OverridePercent(v);
  const char c30 = CValue(30);
  // An absent value 30 keeps AnalogSpindleOutput, and any non-zero variant forces it to 1 below,
  // whatever the reply said.
  if (c30 != 0) AnalogSpindleOutput = c30 != '0' ? 1 : 0;
  if (NumberAfterComma("&C30", v)) SpindleOutputConfig = v;
  if (ControllerVariant != 0) AnalogSpindleOutput = 1;
  SetControlEnabled(Dialog(), "sensorautomatik", InputAssigned(251));
  const bool i250 = InputAssigned(250);
  Enable(Dialog(), {"sensorreferenzfahrt", "cbHomingWithI250"}, i250);
  if (i250) {
    if (auto* label = qobject_cast<QLabel*>(NamedControl(Dialog(), "lReferenzEingang")))
      label->setText(QStringLiteral("defined"));
  } else {
    SetControlChecked(Dialog(), "cbHomingWithI250", false);
  }
  const char c488 = CValue(488);
  // Only a digit sets SpecialParamsMode; '0' also disables paramreset in the main window.
  if (c488 >= '0' && c488 <= '9') SpecialParamsMode = c488 - '0';
  if (c488 == '0') SetControlEnabled(Main(), "paramreset", false);
  // Homing counts as available when any of inputs 235 to 238 is wired.
  HomingAvailable = InputAssigned(238) || InputAssigned(235) || InputAssigned(236) || InputAssigned(237) ? 1 : 0;
  Enable(Main(), {"Referenz1", "RefBtn"}, HomingAvailable);
  const char c487 = CValue(487);
  DoubleHeadOn = c487 != 0 && c487 != '0' ? 1 : 0;
  SetControlChecked(Dialog(), "CBMDoppelkopf", DoubleHeadOn);
  // Entries 1 to 10 follow inputs 201 to 210; entry 0 is not touched.
  for (int n = 1; n <= 10; ++n) PocketInputAssigned[n] = InputAssigned(200 + n) ? 1 : 0;
}

void Digitizing() {
  const bool probe = InputAssigned(221) && ProbeInputAvailable && Odd(CValue(35));
  // The checkbox is enabled by the probe alone, but it and the two buttons are switched on only
  // when value 486 is also '1'.
  const bool on = probe && CValue(486) == '1';
  SetControlEnabled(Main(), "flaeche", on);
  SetControlEnabled(Touch(), "bDigitalisieren", on);
  SetControlChecked(Dialog(), "CBMDigitalisieren", on);
  SetControlEnabled(Dialog(), "CBMDigitalisieren", probe);
}

void ChangerAndGuard() {
  // Needs the fourth axis free of rotary, tangential and double-head use, the box for the changer
  // with axis 4 checked, and the changer on.
  ChangerUsesFourthAxis = FourthAxisOn && !RotaryAxisOn && !TangentialOn && !DoubleHeadOn &&
                                  ControlChecked(Dialog(), "cbAutomatischerWechslerMitAchse4") && ToolChangerOn
                              ? 1
                              : 0;
  Show(Dialog(), {"gbWechslerMagazinPosition4", "lAchsbezeichnungWechslerAchse4"}, ChangerUsesFourthAxis);
  const char* reply = ReplyTo("@I222");
  // Input 222 must be wired, and the seventh character of its "@I222" reply must be '1'.
  GuardOpen = InputAssigned(222) && reply && strnlen(reply, kCommandEntrySize) > 6 && reply[6] == '1' ? 1 : 0;
}

void HardwareAndRehoming() {
  int32_t hardware = 0;
  NumberAfterLetter("@V5", 'V', hardware);
  // An id starting with 6666 replaces the "@V5" number: 666612345 / 100000 is 6666, and 666612345
  // % 666600000 gives 12345.
  if (ControllerIdNumber / 100000 == 6666) hardware = ControllerIdNumber % 666600000;
  ControllerHardwareNumber = hardware;
  // The OEM picture is used only above hardware number 49999, with a non-zero variant and the
  // picture present; the choice is written to the registry either way.
  const bool oem = hardware > 49999 && ControllerVariant != 0 && OemPicturePresent;
  RegWriteValue(RegValueId::OEMPic, oem ? 1 : 0, oem ? 1 : 0, nullptr);
  SetControlShown(Main(), "Panel4", oem);
  SetControlEnabled(Main(), "rehoming", false);
  // Rehoming is enabled only from version 12000, with value 12 of '1', homing inputs wired and
  // RehomingPossible set.
  if (ControllerVersion > 11999 && CValue(12) == '1' && HomingAvailable && RehomingPossible)
    SetControlEnabled(Main(), "rehoming", true);
}

void InputMessages() {
  const char c47 = CValue(47);
  InputMessagesOn = c47 != 0 && c47 != '0' ? 1 : 0;
  if (InputMessagesOn)
    for (int r = 0; r < kInputMessageRecords; ++r) InputMessageTable[r].inputNumber = 181 + r;
  if (PagesDlg) PagesDlg->SetTabVisible(PagesDlg->Sheet("TSMaschineMeldungen"), InputMessagesOn);
  SetControlChecked(Dialog(), "CBMMeldung", InputMessagesOn);
  for (int r = 0; r < 10; ++r) {
    char query[16];
    std::snprintf(query, sizeof query, "@I%d", 181 + r);
    const char* reply = ReplyTo(query);
    // A '1' in the seventh character sets the record active; any other reply leaves its flag as it
    // was.
    if (reply && strnlen(reply, kCommandEntrySize) > 6 && reply[6] == '1') InputMessageTable[r].active = 1;
    if (!InputAssigned(181 + r)) InputMessageTable[r].inputNumber = 0;
    if (!InputMessagesOn || !PagesDlg) continue;
    const bool wired = InputMessageTable[r].inputNumber != 0;
    for (QWidget* w : {static_cast<QWidget*>(PagesDlg->MEdit[r]), static_cast<QWidget*>(PagesDlg->MStop[r]),
                       static_cast<QWidget*>(PagesDlg->MQuit[r]), static_cast<QWidget*>(PagesDlg->Image[r])})
      if (w) w->setEnabled(wired);
  }
}

void Display() {
  Input200Assigned = InputAssigned(200) ? 1 : 0;
  uint32_t firmware = 0;
  // Without a number in the "@V9" reply, the earlier firmware version is kept and logged.
  if (UnsignedAfterLetter("@V9", 'V', firmware)) ControllerFirmwareVersion = firmware;
  ProtocolLineFormat("FWVersion : %u", ControllerFirmwareVersion);
  if (On(P::POSANZ) && !TouchUiActive) {
    ShowPositionDisplay();
    ShowFourthAxisLetter();
  }
  if (On(P::STOPUHR)) StopwatchShowPending = 1;
  if (WelcomeForm) WelcomeForm->raise();
  ClampSpeedsToAxisMax();
  ApplyCompactControllerLimits();
  ControllerErrorNo = 0;
}

}  // namespace

void ApplyNoMacroRule() {
  // Applies only with P::OMAK set, and then hides the macros even when the controller allows them.
  if (!On(P::OMAK)) return;
  HideMacros();
  SetControlEnabled(Dialog(), "CBMMakro", false);
  SetControlChecked(Dialog(), "CBMMakro", false);
}

void TakeControllerValue(int param, int32_t value) {
  ParamEntry& e = ParamTable[param];
  const int32_t before = e.value;
  e.value = value;
  // The value and its sent copy both take the controller's number; the log gets an entry only when
  // that differs from before.
  e.sentValue = value;
  if (before != value) LogParamChange(static_cast<unsigned>(param), before, value);
}

void EvaluateConnectionReplies() {
  MarkAssignedSignals();
  TakeSettings();
  WaitOptions();
  Identity();
  TakeAfterComma("&ZU", P::X4AZ);
  TakeAfterComma("&NU", P::X4AN);
  TakeAfterComma("&YU", P::X4F);
  ProbeControls();
  // Taken before VersionAndKind, whose PlasmaBoxes sets the CBMPlasma box from it.
  PlasmaMarked = ControlChecked(Dialog(), "CBMPlasma") && ControlChecked(Dialog(), "cbTechnologiePlasma") ? 1 : 0;
  VersionAndKind();
  ToolChanger();
  Macros();
  KeypadAndJobSaving();
  Collet();
  ProbeOption();
  int32_t kind = 0;
  LinkKindNumber = NumberAfterLetter("@V8", 'V', kind) ? kind : 0;
  ToolMeasuring();
  FourthAxis();
  SpindleAndSensors();
  Digitizing();
  ChangerAndGuard();
  // Per-axis limits apply only from version 16000, and they replace the RMPX and GSX values that
  // TakeSettings read from "&R" and "&S".
  if (ControllerVersion > 15999) TakeAxisLimits();
  HardwareAndRehoming();
  InputMessages();
  Display();
}
