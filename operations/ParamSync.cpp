/*
 * Builds the parameter sync as one command list and runs it through czustand 32 to 35.
 * BuildParamSyncList clears the list and opens it with "@M0". It then appends the axis values
 * whose value differs from sentValue, the speed limits, the setup lines, the option switches read
 * by name from the parameters dialog's check boxes, the side-file lines, the changed signal
 * assignments and the job saving, and ends with "#W". Afterwards it copies value into sentValue
 * for what it sent. ParamSyncStep shows the transfer box, waits until it is shown, builds the list
 * and runs it.
 */
#include "operations/ParamSync.h"

#include <QLabel>
#include <cstring>
#include <string>

#include "app/LanguageTexts.h"
#include "app/MotionMessageBox.h"
#include "app/PositionDisplay.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandList.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/ConnectionQueryList.h"
#include "operations/NamedControls.h"
#include "operations/ParamTransfers.h"
#include "operations/SignalAssigned.h"
#include "operations/SignalMapRun.h"
#include "settings/ParamClamps.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/PosInfo.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

int32_t& Value(int n) { return ParamTable[n].value; }
// An entry counts as changed while its value differs from the value last marked as sent.
bool Changed(int n) { return ParamTable[n].value != ParamTable[n].sentValue; }
bool Checked(const char* name) { return ControlChecked(PagesDlg, name); }

// The store write follows the sync on controllers of their own core that keep the set.
bool StoreWriteFollows() {
  // Needs variant 0, a nonzero PCC and a version from 10010 on; only then does state 34 go on to
  // 82 instead of 12.
  return ControllerVariant == 0 && Value(P::PCC) != 0 && ControllerVersion >= 10010;
}

struct ChangedLine {
  const char* format;
  int param;
};

// Appends a line for each changed parameter, with its value formatted as long. It does not mark
// the parameter as sent; MarkSent or BuildParamSyncList does that.
void AppendChanged(std::initializer_list<ChangedLine> lines) {
  for (const ChangedLine& l : lines)
    if (Changed(l.param)) AppendCommandFormat(l.format, static_cast<long>(Value(l.param)));
}

void MarkSent(std::initializer_list<int> params) {
  for (int n : params) ParamTable[n].sentValue = ParamTable[n].value;
}

void AxisLines() {
  AppendChanged({{"#ZX,%ld\r", P::AZX}, {"#ZY,%ld\r", P::AZY}, {"#ZZ,%ld\r", P::AZZ},
                 {"#NX,%ld\r", P::ANX}, {"#NY,%ld\r", P::ANY}, {"#NZ,%ld\r", P::ANZ},
                 {"#YX,%ld\r", P::FX},  {"#YY,%ld\r", P::FY},  {"#YZ,%ld\r", P::FZ},
                 {"#UX,%ld\r", P::SPIELX}, {"#UY,%ld\r", P::SPIELY}, {"#UZ,%ld\r", P::SPIELZ},
                 {"#UU,%ld\r", P::SPIELU}, {"#OX,%ld\r", P::OFFSETX}, {"#OY,%ld\r", P::OFFSETY},
                 {"#OZ,%ld\r", P::OFFSETZ}});
  // The setting is sent as ten times the table value, so a TAKTLAENGE of 25 gives "#C23,250".
  if (Changed(P::TAKTLAENGE)) AppendCommandFormat("#C23,%ld\r", static_cast<long>(Value(P::TAKTLAENGE)) * 10);
  if (Changed(P::TAKTINV)) AppendCommandFormat("#C45,%d\r", Value(P::TAKTINV) ? 1 : 0);
  AppendChanged({{"#ZU,%ld\r", P::X4AZ}, {"#NU,%ld\r", P::X4AN}, {"#YU,%ld\r", P::X4F}});
}

void SpeedLines() {
  UpdateCommonAxisLimits();
  // Other variants, and variant 0 from 16000 on, take per-axis speed, ramp and start values. Older
  // variant-0 controllers take one shared value of each, compared with the sentValue of GMAX, RMPX
  // and GSX, which BuildParamSyncList sets from SharedAxisLimits afterwards.
  if (ControllerVariant != 0 || ControllerVersion >= 16000) {
    AppendChanged({{"#MX,%ld\r", P::GMX}, {"#MY,%ld\r", P::GMY}, {"#MZ,%ld\r", P::GMZ}, {"#MU,%ld\r", P::X4GM},
                   {"#RX,%ld\r", P::RMPX}, {"#RY,%ld\r", P::RMPY}, {"#RZ,%ld\r", P::RMPZ}, {"#RU,%ld\r", P::X4RMP},
                   {"#SX,%ld\r", P::GSX}, {"#SY,%ld\r", P::GSY}, {"#SZ,%ld\r", P::GSZ}, {"#SU,%ld\r", P::X4GS}});
    // Only on this path are the backlash, offset and clock entries appended by AxisLines marked as
    // sent.
    MarkSent({P::GMX, P::GMY, P::GMZ, P::X4GM, P::RMPX, P::RMPY, P::RMPZ, P::X4RMP, P::GSX, P::GSY, P::GSZ,
              P::X4GS, P::SPIELX, P::SPIELY, P::SPIELZ, P::SPIELU, P::OFFSETX, P::OFFSETY, P::OFFSETZ,
              P::TAKTLAENGE, P::TAKTINV});
    return;
  }
  const AxisLimitSet& s = SharedAxisLimits;
  if (s.maxSpeed != ParamTable[P::GMAX].sentValue) AppendCommandFormat("#M%ld\r", static_cast<long>(s.maxSpeed));
  if (s.ramp != ParamTable[P::RMPX].sentValue) AppendCommandFormat("#R%ld\r", static_cast<long>(s.ramp));
  if (s.startSpeed != ParamTable[P::GSX].sentValue) AppendCommandFormat("#S%ld\r", static_cast<long>(s.startSpeed));
}

void SetupLines() {
  // Sent on every sync, whether or not NOGRAFIKECHTZ changed.
  AppendCommand(Value(P::NOGRAFIKECHTZ) == 1 ? "#C52,153\r" : "#C52,53\r");
  // EAKARTE goes only to variant-0 controllers from 16055 on, and is marked as sent only when it
  // went.
  if (ControllerVariant == 0 && ControllerVersion >= 16055 && Changed(P::EAKARTE)) {
    AppendCommandFormat("#C42,%d\r", Value(P::EAKARTE));
    MarkSent({P::EAKARTE});
  }
  if (ControllerVariant == 0 && ControllerVersion >= 16099) AppendCriticalZoneLines();
}

// The probe input's setting that goes with every probe-based option.
const char* ProbeSettingLine() {
  // Variant 0 above 16063, variant 3 from 18046 and every variant 5 get setting 7; all others get
  // setting 3.
  const bool full = (ControllerVariant == 0 && ControllerVersion > 16063) ||
                    (ControllerVariant == 3 && ControllerVersion >= 18046) || ControllerVariant == 5;
  return full ? "#C35,7\r" : "#C35,3\r";
}

void OnOff(int setting, bool on) { AppendCommandFormat("#C%d,%d\r", setting, on ? 1 : 0); }

void OptionLines() {
  // KeypadActive is set from SS_ as a side effect of building the list.
  KeypadActive = Value(P::SS_) != 0 ? 1 : 0;
  AppendCommand(KeypadActive ? "#C36,2\r" : "#C36,0\r");
  OnOff(492, Checked("CBMMakro"));
  if (Checked("CBMDigitalisieren")) {
    AppendCommand("#C486,1\r");
    AppendCommand(ProbeSettingLine());
  } else {
    AppendCommand("#C486,0\r");
  }
  // Round engraving sends 1 with RB2RAEna checked, 2 without it, and 0 when the option is off.
  if (Checked("CBMRundgravur"))
    AppendCommand(Checked("RB2RAEna") ? "#C496,1\r" : "#C496,2\r");
  else
    AppendCommand("#C496,0\r");
  OnOff(47, Checked("CBMMeldung"));
  OnOff(483, Checked("CBMPlasma"));
  OnOff(489, Checked("CBM4Achse"));
  if (Value(P::POSANZ)) {
    if (FourthAxisOn)
      ShowFourthAxisLetter();
    else
      UpdatePositionDisplay(4, 0);
  }
  OnOff(497, Checked("CBMTangential"));
  // The changer setting is 0 when off, 2 with the fourth-axis option on variant 0, and 1
  // otherwise.
  if (!Checked("cbAutomatischerWechsler"))
    AppendCommand("#C495,0\r");
  else if (Checked("cbAutomatischerWechslerMitAchse4") && ControllerVariant == 0)
    AppendCommand("#C495,2\r");
  else
    AppendCommand("#C495,1\r");
  if (Checked("CBMLaenge")) {
    AppendCommand("#C490,1\r");
    AppendCommand(ProbeSettingLine());
  } else {
    AppendCommand("#C490,0\r");
  }
  if (Checked("CBMTaster") || Checked("cbAbtastPlatte")) {
    AppendCommand("#C491,1\r");
    const char* probe = ProbeSettingLine();
    AppendCommand(probe);
    // ProbeOptionOn becomes 1 only when the full probe setting went out. It keeps its old value
    // when neither probe option is checked.
    ProbeOptionOn = std::strcmp(probe, "#C35,7\r") == 0 ? 1 : 0;
  } else {
    AppendCommand("#C491,0\r");
  }
  OnOff(487, Checked("CBMDoppelkopf"));
}

template <typename Table>
void ForChanged(Table& table, void (*each)(SignalAssignment&)) {
  for (SignalAssignment& a : table) {
    if (a.line == 0) break;
    if (!a.sendPending) continue;
    a.sendPending = 0;
    each(a);
  }
}

// A namespace variable because the input callback is a captureless lambda and cannot capture a
// local.
bool homingInputChanged = false;

void SignalLines() {
  if (!PagesDlg) return;
  homingInputChanged = false;
  ForChanged(PagesDlg->InputAssignments, [](SignalAssignment& a) {
    AppendCommandFormat("#I%d,%d,%d,%d\r", a.line, a.port, a.bit, a.invert);
    if (a.line < 235 || a.line > 238) return;
    homingInputChanged = true;
    MachineHomed = 0;
    RehomingPossible = 0;
    SetControlEnabled(Quorvex, "rehoming", false);
    SetControlEnabled(FNewQuorvex, "bPositionPruefen", false);
  });
  // Only a changed reference switch can change whether homing is possible.
  if (homingInputChanged) {
    bool any = false;
    for (const SignalAssignment& a : PagesDlg->InputAssignments) {
      if (a.line == 0) break;
      if (a.line >= 235 && a.line <= 238 && a.port != 0) any = true;
    }
    HomingAvailable = any ? 1 : 0;
    SetControlEnabled(Quorvex, "Referenz1", any);
    SetControlEnabled(Quorvex, "RefBtn", any);
  }
  ForChanged(PagesDlg->OutputAssignments, [](SignalAssignment& a) {
    AppendCommandFormat("#Q%d,%d,%d,%d\r", a.line, a.port, a.bit, a.invert);
    // Outputs 218 and 248 record whether a port is assigned; 248 also switches Spannzangebtn.
    if (a.line == 218) SignalAssignedMarks.outputs[218] = a.port != 0 ? 1 : 0;
    if (a.line == 248) {
      SignalAssignedMarks.outputs[248] = a.port != 0 ? 1 : 0;
      SetControlEnabled(Quorvex, "Spannzangebtn", a.port != 0);
    }
  });
  if (ControllerVariant == 3 || ControllerVariant == 5) {
    if (Changed(P::LPT1PORT)) {
      AppendCommandFormat("#C50,%ld\r", static_cast<long>(Value(P::LPT1PORT)));
      MarkSent({P::LPT1PORT});
    }
    // AnalogSpindleOutput is only ever set here, never cleared.
    if (Value(P::LPT2PORT) != 0 || SignalAssignedMarks.outputs[218]) AnalogSpindleOutput = 1;
  }
}

// The homing order of the automatic homing at job start, "4" first or last by X4RF.
std::string HomingOrder() {
  // For example, with a fourth axis that has a home switch, RR 1 and X4RF 0 give "4321", and X4RF
  // 1 gives "3214". An RR outside 1 to 7 falls back to "312".
  const bool fourth = FourthAxisOn && FourthAxisHomeSwitch;
  std::string order = fourth && Value(P::X4RF) == 0 ? "4" : "";
  static const char* const kOrders[] = {"312", "321", "123", "132", "213", "231", "12", "21"};
  const int32_t rr = Value(P::RR);
  order += kOrders[rr >= 1 && rr <= 7 ? rr : 0];
  if (fourth && Value(P::X4RF) == 1) order += "4";
  return order;
}

void JobSavingLines() {
  if (ControllerVariant != 0) return;
  if (!Checked("cbJobSpeicherung")) {
    AppendCommand("#C44,0\r");
    AppendCommand("#C29,0\r");
    return;
  }
  // I250 homing puts 5 before the order, as in "#C29,5312"; automatic homing alone gives
  // "#C29,312".
  if (Checked("cbAutoHomingAtStart") || Checked("cbHomingWithI250"))
    AppendCommandFormat(Checked("cbHomingWithI250") ? "#C29,5%s\r" : "#C29,%s\r", HomingOrder().c_str());
  else
    AppendCommand("#C29,0\r");
  AppendCommand(Checked("cbAutoRepeatJob") ? "#C44,2\r" : "#C44,1\r");
}

void SyncBoxText() {
  if (FahrMeldung) FahrMeldung->Label1->setText(QString::fromStdString(GetText(6, 19)));
}

}  // namespace

void BuildParamSyncList() {
  ClearCommandList();
  AppendCommand("@M0\r");
  AxisLines();
  SpeedLines();
  SetupLines();
  OptionLines();
  AppendSideFileLines(80);
  SignalLines();
  JobSavingLines();
  AppendCommand("#W\r");
  // Only these nine axis entries are marked here. The shared speed values become the sentValue of
  // GMAX, RMPX and GSX, so the next older-controller sync compares against what was just sent.
  MarkSent({P::AZX, P::AZY, P::AZZ, P::ANX, P::ANY, P::ANZ, P::FX, P::FY, P::FZ});
  ParamTable[P::GMAX].sentValue = SharedAxisLimits.maxSpeed;
  ParamTable[P::RMPX].sentValue = SharedAxisLimits.ramp;
  ParamTable[P::GSX].sentValue = SharedAxisLimits.startSpeed;
}

bool ParamSyncStep() {
  switch (czustand) {
    case 32:
      // Offline ends the operation. Pending changes show box 0 and go to 33. With nothing changed,
      // a controller holding the set (PCC and version 10010 on) goes straight to the store write
      // at 80.
      if (ControllerOffline) {
        EndOperation();
      } else if (ParamsChanged || SignalsChanged) {
        ShowTransferBox(0);
        czustand = 33;
      } else if (Value(P::PCC) && ControllerVersion >= 10010) {
        czustand = 80;
      } else {
        EndOperation();
      }
      break;
    case 33:
      // Waits until the main window's timer has shown the box.
      if (SequencerMessagePending) break;
      SyncBoxText();
      // The flags are checked again after the wait; with nothing left, the sync goes to 12 without
      // sending anything.
      if (!ParamsChanged && !SignalsChanged) {
        czustand = 12;
        break;
      }
      ParamsChanged = SignalsChanged = 0;
      BuildParamSyncList();
      czustand = 34;
      break;
    case 34:
    case 35:
      // When the list run reports done, the store write at 82 follows, skipping the "@M0" of
      // states 80 and 81, or the operation goes to 12.
      if (ListRunStep(34)) czustand = StoreWriteFollows() ? 82 : 12;
      break;
    default: return false;
  }
  return true;
}
