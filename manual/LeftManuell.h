#pragma once
#include <array>
#include <cstdint>

// The side-panel manual control of the classic main window.
class TLeftManuellClass {
 public:
  virtual ~TLeftManuellClass() = default;
  // Its state: 306 to 309 while a targeted move runs.
  int32_t GetState() const { return State; }
  void ClearState() { State = 0; }
  // Stops a side-panel move as its Stop button does.
  virtual void StopManBtn();
  // Stops a side-panel move as a released key does.
  virtual void StopMan();
  // The side panel's twin of SwitchManualOutputs (the same outputs).
  void SwitchManualOutputs(int32_t which);
  // Shows one axis' position (0 .. 3).
  void ShowPosition(int32_t axis);
  // One step of the side panel (the heartbeat, while idle with the panel shown).
  void SidePanelStep();

  // Jogs: axis 0..3, direction 1 plus / 0 minus; diagonals 0 +X+Y, 1 -X+Y, 2 -X-Y, 3 +X-Y.
  virtual void JogSlow(int32_t axis, int32_t plus);
  virtual void JogFast(int32_t axis, int32_t plus);
  virtual void JogDiagonal(int32_t direction, int32_t fast);
  // The current position as zero point (1 XY, 2 X, 3 Y, 4 Z, 10 fourth axis) or park
  // position, and the moves to them, by kind.
  virtual void SetZeropoint(int32_t kind);
  virtual void MoveToZeropoint(int32_t kind);
  // In idle states: the waiting event codes and handwheel flags as side-panel actions.
  virtual void HandleManualInputCodes();
  // The step of a jog: raster 0 endless, 1..9 the fixed steps, 10 the free step (other
  // values act as endless); a free step in micrometres (0 selects endless).
  virtual void SetJogRaster(int32_t index);
  virtual void SetFreeJogStep(int32_t step);
  // Softstick: axis 0 with value 0 starts the mode, 1 ends it; axes 1..4 take a deflection
  // in thousandths of full scale at speed level 0..2.
  virtual void SetSoftstickSpeed(int32_t axis, int32_t value, int32_t level);
  // 2 re-initialises the side panel (state 0), any other value makes it idle (6).
  virtual void SetState(int32_t value);

  int32_t JogRaster = 0, FreeJogStep = 0;
  uint8_t SoftstickMode = 0;
  int32_t SoftstickSpeed[4] = {0, 0, 0, 0};

  // The captions of the side panel's four jog buttons by the key orientation TO; kept here
  // until the side panel's buttons take them.
  void ShowJogLabels();
  std::array<const char*, 4> JogLabels{};

  // The side panel's step number.
  int32_t State = 0;
};

// A side-panel Z lift move runs; key releases do not stop the side panel meanwhile.
extern uint8_t ZLiftActive;

// The one side-panel object; null until the classic main window makes it.
extern TLeftManuellClass* LeftManuellClass;
