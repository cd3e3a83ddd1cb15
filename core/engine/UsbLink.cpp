/*
 * Adapts the core's CoreLink interface to the link layer. Most overrides forward their arguments
 * unchanged to the global function of the same name. A few read or clear link variables directly.
 * ControllerLink hands out the single instance.
 */
#include "core/engine/UsbLink.h"

#include "core/engine/BlockRing.h"
#include "core/engine/CoreClock.h"
#include "core/engine/LinkStart.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkTimer.h"
#include "core/engine/LinkWorkArea.h"

namespace {
// The core's waits keep the link served (the reload's waits run inside a core cycle).
void ServeDuringWait() { ServiceLinkDuringWait(); }
}  // namespace

// The wait service is installed before the global InitReal runs, so every core wait from then on
// keeps the link served.
void UsbLink::InitReal() {
  SetCoreWaitService(&ServeDuringWait);
  ::InitReal();
}
// The :: prefix selects the global function. Without it, the name would resolve to this member and
// the method would call itself.
void UsbLink::Shutdown() { ::ShutdownLink(); }
void UsbLink::StopTimer() { ::KillLinkTimer(); }
void UsbLink::CheckLinkTimer() { ::CheckLinkTimer(); }
void UsbLink::CheckLinkStall() { ::CheckLinkStall(); }
void UsbLink::EnqueueShortBlock(int32_t kind, int32_t count) { ::EnqueueShortBlock(kind, count); }
uint8_t UsbLink::GetInputImage(int slot) { return ::GetInputImage(slot); }
void UsbLink::SetInputPortType(int slot, int32_t type) { ::SetInputPortType(slot, type); }
void UsbLink::SetOutputPortType(int slot, int32_t type) { ::SetOutputPortType(slot, type); }
void UsbLink::ConfigureSpecialOutputs(int32_t p219, uint8_t m219, int32_t p218, uint8_t m218) {
  ::ConfigureSpecialOutputs(p219, m219, p218, m218);
}
int32_t UsbLink::GetLinkAxisPosition(int axis) { return ::GetLinkAxisPosition(axis); }
void UsbLink::SetLinkAxisPosition(int axis, int32_t steps) { ::SetLinkAxisPosition(axis, steps); }
int32_t UsbLink::MotionPending() { return ::MotionPending(); }
void UsbLink::StopAtOnce() { sofort_halten(false); }
int32_t UsbLink::GetExecutingFlag() { return ::GetExecutingFlag(); }
int32_t UsbLink::GetMoveMark() { return ::GetMoveMark(); }
int32_t UsbLink::GetPwmValue() { return ::GetPwmValue(); }
int32_t UsbLink::GetAnalogValue() { return ::GetAnalogValue(); }
// A negative packed spindle value reads as 0, and ClearSentSpindleValue resets the field to 0.
int32_t UsbLink::GetSentSpindleValue() { return LinkVars.spindlePacked > 0 ? LinkVars.spindlePacked : 0; }
void UsbLink::ClearSentSpindleValue() { LinkVars.spindlePacked = 0; }
void UsbLink::SetLineMarkCount(int32_t count) { ::SetLineMarkCount(count); }
void UsbLink::SetMotionFlag() { ::SetMotionFlag(); }
void UsbLink::ClearMotionFlag() { ::ClearMotionFlag(); }
// Returns a copy of the global text.
std::string UsbLink::HardwareNumberText() { return ::HardwareNumberText; }
int32_t UsbLink::GetFlushFlag() { return ::GetFlushFlag(); }
int32_t UsbLink::IsBraked() { return ::IsBraked(); }
int32_t UsbLink::GetLineMarkCount() { return ::GetLineMarkCount(); }
int32_t UsbLink::GetInzeiger() { return ::GetInzeiger(); }
int32_t UsbLink::GetOutzeiger() { return ::GetOutzeiger(); }
uint32_t UsbLink::NextReleaseTime() { return ::NextReleaseTime(); }
int32_t UsbLink::GetDynamicOverride() { return ::GetDynamicOverride(); }
void UsbLink::SetDynamicOverride(int32_t value) { ::SetDynamicOverride(value); }
int32_t UsbLink::GetSpindleOverride() { return ::GetSpindleOverride(); }
void UsbLink::SetSpindleOverrideValue(int32_t value) { ::SetSpindleOverrideValue(value); }
void UsbLink::SendSpindleOverride(int32_t value) { ::SendSpindleOverride(value); }
void UsbLink::SetOutputRequest(int32_t bits) { ::SetOutputRequest(bits); }
uint32_t UsbLink::FirmwareVersion() { return static_cast<uint32_t>(LinkFirmwareVersion); }
bool UsbLink::UsesSerialPort() { return LinkIsSerialKind(); }

// A function-local static is constructed on the first call, with initialisation that is
// thread-safe under C++11, and the same object is returned on every later call.
UsbLink& ControllerLink() {
  static UsbLink link;
  return link;
}
