#pragma once
#include "manual/ManualWindow.h"

// The window side of the manual engine as far as the program's windows already have it:
// the touch window's move mark and manual side panel, the re-homing commands.
class ProgramManualWindow : public ManualWindow {
 public:
  void SetControlsEnabled(bool enabled) override;
  bool ManualUiIsDialog() override;
  void CloseManualUi() override;
  void ReferenceLost() override;
  bool CloseTouchPanel() override;
  void SetTouchPanelClosed() override;
  bool SpindleOutputAssigned() override;
  bool CoolantOutputAssigned() override;
  bool SpindleAllowed() override;
  bool CoolantAllowed() override;
  bool SpindleSpeedEntered() override;
  bool SpindleSensorOffered() override;
  void ShowOutputLamps(int32_t which, bool on) override;
  void ClearKeepMoveOnRelease() override;
};
