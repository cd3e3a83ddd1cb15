/*
 * Turns manual jog requests into controller lines and entry states. Line formats one protocol
 * line, and WriteParam stores a clamped parameter and logs the change. SingleAxisJog picks profile
 * 80 or 84 plus the axis. EndlessJog then fills ManualCommandBuffers with a lead-in [0] and a move
 * [1], while RasterJog fills only the move [1]. The jog ends by setting the state Step enters: 18
 * or 22 endless, 25 or 70 raster. Offline, OfflineTarget holds the simulated destination.
 * JogDiagonal does the same for an X/Y pair. Soft limits ABNX/ABMX and the rotary limits shorten
 * moves that would pass them.
 */
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "app/LanguageTexts.h"
#include "app/SoftLimits.h"
#include "app/UnitArithmetic.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMachine.h"
#include "manual/ManualSupport.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"

using manual::Line;
using manual::Par;

namespace manual {

// vsnprintf cuts text beyond 127 characters and always terminates it.
std::string Line(const char* format, ...) {
  char text[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// Values outside int32 are clamped, so 3000000000 is stored as 2147483647; the entry is marked
// dirty and logged with old value 0.
void WriteParam(int n, int64_t value) {
  const auto v = static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                          std::numeric_limits<int32_t>::max()));
  ParamTable[n].value = v;
  ParamTable[n].dirty = 1;
  LogParamChange(static_cast<unsigned>(n), 0, v);
}

}  // namespace manual

namespace {

// Only the idle state 6 and state 74 accept a jog request.
bool JogAccepted(int32_t state) { return state == 6 || state == 74; }

}  // namespace

ManualMachine::ManualMachine() { FillJogRaster(); }

void ManualMachine::FillJogRaster() {
  // Steps in micrometres: slots 1..5 are 10 µm to 100 mm, and 6..9 are 0.01 to 10 inch (254 µm per
  // hundredth). Slot 0 is endless.
  static const char* const kTexts[kFreeJogSlot] = {"",     "10",  "100",  "1000",  "10000",
                                                   "100000", "254", "2540", "25400", "254000"};
  for (int i = 0; i < kFreeJogSlot; ++i) JogRaster[i] = {kTexts[i], static_cast<int32_t>(std::atol(kTexts[i]))};
  // Slot 10 holds the free step and is replaced by SetFreeJogStep.
  JogRaster[kFreeJogSlot] = {"00000000000", 0};
}

void ManualMachine::JogSlow(int32_t axis, int32_t plus) { SingleAxisJog(axis, plus, false); }

void ManualMachine::JogFast(int32_t axis, int32_t plus) {
  // Fast unless the guard is open and HAUBESCHNELL is 0.
  SingleAxisJog(axis, plus, !(GuardOpen && Par(P::HAUBESCHNELL) == 0));
}

void ManualMachine::SingleAxisJog(int32_t axis, int32_t plus, bool fast) {
  if (!JogAccepted(ManuellZustand)) return;
  if (axis < 0 || axis > 3) axis = 0;
  JogReleased = 0;
  const int32_t profile = (fast ? kFastJogProfile : kSlowJogProfile) + axis;
  // Raster slots are 1..10; index 0 means an endless jog.
  const bool raster = JogRasterIndex >= 1 && JogRasterIndex <= kFreeJogSlot;
  if (raster)
    RasterJog(axis, plus, profile);
  else
    EndlessJog(axis, plus, profile);
  OfflineJogPlus = plus ? 1 : 0;
  OfflineFastStep = fast ? 1 : 0;
  ManualJogAxis = axis;
  if (raster) {
    if (ControllerOffline) {
      // Offline the target is current position plus the step. For example, X at 5000 with slot 3
      // (1000) minus gives 4000, and state 70 simulates the move.
      std::copy(MachinePosition, MachinePosition + 4, OfflineTarget.begin());
      const int64_t step = JogRaster[JogRasterIndex].step;
      OfflineTarget[axis] = static_cast<int32_t>(OfflineTarget[axis] + (plus ? step : -step));
      ManuellZustand = 70;
    } else {
      ManuellZustand = 25;
    }
  } else {
    ManuellZustand = ControllerOffline ? 22 : 18;
  }
}

void ManualMachine::EndlessJog(int32_t axis, int32_t plus, int32_t profile) {
  const char a = manual::RelativeLetter(axis);
  const char A = manual::AbsoluteLetter(axis);
  const int32_t position = MachinePosition[axis];
  std::string& leadIn = ManualCommandBuffers[0];
  std::string& move = ManualCommandBuffers[1];
  // With room to the soft limit, the lead-in moves one step toward it and the move goes absolutely
  // to the limit; without room, the lead-in is a zero step.
  if (axis < 3 && SoftLimitsActive) {
    const int32_t limit = Par((plus ? P::ABMX : P::ABNX) + axis);
    const bool room = plus ? position < limit : position > limit;
    leadIn = Line("$L%d,%c%s\r", profile, a, room ? (plus ? "1" : "-1") : "0");
    move = Line("$E%d,%c%d\r", profile, A, limit);
  } else if (axis == 3 && Par(P::DREH360)) {
    const auto limit = static_cast<int32_t>(plus ? std::trunc(RotaryLimitHigh) : std::trunc(RotaryLimitLow));
    if (plus ? position < limit : position > limit) {
      leadIn = Line("$L%d,u%s\r", profile, plus ? "1" : "-1");
      move = Line("$E%d,U%d\r", profile, limit);
    } else {
      leadIn = move = Line("$L%d,u0\r", profile);
    }
  } else {
    leadIn = Line("$L%d,%c%s\r", profile, a, plus ? "1" : "-1");
    // Without limits, a relative move of ±9999999 runs until the key release stops it.
    move = Line("$L%d,%c%s\r", profile, a, plus ? "9999999" : "-9999999");
  }
}

void ManualMachine::RasterJog(int32_t axis, int32_t plus, int32_t profile) {
  const JogRasterSlot& slot = JogRaster[JogRasterIndex];
  const int64_t step = slot.step;
  const int64_t position = MachinePosition[axis];
  const char a = manual::RelativeLetter(axis);
  std::string line = Line("$E%d,%c%s%s\r", profile, a, plus ? "" : "-", slot.text.c_str());
  int64_t low = 0, high = 0;
  bool clip = false;
  // For example, high 100000, step 1000 and position 99500 give 99000 < 99500, so the line becomes
  // an absolute move to 100000.
  if (axis < 3 && SoftLimitsActive) {
    low = Par(P::ABNX + axis);
    high = Par(P::ABMX + axis);
    // A position already beyond the limit keeps its relative step.
    clip = plus ? position <= high && high - step < position : position >= low && position < low + step;
  } else if (axis == 3 && Par(P::DREH360)) {
    low = static_cast<int64_t>(std::trunc(RotaryLimitLow));
    high = static_cast<int64_t>(std::trunc(RotaryLimitHigh));
    clip = plus ? high - step < position : position < low + step;
  }
  if (clip) line = Line("$E%d,%c%lld\r", profile, manual::AbsoluteLetter(axis), static_cast<long long>(plus ? high : low));
  ManualCommandBuffers[1] = line;
}

void ManualMachine::JogDiagonal(int32_t direction, int32_t fast) {
  if (!JogAccepted(ManuellZustand)) return;
  if (direction < 0 || direction > 3) direction = 0;
  ManualJogAxis = -1;
  JogReleased = 0;
  std::copy(MachinePosition, MachinePosition + 4, OfflineTarget.begin());
  // The fast pair is chosen by the slow speeds and the slow pair by the fast speeds.
  int32_t profile;
  // Fast only if the guard is closed or HAUBESCHNELL is 1.
  if (fast && (!GuardOpen || Par(P::HAUBESCHNELL) == 1)) {
    profile = Par(P::GM2X) > Par(P::GM2Y) ? 81 : 80;
    OfflineFastStep = 1;
  } else {
    profile = Par(P::GM1X) > Par(P::GM1Y) ? 85 : 84;
    OfflineFastStep = 0;
  }
  // Direction 0 is +X+Y, 1 is -X+Y, 2 is -X-Y and 3 is +X-Y, matching kLeadIns.
  const int64_t sx = (direction == 0 || direction == 3) ? 1 : -1;
  const int64_t sy = (direction == 0 || direction == 1) ? 1 : -1;
  OfflineDiagXPlus = sx > 0;
  OfflineDiagYPlus = sy > 0;
  const int64_t x = MachinePosition[0], y = MachinePosition[1];
  const int64_t xLimit = sx > 0 ? Par(P::ABMX) : Par(P::ABNX);
  const int64_t yLimit = sy > 0 ? Par(P::ABMY) : Par(P::ABNY);
  // Distance from the position to the limit in the direction of motion (negative beyond it).
  const int64_t xRoom = sx > 0 ? xLimit - x : x - xLimit;
  const int64_t yRoom = sy > 0 ? yLimit - y : y - yLimit;

  if (JogRasterIndex >= 1 && JogRasterIndex <= kFreeJogSlot) {
    int64_t mx = std::llabs(JogRaster[JogRasterIndex].step), my = mx;
    if (SoftLimitsActive) {
      // Both legs shrink together while one of them would leave the table; a leg that is
      // already beyond its limit shrinks to nothing rather than for ever.
      const int64_t xCut = std::min(std::max<int64_t>(mx - xRoom, 0), mx);
      // For example, step 1000 with xRoom 300 and yRoom 5000 gives xCut 700, so both legs become
      // 300; yCut is then 0.
      mx -= xCut;
      my -= std::min(xCut, my);
      const int64_t yCut = std::min(std::max<int64_t>(my - yRoom, 0), my);
      my -= yCut;
      mx -= std::min(yCut, mx);
    }
    const int64_t dx = sx * mx, dy = sy * my;
    ManualCommandBuffers[1] = Line("$E%d,x%lld,y%lld\r", profile, static_cast<long long>(dx), static_cast<long long>(dy));
    OfflineTarget[0] = static_cast<int32_t>(x + dx);
    OfflineTarget[1] = static_cast<int32_t>(y + dy);
    ManuellZustand = ControllerOffline ? 70 : 90;
    return;
  }

  // Endless diagonal: n is the smaller room in steps, so both legs stop at the nearer limit; the
  // move is n - 1 after the one-step lead-in.
  int64_t n = 9999999;
  if (SoftLimitsActive)
    n = std::min(MicronsToSteps(static_cast<int32_t>(std::max<int64_t>(xRoom, INT32_MIN)), 0),
                 MicronsToSteps(static_cast<int32_t>(std::max<int64_t>(yRoom, INT32_MIN)), 1));
  static const char* const kLeadIns[4] = {"x1,y1", "x-1,y1", "x-1,y-1", "x1,y-1"};
  ManualCommandBuffers[0] = Line("$L%d,%s\r", profile, kLeadIns[direction]);
  ManualCommandBuffers[1] =
      Line("$L%d,x%lld,y%lld\r", profile, static_cast<long long>(sx * (n - 1)), static_cast<long long>(sy * (n - 1)));
  if (ControllerOffline) {
    ManuellZustand = 22;
  } else if (!(SoftLimitsActive && (xRoom <= 0 || yRoom <= 0))) {
    ManuellZustand = 80;
  }
}

void ManualMachine::SetJogRaster(int32_t index) {
  // A slot outside the table is endless: an index of -1 would keep a released jog running.
  JogRasterIndex = index >= 0 && index <= kFreeJogSlot ? index : 0;
  // The window gets the index as passed, even when it was out of range.
  Window().ShowRaster(index);
}

void ManualMachine::SetFreeJogStep(int32_t step) {
  // A nonzero step fills the free slot 10 and selects it; 0 switches to endless and shows text (6,
  // 12).
  if (step != 0) {
    JogRaster[kFreeJogSlot] = {Line("%d", step), step};
    SetJogRaster(kFreeJogSlot);
    return;
  }
  JogRasterIndex = 0;
  Window().ShowRasterText(GetText(6, 12));
}

int32_t ManualMachine::ClipToSoftLimits(int32_t axis, int32_t absolute, int32_t value) const {
  // Only axes 0..2 with soft limits are clipped; a position already outside the limits passes
  // value unchanged.
  if (!SoftLimitsActive || value == 0 || axis < 0 || axis > 2) return value;
  const int64_t position = MachinePosition[axis];
  const int64_t low = Par(P::ABNX + axis), high = Par(P::ABMX + axis);
  if (position < low || position > high) return value;
  // For example, relative +2000 at position 9000 with high 10000 gives target 11000, which is cut
  // to 10000, so 1000 is returned.
  int64_t target = absolute ? value : position + value;
  if (value < 0) target = std::max(target, low);
  if (value > 0) target = std::min(target, high);
  return static_cast<int32_t>(absolute ? target : target - position);
}

int32_t ManualMachine::GetAxisPosition(int32_t axis) const {
  // Axes outside 0..3 read as 0.
  return axis >= 0 && axis <= 3 ? MachinePosition[axis] : 0;
}
