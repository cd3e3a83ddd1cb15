#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "manual/ManualMachine.h"

// The side-panel manual control of the classic main window: a second manual machine with its
// own state, buffers and raster, stepped by the classic heartbeat while the program is idle,
// and driving the classic window's left panel.
class TLeftManuellClass {
 public:
  TLeftManuellClass();
  virtual ~TLeftManuellClass();
  TLeftManuellClass(const TLeftManuellClass&) = delete;
  TLeftManuellClass& operator=(const TLeftManuellClass&) = delete;

  // One step of the side-panel machine (the heartbeat, by its stepping rule).
  void SidePanelStep();
  int32_t GetState() const { return Machine.ManuellZustand; }
  // Back to the set-up state: the speed profiles go out again once the program is idle.
  void ClearState() { SidePanelState = 0; }
  // 2 starts over (state 0); every other kind makes the machine idle (6).
  virtual void SetState(int32_t kind);
  // A released jog key or button, and the Stop image.
  virtual void StopMan();
  virtual void StopManBtn();
  // Leaves handwheel or softstick mode and the idle states for a fresh set-up.
  void EndeMan();

  // Jogs: axis 0..3, plus 1 / minus 0; diagonals 0 +X+Y, 1 -X+Y, 2 -X-Y, 3 +X-Y.
  virtual void JogSlow(int32_t axis, int32_t plus);
  virtual void JogFast(int32_t axis, int32_t plus);
  virtual void JogDiagonal(int32_t direction, int32_t fast);
  // Raster slot 0 endless, 1..9 the fixed steps, 10 the free step; a free step in µm (0 endless).
  virtual void SetJogRaster(int32_t index);
  virtual void SetFreeJogStep(int32_t step);
  // Zero points and park positions, and the moves to them, by kind.
  virtual void SetZeropoint(int32_t kind);
  virtual void MoveToZeropoint(int32_t kind);
  // Outputs by kind: 0 all off, 1 spindle, 2 coolant, 3 the auxiliary pair.
  void SwitchManualOutputs(int32_t which);
  // The key timer's pass over the handwheel stop and the next event code.
  virtual void HandleManualInputCodes();
  void ShowJogLabels();
  // One axis to the left panel (only when it changed since it was last shown).
  void ShowPosition(int32_t axis);
  void DisableManualControls();
  void EnableManualControls();
  void StepTimeout(int32_t limit);
  int32_t GetHandwheelSpindleSpeed() const { return Machine.GetHandwheelSpindleSpeed(); }
  // Softstick: axis 0 with value 0 starts the mode, 1 ends it; axes 1..4 take a deflection
  // in thousandths of full scale at speed level 0..2.
  virtual void SetSoftstickSpeed(int32_t axis, int32_t value, int32_t level);

  // The side panel's own machine; its window is the classic window's left panel.
  ManualMachine Machine;
  int32_t& SidePanelState = Machine.ManuellZustand;
  int32_t& JogRasterIndex = Machine.JogRasterIndex;

 private:
  std::unique_ptr<ManualWindow> window_;
};

// A side-panel Z lift move runs; key releases do not stop the side panel meanwhile.
extern uint8_t ZLiftActive;

// The one side-panel object; null until the classic main window makes it.
extern TLeftManuellClass* LeftManuellClass;
