#pragma once
#include "manual/ProgramManualWindow.h"

// The classic window's left panel as the window of the side-panel manual machine: its
// position labels, raster box, jog captions, move-sensitive controls and pages.
class LeftPanelManualWindow : public ProgramManualWindow {
 public:
  void ShowPosition(int axis, int32_t position, const std::string& machineText, const std::string& workText) override;
  void ShowRaster(int32_t index) override;
  void ShowRasterText(const std::string& text) override;
  void RasterToEndless() override;
  void ShowEndlessReset(bool on) override;
  void ShowJogLabels(const std::array<const char*, 4>& labels, bool zSwapped) override;
  void ShowFourthAxis(bool present, char letter) override;
  void SetWaitCursor(bool wait) override;
  bool HeldJogButtonLostFocus() override;
  void SetEndButtonEnabled(bool enabled) override;
  void EnableDialog() override;
  void SetControlsEnabled(bool enabled) override;
  void UncheckSpindleBoxes() override;
  void UncheckCoolantBoxes() override;
  void DisableGuardedControls() override;
  void OutputsSwitchedOff() override;
  void ToggleSpindleBox() override;
  void ToggleCoolantBox() override;
  void RearmReferenceOffer() override;
  bool DeviceOffsetOn() override;
  bool ManualDialogShown() override;
  void ShowJogPage() override;
  void ToggleTouchPanel() override;
  TargetFields ReadTargetFields() override;
  PlateResult ReadPlateResult() override;
  void ShowPlateTakenOver(const PlateResult& result) override;
  bool PlateWithAngle() override;
  void SetPlateResult(int32_t x, int32_t y, int32_t z) override;
  void ShowPlateAngle(double degrees) override;
  void ShowPlateTakeOver(bool offered) override;
  void ShowNotPermitted() override;
  bool JobLoaded() override;
  void OpenHandwheelPage() override;
  bool HandwheelPageShown() override;
  void ShowHandwheelMode(int32_t mode) override;
  void ShowHandwheelDistance(int32_t distance) override;
  void FocusHandwheelAxis(int32_t axis) override;
  void ToggleHandwheelOutput(int32_t which) override;
};

// The take-over look of the classic window's probe-plate page: offered (with the notice that
// the result is not taken over yet) or greyed.
void ShowLeftPlateTakeOver(bool offered);
