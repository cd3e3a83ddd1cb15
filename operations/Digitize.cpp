/*
 * Runs digitizing as a state machine stepped by DigitizeStep, with DigitizeSubstate choosing the
 * step. Sub-state 0 opens a new MessForm, loads its settings and sends a start-up queue line by
 * line. Sub-state 10 is the rest state: the public requests leave it (40 start, 20/22 corners, 200
 * leave), and a run's end, a timeout or a limit error returns to it or to 0. A run sets up the
 * grid from the form, then for each point moves X and Y, brings Z to the start height, checks the
 * probe input, sends a probing move, stores the reached Z and retracts. Send clears ReplyReceived
 * and restarts the watch of DigitizeTimeout; move waits poll positions until MoveDoneReceived is
 * set.
 */
#include "operations/Digitize.h"

#include <QCheckBox>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/ErrorDisplay.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "operations/DigitizeGrid.h"
#include "operations/DigitizeSettings.h"
#include "operations/MessForm.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

// The current step: 0 enters, 10 rests, and the numbered waits lie between.
int32_t DigitizeSubstate = 0;
// 0 when idle or stopped, 1 while a run is under way, 2 once a run has ended.
int32_t DigitizeStatus = 0;
// Set only for a circle run: the first corner field is the centre, and the radius comes from the
// distance between the two corner fields.
int32_t CircleCentreX = 0, CircleCentreY = 0, CircleRadius = 0;
int32_t MeasureSpeed = 0;
uint8_t BackAndForth = 0;
int32_t PointCounter = 0;
// PollTick is the Tick of the last poll or move start. PollCounter cycles through the lines of the
// current poll kind.
int32_t PollTick = 0, PollCounter = 0, ProbeRetryCount = 0;
uint8_t StopSent = 0, DialogPending = 0;
int32_t CornerStartX = 0, CornerStartY = 0;
int32_t NoContactCount = 0;
// The start-up lines, sent in order up to the first empty one.
char DigitizeQueue[kDigitizeQueueLines][kDigitizeQueueLineLength] = {};
int32_t DigitizeQueueIndex = 0;

namespace {
// The setting-54 lines exist from this controller version on.
constexpr int32_t kSetting54Version = 16026;
// Ticks that must pass before a further poll goes out while a move runs.
constexpr int32_t kPollInterval = 50;

enum class Poll { Z, XY, Stop };

// The grid point being measured: its machine coordinates and its row and column in the grid.
struct Walk {
  int32_t curX = 0, curY = 0, column = 0, row = 0;
};

struct MachineData {
  Walk walk;
  bool circle = false;
  // The watchdog's remembered sub-state and its start.
  int32_t watchedSubstate = -1, watchStart = 0;
  // The move being waited for: its target and the axes it moves (bits X 1, Y 2, Z 4).
  int32_t target[3] = {0, 0, 0};
  unsigned movedAxes = 0;
  // A poll line went out and its answer has not come yet.
  bool pollOutstanding = false;
  // The probing of the current point ended without contact.
  bool noContact = false;
};
// Reset as a whole on each Enter.
MachineData m;

int32_t Param(int key) { return ParamTable[key].value; }

// Each line sent clears ReplyReceived, so the next wait sees only this line's reply.
// DigitizeTimeout(0) restarts the watch at the current sub-state and Tick.
void Send(const char* line) {
  ReplyReceived = 0;
  DigitizeTimeout(0);
  TQuorvex::ControllerChannel.SendString(line);
}

void SendFormat(const char* format, ...) {
  // vsnprintf cuts longer formatted lines to 95 characters.
  char line[96];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  Send(line);
}

bool Setting54Lines() { return ControllerVersion >= kSetting54Version; }

// A reply wait: goes on to next when the reply is there, else watches the time.
bool ReplyArrived(int32_t next) {
  // While the reply is missing, DigitizeTimeout(TOP) raises error 100 once the same sub-state has
  // waited more than TOP ticks.
  if (!ReplyReceived) {
    DigitizeTimeout(Param(P::TOP));
    return false;
  }
  DigitizeSubstate = next;
  return true;
}

// PositionReplyReceived is set so that the first PollDue finds the poll slot free. The target is
// kept because MoveWait writes it into MachinePosition rather than reading the position back.
void StartMove(unsigned axes, int32_t x, int32_t y, int32_t z) {
  MoveDoneReceived = 0;
  ReplyReceived = 0;
  PositionReplyReceived = 1;
  PollTick = Tick;
  m.pollOutstanding = false;
  m.movedAxes = axes;
  m.target[0] = x;
  m.target[1] = y;
  m.target[2] = z;
}

void SendZMove(int32_t z) {
  StartMove(4, 0, 0, z);
  SendFormat("$E3,Z%ld\r", static_cast<long>(z));
}

void SendXYMove(int32_t x, int32_t y, bool rowStart) {
  StartMove(3, x, y, 0);
  // The line form follows the longer way. From X 0, Y 0 to X 500, Y 100 the X way is longer, so
  // the first form is used unless the move starts a row.
  const bool alongX = std::llabs(static_cast<int64_t>(MachinePosition[0]) - x) >
                      std::llabs(static_cast<int64_t>(MachinePosition[1]) - y);
  SendFormat(!rowStart && alongX ? "$E1,X%ld,Y%ld\r" : "$E2,X%ld,Y%ld\r", static_cast<long>(x), static_cast<long>(y));
}

void ShowAxes(unsigned axes) {
  for (int k = 0; k < 3; ++k)
    if (axes & (1u << k)) ShowDigitizePosition(k);
}

void LampFromEvents() {
  if (Event6Received) {
    Event6Received = 0;
    if (MessForm) MessForm->ShowProbeLamp(true);
  }
  if (Event7Received) {
    Event7Received = 0;
    if (MessForm) MessForm->ShowProbeLamp(false);
  }
}

void SendPoll(Poll kind) {
  static const char* const kZ[] = {"@PZ\r", "@X\r"};
  static const char* const kXY[] = {"@PY\r", "@PX\r", "@X\r"};
  static const char* const kStop[] = {"@PY\r", "@PX\r", "@PZ\r", "@X\r"};
  const char* const* lines = kind == Poll::Z ? kZ : kind == Poll::XY ? kXY : kStop;
  const int count = kind == Poll::Z ? 2 : kind == Poll::XY ? 3 : 4;
  // The counter advances before sending, so with Poll::Z the two lines alternate. PollCounter is
  // shared by all kinds and only taken modulo the current kind's count.
  PollCounter = (PollCounter + 1) % count;
  m.pollOutstanding = true;
  TQuorvex::ControllerChannel.SendString(lines[PollCounter]);
}

// The poll slot of a move wait: true when a poll is due (and the reply flags were cleared).
bool PollDue() {
  // A poll is due only once the last one has been answered and more than kPollInterval ticks have
  // passed. The flags are then cleared so the next answer can be told apart.
  const bool answered = ReplyReceived || PositionReplyReceived;
  if (answered) m.pollOutstanding = false;
  if (!answered || !(PollTick + kPollInterval < Tick)) return false;
  PollTick = Tick;
  ReplyReceived = 0;
  PositionReplyReceived = 0;
  return true;
}

// A move wait: polls until the move has finished, then takes its target and goes on. A poll
// whose answer is still on its way is waited for, so that no reply is taken for another line's.
bool MoveWait(Poll kind, int32_t next) {
  LampFromEvents();
  if (ReplyReceived || PositionReplyReceived) m.pollOutstanding = false;
  // The move counts as done only while no poll answer is pending.
  if (MoveDoneReceived && !m.pollOutstanding) {
    MoveDoneReceived = 0;
    // Only the axes this move drove take their target.
    for (int k = 0; k < 3; ++k)
      if (m.movedAxes & (1u << k)) MachinePosition[k] = m.target[k];
    ShowAxes(m.movedAxes);
    DigitizeSubstate = next;
    return true;
  }
  if (!PollDue()) return false;
  ShowAxes(m.movedAxes);
  SendPoll(kind);
  return false;
}

// "@M0", setting 54, "@M1", each after the previous reply. The four sub-states: the "@M0"
// send, then the waits after "@M0", after the setting and after "@M1".
struct ModeBracket {
  int32_t send, afterMode0, afterSetting, afterMode1, next;
  // The value sent as setting 54 between the two mode lines.
  int setting;
};

// One call does one step, and each wait holds until ReplyArrived. Without setting-54 lines the
// afterSetting step is skipped. With kBeforeProbing: 67 sends "@M0", 68 waits then sends setting
// 2, 69 waits then sends "@M1", and 70 waits then goes to 71.
void ModeBracketStep(const ModeBracket& b) {
  const int32_t s = DigitizeSubstate;
  if (s == b.send) {
    Send("@M0\r");
    DigitizeSubstate = b.afterMode0;
  } else if (s == b.afterMode0) {
    if (!ReplyArrived(s)) return;
    if (Setting54Lines()) {
      SendFormat("#C54,%d\r", b.setting);
      DigitizeSubstate = b.afterSetting;
    } else {
      Send("@M1\r");
      DigitizeSubstate = b.afterMode1;
    }
  } else if (s == b.afterSetting) {
    if (!ReplyArrived(s)) return;
    Send("@M1\r");
    DigitizeSubstate = b.afterMode1;
  } else if (s == b.afterMode1) {
    ReplyArrived(b.next);
  }
}

// The preparation sends "@M0" (41) and the speed (42) first; the bracket goes on from 43.
constexpr ModeBracket kPreparation{41, 43, 44, 45, 46, 0};
// next is the sub-state after the bracket; setting is the value sent as setting 54.
constexpr ModeBracket kBeforeProbing{67, 68, 69, 70, 71, 2};
constexpr ModeBracket kAfterProbing{75, 76, 77, 78, 79, 0};
// The sub-states of kRunEnd are not in numeric order: 904 waits after "@M1", and 903 follows it.
constexpr ModeBracket kRunEnd{90, 901, 902, 904, 903, 0};
// The bracket for leaving ends at 203. Step handles that sub-state itself, so Leave runs after the
// last reply.
constexpr ModeBracket kLeaving{200, 201, 202, 203, 0, 0};

// Rectangle runs never skip a point. A circle run skips a point whose truncated distance from the
// centre exceeds the radius: with centre 0,0 and radius 1000, X 800 Y 700 lies 1063 away and is
// skipped.
bool OutsideCircle(int32_t x, int32_t y) {
  if (!m.circle) return false;
  const double dx = static_cast<double>(x) - CircleCentreX, dy = static_cast<double>(y) - CircleCentreY;
  return static_cast<int64_t>(std::sqrt(dx * dx + dy * dy)) > CircleRadius;
}

// The grid cell at the walk's current row and column.
int32_t& CurrentCell() { return DigitizeGrid.heights[m.walk.row][m.walk.column]; }

// Marks the current point unmeasured and lets the walk go on at once.
void SkipPoint() {
  CurrentCell() = kUnmeasuredHeight;
  MoveDoneReceived = 1;
  m.movedAxes = 0;
  m.pollOutstanding = false;
  DigitizeSubstate = 80;
}

void FillStartupQueue() {
  // The three null entries are the speed lines, filled in below; the empty last entry ends the
  // queue.
  const char* fixed[] = {"@M0\r", nullptr, nullptr, nullptr, "@PX\r", "@PY\r", "@PZ\r", "@I221\r", "@M1\r", ""};
  const int speeds[3][2] = {{P::GEX, P::GMX}, {P::GEY, P::GMY}, {P::GEZ, P::GMZ}};
  for (int i = 0; i < 10; ++i) {
    if (fixed[i]) {
      std::snprintf(DigitizeQueue[i], kDigitizeQueueLineLength, "%s", fixed[i]);
    } else {
      // Each axis speed is the smaller of its two parameters. Entry i serves axis i-1 (1 X, 2 Y, 3
      // Z).
      const int32_t v = std::min(Param(speeds[i - 1][0]), Param(speeds[i - 1][1]));
      std::snprintf(DigitizeQueue[i], kDigitizeQueueLineLength, "#G%d,%ld\r", i, static_cast<long>(v));
    }
  }
  DigitizeQueueIndex = 0;
}

void Enter() {
  ProtocolLine("Digitizing");
  DigitizeStatus = 0;
  m = MachineData{};
  DigitizeTimeout(0);
  ProbeRetryCount = 0;
  // Any previous form is deleted and a new one made; deleting null is allowed.
  delete MessForm;
  MessForm = new TMessForm(Quorvex);
  MessForm->ShowDisplay(MessDisplay::Start);
  LoadDigitizeSettings(*MessForm);
  FillStartupQueue();
  ReplyReceived = 0;
  // The first queue line is held back while DialogPending is set.
  DialogPending = 1;
  MessForm->EnableDialogTimer();
  DigitizeSubstate = 1;
}

void StartupList() {
  if (DigitizeSubstate == 1) {
    if (DialogPending) return;
    Send(DigitizeQueue[DigitizeQueueIndex]);
    DigitizeSubstate = 2;
    return;
  }
  if (!ReplyArrived(2)) return;
  // The reply to the probe input lights the lamp when it has at least seven characters and the
  // seventh is not '0'.
  if (std::strstr(DigitizeQueue[DigitizeQueueIndex], "@I221") && MessForm) {
    const char* reply = LastReplyLine();
    MessForm->ShowProbeLamp(std::strlen(reply) >= 7 && reply[6] != '0');
  }
  ++DigitizeQueueIndex;
  // The queue ends at its first empty line or after its last slot.
  const bool more = DigitizeQueueIndex < kDigitizeQueueLines && DigitizeQueue[DigitizeQueueIndex][0] != '\0';
  DigitizeSubstate = more ? 1 : 3;
}

// Keeps the position the machine stood at, so CornerTaken can tell whether it moved, then pushes
// the manual program state.
void CornerTeach(int32_t corner) {
  CornerStartX = MachinePosition[0];
  CornerStartY = MachinePosition[1];
  DigitizeSubstate = corner == 1 ? 21 : 23;
  ZustandOp(PUSH, ZsManual);
}

void CornerTaken(bool first) {
  // Only a changed X or Y position writes the corner, together with the current Z as start height,
  // into the form.
  if (MessForm && (MachinePosition[0] != CornerStartX || MachinePosition[1] != CornerStartY)) {
    MessForm->ShowMicrons(first ? MessForm->minx : MessForm->maxx, MachinePosition[0]);
    MessForm->ShowMicrons(first ? MessForm->miny : MessForm->maxy, MachinePosition[1]);
    MessForm->ShowMicrons(MessForm->startz, MachinePosition[2]);
  }
  ShowAxes(7);
  DigitizeSubstate = 10;
}

void RunSetup() {
  StopSent = 0;
  if (!MessForm) {
    DigitizeSubstate = 10;
    return;
  }
  TMessForm& f = *MessForm;
  BackAndForth = f.cbmvorrueck->isChecked() ? 1 : 0;
  int32_t minX = f.FieldMicrons(f.minx), minY = f.FieldMicrons(f.miny);
  int32_t maxX = f.FieldMicrons(f.maxx), maxY = f.FieldMicrons(f.maxy);
  const bool circle = f.rbKreis->isChecked();
  int32_t radius = 0;
  if (circle) {
    const double dx = static_cast<double>(maxX) - minX, dy = static_cast<double>(maxY) - minY;
    // The radius is the corner distance plus half a percent: corners 0,0 and 3000,4000 give 5000 *
    // 1005 / 1000 = 5025.
    radius = static_cast<int32_t>(static_cast<int64_t>(std::sqrt(dx * dx + dy * dy)) * 1005 / 1000);
    CircleCentreX = minX;
    CircleCentreY = minY;
    CircleRadius = radius;
    // The grid becomes the square around the circle: centre 0,0 with radius 5025 spans -5025 to
    // 5025 on both axes.
    maxX = minX + radius;
    maxY = minY + radius;
    minX -= radius;
    minY -= radius;
  } else {
    // Rectangle corners may be entered in any order.
    if (minX > maxX) std::swap(minX, maxX);
    if (minY > maxY) std::swap(minY, maxY);
  }
  const int32_t stepX = f.FieldMicrons(f.diffx), stepY = f.FieldMicrons(f.diffy);
  const int32_t retractZ = f.FieldMicrons(f.hochz), startZ = f.FieldMicrons(f.startz);
  const int32_t speed = f.SpeedMicrons();
  PointCounter = 0;
  CountDigitizePoints(0);
  // Steps under 10 on either axis leave the run unstarted.
  const bool steps = stepX >= 10 && stepY >= 10;
  // Both ends count: 0 to 1000 in steps of 250 gives 5 columns.
  const int64_t columns = steps ? (static_cast<int64_t>(maxX) - minX) / stepX + 1 : 0;
  const int64_t rows = steps ? (static_cast<int64_t>(maxY) - minY) / stepY + 1 : 0;
  // Bad input returns straight to the rest state 10. A grid needs at least two points on one axis,
  // no negative retract and at most kMaxDigitizeCells cells.
  if ((minX >= maxX && minY >= maxY) || retractZ < 0 || !steps || (columns < 2 && rows < 2) ||
      columns * rows > kMaxDigitizeCells) {
    ReplyReceived = 1;
    DigitizeSubstate = 10;
    return;
  }
  DigitizeGridData& g = DigitizeGrid;
  g.Allocate(static_cast<int32_t>(rows), static_cast<int32_t>(columns));
  g.minX = minX;
  g.maxX = maxX;
  g.minY = minY;
  g.maxY = maxY;
  g.stepX = stepX;
  g.stepY = stepY;
  g.retractZ = retractZ;
  g.startZ = startZ;
  MeasureSpeed = speed;
  m.circle = circle;
  NoContactCount = 0;
  f.ShowDisplay(MessDisplay::Running);
  DigitizeStatus = 1;
  DigitizeSubstate = 41;
}

void FirstCorner() {
  const DigitizeGridData& g = DigitizeGrid;
  // The walk starts at the minimum corner, row 0, column 0.
  m.walk = Walk{g.minX, g.minY, 0, 0};
  if (OutsideCircle(g.minX, g.minY)) {
    SkipPoint();
    return;
  }
  SendXYMove(g.minX, g.minY, false);
  DigitizeSubstate = 50;
}

void ProbeInputChecked() {
  if (!ReplyArrived(66)) return;
  const char* reply = LastReplyLine();
  // A '1' as the seventh reply character leads to 94 (ProbeAlreadyActive); anything else goes on
  // with probing at 67.
  const bool active = std::strlen(reply) >= 7 && reply[6] == '1';
  if (MessForm) MessForm->ShowProbeLamp(active);
  DigitizeSubstate = active ? 94 : 67;
}

void SendProbingMove() {
  // Events and move flags are cleared before sending, so only this move's events count. Setting
  // PositionReplyReceived frees the first poll slot.
  Event7Received = 0;
  Event6Received = 0;
  MoveDoneReceived = 0;
  ReplyReceived = 0;
  PositionReplyReceived = 1;
  PollTick = Tick;
  m.pollOutstanding = false;
  m.noContact = false;
  const int32_t mz = Param(P::MZ);
  // The target is MZ when MZ and AC are both nonzero and Z is at or below MZ; otherwise it is
  // 999999.
  const int32_t target = mz != 0 && Param(P::AC) != 0 && MachinePosition[2] <= mz ? mz : 999999;
  char line[64];
  std::snprintf(line, sizeof line, "$E88,Z%ld\r", static_cast<long>(target));
  // Variants 3 and 5 get 'I' in place of 'E' as the line's second character.
  if (ControllerVariant == 3 || ControllerVariant == 5) line[1] = 'I';
  m.movedAxes = 4;
  m.target[2] = target;
  Send(line);
  DigitizeSubstate = 72;
}

// One branch per call, checked in order. Event 6 lights the lamp, sends "@B" and goes to 73. Event
// 7 only puts the lamp out. A finished move without event 6 sets noContact and goes to 73.
// Otherwise a Z poll goes out when one is due.
void ProbingWait() {
  if (Event6Received) {
    if (MessForm) MessForm->ShowProbeLamp(true);
    Event6Received = 0;
    ReplyReceived = 0;
    Send("@B\r");
    DigitizeSubstate = 73;
  } else if (Event7Received) {
    if (MessForm) MessForm->ShowProbeLamp(false);
    Event7Received = 0;
  } else if (MoveDoneReceived) {
    Event6Received = 0;
    ReplyReceived = 0;
    m.noContact = true;
    DigitizeSubstate = 73;
  } else if (PollDue()) {
    ShowDigitizePosition(2);
    SendPoll(Poll::Z);
  }
}

void BrakedMoveEnded() {
  if (ReplyReceived || PositionReplyReceived) m.pollOutstanding = false;
  // Waits for the move's end and for any pending poll answer. PositionReplyReceived is then
  // cleared so that StoreHeight waits for the answer to this "@PZ".
  if (!MoveDoneReceived || m.pollOutstanding) return;
  PositionReplyReceived = 0;
  Send("@PZ\r");
  DigitizeSubstate = 74;
}

void StoreHeight() {
  if (!PositionReplyReceived) {
    DigitizeTimeout(Param(P::TOP));
    return;
  }
  ShowDigitizePosition(2);
  if (m.noContact) {
    // A probing without contact measured nothing: the Z reached is the travel's end.
    CurrentCell() = kUnmeasuredHeight;
    ++NoContactCount;
    char line[128];
    std::snprintf(line, sizeof line, "Digitizing : no contact at X %ld Y %ld, point left unmeasured",
                  static_cast<long>(m.walk.curX), static_cast<long>(m.walk.curY));
    ProtocolLine(line);
  } else {
    // A contact point stores MachinePosition[2] as it stands once the Z answer is in.
    CurrentCell() = MachinePosition[2];
  }
  ++PointCounter;
  CountDigitizePoints(PointCounter);
  DigitizeSubstate = 75;
}

void Retract() {
  const DigitizeGridData& g = DigitizeGrid;
  const int32_t refZ = Param(P::REFPOSZ);
  // A retractZ of 0 returns to the start height. When Z less retractZ falls under REFPOSZ, Z goes
  // to REFPOSZ instead: at Z 5000 with retractZ 2000 and REFPOSZ 4000, 3000 lies under 4000, so
  // the target is 4000. Otherwise Z moves relatively by retractZ.
  if (g.retractZ == 0) {
    SendZMove(g.startZ);
  } else if (static_cast<int64_t>(MachinePosition[2]) - g.retractZ < refZ) {
    SendZMove(refZ);
  } else {
    // The relative move's target is computed here so that MoveWait can set MachinePosition[2].
    StartMove(4, 0, 0, MachinePosition[2] - g.retractZ);
    SendFormat("$E3,z%ld\r", static_cast<long>(-g.retractZ));
  }
  DigitizeSubstate = 80;
}

void RunComplete() {
  if (MessForm) MessForm->ShowDisplay(MessDisplay::WalkComplete);
  PointCounter = 0;
  CountDigitizePoints(0);
  DigitizeSubstate = 90;
}

// Sub-state 80: the move has ended; the walk goes to the next point.
void Advance() {
  ShowDigitizePosition(2);
  const DigitizeGridData& g = DigitizeGrid;
  Walk& w = m.walk;
  int32_t next = 81;
  if (BackAndForth) {
    // Back and forth: even rows step up in X and odd rows step down. A step past the edge only
    // moves to the next row and keeps X. With X 0 to 1000 in steps of 250, row 0 ends at 1000 and
    // row 1 starts at 1000.
    const bool forwards = w.row % 2 == 0;
    const int64_t x = static_cast<int64_t>(w.curX) + (forwards ? g.stepX : -g.stepX);
    if (forwards ? x > g.maxX : x < g.minX) {
      w.curY += g.stepY;
      ++w.row;
    } else {
      w.curX = static_cast<int32_t>(x);
      w.column += forwards ? 1 : -1;
    }
  } else {
    const int64_t x = static_cast<int64_t>(w.curX) + g.stepX;
    // One way: past the last column X returns to minX, and the walk goes through 100. There Z
    // moves to REFPOSZ, then X and Y move to the row start, then Z returns to the start height.
    if (x > g.maxX) {
      w.curX = g.minX;
      w.column = 0;
      w.curY += g.stepY;
      ++w.row;
      next = 100;
    } else {
      w.curX = static_cast<int32_t>(x);
      ++w.column;
    }
  }
  // A row past the grid ends the walk (also when maxY is not on the step raster).
  if (w.curY > g.maxY || w.row >= g.rows) {
    RunComplete();
    return;
  }
  DigitizeSubstate = next;
}

void NextPoint() {
  if (OutsideCircle(m.walk.curX, m.walk.curY)) {
    SkipPoint();
    return;
  }
  SendXYMove(m.walk.curX, m.walk.curY, false);
  // With AxesMoving set, a later stop request sends "@B" and waits at 88.
  AxesMoving = 1;
  DigitizeSubstate = 82;
}

void ProbeAlreadyActive() {
  // Once ProbeRetryCount reaches 3 the run ends through 95; below that the point's probe check is
  // repeated at 65.
  ++ProbeRetryCount;
  ShowError(13);
  DigitizeSubstate = ProbeRetryCount >= 3 ? 95 : 65;
}

void StopRequested() {
  // A moving machine gets "@B" and waits at 88; otherwise the run end at 90 follows at once.
  if (AxesMoving) {
    MoveDoneReceived = 0;
    ReplyReceived = 0;
    PositionReplyReceived = 1;
    PollTick = Tick;
    m.pollOutstanding = false;
    Send("@B\r");
    StopSent = 1;
    DigitizeSubstate = 88;
  } else {
    DigitizeSubstate = 90;
  }
}

void StopWait() {
  DigitizeStatus = 0;
  // Polls all axes until AxesMoving is cleared, then goes to the run end at 90. A missing poll
  // answer is watched with the TOP limit.
  if (ReplyReceived || PositionReplyReceived) m.pollOutstanding = false;
  if (!PollDue()) {
    DigitizeTimeout(Param(P::TOP));
    return;
  }
  ShowAxes(7);
  if (!AxesMoving) {
    DigitizeSubstate = 90;
    return;
  }
  SendPoll(Poll::Stop);
}

void EndOfRun() {
  if (MessForm) MessForm->ShowDisplay(MessDisplay::Idle);
  // Only circle runs call FillGridGaps.
  if (m.circle) FillGridGaps();
  if (NoContactCount > 0) ProtocolLineFormat("Digitizing : %d points without contact", NoContactCount);
  DigitizeStatus = 2;
  ReplyReceived = 1;
  DigitizeSubstate = 10;
}

void Leave() {
  DigitizeSubstate = 0;
  ZustandOp(POP, 0);
  if (MessForm) MessForm->done(1);
}

// Errors 32 to 39 and 62 end digitizing at once; other errors are only shown.
bool LimitError(int32_t n) { return (n >= 32 && n <= 39) || n == 62; }

void ControllerErrors() {
  const int32_t n = ControllerErrorNo;
  if (n == 0) return;
  // The error is cleared before it is handled, so each one is acted on once.
  ControllerErrorNo = 0;
  // Sends "@S", pops the digitize state if it is current, closes the form and clears MachineHomed
  // and RehomingPossible.
  if (LimitError(n)) {
    TQuorvex::ControllerChannel.SendString("@S\r");
    ShowError(200 + n);
    DigitizeSubstate = 0;
    if (CurrentZustand == ZsDigitize) ZustandOp(POP, 0);
    if (MessForm) {
      MessForm->done(1);
      MessForm->repaint();
    }
    MachineHomed = 0;
    RehomingPossible = 0;
  } else {
    ShowError(200 + n);
  }
}

// One step per call; unknown sub-states do nothing.
void Step() {
  const DigitizeGridData& g = DigitizeGrid;
  const int32_t s = DigitizeSubstate;
  switch (s) {
    case 0: Enter(); break;
    case 1:
    case 2: StartupList(); break;
    case 3:
      ShowAxes(7);
      ReplyReceived = 1;
      Event6Received = 0;
      Event7Received = 0;
      DigitizeSubstate = 10;
      break;
    case 10: LampFromEvents(); break;
    case 20: CornerTeach(1); break;
    case 22: CornerTeach(2); break;
    case 21: CornerTaken(true); break;
    case 23: CornerTaken(false); break;
    case 40: RunSetup(); break;
    case 42:
      // After the reply to "@M0", the measuring speed goes out as a "#G88" line.
      if (!ReplyArrived(42)) break;
      SendFormat("#G88,%ld\r", static_cast<long>(MeasureSpeed));
      DigitizeSubstate = 43;
      break;
    case 41:
      Send("@M0\r");
      DigitizeSubstate = 42;
      break;
    case 43:
    case 44:
    case 45: ModeBracketStep(kPreparation); break;
    case 46:
      SendZMove(Param(P::REFPOSZ));
      DigitizeSubstate = 47;
      break;
    case 47: ReplyArrived(48); break;
    case 48: MoveWait(Poll::Z, 49); break;
    case 49: FirstCorner(); break;
    case 50: ReplyArrived(51); break;
    case 51: MoveWait(Poll::XY, 52); break;
    case 52:
      SendZMove(g.startZ);
      DigitizeSubstate = 53;
      break;
    case 53: ReplyArrived(54); break;
    case 54: MoveWait(Poll::Z, 65); break;
    case 65:
      if (OutsideCircle(MachinePosition[0], MachinePosition[1])) {
        SkipPoint();
        break;
      }
      Send("@I221\r");
      DigitizeSubstate = 66;
      break;
    case 66: ProbeInputChecked(); break;
    case 67:
      // Variants other than 0 skip the mode brackets around probing (67 to 71 and 75 to 79) and at
      // the run end (90 to 903).
      if (ControllerVariant != 0) {
        DigitizeSubstate = 71;
        break;
      }
      ProbeRetryCount = 0;
      ModeBracketStep(kBeforeProbing);
      break;
    case 68:
    case 69:
    case 70: ModeBracketStep(kBeforeProbing); break;
    case 71: SendProbingMove(); break;
    case 72: ProbingWait(); break;
    case 73: BrakedMoveEnded(); break;
    case 74: StoreHeight(); break;
    case 75:
      if (ControllerVariant != 0) {
        DigitizeSubstate = 79;
        break;
      }
      ModeBracketStep(kAfterProbing);
      break;
    case 76:
    case 77:
    case 78: ModeBracketStep(kAfterProbing); break;
    case 79: Retract(); break;
    case 80:
      // MoveWait sets 81, and in the same call Advance may change it to 100 or to the run end.
      if (MoveWait(Poll::Z, 81)) Advance();
      break;
    case 81: NextPoint(); break;
    case 82: ReplyArrived(83); break;
    case 83: MoveWait(Poll::XY, 65); break;
    case 87: StopRequested(); break;
    case 88: StopWait(); break;
    case 90:
      if (ControllerVariant != 0) {
        PollTick = Tick;
        DigitizeSubstate = 903;
        break;
      }
      ModeBracketStep(kRunEnd);
      break;
    case 901:
    case 902:
    case 904: ModeBracketStep(kRunEnd); break;
    case 903:
      SendZMove(Param(P::REFPOSZ));
      DigitizeSubstate = 91;
      break;
    case 91: ReplyArrived(92); break;
    case 92: MoveWait(Poll::Z, 95); break;
    case 94: ProbeAlreadyActive(); break;
    case 95:
      // Z is read once more before the run ends; 96 waits for the answer under the watch.
      PositionReplyReceived = 0;
      Send("@PZ\r");
      DigitizeSubstate = 96;
      break;
    case 96:
      if (!PositionReplyReceived) {
        DigitizeTimeout(Param(P::TOP));
        break;
      }
      ShowDigitizePosition(2);
      DigitizeSubstate = 97;
      break;
    case 97: EndOfRun(); break;
    case 100:
      SendZMove(Param(P::REFPOSZ));
      DigitizeSubstate = 101;
      break;
    case 101: ReplyArrived(102); break;
    case 102: MoveWait(Poll::Z, 103); break;
    case 103:
      // rowStart makes the move use the second line form, whichever axis has the longer way.
      SendXYMove(m.walk.curX, m.walk.curY, true);
      DigitizeSubstate = 104;
      break;
    case 104: ReplyArrived(105); break;
    case 105: MoveWait(Poll::XY, 106); break;
    case 106:
      SendZMove(g.startZ);
      DigitizeSubstate = 107;
      break;
    case 107: ReplyArrived(108); break;
    case 108: MoveWait(Poll::Z, 65); break;
    case 200:
    case 201:
    case 202: ModeBracketStep(kLeaving); break;
    case 203:
      if (ReplyArrived(203)) Leave();
      break;
    default: break;
  }
}
}  // namespace

// Errors are handled after the step, so a limit error overrides the sub-state the step just set.
void DigitizeStep() {
  Step();
  ControllerErrors();
}

void RequestDigitizeStart() {
  // Requests are taken only in the rest state 10 and ignored in any other.
  if (DigitizeSubstate == 10) DigitizeSubstate = 40;
}

void RequestCornerMove(int32_t corner) {
  if (DigitizeSubstate == 10) DigitizeSubstate = corner == 1 ? 20 : 22;
}

void SaveDigitizeSettings() {
  // The settings are stored in any sub-state, but the leaving bracket starts only from 10.
  if (DigitizeSubstate == 10) DigitizeSubstate = 200;
  if (MessForm) StoreDigitizeSettings(*MessForm);
}

void StopDigitizing() {
  // From any sub-state except 10, a stop goes to 87.
  if (DigitizeSubstate != 10) DigitizeSubstate = 87;
}

// A call with limit 0, or from a sub-state not yet watched, only starts the watch at the current
// Tick. Later calls in the same sub-state raise error 100 and return to 10 once more than limit
// ticks have passed: started at Tick 1000 with limit 500, Tick 1501 trips it.
void DigitizeTimeout(int32_t limit) {
  if (DigitizeSubstate == m.watchedSubstate && limit > 0) {
    if (static_cast<int64_t>(m.watchStart) + limit < Tick) {
      ShowError(100);
      DigitizeSubstate = 10;
    }
    return;
  }
  m.watchedSubstate = DigitizeSubstate;
  m.watchStart = Tick;
}

void ShowDigitizePosition(int32_t axis) {
  if (MessForm) MessForm->ShowAxisPosition(axis);
}

void CountDigitizePoints(int32_t done) {
  int64_t expected = 1;
  if (MessForm && !MessForm->rbKreis->isChecked()) {
    expected = MessForm->ExpectedRectanglePoints();
  } else {
    const DigitizeGridData& g = DigitizeGrid;
    // For a circle, the grid's point count is scaled by circle area over square area. 41 by 41
    // points on a square of side 2r give 1681 * pi / 4, about 1320.
    const double squareArea = (static_cast<double>(g.maxX) - g.minX) * (static_cast<double>(g.maxY) - g.minY);
    const double circleArea = M_PI * static_cast<double>(CircleRadius) * CircleRadius;
    if (squareArea > 0 && circleArea > 0 && g.stepX > 0 && g.stepY > 0) {
      const int64_t columns = (static_cast<int64_t>(g.maxX) - g.minX) / g.stepX + 1;
      const int64_t rows = (static_cast<int64_t>(g.maxY) - g.minY) / g.stepY + 1;
      expected = static_cast<int64_t>(static_cast<double>(columns) * rows * circleArea / squareArea);
    }
  }
  // The expected count never shows less than the points already done.
  if (expected < done) expected = done;
  if (MessForm) MessForm->ShowProgress(done, expected);
}
