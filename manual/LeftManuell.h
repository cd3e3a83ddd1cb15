#pragma once
#include <cstdint>

// The side-panel manual control of the classic main window.
class TLeftManuellClass {
 public:
  // Its state: 306 to 309 while a targeted move runs.
  int32_t GetState() const { return State; }
  void ClearState() { State = 0; }
  // Stops a side-panel move as its Stop button does.
  void StopManBtn();
  // Stops a side-panel move as a released key does.
  void StopMan();
  // The side panel's twin of SwitchManualOutputs (the same outputs).
  void SwitchManualOutputs(int32_t which);
  // Takes the current position as zero point of the kind (1 XY, 2 X, 3 Y, 4 Z, 10 fourth
  // axis), and shows one axis' position (0 .. 3).
  void SetZeropoint(int32_t kind);
  void ShowPosition(int32_t axis);
  // One step of the side panel (the heartbeat, while idle with the panel shown).
  void SidePanelStep();

  // The side panel's step number.
  int32_t State = 0;
};

// The one side-panel object; null until the classic main window makes it.
extern TLeftManuellClass* LeftManuellClass;
