/*
 * Runs the host command sequencer's operations as one state machine on czustand. Each call of
 * SequencerOperationStep does one step, usually sending a line through SequencerSend with the step
 * to take next, then waiting in that step until SequencerAcknowledged. The homing reset fills a
 * command list that steps 2 and 3 send line by line. The outputs, position queries, collet, single
 * input, zero point, program number and core reset each have their own range of steps. Most
 * operations end in Pop, and steps outside these ranges go to the parameter transfer, then the
 * parameter sync.
 */
#include <QLineEdit>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/FormTexts.h"
#include "app/PositionRefresh.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/SpindleOutput.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "operations/CommandList.h"
#include "operations/CommandSequencer.h"
#include "operations/ParamSync.h"
#include "operations/ParamTransfers.h"
#include "operations/SignalAssigned.h"
#include "run/JobOutputs.h"
#include "run/ToolInUse.h"
#include "settings/CodeKeypad.h"
#include "settings/ExternalProgramList.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ServicePin.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "settings/UserLevels.h"
#include "manual/LeftManuell.h"
#include "ui/aux/SignalTest.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

int32_t Par(int n) { return ParamTable[n].value; }

// Both tables are indexed by axis X, Y, Z, U: the registry value of the last position, and the
// parameter of the zero point.
constexpr RegValueId kLastPos[4] = {RegValueId::LastXPos, RegValueId::LastYPos, RegValueId::LastZPos,
                                    RegValueId::LastUPos};
constexpr int kZeroParam[4] = {P::UX, P::UY, P::UZ, P::X4U};

// Counts the "@X" polls of the zero-point operation while the axes still move; it is reset once
// the mode reply has been read.
int32_t zeroPolls = 0;
// Built from inputs 200 down to 193, with the first reply becoming the highest bit.
int32_t programNumber = 0;

// Clearing czustand first leaves no old step behind for the next operation that enters this
// program state.
void Pop() {
  czustand = 0;
  ZustandOp(POP, 0);
}

// Operation 1: the machine counts as homed where it stands.
void HomingReset() {
  MachineHomed = 1;
  if (Quorvex) Quorvex->UpdatePickButtons();
  int32_t pos[4];
  // With POSSPEICH the last positions stored in the registry become the home, and any axis whose
  // value cannot be read takes its zero-point parameter. Without POSSPEICH, all four axes take
  // their zero points.
  if (Par(P::POSSPEICH)) {
    RehomingPossible = 1;
    if (!ControllerOffline && Quorvex && Quorvex->rehoming) Quorvex->rehoming->setEnabled(true);
    for (int a = 0; a < 4; ++a) {
      int32_t v = 0;
      pos[a] = RegReadValue(kLastPos[a], nullptr, &v, nullptr, 0) ? v : Par(kZeroParam[a]);
    }
  } else {
    for (int a = 0; a < 4; ++a) pos[a] = Par(kZeroParam[a]);
  }
  for (int a = 0; a < 4; ++a) MachinePosition[a] = DisplayedPosition[a] = ReportedPosition[a] = pos[a];
  PositionChangedMark = 1;
  ClearCommandList();
  // The positions are sent between "@M0" and a final "@M1"; steps 2 and 3 then send the list.
  for (const char* line : {"@D01\r", "@M1\r", "$C\r", "@M0\r"}) AppendCommand(line);
  AppendCommandFormat("#PX,%ld\r", static_cast<long>(pos[0]));
  AppendCommandFormat("#PY,%ld\r", static_cast<long>(pos[1]));
  AppendCommandFormat("#PZ,%ld\r", static_cast<long>(pos[2]));
  AppendCommandFormat("#PU,%ld\r", static_cast<long>(pos[3]));
  AppendCommand("@M1\r");
  PositionRefreshRequest = 1;
  // Offline the list is not sent, and step 4 ends the operation directly.
  czustand = ControllerOffline ? 4 : 2;
}

// After a list run the side panel shows the machine again: its handwheel page when a
// handwheel is there to use.
void RefreshSidePanel() {
  // Nothing changes while the side panel is hidden, the touch interface is active, or any of these
  // objects is missing.
  if (!Quorvex || !Quorvex->pLeft || !Quorvex->pLeft->isVisible() || TouchUiActive || !LeftManuellClass) return;
  const bool wheel = HandwheelInput.Present && Quorvex->HandradPanel && Quorvex->HandradPanel->isVisible();
  LeftManuellClass->SetState(wheel ? 501 : 2);
}

// Operation 4 after the core reset: the program's settings are read again and the
// connection is checked from the start.
void ReloadAfterReset() {
  // The flag is set only while LoadParamFiles runs.
  CoreResetReloading = 1;
  LoadParamFiles("");
  CoreResetReloading = 0;
  ProtocolLine("GetParameters ok");
  if (Quorvex) LoadTexte(Quorvex);
  if (PagesDlg) PagesDlg->FillAllPages();
  ProtocolLine("InitCOMPort ok");
  LoadExternalProgramList();
  if (Par(P::KORVANIT) && Quorvex) {
    for (QAction* a : {Quorvex->Start1, Quorvex->Startab1, Quorvex->JoystickFahren1, Quorvex->Referenz1,
                       Quorvex->Manuell1, Quorvex->Parken1, Quorvex->NullpunktXY1})
      if (a) a->setShortcut(QKeySequence());
  }
  // The connection is dropped and checked again from the start; step 173 then refreshes the
  // displays and pops.
  GoOffline();
  ReplyReceived = 1;
  ReceivePump();
  StartConnectionCheck();
  czustand = 173;
}

// The PIN that user levels ask before the spindle starts; false when it was wrong or cancelled.
bool SpindlePinAccepted() {
  // A refused PIN switches the spindle off in both the flag and the spindle/coolant state.
  if (AskServicePin(Quorvex)) return true;
  SpindleOn = 0;
  SetSpindleCoolantState(1, 0);
  return false;
}

bool ManualSpindleSource() {
  const bool sidePanel =
      Par(P::LEFTP) && Quorvex && Quorvex->pLeftManuell && Quorvex->pLeftManuell->isVisible();
  return ZustandOp(REQLAST, 0) == ZsManual || sidePanel;
}

// Takes the first case that applies. A test speed of 1 or more counts as a percent of 255 (50
// gives 50*255/100 = 127). With the spindle on, a positive handwheel speed from a manual source is
// used, otherwise SDREH through SpindleRpmToOutput. With the spindle off, the LASERPILPWM percent
// is used under MCL, UL and the aux output from a manual source. Otherwise the value is 0, and
// anything above 255 is cut to 255.
int32_t SpindleOutputValue() {
  int32_t v = 0;
  const int32_t test = GetTestSpindleSpeed();
  if (test >= 1) {
    v = test * 255 / 100;
  } else if (SpindleOn) {
    const int32_t wheel = ManualSpindleSource() ? GetHandwheelSpindleSpeed() : -1;
    v = wheel > 0 ? wheel : SpindleRpmToOutput(Par(P::SDREH));
  } else if (ManualSpindleSource() && Par(P::MCL) && Par(P::UL) && Par(P::LASERPILPWM) > 0 && AuxOutputOn) {
    v = Par(P::LASERPILPWM) * 255 / 100;
  }
  return v > 255 ? 255 : v;
}

// For example, output 242 switched on sends "@Q242,1\r" and hands step next to SequencerSend.
void SendOutput(int output, bool on, int32_t next) {
  char line[24];
  std::snprintf(line, sizeof line, "@Q%d,%d\r", output, on ? 1 : 0);
  SequencerSend(line, next);
}

// The character of the reply at position i (counted from 0), or 0 beyond its end.
char ReplyAt(size_t i) {
  const char* r = LastReplyLine();
  return i < std::strlen(r) ? r[i] : '\0';
}

}  // namespace

void SequencerOperationStep() {
  switch (czustand) {
    case 1: HomingReset(); break;
    case 2:
      CommandTimeout(0);
      ReplyReceived = 0;
      // An index outside the list, or an empty entry, marks the end of the list.
      if (CommandIndex < 0 || CommandIndex >= kCommandEntries || CommandList[CommandIndex][0] == '\0') {
        czustand = 4;
        break;
      }
      TQuorvex::ControllerChannel.SendString(CommandList[CommandIndex]);
      SendTick = Tick;
      czustand = 3;
      break;
    case 3:
      if (ReplyReceived) {
        // Each reply moves on to the next entry; the list ends at its last slot or at its first
        // empty entry.
        ++CommandIndex;
        czustand = CommandIndex < kCommandEntries && CommandList[CommandIndex][0] != '\0' ? 2 : 4;
      } else {
        CommandTimeout(Par(P::TOP));
      }
      break;
    case 4:
      ReplyReceived = 0;
      EndOperation();
      RefreshSidePanel();
      break;

    // Operation 5, the outputs and the spindle value.
    case 36:
      if (ControllerOffline) {
        ReplyReceived = 0;
        Pop();
        break;
      }
      // With user levels on and MATINST 1, starting the spindle needs the PIN; a refusal ends the
      // operation before any output is sent.
      if (UserLevelsOn && Par(P::MATINST) == 1 && SpindleOn && !SpindlePinAccepted()) {
        Pop();
        break;
      }
      // Outputs 242 and 243 are always sent. Outputs 244 and 213 are sent only when the controller
      // has them wired, then "$D" carries the spindle value. Each sending step is followed by a
      // step that waits for the acknowledgement.
      SendOutput(242, SpindleOn, 37);
      break;
    case 37:
      if (SequencerAcknowledged()) czustand = 38;
      break;
    case 38: SendOutput(243, CoolantOn, 39); break;
    case 39:
      if (SequencerAcknowledged()) czustand = 40;
      break;
    case 40:
      if (OutputAssigned(244))
        SendOutput(244, AuxOutputOn && Par(P::UL), 176);
      else
        czustand = 176;
      break;
    case 176:
      if (SequencerAcknowledged()) czustand = 177;
      break;
    case 177:
      if (OutputAssigned(213))
        SendOutput(213, PilotLaserOn, 178);
      else
        czustand = 178;
      break;
    case 178:
      if (SequencerAcknowledged()) czustand = 179;
      break;
    case 179: {
      char line[24];
      std::snprintf(line, sizeof line, "$D%ld\r", static_cast<long>(SpindleOutputValue()));
      SequencerSend(line, 180);
      break;
    }
    case 180:
      if (SequencerAcknowledged()) czustand = 42;
      break;
    case 42:
      ReplyReceived = 0;
      Pop();
      break;

    // Operations 10 to 13, the position queries.
    case 43:
    case 44:
    case 45:
    case 46:
    case 47: {
      static const char* const kQuery[] = {"@PX\r", "@PY\r", "@PZ\r", "@PU\r"};
      // Step 47 queries all axes, starting with X, and marks AllAxesQuery. Steps 43 to 46 query
      // one axis each; for example, 45 sends "@PZ\r" and waits in step 50.
      const int axis = czustand == 47 ? 0 : czustand - 43;
      if (czustand == 47) AllAxesQuery = 1;
      TQuorvex::ControllerChannel.SendString(kQuery[axis]);
      CommandTimeout(0);
      PositionReplyReceived = 0;
      czustand = 48 + axis;
      break;
    }
    case 48:
    case 49:
    case 50:
    case 51: {
      const int axis = czustand - 48;
      if (!PositionReplyReceived) {
        CommandTimeout(Par(P::TOP));
        break;
      }
      // The axis's MachinePosition is stored in the registry as its last position.
      RegWriteValue(kLastPos[axis], 0, MachinePosition[axis], nullptr);
      if (axis == 3) AllAxesQuery = 0;
      // In an all-axes query, the next axis's query step follows (after X in step 48 comes 44 for
      // Y). After U, or after a single query, step 52 sends "@X".
      czustand = AllAxesQuery && axis < 3 ? 44 + axis : 52;
      break;
    }
    case 52: SequencerSend("@X\r", 53); break;
    case 53:
      if (!SequencerAcknowledged()) break;
      AllAxesQuery = 0;
      Pop();
      break;

    // Operation 30, the collet.
    case 120:
      czustand = ColletState == 1 && InputAssigned(219) ? 121 : 123;
      break;
    case 121: SequencerSend("@I219\r", 122); break;
    case 122:
      // In a reply "@I219,1" the value stands at index 6. '1' toggles the collet; anything else
      // ends the operation without switching.
      if (SequencerAcknowledged()) czustand = ReplyAt(6) == '1' ? 123 : 124;
      break;
    case 123: {
      ColletState = ColletState ? 0 : 1;
      const bool inverted = Par(P::SZDZ) != 0;
      // Output 248 takes the new state, inverted when SZDZ is nonzero: state 1 sends "@Q248,1"
      // with SZDZ 0 and "@Q248,0" otherwise.
      const bool high = ColletState ? !inverted : inverted;
      SequencerSend(high ? "@Q248,1\r" : "@Q248,0\r", 124);
      if (ColletState) {
        SetJobOutput(7);
      } else {
        SetJobOutput(-7);
        SetToolInUse(0);
        ParamTable[P::WLDONE].value = 0;
        ProtocolLine("Tool meas. delete");
      }
      break;
    }
    case 124:
      if (SequencerAcknowledged()) Pop();
      break;

    // Operation 31, one input.
    case 131: {
      char line[24];
      // InputReadValue holds the input number on entry and the read value, 0 or 1, on exit.
      std::snprintf(line, sizeof line, "@I%d\r", static_cast<int>(InputReadValue));
      SequencerSend(line, 132);
      break;
    }
    case 132: {
      if (!SequencerAcknowledged()) break;
      const char* r = LastReplyLine();
      const size_t n = std::strlen(r);
      // The value is the character before the trailing '\r', so "@I5,1\r" gives 1; a reply without
      // that '\r' gives 0.
      const char last = n >= 2 && r[n - 1] == '\r' ? r[n - 2] : '\0';
      InputReadValue = last == '1' ? 1 : 0;
      EndOperation();
      break;
    }

    // Operation 15, the zero point.
    case 140: SequencerSend("@M\r", 141); break;
    case 141:
      if (!SequencerAcknowledged()) break;
      // The mode is the digit at index 3 of an "@M" reply; any other reply asks again at step 140.
      if (ReplyAt(0) == '@' && ReplyAt(1) == 'M' && ReplyAt(3) >= '0' && ReplyAt(3) <= '9') {
        SavedCoreMode = ReplyAt(3) - '0';
        zeroPolls = 0;
        czustand = 142;
      } else {
        czustand = 140;
      }
      break;
    case 142:
      ++zeroPolls;
      SequencerSend("@X\r", 143);
      break;
    case 143:
      if (!SequencerAcknowledged()) break;
      if (AxesMoving) {
        // The axes get up to 11 "@X" polls to stop. If they still move after that, the operation
        // ends without writing the zero point.
        czustand = zeroPolls > 10 ? 146 : 142;
        if (czustand == 146) ReplyReceived = 1;
      } else {
        SequencerSend("@M0\r", 144);
      }
      break;
    case 144: {
      if (!SequencerAcknowledged()) break;
      char line[kCommandEntrySize];
      std::snprintf(line, sizeof line, "#C477,%ld,%ld,%ld,%ld\r", static_cast<long>(Par(P::UX)),
                    static_cast<long>(Par(P::UY)), static_cast<long>(Par(P::UZ)), static_cast<long>(Par(P::X4U)));
      SequencerSend(line, 145);
      break;
    }
    case 145: {
      if (!SequencerAcknowledged()) break;
      // Mode 2 is not restored on an unhomed machine, which keeps the mode that "@M0" set.
      if (SavedCoreMode == 2 && !MachineHomed) {
        czustand = 146;
        break;
      }
      char line[16];
      std::snprintf(line, sizeof line, "@M%d\r", static_cast<int>(SavedCoreMode));
      SequencerSend(line, 146);
      break;
    }
    case 146:
      if (SequencerAcknowledged()) Pop();
      break;

    // Operation 32, the program number from inputs 200 (high bit) down to 193.
    case 150:
      if (!Par(P::EXTPROG)) {
        Pop();
        break;
      }
      programNumber = 0;
      SequencerSend("@I200\r", 151);
      break;
    case 151:
    case 152:
    case 153:
    case 154:
    case 155:
    case 156:
    case 157:
    case 158: {
      if (!SequencerAcknowledged()) break;
      // A reply shaped "@I200,1\r" has ',' at 5, the value at 6 and '\r' at 7; its bit is shifted
      // in, and any other shape adds no bit. Inputs 200 to 193 reading 0,0,0,0,0,1,0,1 give 5.
      if (ReplyAt(5) == ',' && ReplyAt(7) == '\r') programNumber = (programNumber << 1) | (ReplyAt(6) == '0' ? 0 : 1);
      if (czustand == 158) {
        czustand = 159;
        break;
      }
      char line[16];
      // Each step asks for the next lower input: step 151 asks for 199, step 157 for 193, and step
      // 158 takes the eighth reply.
      std::snprintf(line, sizeof line, "@I%d\r", 200 - (czustand - 150));
      SequencerSend(line, czustand + 1);
      break;
    }
    case 159:
      // Only a number with a non-empty list entry sets the new file.
      if (programNumber >= 0 && programNumber < kExternalPrograms && !ExternalProgramList[programNumber].empty())
        RegWriteValue(RegValueId::NewFile, 0, 0, ExternalProgramList[programNumber].c_str());
      Pop();
      break;

    // Operation 4, the core reset.
    case 170: SequencerSend("@M0\r", 171); break;
    case 171:
      if (!SequencerAcknowledged()) break;
      SequencerSend("#X\r", 172);
      SendTick = Tick;
      ProtocolLine("DLL Reset");
      break;
    case 172:
      if (!SequencerAcknowledged()) break;
      // The reload waits until more than 250 ticks have passed since "#X" was sent, and the step
      // repeats on each call until then.
      if (SendTick + 250 < Tick) ReloadAfterReset();
      break;
    case 173:
      if (FNewQuorvex) FNewQuorvex->RefreshDisplay();
      if (Quorvex && Quorvex->pLeft && Quorvex->pLeft->isVisible() && LeftManuellClass) LeftManuellClass->ClearState();
      Pop();
      break;
    default:
      // ParamTransferStep gets other steps first; only when it returns false does ParamSyncStep
      // take them.
      if (!ParamTransferStep()) ParamSyncStep();
      break;
  }
}
