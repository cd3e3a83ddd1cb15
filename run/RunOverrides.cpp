// The override state (700, 701) that turns feed, spindle and torch-height requests into
// controller lines and returns to where the run was, and the fourth-axis jog at a resume.
#include <QLabel>
#include <cstdio>

#include "app/ProgramGlobals.h"
#include "core/host/ReceiveState.h"
#include "core/host/OnlineState.h"
#include "operations/CommandSequencer.h"
#include "run/JobOverrides.h"
#include "run/JobRun.h"
#include "run/JobRunFrame.h"
#include "run/RunLines.h"
#include "run/RunTimeouts.h"
#include "run/SpindleOverrideInverted.h"
#include "settings/ParamKeys.h"
#include "settings/RegistryValues.h"

namespace {
// Where 701 goes back to. 12 and 13 return into the waits of the changer at the new tool's
// place, so that its pocket check always runs.
int32_t ReturnTarget(int32_t code) {
  static const int32_t kTargets[] = {0, 52, 49, 80, 22, 401, 410, 651, 664, 670, 740, 760, 659, 661};
  if (code >= 1 && code < static_cast<int32_t>(sizeof kTargets / sizeof kTargets[0])) return kTargets[code];
  return LoopStartState();
}

bool SpecialMachine() { return Pv(P::RAVENTO) || Pv(P::SULPER); }

void SendOverride() {
  ReplyReceived = 0;
  const int32_t r = JobOverrideRequest;
  if (r == 1 && FeedOverride < 200) FeedOverride += 5;
  if (r == 2 && SpindleOverride < 200) SpindleOverride += 5;
  if (r == -1 && FeedOverride > 10) FeedOverride -= 5;
  if (r == -2 && SpindleOverride > 10) SpindleOverride -= 5;
  if (r == 1 || r == -1) {
    if (FeedOverride == 100)
      RunSend("@O0\r");
    else
      RunSend("@O%d\r", FeedOverride);
    ShowOverrideLabels();
    if (SpecialMachine()) RegWriteValue(RegValueId::CurrentSpdOvr, FeedOverride, 0, nullptr);
  } else if (r == 2 || r == -2) {
    if (SpindleOverride == 100)
      RunSend("@C0\r");
    else if (SpindleOverrideInverted(0))
      RunSend("@C%d\r", 200 - SpindleOverride < 10 ? 10 : 200 - SpindleOverride);
    else
      RunSend("@C%d\r", SpindleOverride);
    ShowOverrideLabels();
    if (SpecialMachine()) RegWriteValue(RegValueId::CurrentSpindleSpdOvr, SpindleOverride, 0, nullptr);
  } else if (ControllerVariant == 0 && r == 10) {
    RunSend("@GZ0\r");
  } else if (ControllerVariant == 0 && (r == 3 || r == -3) && ThcCorrection != 0) {
    RunSend(r == 3 ? "@GZ%d\r" : "@GZ-%d\r", ThcCorrection);
  } else {
    // Nothing was sent, so no reply will come: 701 goes back at once.
    ReplyReceived = 1;
  }
  JobStepTimeout(0);
  SyncTick = Tick;
  plzustand = 701;
}

// One jog line and its reply: each state waits for the reply to the line before.
void JogLine(const char* line, int32_t next) {
  if (!ReplyReceived) return;
  RunQuery(line);
  plzustand = next;
}
}  // namespace

bool RunOverrideState(int32_t s) {
  switch (s) {
    case 700: SendOverride(); return true;
    case 701:
      if (!ReplyReceived) return true;
      plzustand = ReturnTarget(OverrideReturn);
      OverrideReturn = 0;
      JobOverrideRequest = 0;
      return true;
    case 800:
      RunQuery("@M0\r");
      plzustand = 801;
      return true;
    case 801: {
      char line[32];
      std::snprintf(line, sizeof line, "#G87,%ld\r", static_cast<long>(Pv(P::X4GM2)));
      JogLine(line, 802);
      return true;
    }
    case 802: JogLine("@M1\r", 803); return true;
    case 803: JogLine(JogDirection == 1 ? "$E87,u9999999\r" : "$E87,u-9999999\r", 804); return true;
    case 804:
      if (ReplyReceived) plzustand = 805;
      return true;
    case 805: return true;
    case 807:
      RunQuery("@B\r");
      plzustand = 808;
      return true;
    case 808: JogLine("@X\r", 809); return true;
    case 809:
      if (!ReplyReceived) return true;
      if (AxesMoving) {
        StateTick = Tick;
        plzustand = 813;
      } else {
        RunQuery("@M0\r");
        plzustand = 810;
      }
      return true;
    case 810: {
      char line[32];
      std::snprintf(line, sizeof line, "#PU,%d\r", ResumeU);
      JogLine(line, 811);
      return true;
    }
    case 811: JogLine("@M2\r", 812); return true;
    case 812:
      if (ReplyReceived) plzustand = 80;
      return true;
    case 813:
      if (StateTickAfter(150)) {
        ReplyReceived = 1;
        plzustand = 808;
      }
      return true;
    default: return false;
  }
}
