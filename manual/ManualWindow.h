#pragma once
#include <array>
#include <cstdint>
#include <string>

// What a manual machine reads from and writes to the window that drives it (the manual
// dialog, the classic window's left panel, the touch window). Each window implements the
// parts it has; the defaults stand for a window that has none of them, so a machine without
// a window still runs its sequences.
class ManualWindow {
 public:
  virtual ~ManualWindow() = default;

  // The machine and workpiece position labels of one axis: the machine position in
  // micrometres and both texts as the dialog shows them.
  virtual void ShowPosition(int axis, int32_t position, const std::string& machineText,
                            const std::string& workText) {}
  // The raster boxes show slot index; ShowRasterText writes a text into them instead.
  virtual void ShowRaster(int32_t index) {}
  virtual void ShowRasterText(const std::string& text) {}
  // The raster boxes' double-click: back to endless.
  virtual void RasterToEndless() {}
  virtual void ShowEndlessReset(bool on) {}
  // Jog-direction captions beside the X-, X+, Y+ and Y- buttons; zSwapped exchanges the
  // two Z labels.
  virtual void ShowJogLabels(const std::array<const char*, 4>& labels, bool zSwapped) {}
  // The fourth-axis controls: shown with the axis letter, or hidden.
  virtual void ShowFourthAxis(bool present, char letter) {}
  virtual void SetWaitCursor(bool wait) {}
  // Clears the flags by which the windows remember a pressed jog button.
  virtual void ClearJogHeld() {}
  // A jog button is held and no longer has the keyboard focus.
  virtual bool HeldJogButtonLostFocus() { return false; }
  // The end button and the dialog itself, while an offline simulation runs.
  virtual void SetEndButtonEnabled(bool enabled) {}
  virtual void EnableDialog() {}
  // The move-sensitive controls.
  virtual void SetControlsEnabled(bool enabled) {}
  // Start of manual mode: arranges for the dialog to be shown; false when no dialog is to
  // be shown (none exists, or the touch window's manual side panel is open).
  virtual bool OpenManualUi() { return false; }
  // The manual functions run in the dialog (not in the touch window's side panel).
  virtual bool ManualUiIsDialog() { return true; }
  // Manual mode ended by a controller error: the dialog closes or the touch panel shuts.
  virtual void CloseManualUi() {}
  // A stop found the output switched off: the spindle (coolant) boxes are unchecked.
  virtual void UncheckSpindleBoxes() {}
  virtual void UncheckCoolantBoxes() {}
  // The guard is open under the customer option FIRK: the move commands are disabled.
  virtual void DisableGuardedControls() {}
  // All outputs go off: the windows' output switches follow without reacting.
  virtual void OutputsSwitchedOff() {}
  // The spindle and coolant keys toggle the dialog's boxes (whose handlers switch).
  virtual void ToggleSpindleBox() {}
  virtual void ToggleCoolantBox() {}
  // The handwheel's stop key with the axes standing: the end button's handler.
  virtual void PressEndButton() {}
  // Leaving manual mode: the touch window's side panel is closed (true when it really
  // closed), or recorded closed.
  virtual bool CloseTouchPanel() { return true; }
  virtual void SetTouchPanelClosed() {}
  // Shows the manual dialog modally; returns when it closed.
  virtual void ShowDialogModal() {}
  // Leaving manual mode closes the dialog when it is shown; false when it is not.
  virtual bool CloseDialogOnEnd() { return false; }
  // The reference is lost: the re-homing commands are disabled.
  virtual void ReferenceLost() {}
  // The manual dialog is on screen (the side panel then leaves the auxiliary pair alone).
  virtual bool ManualDialogShown() { return false; }
  // A handwheel-mode error was shown: the window goes back to its jog page.
  virtual void ShowJogPage() {}
  // Handwheel mode ended while the touch design is on: the touch window's manual side panel
  // opens or closes.
  virtual void ToggleTouchPanel() {}
  // The classic window offers the reference run for left-panel jogging again.
  virtual void RearmReferenceOffer() {}
  // The measuring device or pilot laser box is checked (zero points then take its offset).
  virtual bool DeviceOffsetOn() { return false; }
  // The position goes to the position display instead of the dialog (offline display).
  virtual bool OfflineDisplayInPositionWindow() { return false; }

  // The targeted-move page: four coordinates in the display length unit, which of the
  // coordinate choices is checked (0 machine, 1 workpiece, 2 relative, -1 none), the feed
  // in the display speed unit and the spindle speed.
  struct TargetFields {
    double axis[4] = {0, 0, 0, 0};
    int32_t coordinates = -1;
    double feed = 0;
    int32_t spindle = 0;
  };
  virtual TargetFields ReadTargetFields() { return {}; }
  // What the targeted move asks of the surfaces: the spindle and coolant output signals are
  // assigned; a shown surface allows the spindle (coolant) ("Keine Spind", "Keine Kühlung"
  // clear); a spindle speed is entered on any surface; the spindle-running sensor is offered.
  virtual bool SpindleOutputAssigned() { return false; }
  virtual bool CoolantOutputAssigned() { return false; }
  virtual bool SpindleAllowed() { return true; }
  virtual bool CoolantAllowed() { return true; }
  virtual bool SpindleSpeedEntered() { return ReadTargetFields().spindle > 0; }
  virtual bool SpindleSensorOffered() { return false; }
  // The output lamps of the shown surfaces (which 1 spindle, 2 coolant); switched off, their
  // boxes are unticked too.
  virtual void ShowOutputLamps(int32_t which, bool on) {}
  // The edge finder ended: the next key release stops a jog again.
  virtual void ClearKeepMoveOnRelease() {}

  // The probe-plate result and its take-over.
  struct PlateResult {
    int32_t x = 0, y = 0, z = 0;
    double angle = 0;
    bool withAngle = false;
  };
  virtual PlateResult ReadPlateResult() { return {}; }
  virtual void ShowPlateTakenOver(const PlateResult& result) {}
  // The probe-plate page during a measuring: its with-angle box; the result fields; the
  // angle in degrees into its angle field; the take-over offered (the not-taken-over notice
  // shown) or not; a failed measuring with the angle (the take-over button disabled).
  virtual bool PlateWithAngle() { return false; }
  virtual void SetPlateResult(int32_t x, int32_t y, int32_t z) {}
  virtual void ShowPlateAngle(double degrees) {}
  virtual void ShowPlateTakeOver(bool offered) {}
  virtual void PlateFailedWithAngle() {}

  // The user level does not allow the command.
  virtual void ShowNotPermitted() {}
  // A job is loaded; the preview draws it again.
  virtual bool JobLoaded() { return false; }
  virtual void RedrawJob() {}

  // Handwheel mode. The wake-up brings the handwheel page up on the surface in use; while
  // the page is hidden handwheel mode is left.
  virtual void OpenHandwheelPage() {}
  virtual bool HandwheelPageShown() { return false; }
  // The page's indicators of the handwheel's selectors.
  virtual void ShowHandwheelMode(int32_t mode) {}
  virtual void ShowHandwheelDistance(int32_t distance) {}
  virtual void FocusHandwheelAxis(int32_t axis) {}
  // The handwheel's spindle (1) or coolant (2) key toggles that output's box.
  virtual void ToggleHandwheelOutput(int32_t which) {}
  // The finish: the dialog's page is hidden, or the touch window's side panel closed.
  virtual void CloseHandwheelPage() {}
};
