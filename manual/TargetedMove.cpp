// The targeted move (states 300 to 332): profile 88, spindle and coolant, the spindle's
// run-up and sensor waits, the move with position polling, the end and the brake.
#include <QLabel>
#include <QString>
#include <cstring>

#include "app/LanguageTexts.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "core/host/ReceivePump.h"
#include "manual/ManualMachine.h"
#include "manual/ManualMove.h"
#include "manual/ManualSupport.h"
#include "settings/ParamKeys.h"

using manual::Par;

namespace {

// The shared FahrMeldung box is deleted only when this move's mark says the move showed it. The
// mark is cleared either way, so a second call does nothing.
void CloseSpindleWaitMessage(uint8_t& shown) {
  if (shown && FahrMeldung) {
    delete FahrMeldung;
    FahrMeldung = nullptr;
  }
  shown = 0;
}

}  // namespace

// Clearing ReplyReceived before the send means the next state's wait only sees the reply to this
// line.
void ManualMachine::SendAcked(const std::string& line) {
  ReplyReceived = 0;
  Send(line);
}

// Handles states 300 to 315 and 330 to 331. Every other state goes to StepTargetedMoveEnd.
void ManualMachine::StepTargetedMove() {
  const int32_t top = Par(P::TOP);
  int32_t& s = ManuellZustand;
  // An acknowledgement wait: the action runs once the reply is there, else the watchdog.
  const auto acked = [&](bool watched) {
    if (ReplyReceived) return true;
    if (watched) StepTimeout(top);
    return false;
  };
  const bool sensorWait = Par(P::WSP) != 0 && Window().SpindleSensorOffered();
  switch (s) {
    case 300:
      StepTimeout(0);
      ShowMotionState(1);
      DisableManualControls();
      TargetedSpindleStarted = 0;
      // Buffer 0, the speed line from PrepareTargetedMove, goes out between these two mode lines.
      // Each line is sent only after the previous one is acknowledged.
      SendAcked("@M0\r");
      s = 301;
      break;
    case 301:
      if (!acked(true)) break;
      StepTimeout(0);
      SendAcked(ManualCommandBuffers[0]);
      s = 302;
      break;
    case 302:
      if (!acked(true)) break;
      StepTimeout(0);
      SendAcked("@M1\r");
      s = 303;
      break;
    case 303:
      if (!acked(true)) break;
      TargetedMoveBoxShown = 0;
      // Without an entered spindle speed and an assigned spindle output, the spindle, coolant and
      // run-up steps are all skipped and the move starts at 310.
      if (!(Window().SpindleSpeedEntered() && Window().SpindleOutputAssigned())) {
        s = 310;
        break;
      }
      StepTimeout(0);
      ReplyReceived = 0;
      SpindleSkipped = 0;
      if (Window().SpindleAllowed()) {
        Window().ShowOutputLamps(1, true);
        TargetedSpindleStarted = 1;
        Send(ManualCommandBuffers[1]);
        s = 332;
      } else {
        // Setting ReplyReceived to 1 lets state 304 go on at once, since no line was sent.
        ReplyReceived = 1;
        SpindleSkipped = 1;
        s = 304;
      }
      break;
    case 332:
      if (!acked(true)) break;
      StepTimeout(0);
      SendAcked("$A01\r");
      s = 304;
      break;
    case 304:
      if (!acked(true)) break;
      if (GuardOpen) {
        s = 310;
        break;
      }
      StepTimeout(0);
      ReplyReceived = 0;
      CoolantSkipped = 0;
      if (Window().CoolantAllowed()) {
        // Which coolant line is sent depends on whether the spindle was skipped.
        Send(SpindleSkipped ? "$A02\r" : "$A03\r");
        if (Window().CoolantOutputAssigned()) Window().ShowOutputLamps(2, true);
      } else {
        CoolantSkipped = 1;
      }
      s = 305;
      if (!Window().SpindleAllowed()) {
        SpindleSkipped = 1;
      } else if (Par(P::SZEIT) != 0 || sensorWait) {
        CloseSpindleWaitMessage(TargetedMoveBoxShown);
        FahrMeldung = new TFahrMeldung(nullptr);
        FahrMeldung->Label1->setText(QString::fromStdString(GetText(6, 118)));
        FahrMeldung->show();
        TargetedMoveBoxShown = 1;
      }
      break;
    case 305:
      // The acknowledgement is awaited only if a coolant line was sent. With coolant skipped, this
      // state passes at once.
      if (!ReplyReceived && !CoolantSkipped) {
        StepTimeout(top);
        break;
      }
      if (SpindleSkipped) {
        s = 310;
      } else if (Par(P::SZEIT) != 0) {
        LeadInTick = Tick;
        s = 306;
      } else {
        s = 307;
      }
      break;
    case 306:
      // Example: LeadInTick 1000 and SZEIT 2000 move on to 307 once Tick passes 3000.
      if (LeadInTick + Par(P::SZEIT) < Tick) s = 307;
      break;
    case 307:
      if (sensorWait) {
        StepTimeout(0);
        SendAcked("@I228\r");
        s = 308;
      } else {
        s = 310;
      }
      break;
    case 308:
      if (!acked(false)) break;
      // A reply longer than six characters with '1' at index 6 ends the wait. Any other reply
      // waits 100 ms and polls again.
      if (std::strlen(LastReplyLine()) > 6 && LastReplyLine()[6] == '1') {
        s = 310;
      } else {
        LeadInTick = Tick;
        s = 309;
      }
      break;
    case 309:
      // The sensor input is polled again after 100 ms.
      if (LeadInTick + 100 < Tick) s = 307;
      break;
    case 310:
      CloseSpindleWaitMessage(TargetedMoveBoxShown);
      StepTimeout(0);
      MoveDoneReceived = 0;
      // MoveDoneReceived is cleared before the move line, so only this move's end is counted.
      SendAcked(ManualCommandBuffers[2]);
      s = 311;
      break;
    case 311:
      StepTimeout(0);
      PollAxis(0);
      s = 312;
      break;
    case 312:
    case 313:
    case 314:
    case 315: {
      if (!PositionReplyReceived) break;
      // Example: at 313, axis 1 is shown, axis 2 is polled and the state becomes 314. At 315
      // nothing is polled and the cycle restarts at 311.
      const int32_t axis = s - 312;
      ShowManualPosition(axis);
      if (axis < 3) {
        StepTimeout(0);
        PollAxis(axis + 1);
      }
      // The move's end is checked after every position reply, so the poll cycle can be left
      // partway through.
      s = MoveDoneReceived ? 316 : (axis < 3 ? s + 1 : 311);
      break;
    }
    case 330:
      SendAcked("@B\r");
      s = 331;
      break;
    case 331:
      // Then the positions are polled until the move has ended.
      if (ReplyReceived) s = 311;
      break;
    default: StepTargetedMoveEnd(); break;
  }
}

// Handles states 316 to 322: outputs off, one final poll of all four axes, then back to state 6.
void ManualMachine::StepTargetedMoveEnd() {
  const int32_t top = Par(P::TOP);
  int32_t& s = ManuellZustand;
  switch (s) {
    case 316:
      // The outputs go off whenever this move switched the spindle on, also when only the
      // other surface's speed field asked for it.
      if (Window().ReadTargetFields().spindle > 0 || TargetedSpindleStarted) {
        StepTimeout(0);
        SendAcked("$D0\r");
        s = 317;
      } else {
        // Setting ReplyReceived to 1 lets state 318 go on without a line having been sent.
        ReplyReceived = 1;
        s = 318;
      }
      break;
    case 317:
      if (!ReplyReceived) {
        StepTimeout(top);
        break;
      }
      StepTimeout(0);
      SendAcked("$A00\r");
      // The flags and lamps change once $D0 is acknowledged. State 318 then waits for the
      // acknowledgement of $A00.
      SpindleOn = CoolantOn = 0;
      TargetedSpindleStarted = 0;
      if (Window().SpindleOutputAssigned()) Window().ShowOutputLamps(1, false);
      if (Window().CoolantOutputAssigned()) Window().ShowOutputLamps(2, false);
      s = 318;
      break;
    case 318:
      if (!ReplyReceived) {
        StepTimeout(top);
        break;
      }
      StepTimeout(0);
      PollAxis(0);
      s = 319;
      break;
    case 319:
    case 320:
    case 321:
    case 322: {
      if (!PositionReplyReceived) break;
      const int32_t axis = s - 319;
      ShowManualPosition(axis);
      if (axis < 3) {
        StepTimeout(0);
        PollAxis(axis + 1);
        ++s;
        break;
      }
      // Only after axis 3's position arrives are the controls given back.
      ShowMotionState(0);
      EnableManualControls();
      s = 6;
      break;
    }
    default: break;  // 323 to 329 do not exist
  }
}
