/*
 * Builds the command list that queries the controller's signal map and sets it up for its version.
 * It then reads the replies into the parameters dialog's assignment tables, applies the version
 * gates and detects the I/O card. ParseSignalMapReplies finds each reply by its position in the
 * list that BuildSignalMapList built: "@M0" first, then the inputs, then the outputs. The tables'
 * used entries must therefore not change between the two calls.
 */
#include "operations/SignalMapRun.h"

#include <QRadioButton>
#include <string>

#include "app/TextRoutines.h"
#include "operations/CommandList.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/NamedControls.h"
#include "operations/SignalAssigned.h"
#include "ui/aux/Stopwatch.h"
#include "core/host/ReceiveState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

int32_t& Value(int n) { return ParamTable[n].value; }

// The entries of a table before its first entry with signal number 0.
template <typename Table>
int UsedEntries(const Table& table) {
  int n = 0;
  while (n < static_cast<int>(table.size()) && table[n].line != 0) ++n;
  return n;
}

int InputCount() { return PagesDlg ? UsedEntries(PagesDlg->InputAssignments) : 0; }
int OutputCount() { return PagesDlg ? UsedEntries(PagesDlg->OutputAssignments) : 0; }

// One "&I"/"&Q" reply: "&I221,005h,6,0" wires signal 221 to port 005h, bit 6, not inverted.
void ParseAssignment(const char* reply, SignalAssignment& a) {
  a.port = a.bit = a.invert = 0;
  std::string fields[4];
  int k = 0;
  for (const char* p = reply; *p && *p != '\r' && k < 4; ++p) {
    if (*p == ',') {
      ++k;
      continue;
    }
    if (k < 4) fields[k] += *p;
  }
  if (fields[1].size() > 1) a.port = HexToInt(fields[1].substr(0, fields[1].size() - 1));
  if (!fields[2].empty()) a.bit = fields[2][0] - '0';
  a.invert = !fields[3].empty() && fields[3][0] != '0' ? 1 : 0;
}

// A gate's apply runs when ControllerVersion is below its below.
struct Gate {
  int32_t below;
  void (*apply)();
};

// When the disabled radio was the one chosen, the choice moves to RBZHKKeine.
void DisableRadio(const char* name) {
  auto* radio = qobject_cast<QRadioButton*>(NamedControl(PagesDlg, name));
  if (!radio) return;
  const bool chosen = radio->isChecked();
  radio->setEnabled(false);
  if (chosen) SetControlChecked(PagesDlg, "RBZHKKeine", true);
}

}  // namespace

void AppendCriticalZoneLines() {
  const int on[3] = {P::KB1ON, P::KB2ON, P::KB3ON};
  // The switches go to 318 to 320, and the limits to 300+6z+k: the second zone's MINX goes to
  // "#C306", the third zone's MAXZ to "#C317".
  for (int z = 0; z < 3; ++z) AppendCommandFormat("#C%d,%d\r", 318 + z, Value(on[z]));
  const int limits[3][6] = {
      {P::KB1MINX, P::KB1MAXX, P::KB1MINY, P::KB1MAXY, P::KB1MINZ, P::KB1MAXZ},
      {P::KB2MINX, P::KB2MAXX, P::KB2MINY, P::KB2MAXY, P::KB2MINZ, P::KB2MAXZ},
      {P::KB3MINX, P::KB3MAXX, P::KB3MINY, P::KB3MAXY, P::KB3MINZ, P::KB3MAXZ},
  };
  for (int z = 0; z < 3; ++z) {
    if (!Value(on[z])) continue;
    for (int k = 0; k < 6; ++k) AppendCommandFormat("#C%d,%d\r", 300 + 6 * z + k, Value(limits[z][k]));
  }
}

void BuildSignalMapList() {
  ClearCommandList();
  AppendCommand("@M0\r");
  for (int i = 0; i < InputCount(); ++i) AppendCommandFormat("&I%d\r", PagesDlg->InputAssignments[i].line);
  for (int k = 0; k < OutputCount(); ++k) AppendCommandFormat("&Q%d\r", PagesDlg->OutputAssignments[k].line);
  if (ControllerVersion >= 16064)
    for (const char* line : {"#C40,2\r", "#C35,7\r", "#W\r"}) AppendCommand(line);
  if (ControllerVersion >= 16099) {
    AppendCriticalZoneLines();
    AppendCommand("#W\r");
  }
  AppendCommand(Value(P::NOGRAFIKECHTZ) == 1 ? "#C52,153\r" : "#C52,53\r");
  if (ControllerVersion >= 16081) AppendCommand("#C65,1\r");
  AppendCommand("#W\r");
}

void ParseSignalMapReplies() {
  if (!PagesDlg) return;
  const int inputs = InputCount();
  const int outputs = OutputCount();
  // Reply 0 answers "@M0", so input i's reply sits at 1+i and output k's at 1+inputs+k.
  for (int i = 0; i < inputs && 1 + i < kCommandEntries; ++i)
    ParseAssignment(ReplyList[1 + i], PagesDlg->InputAssignments[i]);
  for (int k = 0; k < outputs && 1 + inputs + k < kCommandEntries; ++k)
    ParseAssignment(ReplyList[1 + inputs + k], PagesDlg->OutputAssignments[k]);
  PagesDlg->CBEinAusAlleClick();
}

void ApplyVersionGates() {
  PathFactorAvailable = 1;
  if (MachineHomed) {
    RehomingPossible = 1;
    SetControlEnabled(Quorvex, "rehoming", true);
    SetControlEnabled(FNewQuorvex, "bPositionPruefen", true);
  }
  static constexpr Gate kGates[] = {
      {16012,
       [] {
         SetControlShown(PagesDlg, "Label242", false);
         SetControlShown(PagesDlg, "bahnfaktor", false);
         Value(P::BAHNFAKTOR) = 0;
         PathFactorAvailable = 0;
       }},
      {16022,
       [] {
         SetControlEnabled(PagesDlg, "Label245", false);
         SetControlEnabled(PagesDlg, "olzkorr", false);
         Value(P::OLZKORR) = 0;
         Value(P::ZHKENA) = 0;
         ThcActive = 0;
       }},
      {16047, [] { DisableRadio("RBZHKAnalog"); }},
      {16056,
       [] {
         DisableRadio("RBZHKTolmik");
         DisableRadio("RBZHKTolmikPro");
       }},
      {16060,
       [] {
         SetControlEnabled(PagesDlg, "CBZweiRamp", false);
         SetControlChecked(PagesDlg, "CBZweiRamp", false);
         Value(P::ZWEIRAMP) = 0;
       }},
  };
  // The gates add up: version 16050 runs the 16056 and 16060 gates but not the 16047 one.
  for (const Gate& g : kGates)
    if (ControllerVersion < g.below) g.apply();
  if (OutputAssigned(218)) AnalogSpindleOutput = 1;
  if (Value(P::STOPUHR)) StopwatchShowPending = 1;
}

bool IoCardNeedsSpindleOutput() {
  bool card = false;
  if (PagesDlg) {
    for (int i = 0; i < InputCount(); ++i) {
      const int32_t port = PagesDlg->InputAssignments[i].port;
      // The card counts as present when an input uses port 0x300 or 0x301, or an output uses port
      // 0x305.
      if (port == 0x300 || port == 0x301) card = true;
    }
    if (!card)
      for (int k = 0; k < OutputCount(); ++k)
        if (PagesDlg->OutputAssignments[k].port == 0x305) card = true;
  }
  if (card) {
    SetControlChecked(PagesDlg, "RBXQ904517", true);
    Value(P::EAKARTE) = 4;
  }
  // The result is true only while the card's radio is checked and SpindleOutputConfig is still 0;
  // setting it to 770 makes a second call return false.
  if (!ControlChecked(PagesDlg, "RBXQ904517") || SpindleOutputConfig != 0) return false;
  AnalogSpindleOutput = 1;
  SpindleOutputConfig = 770;
  return true;
}
