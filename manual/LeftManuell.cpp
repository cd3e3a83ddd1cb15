#include "manual/LeftManuell.h"

#include "core/host/Protocol.h"
#include "manual/ManualMove.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

TLeftManuellClass* LeftManuellClass = nullptr;
uint8_t ZLiftActive = 0;

void TLeftManuellClass::StopManBtn() {
  ProtocolLine("StopManBtn : Sidepanel");
  State = 0;
}

void TLeftManuellClass::StopMan() { ProtocolLine("StopMan : Sidepanel"); }

void TLeftManuellClass::SwitchManualOutputs(int32_t which) {
  if (State == 0 || State == 6 || State == 501) ::SwitchManualOutputs(which);
}

// The side panel shares the manual engine's zero points and position displays.
void TLeftManuellClass::SetZeropoint(int32_t kind) { ::SetZeropoint(kind); }
void TLeftManuellClass::ShowPosition(int32_t axis) { ShowManualPosition(axis); }

// The side panel's moves come with their own issue; with none running a step has nothing
// to do.
void TLeftManuellClass::SidePanelStep() {}

// The side panel's moves need its own machine, which comes with the side panel's work; until
// then its requests find no idle machine to start and are refused, as the machine would.
void TLeftManuellClass::JogSlow(int32_t, int32_t) {}
void TLeftManuellClass::JogFast(int32_t, int32_t) {}
void TLeftManuellClass::JogDiagonal(int32_t, int32_t) {}
void TLeftManuellClass::MoveToZeropoint(int32_t) {}
void TLeftManuellClass::HandleManualInputCodes() {}

void TLeftManuellClass::ShowJogLabels() {
  static const std::array<const char*, 4> kByOrientation[4] = {
      {"X-", "X+", "Y+", "Y-"}, {"Y+", "Y-", "X+", "X-"}, {"X+", "X-", "Y-", "Y+"}, {"Y-", "Y+", "X-", "X+"}};
  const int32_t to = ParamTable[P::TO].value;
  if (to < 0 || to > 3) return;
  JogLabels = kByOrientation[to];
  if (to == 3 && ParamTable[P::KORVANIT].value != 0) {
    JogLabels[2] = "X+";
    JogLabels[3] = "X-";
  }
}

void TLeftManuellClass::SetJogRaster(int32_t index) { JogRaster = index >= 0 && index <= 10 ? index : 0; }

void TLeftManuellClass::SetFreeJogStep(int32_t step) {
  FreeJogStep = step;
  JogRaster = step != 0 ? 10 : 0;
}

// The speeds are taken once the side panel's machine runs the mode; until then they are kept.
void TLeftManuellClass::SetSoftstickSpeed(int32_t axis, int32_t value, int32_t) {
  if (axis == 0) {
    SoftstickMode = value == 0;
    for (int32_t& v : SoftstickSpeed) v = 0;
  } else if (axis >= 1 && axis <= 4) {
    SoftstickSpeed[axis - 1] = value < -980 ? -980 : value > 980 ? 980 : value;
  }
}

void TLeftManuellClass::SetState(int32_t value) { State = value == 2 ? 0 : 6; }
