#include "ui/aux/LptSignalTest.h"

#include <QDialog>
#include <cstdio>
#include <string>
#include <vector>

#include "app/ProgramStateStack.h"
#include "app/TextRoutines.h"
#include "core/host/ReceivePump.h"
#include "operations/CommandSequencer.h"
#include "ui/aux/LptMappingLists.h"
#include "ui/aux/LptTestState.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/aux/SigTestRK.h"
#include "ui/aux/SigTestRK2.h"
#include "ui/aux/SigTestXP.h"
#include "ui/main/Quorvex.h"

int32_t LastLpt1Address = 0, LastLpt2Address = 0;

namespace {

constexpr int32_t kEnd = 17;

void FillList(const std::vector<std::string>& lines) {
  int32_t i = 0;
  for (const std::string& line : lines) SetTestCommandSlot(i++, line.c_str());
  SetTestCommandSlot(i, "");
  TestSlotIndex = 0;
}

void StartPolls() {
  TestSlotIndex = 0;
  SpecialFunctionState = 102;
}

void BuildMapping() {
  const std::vector<std::string> lines = LptMappingLines(CurrentLptTestSetup(), LastLpt1Address, LastLpt2Address);
  if (lines.empty()) {
    StartPolls();
    return;
  }
  FillList(lines);
  SpecialFunctionState = 180;
  RestartSpecialFunctionWatchdog();
}

// The first pass polls the inputs, the second toggles at most one requested output; the
// reply flag of the poll stands for the second pass, which need not wait.
void PollOrToggle() {
  if (TestSlotIndex == 0) {
    SendSpecialFunctionLine("@I\r", 103);
    return;
  }
  if (TestSlotIndex == 1) {
    const int32_t outputs = LptTestOutputCount(CurrentLptTestSetup());
    for (int32_t n = 0; n < outputs; ++n)
      if (ToggleLptOutput(n) == 0) break;
  }
  SpecialFunctionState = 103;
  RestartSpecialFunctionWatchdog();
}

// Test input k from the bit of the reply's character (counted from the "@"); a character the
// reply does not reach leaves the input as it was.
void TakeInput(const std::string& reply, int32_t input, size_t character, int bit) {
  if (character >= reply.size()) return;
  LptTestState[LptInputState + input] = (HexDigitValue(reply[character]) & bit) != 0 ? 1 : 0;
}

void TakeInputs(bool variantZero) {
  std::string reply = LastReplyLine();
  while (!reply.empty() && (reply.back() == '\r' || reply.back() == '\n')) reply.pop_back();
  // Four inputs a character, the lowest in bit value 1, from character 66 downwards.
  const int32_t inputs = variantZero ? 21 : 10;
  for (int32_t k = 0; k < inputs; ++k) TakeInput(reply, k, static_cast<size_t>(66 - k / 4), 1 << (k % 4));
}

void TakePoll() {
  if (!SpecialFunctionReplied()) return;
  const bool variantZero = ControllerVariant == 0;
  if (TestSlotIndex == 0) TakeInputs(variantZero);
  if (variantZero) {
    TestSlotIndex = TestSlotIndex == 0 ? 1 : 0;
    RefreshLptTestWindow();
    SpecialFunctionState = 102;
    return;
  }
  ++TestSlotIndex;
  RefreshLptTestWindow();
  if (TestSlotIndex >= 2) {
    // Every second pass looks whether the connectors' addresses changed.
    TestSlotIndex = 0;
    SpecialFunctionState = 101;
  } else {
    SpecialFunctionState = 102;
  }
}

void FinishTest() {
  SpecialFunctionState = 0;
  ZustandOp(POP, 0);
  if (QDialog* w = LptTestWindow()) w->done(QDialog::Accepted);
}

bool SequencerOnStack() {
  if (CurrentZustand == ZsSpecialFunctions) return true;
  for (int32_t i = 0; i < ZustandDepth && i < kZustandStackSize; ++i)
    if (ZustandStack[i] == ZsSpecialFunctions) return true;
  return false;
}

}  // namespace

void LptSignalTestStep() {
  switch (SpecialFunctionState) {
    case 100:
      LastLpt1Address = 0;
      LastLpt2Address = 0;
      SpecialFunctionState = 101;
      break;
    case 101: BuildMapping(); break;
    // The mapping's waits are timed too: a silent controller must not leave the window open.
    case 180:
    case 181:
      if (TestCommandListStep(180)) StartPolls();
      break;
    case 102: PollOrToggle(); break;
    case 103: TakePoll(); break;
    case 190:
      FillList(LptEndLines(CurrentLptTestSetup()));
      SpecialFunctionState = 191;
      break;
    case 191:
    case 192:
      if (TestCommandListStep(191)) FinishTest();
      break;
    default: break;
  }
}

int32_t ToggleLptOutput(int32_t n) {
  if (n < 0 || n >= kLptTestBlock || LptTestState[LptOutputToggle + n] == 0) return 1;
  LptTestState[LptOutputToggle + n] = 0;
  int32_t& state = LptTestState[LptOutputState + n];
  state = state ? 0 : 1;
  char line[24];
  std::snprintf(line, sizeof line, "@Q%d,%d\r", static_cast<int>(n), static_cast<int>(state));
  TQuorvex::ControllerChannel.SendString(line);
  return 0;
}

void EndLptSignalTest() {
  if (SpecialFunctionState == kEnd) return;
  for (int32_t n = 0; n < kLptTestBlock; ++n) {
    LptTestState[LptOutputState + n] = 0;
    LptTestState[LptInputState + n] = 0;
  }
  RefreshLptTestWindow();
  // With the sequencer gone (the controller went offline at its start) nothing else would
  // close the window.
  if (!SequencerOnStack()) {
    if (QDialog* w = LptTestWindow()) w->done(QDialog::Accepted);
    return;
  }
  SpecialFunctionState = 190;
}

QDialog* LptTestWindow() {
  QDialog* chosen = nullptr;
  if (ControllerVariant != 0) {
    chosen = SigTestXP ? SigTestXP : SigTestRK2;
  } else {
    const PinExtension extension = CheckedLptExtension();
    chosen = extension == PinExtension::Lpt2 || extension == PinExtension::Lpt2Bidi ? SigTestRK2 : SigTestRK;
  }
  if (chosen) return chosen;
  // The pin-test button picks the window by the connector scheme, which for some controllers
  // is not the one this rule names: the window that is open is served.
  for (QDialog* w : {SigTestXP, SigTestRK2, SigTestRK})
    if (w) return w;
  return nullptr;
}

void RefreshLptTestWindow() {
  QDialog* w = LptTestWindow();
  if (!w) return;
  if (w == SigTestXP)
    TSigTestXP::RefreshLamps();
  else if (w == SigTestRK2)
    TSigTestRK2::RefreshLamps();
  else
    TSigTestRK::RefreshLamps();
}
