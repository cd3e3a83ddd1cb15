/*
 * Drives the signal test one SpecialFunctionState step per call of SignalTestStep. Setup makes the
 * window and walks a query list, setting SignalAssigned for each slot the controller reports a pin
 * for and greying the lamps of the others. The loop then polls "@Y" and "@I" onto lamps through
 * kSlots, and it sends "$D" when the slider speed has changed. SignalTestAction turns the window's
 * requests into TestOutputBits, request flags and a state that sends a switch line or pushes an
 * operation.
 */
#include "ui/aux/SignalTest.h"

#include <QLabel>
#include <QScrollBar>
#include <cstdio>
#include <cstring>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/TextRoutines.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "components/HemisphereButton.h"
#include "manual/ManualMove.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/SignalAssigned.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/aux/SignalTestDialog.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchImage.h"

uint8_t SignalAssigned[kSignalSlots] = {};
int32_t TestOutputBits = 0;
int32_t TestSpindlePercent = 0, LastSentSpindlePercent = 0, PreviousSliderPercent = 0;
uint8_t SliderSwitchedSpindle = 0;

namespace {

constexpr int32_t kEnd = 17;

// Where a slot's state comes from: a bit of the "@Y" or "@I" reply (its character counted
// from the "@" and the bit's value), an output the user switches, or nothing to show.
enum class Source { None, Y, I, Output };

// A query slot holds its list line (null where FillQueryList builds it), the lamp it feeds (0 for
// none) and, for Y and I, the reply character index and bit mask; e.g. slot 1 reads mask 1 of
// character 4 of "@Y" into lamp 6.
struct Slot {
  const char* line;
  int lamp;
  Source source;
  int character, bit;
};

// Slots 21 to 28 ("&Q100" … "&Q107") and 33 to 40 ("@Q100" … "@Q107") are made in the fill.
constexpr Slot kSlots[kSignalSlots] = {
    {"@M0\r", 0, Source::None, 0, 0},     {"&I245\r", 6, Source::Y, 4, 1},   {"&I244\r", 4, Source::Y, 5, 4},
    {"&I243\r", 2, Source::Y, 5, 1},      {"&I241\r", 5, Source::Y, 4, 2},   {"&I240\r", 3, Source::Y, 5, 8},
    {"&I239\r", 1, Source::Y, 5, 2},      {"&I237\r", 9, Source::Y, 3, 4},   {"&I236\r", 8, Source::Y, 3, 2},
    {"&I235\r", 7, Source::Y, 3, 1},      {"&I231\r", 0, Source::None, 0, 0}, {"&I230\r", 0, Source::None, 0, 0},
    {"&I229\r", 0, Source::None, 0, 0},   {"&I255\r", 0, Source::None, 0, 0}, {"&I228\r", 24, Source::I, 9, 1},
    {"&I217\r", 23, Source::I, 12, 2},    {"&Q242\r", 10, Source::Output, 0, 0}, {"&Q243\r", 11, Source::Output, 0, 0},
    {"&Q244\r", 20, Source::Output, 0, 0}, {"&Q245\r", 21, Source::Output, 0, 0}, {"&Q246\r", 22, Source::Output, 0, 0},
    {nullptr, 12, Source::Output, 0, 0},  {nullptr, 13, Source::Output, 0, 0}, {nullptr, 14, Source::Output, 0, 0},
    {nullptr, 15, Source::Output, 0, 0},  {nullptr, 16, Source::Output, 0, 0}, {nullptr, 17, Source::Output, 0, 0},
    {nullptr, 18, Source::Output, 0, 0},  {nullptr, 19, Source::Output, 0, 0}, {"&I214\r", 23, Source::I, 13, 4},
    {"&I220\r", 26, Source::I, 11, 1},    {"&Q248\r", 27, Source::Output, 0, 0}, {"&I221\r", 28, Source::I, 11, 2},
    {nullptr, 12, Source::None, 0, 0},    {nullptr, 13, Source::None, 0, 0}, {nullptr, 14, Source::None, 0, 0},
    {nullptr, 15, Source::None, 0, 0},    {nullptr, 16, Source::None, 0, 0}, {nullptr, 17, Source::None, 0, 0},
    {nullptr, 18, Source::None, 0, 0},    {nullptr, 19, Source::None, 0, 0}, {"&I247\r", 29, Source::I, 5, 8},
    {"&I179\r", 25, Source::I, 22, 8},    {"&I178\r", 30, Source::I, 22, 4}, {"&I171\r", 26, Source::I, 24, 8},
};
// Lamps 23 and 26 are fed by several slots or inputs, so the greying and the reply readers treat
// them apart; slot 31 is the collet output Q248.
constexpr int kGuardLamp = 23, kFourthRefLamp = 26, kSpindleLamp = 10, kCoolantLamp = 11, kColletLamp = 27;
constexpr int kColletSlot = 31;

// The flags of the connection check that choose what the shared lamps show.
bool GuardInputAssigned() { return InputAssigned(222); }
bool FourthRefOnInput238() { return InputAssigned(238); }
bool FourthRefOnInput220() { return InputAssigned(220); }
bool FourthRefOnInput171() { return InputAssigned(171); }

void SetLamp(int lamp, const QColor& colour) {
  if (TSignaltestformNeu* w = SignalTestWindow()) w->SetLamp(lamp, colour);
}

const QColor& InputColour(bool active) { return active ? kLampRed : kLampBlack; }
const QColor& OutputColour(bool on) { return on ? kLampLime : kLampBlue; }

// Character i of the last reply, read only inside the line (0 beyond its end).
char ReplyChar(size_t i) {
  const char* reply = LastReplyLine();
  return i < std::strlen(reply) ? reply[i] : '\0';
}

// The reply after its first comma; empty when it has none.
const char* AfterFirstComma() {
  const char* comma = std::strchr(LastReplyLine(), ',');
  return comma ? comma + 1 : "";
}

bool ReplyBit(int character, int bit) { return (HexDigitValue(ReplyChar(static_cast<size_t>(character))) & bit) != 0; }

void FillQueryList() {
  for (int32_t i = 0; i < kSignalSlots; ++i) {
    char line[16];
    const char* text = kSlots[i].line;
    if (!text) {
      // E.g. slot 24 gives 100 + 3, "&Q103\r", and slot 35 gives "@Q102\r".
      std::snprintf(line, sizeof line, i < 33 ? "&Q%d\r" : "@Q%d\r", 100 + (i < 33 ? i - 21 : i - 33));
      text = line;
    }
    SetTestCommandSlot(i, text);
  }
  // Slot 46 gets the spindle-off line that state 30 compares with "$A40\r"; slot 47 is left empty.
  SetTestCommandSlot(45, "@M1\r");
  SetTestCommandSlot(46, SpindleOffLine());
  SetTestCommandSlot(47, "");
  TestSlotIndex = 0;
}

void TakeQueryReply(int32_t slot) {
  // A reply counts as assigned unless the text after its first comma begins "000"; slot 0 and the
  // read-backs 33 to 40 fall outside this range.
  if ((slot >= 1 && slot <= 32) || (slot >= 41 && slot <= 44)) {
    SignalAssigned[slot] = std::strncmp(AfterFirstComma(), "000", 3) != 0 ? 1 : 0;
  } else if (slot >= 33 && slot <= 40 && SignalAssigned[slot - 12]) {
    // Read-backs count only where the matching "&Q" slot 12 lower found a pin; e.g. slot 35 checks
    // slot 23 and sets or clears bit 0x400, lamp 14.
    const int32_t bit = 0x100 << (slot - 33);
    const bool on = AfterFirstComma()[0] != '0' && AfterFirstComma()[0] != '\0';
    TestOutputBits = on ? TestOutputBits | bit : TestOutputBits & ~bit;
    SetLamp(kSlots[slot].lamp, OutputColour(on));
  }
}

// Called when the query walk ends. First a combined limit slot marks both directions, e.g. slot 12
// marks slots 6 and 3 (lamps 1 and 2). Then each other lamp whose slot found no pin turns silver,
// which SignalTestAction reads to refuse spindle and coolant requests.
void GreyUnassignedLamps() {
  // A combined limit switch serves both directions of its axis.
  for (int k = 0; k < 3; ++k)
    if (SignalAssigned[12 - k]) SignalAssigned[6 - k] = SignalAssigned[3 - k] = 1;
  for (int32_t slot = 1; slot < kSignalSlots; ++slot) {
    const int lamp = kSlots[slot].lamp;
    if (lamp == 0 || kSlots[slot].source == Source::None || SignalAssigned[slot]) continue;
    if (lamp == kGuardLamp || lamp == kFourthRefLamp) continue;
    SetLamp(lamp, kLampSilver);
  }
  // The guard lamp greys only when none of slot 15, slot 29 and input 222 is assigned; lamp 26
  // greys likewise only without slots 30 and 44 and input 238.
  if (!SignalAssigned[15] && !SignalAssigned[29] && !GuardInputAssigned()) SetLamp(kGuardLamp, kLampSilver);
  if (!SignalAssigned[30] && !SignalAssigned[44] && !FourthRefOnInput238()) SetLamp(kFourthRefLamp, kLampSilver);
}

void ShowSlotInput(int32_t slot) {
  if (SignalAssigned[slot]) SetLamp(kSlots[slot].lamp, InputColour(ReplyBit(kSlots[slot].character, kSlots[slot].bit)));
}

void TakeLimitReply() {
  for (int32_t slot = 1; slot <= 9; ++slot) ShowSlotInput(slot);
  if (FourthRefOnInput238()) SetLamp(kFourthRefLamp, InputColour(ReplyBit(3, 8)));
}

// Reads an "@I" reply. Without input 222, slots 15 and 29 both drive lamp 23, so slot 29, shown
// last, wins when both are assigned.
void TakeInputReply() {
  for (int32_t slot : {41, 42, 43, 14, 32}) ShowSlotInput(slot);
  if (GuardInputAssigned()) {
    SetLamp(kGuardLamp, InputColour(ReplyBit(11, 4)));
  } else {
    ShowSlotInput(15);
    ShowSlotInput(29);
  }
  // Input 220 takes precedence over input 171 for lamp 26; with neither, the lamp keeps what the
  // "@Y" reply gave it.
  if (FourthRefOnInput220())
    SetLamp(kFourthRefLamp, InputColour(ReplyBit(kSlots[30].character, kSlots[30].bit)));
  else if (FourthRefOnInput171())
    SetLamp(kFourthRefLamp, InputColour(ReplyBit(kSlots[44].character, kSlots[44].bit)));
}

void PushOutputOperation(int32_t op) {
  CommandOp = op;
  ZustandOp(PUSH, ZsCommand);
}

// E.g. 50 percent sends "$D127" (50 × 255 / 100, truncated) and waits in 45; an unchanged speed
// goes straight back to the "@Y" poll.
void SendSpeedOrPoll() {
  if (TestSpindlePercent == LastSentSpindlePercent) {
    SpecialFunctionState = 35;
    return;
  }
  char line[24];
  std::snprintf(line, sizeof line, "$D%ld\r", static_cast<long>(TestSpindlePercent) * 255 / 100);
  LastSentSpindlePercent = TestSpindlePercent;
  SendSpecialFunctionLine(line, 45);
}

// The spindle lamp shows a spindle switched on only where no user level holds it back.
void ShowSpindleLamps(bool on) {
  // With user levels on and MATINST at 1, the lamp stays blue even while the spindle request is
  // on.
  const bool held = UserLevelsOn && ParamTable[P::MATINST].value == 1;
  const QColor& colour = OutputColour(on && !held);
  SetLamp(kSpindleLamp, colour);
  if (Quorvex && Quorvex->alSpindelSignal) Quorvex->alSpindelSignal->SetFaceColor(colour);
}

void ShowTouchSpindleOff() {
  if (QWidget* on = FNewQuorvex->Image("ImageSpindelEin")) on->hide();
  if (QWidget* off = FNewQuorvex->Image("ImageSpindelAus")) {
    off->show();
    off->raise();
  }
}

// Clears the spindle, coolant and aux requests and shows the spindle off in the main and touch
// windows; state 39 then pushes operation 5 and leads on to 31 and the "$D0" line.
void AllOff() {
  AuxOutputOn = 0;
  SpindleOn = 0;
  CoolantOn = 0;
  if (Quorvex && Quorvex->alSpindelSignal) Quorvex->alSpindelSignal->SetFaceColor(kLampBlue);
  if (TouchUiActive && FNewQuorvex) ShowTouchSpindleOff();
  SpecialFunctionState = 39;
}

// Q244 … Q246 (bits 1, 2, 4) and Q100 … Q107 (bits 0x100 …): the switch line in slot 0 and
// the lamp showing the new state.
bool ToggleOutput(int32_t slot, int32_t bit, int output) {
  // An output without a pin returns false and writes nothing, so slot 0 stays empty and no line is
  // sent.
  if (!SignalAssigned[slot]) return false;
  const bool wasOn = (TestOutputBits & bit) != 0;
  TestOutputBits ^= bit;
  char line[24];
  std::snprintf(line, sizeof line, "@Q%d,%d\r", output, wasOn ? 0 : 1);
  SetTestCommandSlot(0, line);
  SetLamp(kSlots[slot].lamp, OutputColour(!wasOn));
  return !wasOn;
}

void ToggleCollet() {
  // The collet is skipped without a pin or while the spindle request is on. A wait for a poll
  // reply (36 or 43) is replaced by 37, which sends a fresh "@I".
  if (!SignalAssigned[kColletSlot] || SpindleOn) return;
  TestOutputBits ^= 8;
  if (SpecialFunctionState == 36 || SpecialFunctionState == 43) SpecialFunctionState = 37;
  PushOutputOperation(30);
}

}  // namespace

void CreateSignalTestWindow() {
  if (SignaltestformNeu && !SignaltestformNeu->isVisible()) {
    delete SignaltestformNeu;
    SignaltestformNeu = nullptr;
  }
  auto* w = new TSignaltestformNeu(nullptr);
  SignaltestformNeu = w;
  if (!AnalogSpindleOutput) {
    w->ScrollBar1->setEnabled(false);
    w->Label[28]->setEnabled(false);
    w->Label[29]->setEnabled(false);
  }
  TestSpindlePercent = 0;
  // LastSentSpindlePercent differs from the 0 percent, so the first pass through state 44 sends
  // "$D0".
  LastSentSpindlePercent = 1;
  PreviousSliderPercent = 0;
  SliderSwitchedSpindle = 0;
}

void SignalTestStep() {
  switch (SpecialFunctionState) {
    case 29:
      ProtocolLine("Signal test");
      CreateSignalTestWindow();
      SpecialFunctionState = 30;
      break;
    case 30:
      std::memset(SignalAssigned, 0, sizeof SignalAssigned);
      FillQueryList();
      // The collet bit starts set when the spindle-off line placed in slot 46 is "$A40\r".
      TestOutputBits = std::strcmp(TestCommandSlots[46], "$A40\r") == 0 ? 8 : 0;
      SpecialFunctionState = 33;
      break;
    case 33:
    case 34: {
      // The slot is taken before TestCommandListStep, which may move TestSlotIndex on, so state 34
      // stores the reply under the slot that was current.
      const int32_t slot = TestSlotIndex;
      if (SpecialFunctionState == 34 && ReplyReceived) TakeQueryReply(slot);
      if (!TestCommandListStep(33)) break;
      GreyUnassignedLamps();
      SignalTestWindowPending = 1;
      SpecialFunctionState = 35;
      break;
    }
    // The poll: the limit and reference inputs ("@Y"), then all inputs ("@I").
    case 35: SendSpecialFunctionLine("@Y\r", 36); break;
    case 37: SendSpecialFunctionLine("@I\r", 43); break;
    case 36:
    case 43: {
      const bool limits = SpecialFunctionState == 36;
      if (!SpecialFunctionReplied()) break;
      limits ? TakeLimitReply() : TakeInputReply();
      SpecialFunctionState = limits ? 37 : 44;
      break;
    }
    // Between polls, state 44 sends the speed when it has changed. State 45 waits for the answer
    // and returns to 44, which then finds the speed unchanged and polls again.
    case 44: SendSpeedOrPoll(); break;
    case 45:
      if (SpecialFunctionReplied()) SpecialFunctionState = 44;
      break;
    // State 38 follows a spindle or coolant request and state 39 the all-off. Both push operation
    // 5; then 38 resumes polling and 39 goes on to the end.
    case 38:
      PushOutputOperation(5);
      SpecialFunctionState = 35;
      break;
    case 39:
      PushOutputOperation(5);
      SpecialFunctionState = 31;
      break;
    case 40: SendSpecialFunctionLine(TestCommandSlots[0], 41); break;
    case 41:
      if (SpecialFunctionReplied()) SpecialFunctionState = 35;
      break;
    case 31:
      SendSpecialFunctionLine("$D0\r", 32);
      TestSpindlePercent = 0;
      LastSentSpindlePercent = 0;
      break;
    case 32:
      // A controller gone silent must not keep the window open: the wait is timed.
      if (!SpecialFunctionReplied()) break;
      SignalTestAction(0);
      SpecialFunctionState = kEnd;
      break;
    default: break;
  }
}

void SignalTestAction(int32_t kind) {
  if (SpecialFunctionSelector == 5) {
    IoTestAction = kind;
    return;
  }
  TSignaltestformNeu* w = SignalTestWindow();
  // Every output toggle starts with slot 0 empty, so only a line written by this request is sent
  // at the end.
  if (kind >= 3) SetTestCommandSlot(0, "");
  switch (kind) {
    case 0: AllOff(); return;
    case 1:
    case 2: {
      // An unwired output (its lamp silver) keeps its request off.
      const bool spindle = kind == 1;
      uint8_t& request = spindle ? SpindleOn : CoolantOn;
      const int lamp = spindle ? kSpindleLamp : kCoolantLamp;
      // A silver lamp marks an output with no pin, so the request is forced off instead of
      // toggled.
      if (w && w->LampColour(lamp) == kLampSilver) {
        request = 0;
      } else {
        request = request ? 0 : 1;
        if (w && spindle) ShowSpindleLamps(request != 0);
        if (w && !spindle) SetLamp(lamp, OutputColour(request != 0));
      }
      SpecialFunctionState = 38;
      return;
    }
    case 10:
    case 11:
    case 12: {
      const int32_t k = kind - 10;
      const bool on = ToggleOutput(18 + k, 1 << k, 244 + k);
      if (kind == 10 && SignalAssigned[18]) AuxOutputOn = on ? 1 : 0;
      break;
    }
    case 13: ToggleCollet(); break;
    default:
      // E.g. kind 33 toggles slot 24, bit 0x800 and output Q103.
      if (kind >= 30 && kind <= 37) ToggleOutput(21 + kind - 30, 0x100 << (kind - 30), 100 + kind - 30);
      break;
  }
  if (kind >= 3 && TestCommandSlots[0][0] != '\0') SpecialFunctionState = 40;
}

void SetTestSpindleSpeed(int32_t percent) {
  // Only a move away from 0 while the spindle request is off switches the spindle on, and
  // SliderSwitchedSpindle records that; moves between nonzero values only change the speed.
  if (PreviousSliderPercent == 0 && percent > 0 && SpindleOn == 0) {
    SliderSwitchedSpindle = 1;
    SignalTestAction(1);
  }
  if (TSignaltestformNeu* w = SignalTestWindow()) w->Label[29]->setText(QStringLiteral("%1%").arg(percent));
  TestSpindlePercent = percent;
  // The return to 0 switches off only a spindle that the slider switched on and that is still on;
  // a spindle switched on by its lamp keeps running.
  if (PreviousSliderPercent > 0 && percent == 0 && SliderSwitchedSpindle && SpindleOn == 1) {
    SliderSwitchedSpindle = 0;
    SignalTestAction(1);
  }
  PreviousSliderPercent = percent;
}

int32_t GetTestSpindleSpeed() { return AnalogSpindleOutput ? TestSpindlePercent : -1; }

void EndSignalTest() {
  // Through AllOff, SignalTestAction(0) sets state 39 and overwrites this 31, unless selector 5
  // only stores the kind; either way the chain reaches 31.
  SpecialFunctionState = 31;
  SignalTestAction(0);
}

void ShowColletLamp() {
  // States below 36 (setup, the query walk and the "@Y" send) and states above 59 leave the lamp
  // alone.
  if (SpecialFunctionState < 36 || SpecialFunctionState > 59 || !SignalAssigned[kColletSlot]) return;
  SetLamp(kColletLamp, OutputColour(ColletState != 0));
}
