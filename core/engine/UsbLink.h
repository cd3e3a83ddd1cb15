#pragma once
#include "core/engine/CoreLink.h"

// The controller link as the core sees it: the block ring, the link tick on its timer and
// the device found at the link start (FTDI kind or ST kind, the simulated controller when
// the program chose it).
class UsbLink : public CoreLink {
 public:
  void InitReal() override;
  void Shutdown() override;
  void StopTimer() override;
  void CheckLinkTimer() override;
  void CheckLinkStall() override;
  void EnqueueShortBlock(int32_t kind, int32_t count) override;
  uint8_t GetInputImage(int slot) override;
  void SetInputPortType(int slot, int32_t type) override;
  void SetOutputPortType(int slot, int32_t type) override;
  void ConfigureSpecialOutputs(int32_t port219, uint8_t mask219, int32_t port218, uint8_t mask218) override;
  int32_t GetLinkAxisPosition(int axis) override;
  void SetLinkAxisPosition(int axis, int32_t steps) override;
  int32_t MotionPending() override;
  void StopAtOnce() override;
  int32_t GetExecutingFlag() override;
  int32_t GetMoveMark() override;
  int32_t GetPwmValue() override;
  int32_t GetAnalogValue() override;
  int32_t GetSentSpindleValue() override;
  void ClearSentSpindleValue() override;
  void SetLineMarkCount(int32_t count) override;
  void SetMotionFlag() override;
  void ClearMotionFlag() override;
  std::string HardwareNumberText() override;
  int32_t GetFlushFlag() override;
  int32_t IsBraked() override;
  int32_t GetLineMarkCount() override;
  int32_t GetInzeiger() override;
  int32_t GetOutzeiger() override;
  uint32_t NextReleaseTime() override;
  int32_t GetDynamicOverride() override;
  void SetDynamicOverride(int32_t value) override;
  int32_t GetSpindleOverride() override;
  void SetSpindleOverrideValue(int32_t value) override;
  void SendSpindleOverride(int32_t value) override;
  void SetOutputRequest(int32_t bits) override;
  uint32_t FirmwareVersion() override;
  bool UsesSerialPort() override;
};

// The program's one controller link.
UsbLink& ControllerLink();
