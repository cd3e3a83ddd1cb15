/*
 * Carries out the measuring sub-states: a tool's length from the dialog (50 to 78) or for the job
 * (80 to 108), the changer's spindle checks (180 to 200, 220 to 236), the laser surface
 * measurement (299 to 321) and the length checks around a grab or release (350 to 379). Paths
 * share step groups whose sub-state numbers come from constant tables: sensor approach and
 * readiness, a probe move braked at the sensor's edge, an optional fast pre-probe, and a retreat
 * that lifts, may return to the saved point, restores mode 2 and fires macro 16. Results go to
 * ParamTable and the registry. Each path ends at 7, except the put-back check, which returns to 6.
 */
#include "operations/ToolMeasure.h"

#include <QLabel>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/ErrorDisplay.h"
#include "app/MotionMessageBox.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "app/ToolLengthRoutines.h"
#include "app/WorkOffsets.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "operations/Macro.h"
#include "operations/ToolChange.h"
#include "operations/ToolChangeSteps.h"
#include "platform/TextFile.h"
#include "run/JobRun.h"
#include "run/RunControl.h"
#include "run/ToolInUse.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/main/Quorvex.h"

// The XY where a job measurement or a check started, used for the retreat's return move.
int32_t ToolReturnX = 0, ToolReturnY = 0;
uint8_t ToolLengthChecked = 0;
uint8_t LaserMeasureCancelled = 0;

namespace {
// The end of the spindle check that found the sensor switched waits for its "@M2" reply.
bool spindleCheckAwaitsMode = false;

int32_t& S() { return ToolChangeSubstate; }
bool Between(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }
bool ToolInRange(int32_t t) { return t >= 1 && t <= 30; }

void SaveReturnPoint() {
  ToolReturnX = MachinePosition[0];
  ToolReturnY = MachinePosition[1];
}

// The Z line up to travel height: the sensor's approach height with ATCZN0, else Z 0.
void SendTravelZ(const char* prefix) {
  char format[16];
  if (ToolParamOn(P::ATCZN0)) {
    // "%%" leaves a literal "%ld" in the format, so prefix "V" yields "V3,Z%ld\r", which is then
    // filled with WLENZ.
    std::snprintf(format, sizeof format, "%s3,Z%%ld\r", prefix);
    ToolSendFormat(format, ToolParam(P::WLENZ));
  } else {
    std::snprintf(format, sizeof format, "%s3,Z0\r", prefix);
    ToolSend(format);
  }
}

enum class Lower { ToSensorHeight, ForCheck };

// The approach to the sensor; the standstill wait follows.
void ApproachSensor(bool pauseAfterRise, Lower lower, bool finalPause) {
  SendTravelZ("V");
  if (pauseAfterRise) ToolSend("W10\r");
  const int32_t x = ToolParam(P::WLENX), y = ToolParam(P::WLENY);
  const bool alongX = std::llabs(static_cast<int64_t>(x) - MachinePosition[0]) >
                      std::llabs(static_cast<int64_t>(y) - MachinePosition[1]);
  ToolSendFormat(alongX ? "V1,X%ld,Y%ld\r" : "V2,X%ld,Y%ld\r", x, y);
  if (lower == Lower::ToSensorHeight) {
    ToolSendFormat("V3,Z%ld\r", ToolParam(P::WLENZ));
  } else {
    // For checks the tool is lowered to its stored length less a margin: 1000 for 900+n requests
    // and 10000 otherwise. Length 25000 for request 705 sends Z 15000; a length below the margin
    // sends no Z line.
    const int32_t length = ToolLength(ToolCommand % 100);
    const int32_t margin = ToolCommand >= 900 ? 1000 : 10000;
    if (length >= margin) ToolSendFormat("V3,Z%ld\r", static_cast<long>(length) - margin);
  }
  if (finalPause) ToolSend("W10\r");
  ToolStepTick = Tick;
}

// The standstill wait after the approach, macro 15, an empty step, "@M1" and "@I221"; the
// step after wait + 5 reads the sensor.
void SensorReadiness(int32_t wait) {
  const int32_t s = S();
  if (s == wait || s == wait + 1) {
    if (!ToolStandstill(wait, wait + 1)) return;
    S() = wait + 2;
    FireToolMacro(15);
  } else if (s == wait + 2) {
    S() = wait + 3;
  } else if (s == wait + 3) {
    ToolAsk("@M1\r");
    S() = wait + 4;
  } else if (s == wait + 4) {
    if (!ToolReplyArrived()) return;
    // After a put-back the "@M1" reply starts no new count.
    if (wait != 221) ToolChangeWatchdog(0);
    ToolAsk("@I221\r");
    S() = wait + 5;
  }
}

// True only for a line containing "@I221," whose seventh character, counted from the line's start,
// is '0'; a missing reply gives false.
bool SensorFree() {
  const char* reply = LastReplyLine();
  if (!reply || !std::strstr(reply, "@I221,")) return false;
  return std::strlen(reply) > 6 && reply[6] == '0';
}

// ControllerInputMoves picks the "$I86" form, else "$E86": ("z", 999999) gives "$E86,z999999\r".
// Always returns true.
bool MoveLineForInputs(std::string& out, const char* axisPart, long value) {
  char line[48];
  std::snprintf(line, sizeof line, ControllerInputMoves ? "$I86,%s%ld\r" : "$E86,%s%ld\r", axisPart, value);
  out = line;
  return true;
}

// The probe move: flags cleared, the line sent.
void SendProbeMove(const std::string& line) {
  ToolChangeWatchdog(0);
  Event7Received = 0;
  MoveDoneReceived = 0;
  Event6Received = 0;
  ReplyReceived = 0;
  PositionReplyReceived = 0;
  ToolSend(line.c_str());
}

bool MoveAcknowledged(int32_t next) {
  if (!ToolReplyArrived()) return false;
  ReplyReceived = 0;
  ToolStepTick = Tick;
  S() = next;
  return true;
}

// A probe or fast move runs: the host brakes at the sensor's edge (contact, or release
// when watching the release) and polls the standstill every 150 ms.
enum class Edge { Contact, Release };
bool MoveFinished(Edge edge, bool markContact) {
  uint8_t& flag = edge == Edge::Contact ? Event6Received : Event7Received;
  if (flag) {
    flag = 0;
    ReplyReceived = 0;
    // The edge flag is consumed and "@B" sent. With markContact the contact is noted in
    // Event7Received, which SendProbeMove cleared, so the caller can tell afterwards whether the
    // sensor switched.
    if (markContact) Event7Received = 1;
    ToolSend("@B\r");
  }
  // Until the move-done event comes, "@X" is sent every 150 ticks from ToolStepTick.
  if (MoveDoneReceived) return true;
  ReplyReceived = 0;
  if (Tick > ToolStepTick + 150) {
    ToolStepTick = Tick;
    ToolSend("@X\r");
  }
  return false;
}

void AskZ(int32_t next) {
  ToolChangeWatchdog(0);
  PositionReplyReceived = 0;
  ToolSend("@PZ\r");
  ToolStepTick = Tick;
  S() = next;
}

bool ZArrived() {
  // True only once the Z reply is in and more than 50 ticks have passed since AskZ. Without a
  // reply the watchdog counts against TOP; a reply still inside the 50 ticks just waits.
  if (PositionReplyReceived && Tick > ToolStepTick + 50) return true;
  if (!PositionReplyReceived) ToolChangeWatchdog(ToolParam(P::TOP));
  return false;
}

// The fast pre-probe: down fast until contact, up fast until the sensor releases; the slow
// probe then starts where it released.
struct FastProbe {
  // The sub-state of each step; input -1, as on the job and check paths, skips the sensor read
  // after contact and goes straight to the retract.
  int32_t send, ack, run, position, input, retract, retractAck, retractRun, slow;
};

void FastProbeStep(const FastProbe& f) {
  const int32_t s = S();
  if (s == f.send) {
    ToolChangeWatchdog(0);
    MoveDoneReceived = 0;
    Event6Received = 0;
    ReplyReceived = 0;
    PositionReplyReceived = 0;
    ToolSend("$E92,z999999\r");
    S() = f.ack;
  } else if (s == f.ack) {
    MoveAcknowledged(f.run);
  } else if (s == f.run) {
    if (!MoveFinished(Edge::Contact, false)) return;
    MoveDoneReceived = 0;
    PositionReplyReceived = 0;
    ToolSend("@PZ\r");
    S() = f.position;
  } else if (s == f.position) {
    if (!PositionReplyReceived) return ToolChangeWatchdog(ToolParam(P::TOP));
    if (f.input < 0) {
      S() = f.retract;
    } else {
      ToolAsk("@I221\r");
      S() = f.input;
    }
  } else if (s == f.input) {
    if (!ToolReplyArrived()) return;
    // A sensor that reads free after the contact repeats the fast move from send; a switched one
    // leads to the retract.
    S() = SensorFree() ? f.send : f.retract;
  } else if (s == f.retract) {
    MoveDoneReceived = 0;
    Event7Received = 0;
    ReplyReceived = 0;
    PositionReplyReceived = 0;
    // When the current Z less 40000 is below REFPOSZ, the REFPOSZ line replaces the fixed one: Z
    // 20000 with REFPOSZ 0 gives -20000, so REFPOSZ is used.
    const int32_t top = ToolParam(P::REFPOSZ);
    if (static_cast<int64_t>(MachinePosition[2]) - 40000 < top)
      ToolSendFormat("$E92,Z%ld\r", top);
    else
      ToolSend("$E92,z-40000\r");
    S() = f.retractAck;
  } else if (s == f.retractAck) {
    MoveAcknowledged(f.retractRun);
  } else if (s == f.retractRun) {
    if (!MoveFinished(Edge::Release, false)) return;
    MoveDoneReceived = 0;
    S() = f.slow;
  }
}

// Stores the measured Z as the tool's length (no store for a tool outside 1..30).
void StoreMeasurement(int32_t tool, bool updateReference) {
  const int32_t z = MachinePosition[2];
  // LastZPos is written even for a tool without a length entry.
  RegWriteValue(RegValueId::LastZPos, z, z, nullptr);
  if (!ToolInRange(tool)) {
    ProtocolLineFormat("Tool meas. tool %d has no length entry, not stored", tool);
    return;
  }
  ParamEntry& entry = ParamTable[P::WLEN1 + tool - 1];
  const int32_t old = entry.value;
  // Job Z values are shifted from the old length to the new one before the entry is overwritten.
  ShiftJobZForToolLength(old, z, tool);
  entry.value = z;
  entry.editValue = z;
  entry.dirty = 1;
  RegWriteValue(RegValueId::LastToolMeasured, tool, tool, nullptr);
  RegWriteValue(RegValueId::LastToolLength, z, z, nullptr);
  if (updateReference) UpdateRefToolLength();
  LogParamChange(static_cast<unsigned>(P::WLEN1 + tool - 1), old, z);
  ParamsModified = 1;
  // Under OEM 6 a LEN file also gets four lines: tool, length, UZ and SURBL. A failed write is
  // only logged.
  if (ToolParam(P::OEM) == 6) {
    char text[64];
    std::snprintf(text, sizeof text, "%d\r\n%d\r\n%d\r\n%d\r\n", tool, z, ToolParam(P::UZ), ToolParam(P::SURBL));
    if (!WriteFileAtomic(LenFileName, text)) ProtocolLine("Tool meas. LEN file not written");
  }
  ParamTable[P::WLDONE].value = 1;
  SetZeroZFromToolLength(3, tool);
  ProtocolLine("Tool meas. done");
}

// The retract to travel height, the return to the start point, "@M2" and macro 16.
struct Retreat {
  // backWait is entered only when ReturnWanted holds, so a path with returns false can give -1.
  int32_t send, moveWait, back, backWait, modeReply, end;
  bool pause;       // waits 50 ms after ToolStepTick first
  bool zeroOnly;    // always up to Z 0
  bool returns;     // a return move is wanted under the usual rule
};

// The check path (back 365) returns regardless of parameters when a check failed on a request
// above 800; otherwise a return needs NOMB off and no macro 16.
bool ReturnWanted(const Retreat& r) {
  if (!r.returns) return false;
  if (r.back == 365 && ToolCheckError && ToolCommand > 800) return true;
  return !ToolParamOn(P::NOMB) && !ToolMacroDefined(16);
}

void RetreatStep(const Retreat& r) {
  const int32_t s = S();
  if (s == r.send) {
    if (r.pause && !(Tick > ToolStepTick + 50)) return;
    MoveDoneReceived = 0;
    ReplyReceived = 0;
    if (r.zeroOnly)
      ToolSend("$E3,Z0\r");
    else
      SendTravelZ("$E");
    S() = r.moveWait;
  } else if (s == r.moveWait) {
    // The watchdog counts against TOP only while no reply has come either.
    if (!MoveDoneReceived) {
      if (!ReplyReceived) ToolChangeWatchdog(ToolParam(P::TOP));
      return;
    }
    MoveDoneReceived = 0;
    S() = r.back;
  } else if (s == r.back) {
    if (ReturnWanted(r)) {
      MoveDoneReceived = 0;
      const bool alongX = std::llabs(static_cast<int64_t>(ToolReturnX) - ToolParam(P::WLENX)) >
                          std::llabs(static_cast<int64_t>(ToolReturnY) - ToolParam(P::WLENY));
      ToolSendFormat(alongX ? "$E1,X%ld,Y%ld\r" : "$E2,X%ld,Y%ld\r", ToolReturnX, ToolReturnY);
      S() = r.backWait;
    } else {
      ToolAsk("@M2\r");
      S() = r.modeReply;
    }
  } else if (s == r.backWait) {
    if (!MoveDoneReceived) return;
    MoveDoneReceived = 0;
    ToolAsk("@M2\r");
    S() = r.modeReply;
  } else if (s == r.modeReply) {
    if (!ToolReplyArrived()) return;
    S() = r.end;
    // The sub-state is end before macro 16 is pushed, so the macro runs before that step.
    FireToolMacro(16);
  }
}

void EndMeasuring() {
  ProtocolLine("Measuring tool end");
  CloseToolMessage();
  S() = 7;
}

// ---- Measuring from the dialog (100 + n, from 50) and for the job (400 + n, from 80): the
// same steps, apart from the return point, the fast pre-probe and the end.
struct MeasurePath {
  int32_t base;
  FastProbe fast;
  Retreat retreat;
  bool forJob;
};
// The dialog path runs 50 to 62 and reads the sensor at 57. Its fast pre-probe, 70 to 77, rejoins
// at the slow probe at 58. Its retreat, 63 to 67, never returns to a start point. The job path's
// fast probe skips the sensor read, and its retreat returns.
constexpr MeasurePath kDialogPath{50, {70, 71, 72, 73, 74, 75, 76, 77, 58}, {63, 64, 65, -1, 66, 67, true, false, false}, false};
constexpr MeasurePath kJobPath{80, {102, 103, 104, 105, -1, 106, 107, 108, 88}, {93, 94, 95, 96, 97, 98, true, false, true}, true};

// OEM 6 probes to WLENMAXZ in the "$E86,Z" form; other machines use the "z" 999999 line.
std::string MeasureProbeLine() {
  std::string line;
  if (ToolParam(P::OEM) == 6) {
    char text[32];
    std::snprintf(text, sizeof text, "$E86,Z%ld\r", static_cast<long>(ToolParam(P::WLENMAXZ)));
    return text;
  }
  MoveLineForInputs(line, "z", 999999);
  return line;
}

// k is the step's offset from the path's base: sub-state 87 on the job path is k 7, the sensor
// read.
void MeasureStep(const MeasurePath& p) {
  const int32_t s = S();
  const int32_t k = s - p.base;
  if (k == 0) {
    ProtocolLine(p.forJob ? "Measuring tool from Job" : "Measuring tool");
    OpenToolMessage(6, 67);
    if (p.forJob) SaveReturnPoint();
    S() = s + 1;
  } else if (k == 1) {
    if (!p.forJob) ToolDialogLook(true);
    ApproachSensor(p.forJob, Lower::ToSensorHeight, true);
    S() = s + 1;
  } else if (k >= 2 && k <= 6) {
    SensorReadiness(p.base + 2);
  } else if (k == 7) {
    if (!ToolReplyArrived()) return;
    if (SensorFree()) {
      // Free sensor: the fast pre-probe with LSCHNELL, else the slow probe at base+8.
      S() = ToolParamOn(P::LSCHNELL) ? p.fast.send : p.fast.slow;
    } else {
      // An already switched sensor skips probing: error 105, then the retreat, whose pause counts
      // from here.
      ShowError(105);
      ToolStepTick = Tick;
      S() = p.retreat.send;
    }
  } else if (k == 8) {
    SendProbeMove(MeasureProbeLine());
    S() = s + 1;
  } else if (k == 9) {
    MoveAcknowledged(s + 1);
  } else if (k == 10) {
    if (!MoveFinished(Edge::Contact, true)) return;
    MoveDoneReceived = 0;
    // No contact marked means the tool never reached the sensor.
    if (Event7Received) {
      S() = s + 1;
    } else {
      ShowError(106);
      ToolStepTick = Tick;
      SetToolInUse(0);
      // The job path also drops the tool, so step 99 cancels the job.
      if (p.forJob) ToolChangeTool = 0;
      S() = p.retreat.send;
    }
  } else if (k == 11) {
    AskZ(s + 1);
  } else if (k == 12) {
    if (!ZArrived()) return;
    // Only the dialog path updates the reference tool length.
    StoreMeasurement(ToolChangeTool, !p.forJob);
    S() = s + 1;
  }
}

void DialogMeasureStep() {
  const int32_t s = S();
  // When a dialog measurement reaches the retreat's back step, the length counts as checked only
  // with measuring on and both LCHKNGRAB and WLSICHERN set.
  if (s == 65 && ToolMeasuringOn && ToolParamOn(P::LCHKNGRAB) && ToolParamOn(P::WLSICHERN)) ToolLengthChecked = 1;
  if (Between(s, 50, 62))
    MeasureStep(kDialogPath);
  else if (Between(s, 63, 66))
    RetreatStep(kDialogPath.retreat);
  else if (s == 67)
    EndMeasuring();
  else if (Between(s, 70, 77))
    FastProbeStep(kDialogPath.fast);
}

void JobMeasureStep() {
  const int32_t s = S();
  if (Between(s, 80, 92)) {
    MeasureStep(kJobPath);
  } else if (Between(s, 93, 97)) {
    RetreatStep(kJobPath.retreat);
  } else if (s == 98) {
    S() = 99;
  } else if (s == 99) {
    EndMeasuring();
    // The tool is 0 after a failed probe, or when no tool was known at the start; either way the
    // job is cancelled.
    if (ToolChangeTool == 0) {
      ProtocolLine("Vermessen Tool=0 Error");
      CancelJob();
    }
  } else if (Between(s, 102, 108)) {
    FastProbeStep(kJobPath.fast);
  }
}

// ---- The length checks (700 + n after a grab, 800 + n spindle empty, 900 + n before a
// release).
constexpr FastProbe kCheckFast{370, 371, 372, 373, -1, 374, 375, 376, 358};
// The check retreat pauses 50 ticks, always lifts to Z 0 and returns to the start point under
// ReturnWanted.
constexpr Retreat kCheckRetreat{363, 364, 365, 366, 367, 368, true, true, true};

// 900+n probes to the stored length plus 100 and 800+n to the length plus 1000; 700+n uses the "z"
// 999999 line. Request 905 with length 20000 gives "Z20100".
std::string CheckProbeLine() {
  const int32_t c = ToolCommand;
  std::string line;
  if (c >= 900) {
    MoveLineForInputs(line, "Z", static_cast<long>(ToolLength(c % 100)) + 100);
  } else if (c >= 800) {
    MoveLineForInputs(line, "Z", static_cast<long>(ToolLength(c % 100)) + 1000);
  } else {
    MoveLineForInputs(line, "z", 999999);
  }
  return line;
}

void FailCheck() {
  ToolCheckError = 1;
  CancelJob();
  S() = 363;
}

void CheckStep() {
  const int32_t s = S();
  const int32_t c = ToolCommand;
  if (s == 350) {
    ToolCheckError = 0;
    OpenToolMessage(6, 183);
    SaveReturnPoint();
    S() = 351;
    if (c >= 900) {
      ProtocolLine("Measuring tool before release");
    } else if (c >= 800) {
      ProtocolLine("Measuring tool after release");
    } else {
      ProtocolLine("Measuring tool after grab");
      ToolLengthChecked = 0;
    }
    // Without a stored length for tool n, everything is skipped to 369, which closes the box just
    // opened.
    if (ToolLength(c % 100) == 0) S() = 369;
  } else if (s == 351) {
    ApproachSensor(true, Lower::ForCheck, true);
    S() = 352;
  } else if (Between(s, 352, 356)) {
    SensorReadiness(352);
  } else if (s == 357) {
    if (!ToolReplyArrived()) return;
    // The fast pre-probe is used only with LSCHNELL and below 900; a switched sensor skips the
    // probe and reads Z at 361.
    if (SensorFree())
      S() = ToolParamOn(P::LSCHNELL) && c < 900 ? 370 : 358;
    else
      S() = 361;
  } else if (s == 358) {
    SendProbeMove(CheckProbeLine());
    S() = 359;
  } else if (s == 359) {
    MoveAcknowledged(360);
  } else if (s == 360) {
    if (!MoveFinished(Edge::Contact, true)) return;
    MoveDoneReceived = 0;
    const bool contact = Event7Received != 0;
    const bool expectsEmpty = c >= 800 && c < 900;
    // No contact fails 700+n and 900+n. Contact on 801 to 899 means a tool is still in the
    // spindle, so the previous tool is restored and the check fails. All other cases read Z.
    if (!contact && !expectsEmpty) {
      ShowError(106);
      FailCheck();
    } else if (contact && c >= 801 && c <= 899) {
      ShowError(106);
      const int32_t keep = ToolChangeTool;
      SetToolInUse(GetPreviousTool());
      ToolChangeTool = keep;
      ProtocolLine("Last tool still active");
      FailCheck();
    } else {
      S() = 361;
    }
  } else if (s == 361) {
    AskZ(362);
  } else if (s == 362) {
    if (!ZArrived()) return;
    const int32_t stored = ToolLength(ToolChangeTool);
    // Only 700+n compares the stored length: 20000 stored, 20150 measured and LCHKTOL 100 differ
    // by 150 and fail. 800+n and 900+n always mark the length checked.
    if (std::llabs(static_cast<int64_t>(stored) - MachinePosition[2]) > ToolParam(P::LCHKTOL) && c < 800) {
      ProtocolLine("Tool meas. diff > x mm");
      ShowError(106);
      ToolCheckError = 1;
      CancelJob();
    } else {
      ToolLengthChecked = 1;
    }
    ProtocolLine("Tool meas. done");
    S() = 363;
  } else if (Between(s, 363, 367)) {
    RetreatStep(kCheckRetreat);
  } else if (s == 368) {
    S() = 369;
  } else if (s == 369) {
    EndMeasuring();
  } else if (Between(s, 370, 376)) {
    FastProbeStep(kCheckFast);
  } else if (s == 377) {
    // Reached after StopToolChange's brake. Once the move is done or the axes stand, the check
    // counts as failed, "@M1" is asked and the retreat follows.
    if (MoveDoneReceived || !AxesMoving) {
      ToolCheckError = 1;
      S() = 378;
      return;
    }
    ReplyReceived = 0;
    if (Tick > ToolStepTick + 150) {
      ToolStepTick = Tick;
      ToolSend("@X\r");
    }
  } else if (s == 378) {
    ToolAsk("@M1\r");
    S() = 379;
  } else if (s == 379) {
    if (ToolReplyArrived()) S() = 363;
  }
}

// ---- The changer's spindle checks (500 + n for the job, and after a put-back).
constexpr Retreat kSpindleRetreat{194, 195, 196, 197, 198, 199, false, false, true};
// Both spindle retreats go without a pause to travel height and return under ReturnWanted.
constexpr Retreat kPutBackRetreat{231, 232, 233, 234, 235, 236, false, false, true};

// ToolCheckError starts at 1 and is cleared only by SpindleCheckDown, so a check that stops before
// that reports error 104.
void StartSpindleCheck() {
  ToolCheckError = 1;
  ProtocolLine("Measuring tool check");
  OpenToolMessage(6, 67);
  SaveReturnPoint();
}

// From ATCRC above the last trip height down to 0.1 mm beyond it; true when it started.
bool SpindleCheckDown(int32_t next, int32_t noLength) {
  ToolCheckError = 0;
  ToolChangeWatchdog(0);
  MoveDoneReceived = 0;
  Event6Received = 0;
  Event7Received = 0;
  ReplyReceived = 0;
  PositionReplyReceived = 0;
  int32_t last = 0;
  RegReadValue(RegValueId::LastToolLength, nullptr, &last, nullptr, 0);
  if (last == 0) {
    ToolCheckError = 1;
    S() = noLength;
    return false;
  }
  // A last length of 30000 with ATCRC 2000 sends Z 28000, and the probe that follows carries 2100.
  ToolSendFormat("$E3,Z%ld\r", static_cast<long>(last) - ToolParam(P::ATCRC));
  S() = next;
  return true;
}

void SpindleCheckProbe(int32_t next) {
  if (!MoveDoneReceived) return;
  MoveDoneReceived = 0;
  ReplyReceived = 0;
  ToolSendFormat("$E86,z%ld\r", static_cast<long>(ToolParam(P::ATCRC)) + 100);
  S() = next;
}

// The four steps from first: down to above the trip height, the probe, its acknowledgement
// and its run; then next (noLength when no trip height is known).
void SpindleCheckMove(int32_t first, int32_t next, int32_t noLength) {
  const int32_t k = S() - first;
  if (k == 0) {
    SpindleCheckDown(first + 1, noLength);
  } else if (k == 1) {
    SpindleCheckProbe(first + 2);
  } else if (k == 2) {
    MoveAcknowledged(first + 3);
  } else if (k == 3) {
    // A tool still in the spindle switches the sensor.
    if (Event6Received) ToolCheckError = 1;
    if (!MoveFinished(Edge::Contact, false)) return;
    MoveDoneReceived = 0;
    S() = next;
  }
}

void SpindleCheckStep() {
  const int32_t s = S();
  if (s == 180) {
    StartSpindleCheck();
    S() = 181;
  } else if (s == 181) {
    ApproachSensor(true, Lower::ToSensorHeight, true);
    S() = 182;
  } else if (Between(s, 182, 186)) {
    SensorReadiness(182);
  } else if (s == 187) {
    if (!ToolReplyArrived()) return;
    ReplyReceived = 0;
    if (SensorFree()) {
      S() = 188;
    } else {
      // A sensor switched before probing skips the move. "@M2" is asked here and step 200 waits
      // for its reply; the error flag from the start stays set, which gives error 104 and a
      // cancelled job.
      ToolAsk("@M2\r");
      spindleCheckAwaitsMode = true;
      S() = 200;
    }
  } else if (Between(s, 188, 191)) {
    SpindleCheckMove(188, 192, 194);
  } else if (s == 192) {
    AskZ(193);
  } else if (s == 193) {
    // The Z reply is only awaited here, not stored.
    if (!PositionReplyReceived) return ToolChangeWatchdog(ToolParam(P::TOP));
    ParamsModified = 1;
    ProtocolLine("Tool meas. check done");
    S() = 194;
  } else if (Between(s, 194, 198)) {
    RetreatStep(kSpindleRetreat);
  } else if (s == 199) {
    S() = 200;
  } else if (s == 200) {
    if (spindleCheckAwaitsMode && !ToolReplyArrived()) return;
    spindleCheckAwaitsMode = false;
    CloseToolMessage();
    S() = 7;
    if (ToolCheckError) {
      ProtocolLine("ATC Check Error");
      ShowError(104);
      CancelJob();
    }
  }
}

void PutBackCheckStep() {
  const int32_t s = S();
  if (s == 220) {
    StartSpindleCheck();
    // The put-back check approaches at once, with no pause after the rise or at the end.
    ApproachSensor(false, Lower::ToSensorHeight, false);
    S() = 221;
  } else if (Between(s, 221, 225)) {
    SensorReadiness(221);
  } else if (s == 226) {
    if (!ToolReplyArrived()) return;
    if (SensorFree()) {
      S() = 227;
    } else {
      ToolCheckError = 1;
      S() = 231;
    }
  } else if (Between(s, 227, 230)) {
    // A missing trip height also leads to 231, with ToolCheckError set.
    SpindleCheckMove(227, 231, 231);
  } else if (s == 231) {
    ParamsModified = 1;
    ProtocolLine("Tool meas. check done");
    Event6Received = 0;
    Event7Received = 0;
    // Step 231 is also the retreat's send step, so the retreat starts in the same call.
    RetreatStep(kPutBackRetreat);
  } else if (Between(s, 232, 235)) {
    RetreatStep(kPutBackRetreat);
  } else if (s == 236) {
    CloseToolMessage();
    // Returns to the dispatch rather than the finish; error 104 shows without cancelling the job.
    S() = 6;
    if (ToolCheckError) ShowError(104);
  }
}

// ---- The laser surface measurement (request 2): probe the workpiece, set the Z zero.
bool LaserQuestionsOn() { return ToolParamOn(P::MCL) && ToolParamOn(P::UL) && ToolParamOn(P::KLABFRAGE); }

void SetToolMessageText(int section, int id) {
  if (FahrMeldung && FahrMeldung->Label1) FahrMeldung->Label1->setText(QString::fromStdString(GetText(section, id)));
}

void LaserStep() {
  const int32_t s = S();
  if (s == 299) {
    ProtocolLine("Laser measuring");
    LaserMeasureCancelled = 0;
    S() = LaserQuestionsOn() ? 300 : 301;
  } else if (s == 300) {
    // A Cancel answer also marks LaserMeasureCancelled; any answer but Ok ends at the finish.
    const int32_t answer = AskOwnQuestion(Quorvex, 18);
    if (answer == QuestionOk) {
      S() = 301;
    } else {
      if (answer == QuestionCancel) LaserMeasureCancelled = 1;
      S() = 7;
    }
  } else if (s == 301) {
    OpenToolMessage(4, 407);
    S() = 302;
  } else if (s == 302) {
    // Waits until the main window's timer has taken the box and cleared ToolMessagePending.
    if (ToolMessagePending) return;
    ToolAsk("@M1\r");
    S() = 303;
  } else if (s == 303) {
    if (!ToolReplyArrived()) return;
    ToolAsk("@I221\r");
    S() = 304;
  } else if (s == 304) {
    if (!ToolReplyArrived()) return;
    // A switched sensor before probing swaps the box text and waits at 321 until the box is gone
    // or accepted.
    S() = SensorFree() ? 305 : 320;
  } else if (s == 305) {
    std::string line;
    MoveLineForInputs(line, "z", 999999);
    SendProbeMove(line);
    S() = 306;
  } else if (s == 306) {
    MoveAcknowledged(307);
  } else if (s == 307) {
    if (!MoveFinished(Edge::Contact, true)) return;
    MoveDoneReceived = 0;
    S() = 308;
  } else if (s == 308) {
    MoveDoneReceived = 0;
    Event6Received = 0;
    Event7Received = 0;
    ReplyReceived = 0;
    ToolSend("$E82,z-10000\r");
    ToolStepTick = Tick;
    S() = 309;
  } else if (s == 309 || s == 313) {
    // 309 and 313 share the reply wait after each "$E82" move.
    if (ToolReplyArrived()) S() = s + 1;
  } else if (s == 310) {
    if (!MoveDoneReceived) return;
    MoveDoneReceived = 0;
    CloseToolMessage();
    S() = LaserQuestionsOn() ? 311 : 312;
  } else if (s == 311) {
    S() = AskOwnQuestion(Quorvex, 19) == QuestionOk ? 312 : 7;
  } else if (s == 312) {
    ReplyReceived = 0;
    ToolSendFormat("$E82,z%ld\r", static_cast<long>(ToolParam(P::KLFOCUSZH)) + 10000);
    S() = 313;
  } else if (s == 314) {
    if (!MoveDoneReceived) return;
    MoveDoneReceived = 0;
    AskZ(315);
  } else if (s == 315) {
    if (!PositionReplyReceived) return ToolChangeWatchdog(ToolParam(P::TOP));
    // The measured Z becomes UZ, with its edit value, dirty mark and change log entry.
    ParamEntry& uz = ParamTable[P::UZ];
    const int32_t old = uz.value;
    uz.value = uz.editValue = MachinePosition[2];
    uz.dirty = 1;
    LogParamChange(P::UZ, old, uz.value);
    ReplyReceived = 0;
    // With USEMULTIPLE0, the active work offset is stored and the current zero point takes UX, UY
    // and UZ.
    if (ToolParamOn(P::USEMULTIPLE0)) {
      StoreWorkOffset(ActiveWorkOffset);
      CurrentZeroPoint[0] = ToolParam(P::UX);
      CurrentZeroPoint[1] = ToolParam(P::UY);
      CurrentZeroPoint[2] = ToolParam(P::UZ);
    }
    for (int32_t axis = 0; axis < 4; ++axis) ShowManualPosition(axis);
    ToolSend("@M2\r");
    S() = 316;
  } else if (s == 316) {
    if (!ToolReplyArrived()) return;
    ProtocolLine("Laser measuring end");
    CloseToolMessage();
    S() = 317;
  } else if (s == 317) {
    S() = 7;
  } else if (s == 320) {
    SetToolMessageText(4, 406);
    S() = 321;
  } else if (s == 321) {
    // A missing box also ends the path.
    if (!FahrMeldung || FahrMeldung->result() == QDialog::Accepted) S() = 7;
  }
}
}  // namespace

// Each range goes to its path's step function; a sub-state outside all of them, such as 109, does
// nothing.
void ToolMeasureStep() {
  const int32_t s = S();
  if (Between(s, 50, 78))
    DialogMeasureStep();
  else if (Between(s, 80, 108))
    JobMeasureStep();
  else if (Between(s, 180, 200))
    SpindleCheckStep();
  else if (Between(s, 220, 236))
    PutBackCheckStep();
  else if (Between(s, 299, 321))
    LaserStep();
  else if (Between(s, 350, 379))
    CheckStep();
}
