/*
 * Holds the one program-wide ManualMachine and exposes it under the program's older global names.
 * References bind those names to the engine's fields, and free functions forward to the member of
 * the same name. StopManBtn and StopMan also write a protocol line first. At start-up a static
 * object connects the engine to ProgramManualWindow, and RestoreProgramManualWindow connects it
 * again later. ManuellShowModal shows the manual dialog whenever DialogShowPending is set.
 */
#include "manual/ManualMove.h"

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "core/host/OnlineState.h"
#include "manual/ProgramManualWindow.h"
#include "ui/main/Quorvex.h"
#include "platform/NumLock.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

ManualMachine ManualEngine;
// Each name aliases the member itself, so a write through either changes the same value.
int32_t& ManuellZustand = ManualEngine.ManuellZustand;
int32_t& JogRasterIndex = ManualEngine.JogRasterIndex;
std::array<JogRasterSlot, kJogRasterSlots>& JogRaster = ManualEngine.JogRaster;
int32_t& ManualJogAxis = ManualEngine.ManualJogAxis;
std::array<std::string, 4>& ManualCommandBuffers = ManualEngine.ManualCommandBuffers;
std::array<std::string, kManualQueueLength>& ManualCommandQueue = ManualEngine.ManualCommandQueue;
int32_t& ManualQueueIndex = ManualEngine.ManualQueueIndex;
int32_t& JogReleased = ManualEngine.JogReleased;
int32_t& BrakeRequested = ManualEngine.BrakeRequested;
uint8_t& DialogShowPending = ManualEngine.DialogShowPending;
int32_t& ManualControlsEnabled = ManualEngine.ManualControlsEnabled;
int32_t& ProbeBlockKind = ManualEngine.ProbeBlockKind;
std::array<int32_t, 4>& OfflineTarget = ManualEngine.OfflineTarget;
uint8_t& ToolLiftRunning = ManualEngine.ToolLiftRunning;

uint8_t SpindleOn = 0, CoolantOn = 0, AuxOutputOn = 0, PilotLaserOn = 0;

namespace {
// Until the manual dialog implements the window side, the engine reaches the program's
// windows through this one.
ProgramManualWindow programWindow;
// Its constructor runs during this file's static initialisation, after ManualEngine above, so the
// window is set before any request.
struct WindowHookUp {
  WindowHookUp() { ManualEngine.SetWindow(&programWindow); }
} hookUp;
}  // namespace

// Undoes any SetWindow made by the manual dialog; a null window would fall back to the engine's
// own empty window.
void RestoreProgramManualWindow() { ManualEngine.SetWindow(&programWindow); }

void JogSlow(int32_t axis, int32_t plus) { ManualEngine.JogSlow(axis, plus); }
void JogFast(int32_t axis, int32_t plus) { ManualEngine.JogFast(axis, plus); }
void JogDiagonal(int32_t direction, int32_t fast) { ManualEngine.JogDiagonal(direction, fast); }
void SetJogRaster(int32_t index) { ManualEngine.SetJogRaster(index); }
void SetFreeJogStep(int32_t step) { ManualEngine.SetFreeJogStep(step); }
int32_t GetJogRaster() { return ManualEngine.GetJogRaster(); }
int32_t ClipToSoftLimits(int32_t axis, int32_t absolute, int32_t value) {
  return ManualEngine.ClipToSoftLimits(axis, absolute, value);
}
void MoveToZeropoint(int32_t kind) { ManualEngine.MoveToZeropoint(kind); }
void SetZeropoint(int32_t kind) { ManualEngine.SetZeropoint(kind); }
int32_t GetAxisPosition(int32_t axis) { return ManualEngine.GetAxisPosition(axis); }
void SetManuellIdle() { ManualEngine.SetManuellIdle(); }
int32_t GetManuellZustand() { return ManualEngine.GetManuellZustand(); }

void ResetManuellZustand(int32_t trace) { ManualEngine.Reset(trace); }
int32_t ManuellStep() { return ManualEngine.Step(); }
void ManuellStepTimeout(int32_t limit) { ManualEngine.StepTimeout(limit); }

void StopManBtn() {
  // The protocol line marks a stop coming through the program-wide entry rather than a direct
  // member call.
  ProtocolLine("StopManBtn : Manuell Dialog");
  ManualEngine.StopManBtn();
}

void StopMan() {
  ProtocolLine("StopMan Manuell Dialog");
  ManualEngine.StopMan();
}

void DisableManualControls() { ManualEngine.DisableManualControls(); }
void EnableManualControls() { ManualEngine.EnableManualControls(); }

void SwitchManualOutputs(int32_t which) { ManualEngine.SwitchManualOutputs(which); }
void EndeMan() { ManualEngine.EndeMan(); }
void HandleManualInputCodes() { ManualEngine.HandleManualInputCodes(); }
void ShowJogLabels() { ManualEngine.ShowJogLabels(); }
void ShowManualPosition(int32_t axis) { ManualEngine.ShowManualPosition(axis); }
void InvalidatePositionCache() { ManualEngine.InvalidatePositionCache(); }
int32_t GetHandwheelSpindleSpeed() { return ManualEngine.GetHandwheelSpindleSpeed(); }
void SetSpindleCoolantState(int32_t which, int32_t value) { ManualEngine.SetSpindleCoolantState(which, value); }

void ManuellShowModal() {
  // While a controller error is set, the flag is kept, so a later timer pass retries.
  if (!DialogShowPending || ControllerErrorNo != 0) return;
  // The flag is cleared even when the UI is no dialog, so showing happens at most once per
  // request.
  DialogShowPending = 0;
  if (ManualEngine.Window().ManualUiIsDialog()) {
    ProtocolLine("ManuellShowModal");
    ManualEngine.Window().ShowDialogModal();
  }
  if (ControllerOffline && Quorvex) Quorvex->ClearHandwheelEvents(1);
  // With NNL 0, the NumLock state saved in SavedNumLock is restored.
  if (ParamTable[P::NNL].value == 0) SetNumLock(ManualEngine.SavedNumLock != 0);
}
