#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "manual/HandwheelInput.h"
#include "manual/HandwheelMotion.h"
#include "manual/ManualWindow.h"
#include "manual/SoftstickState.h"

// One raster slot: the step text sent and its length in micrometres.
struct JogRasterSlot {
  std::string text;
  int32_t step = 0;
};

constexpr int kJogRasterSlots = 11;
constexpr int kFreeJogSlot = 10;
constexpr int kManualQueueLength = 20;

// Speed profiles of manual moves: + axis for the fast and slow jogs of axis 0..3.
constexpr int32_t kFastJogProfile = 80;
constexpr int32_t kSlowJogProfile = 84;
constexpr int32_t kTargetedMoveProfile = 88;
constexpr int32_t kProbingProfile = 89;

// The manual-move engine: requests fill the command buffers and set an entry state, Step
// sends the buffers one acknowledged line at a time. One instance serves the manual dialog,
// the touch window and the keys; the classic window's left panel owns another.
class ManualMachine {
 public:
  ManualMachine();
  ManualMachine(const ManualMachine&) = delete;
  ManualMachine& operator=(const ManualMachine&) = delete;

  void SetWindow(ManualWindow* window) { window_ = window ? window : &noWindow_; }
  ManualWindow& Window() { return *window_; }

  // Requests; each is refused silently outside its accepting states.
  void JogSlow(int32_t axis, int32_t plus);
  void JogFast(int32_t axis, int32_t plus);
  void JogDiagonal(int32_t direction, int32_t fast);
  void SetJogRaster(int32_t index);
  void SetFreeJogStep(int32_t step);
  int32_t GetJogRaster() const { return JogRasterIndex; }
  int32_t ClipToSoftLimits(int32_t axis, int32_t absolute, int32_t value) const;
  void MoveToZeropoint(int32_t kind);
  void SetZeropoint(int32_t kind);
  int32_t GetAxisPosition(int32_t axis) const;
  void SetManuellIdle() { ManuellZustand = 6; }
  int32_t GetManuellZustand() const { return ManuellZustand; }

  // Stops: a released key or button, and the Stop button or Esc.
  void StopMan();
  void StopManBtn();
  // The outputs by kind (0 all off, 1 spindle, 2 coolant, 3 auxiliary pair), sent by the
  // sequencer; only while idle and online.
  void SwitchManualOutputs(int32_t which);
  // Leaves manual mode from an idle-like state; otherwise only writes a protocol line.
  void EndeMan();
  // One pass over the handwheel's stop request and the next event code (the key timer).
  void HandleManualInputCodes();
  // The jog-direction captions by the key orientation.
  void ShowJogLabels();
  // HandwheelSpindleValue while a handwheel is present, else -1.
  int32_t GetHandwheelSpindleSpeed() const { return HandwheelInput.Present ? HandwheelSpindleValue : -1; }
  // which 1 spindle, 2 coolant (the dialog copying the side panel's boxes).
  void SetSpindleCoolantState(int32_t which, int32_t value);

  // One step; returns the state after it.
  int32_t Step();
  // The classic window's left panel runs this instance: the side panel's own frame and error
  // handling, set-up pass, display timing and leaving apply.
  bool SidePanel = false;
  // The side panel's first set-up pass has filled the raster table.
  uint8_t RasterInitialised = 0;
  // 0 restarts the watchdog; a limit in ms shows error 100 once the state has not changed
  // for longer, and goes to idle.
  void StepTimeout(int32_t limit);
  // The push of manual mode: back to state 0, tracing a machine that was not there.
  void Reset(int32_t trace);

  // One axis to the windows (only when it changed since it was last shown).
  void ShowManualPosition(int32_t axis);
  void InvalidatePositionCache() { LastShownPosition = {-5, -6, -7, -8}; }
  void DisableManualControls();
  void EnableManualControls();

  // The engine's data model.
  int32_t ManuellZustand = 0;
  int32_t JogRasterIndex = 0;
  std::array<JogRasterSlot, kJogRasterSlots> JogRaster;
  int32_t ManualJogAxis = 0;
  std::array<std::string, 4> ManualCommandBuffers;
  std::array<std::string, kManualQueueLength> ManualCommandQueue;
  int32_t ManualQueueIndex = 0;
  int32_t JogReleased = 1;
  int32_t BrakeRequested = 0;
  uint8_t DialogShowPending = 0;
  int32_t ManualControlsEnabled = 1;
  int32_t ProbeBlockKind = 0;
  std::array<int32_t, 4> OfflineTarget = {0, 0, 0, 0};
  uint8_t OfflineFastStep = 0;
  uint8_t OfflineJogPlus = 0;
  uint8_t OfflineDiagXPlus = 0, OfflineDiagYPlus = 0;
  int32_t LeadInTick = 0, SensorPollTick = 0, DisplayRefreshTick = 0, KeepAliveTick = 0;
  int32_t SensorPollRetries = 0;
  std::array<int32_t, 4> LastShownPosition = {-999999, -999999, -999999, -999999};
  uint8_t SavedPositionDisplayShown = 0;
  uint8_t LastMachineNotReady = 0;
  int32_t HandwheelSpindleValue = 0;
  int32_t HandwheelErrorNo = 0;
  THandwheelMotion HandwheelMotion;
  uint8_t SavedNumLock = 0;
  uint8_t ToolLiftRunning = 0;
  // The targeted move opened the motion box (its spindle wait message).
  uint8_t TargetedMoveBoxShown = 0;
  // The targeted move leaves the spindle (coolant) off; it switched the spindle on itself.
  uint8_t SpindleSkipped = 0, CoolantSkipped = 0, TargetedSpindleStarted = 0;
  // The edge finder's positions in micrometres: where the probe move started, where the
  // contact stopped it, the four contacts of a bore and its centre.
  struct EdgeProbePositions {
    int32_t StartX = 0, StartY = 0, ContactX = 0, ContactY = 0;
    int32_t PlusX = 0, MinusX = 0, PlusY = 0, MinusY = 0, CentreX = 0, CentreY = 0;
  };
  EdgeProbePositions EdgeProbeData;
  double RotaryLimitLow = 0, RotaryLimitHigh = 0;
  uint8_t LastMotionShown = 0;
  // The end button was disabled by an offline simulation.
  uint8_t EndButtonDisabled = 0;
  // Under teach-in a controller error stays set for the teach-in machine: shown only once.
  int32_t TeachInErrorShown = 0;
  // The event code of the held jog key that started the running jog, and the one to press
  // again once the axes stand (after "alt" changed); 0 none.
  int32_t HeldKeyCode = 0;
  int32_t PendingKeyCode = 0;
  // The modifier keys and the torch-height control's Z inputs (556 / 555) are one for both
  // machines.
  static inline uint8_t InputAltHeld = 0, InputShiftHeld = 0;
  static inline int32_t ThcJogDownHeld = 0, ThcJogUpHeld = 0;
  // The machine and workpiece texts last shown per axis.
  std::array<std::string, 4> MachinePositionText, WorkPositionText;
  // The watchdog: the state seen at its last restart and the tick of that restart.
  int32_t WatchedState = -9999;
  int32_t WatchTick = 0;
  // The probe-plate measuring: the six points (X, Y, Z) of its touches, the plate's angle
  // in radians and the current leg's move-finished mark.
  std::array<std::array<int32_t, 3>, 6> ProbePlatePoints{};
  long double PlateAngle = 0;
  uint8_t PlateMoveDone = 0;
  // Point 5, the workpiece zero, from points 1 and 2 and the plate's angle.
  void ProbePlateGeometry();
  // The softstick (states 200..214): axis 0 starts (value 0) or ends (1) the mode, axes 1..4
  // set a target speed from a deflection and a speed level.
  void SetSoftstickSpeed(int32_t axis, int32_t value, int32_t level);
  SoftstickState Softstick;
  // An end call came while the mode was still starting or braking: it ends the mode at 203.
  uint8_t SoftstickEndPending = 0;
  // The read-back after a move-finished event has run: 203 shows its positions.
  uint8_t SoftstickReadBackShown = 1;

 public:
  // The speed cuts near the soft limits of continuous and follow mode.
  void HandwheelLimitRamp();
  void HandwheelLimitRamp2();

 private:
  void HandwheelWake();
  void StepHandwheel();
  void HandwheelDispatch();
  void HandwheelZeroFollowUp();
  void HandwheelFinish();
  // Shows a held stopping error and finishes handwheel mode; false when none is held.
  bool ShowHeldHandwheelError();
  void StepHandwheelMoves();
  void StepContinuous();
  void StepStepMode();
  void StepFollow();
  void StepLimitApproach();
  void SendVelocity(int32_t v);
  bool AtLimitInDirection() const;
  void SingleAxisJog(int32_t axis, int32_t plus, bool fast);
  void EndlessJog(int32_t axis, int32_t plus, int32_t profile);
  void RasterJog(int32_t axis, int32_t plus, int32_t profile);
  void PrepareZeroMove(int32_t kind);
  void PrepareTargetedMove();
  void PrepareProbeBlock(int32_t kind);
  void TakePlateResult();
  void ZeroPointEnd();
  void TakeReferenceTool();
  void ApplyBlockSurface();
  void StoreZeroIntoWorkOffset();

  void FillJogRaster();
  void StepState();
  void SidePanelFrame();
  void SidePanelErrors();
  void SidePanelEnd();
  void Unreference();
  void SetUp();
  void BuildProfileQueue();
  void Idle();
  void StepSingleAxis();
  void StepOffline();
  void StepProbeBlock();
  void EvaluateProbeBlock();
  void StepLegs();
  void StepDiagonal();
  void StepTargetedMove();
  void StepTargetedMoveEnd();
  void StepEdgeFinder();
  void StepProbePlate();
  void PlateLeg(const char* log, const std::string& line, int32_t next);
  void PlateProbe(const char* log, const std::string& line, int32_t next);
  void PlatePoll(int32_t axis, int32_t next);
  void PlateReply(int32_t axis, int32_t done, int32_t back);
  void PlateInputCheck(int32_t free);
  void PlateTouchWatch(int32_t axis, int32_t queried, int32_t braked);
  void PlateResult();
  void PlateFailure(int32_t error);
  void StepSensorApproach();
  void StepSoftstick();
  void SoftstickPass();
  void SensorQuery(int32_t next);
  void SensorReply(int32_t query, int32_t end, bool brakeAgain);
  void StepEdgeFinderEnd();
  void EdgeFinderReturn();
  void EdgeAxisQuery();
  void SendAcked(const std::string& line);
  void ErrorFrame();
  void LeaveOnError(int32_t error);

  void Send(const std::string& line);
  void PollAxis(int32_t axis);
  void PollLeg(const char* query);
  void OfflineDisplay(int32_t axis);
  bool OfflineMoveAxis(int32_t axis, int32_t step);
  void RasterBackToEndless();
  bool HeldButtonLost();
  // The stop rows both stops share (softstick, targeted move and its end); false: none.
  bool SharedStopRow();
  bool HandleRawCode(int32_t c);
  void HandleCommandCode(int32_t b);

  ManualWindow noWindow_;
  ManualWindow* window_ = &noWindow_;
};
