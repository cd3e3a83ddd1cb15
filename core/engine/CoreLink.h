#pragma once
#include <cstdint>
#include <string>

// What the core needs of the controller link: the block ring's short blocks, the link's
// input images and axis positions, its motion state and its start and close. The link
// implements it; without a device the no-device link stands in, which reports that no
// controller was found (the core then answers error 400 once and falls silent).
// Everything is called inside the core: in its start and shutdown, and in the core cycle
// under the core lock; CheckLinkTimer is called on the user-interface thread.
class CoreLink {
 public:
  virtual ~CoreLink() = default;

  // Starts the link once per program run and reports the connection state
  // (SetCoreConnectionState 10 found, 11 not found).
  virtual void InitReal() = 0;
  // Stops at once and closes the link.
  virtual void Shutdown() = 0;
  // Stops the link's timer and waits for a tick that is running to end (the shutdown's
  // first step, so that no cycle runs on the timer thread while it switches the outputs).
  virtual void StopTimer() {}
  // Restarts the link's timer when it has not ticked for a while (user-interface thread).
  virtual void CheckLinkTimer() {}
  // Run by the core every 200 ms.
  virtual void CheckLinkStall() {}

  // Queues a control block (kind 1 spindle, 2 line mark, 4 outputs, 5 output byte,
  // 6 dwell of 50 ms count times, 7 direction set, 10 probe stop).
  virtual void EnqueueShortBlock(int32_t kind, int32_t count) = 0;

  // The raw input byte of an input slot (1..16) as last read from the controller.
  virtual uint8_t GetInputImage(int slot) = 0;
  // Port types of the slots and the pins of outputs 219 and 218.
  virtual void SetInputPortType(int slot, int32_t type) = 0;
  virtual void SetOutputPortType(int slot, int32_t type) = 0;
  virtual void ConfigureSpecialOutputs(int32_t port219, uint8_t mask219, int32_t port218, uint8_t mask218) = 0;

  // Axis positions in steps (0..3: X, Y, Z, U).
  virtual int32_t GetLinkAxisPosition(int axis) = 0;
  virtual void SetLinkAxisPosition(int axis, int32_t steps) = 0;

  virtual int32_t MotionPending() = 0;
  virtual void StopAtOnce() = 0;
  virtual int32_t GetExecutingFlag() = 0;
  virtual int32_t GetMoveMark() = 0;
  virtual int32_t GetPwmValue() = 0;
  virtual int32_t GetAnalogValue() = 0;
  // The spindle speed value the link sent last; the core clears it on a drive alarm.
  virtual int32_t GetSentSpindleValue() = 0;
  virtual void ClearSentSpindleValue() = 0;

  virtual void SetLineMarkCount(int32_t count) = 0;
  virtual void SetMotionFlag() = 0;
  virtual void ClearMotionFlag() = 0;

  // The controller's hardware number as five digits; "00000" before the link has read it.
  virtual std::string HardwareNumberText() = 0;

  // What the query lines read and set of the link. A link without a controller has no
  // overrides, no queue and stands braked.
  virtual int32_t GetFlushFlag() { return 0; }
  virtual int32_t IsBraked() { return 1; }
  virtual int32_t GetLineMarkCount() { return 0; }
  virtual int32_t GetInzeiger() { return 0; }
  virtual int32_t GetOutzeiger() { return 0; }
  virtual uint32_t NextReleaseTime() { return 0; }
  virtual int32_t GetDynamicOverride() { return 0; }
  virtual void SetDynamicOverride(int32_t) {}
  virtual int32_t GetSpindleOverride() { return 0; }
  virtual void SetSpindleOverrideValue(int32_t) {}
  virtual void SendSpindleOverride(int32_t) {}
  // Move-block flags: 0 clears them, other values are ORed in.
  virtual void SetOutputRequest(int32_t) {}
  // The controller's firmware version, 0 before the link has read it.
  virtual uint32_t FirmwareVersion() { return 0; }
  // True when the link runs over the controller's virtual COM port (the ST kind).
  virtual bool UsesSerialPort() { return false; }
};

// The link in use; the default link until one is set. The link must outlive its use.
CoreLink& Link();
void SetCoreLink(CoreLink* link);  // nullptr: back to the default link
// The link used while none is set: the no-device link until the program names its own.
void SetDefaultCoreLink(CoreLink* link);  // nullptr: the no-device link

// No controller: the start reports connection state 11, everything else is idle.
class NoDeviceLink : public CoreLink {
 public:
  void InitReal() override;
  void Shutdown() override { started_ = false; }
  void EnqueueShortBlock(int32_t, int32_t) override {}
  uint8_t GetInputImage(int) override { return 0; }
  void SetInputPortType(int, int32_t) override {}
  void SetOutputPortType(int, int32_t) override {}
  void ConfigureSpecialOutputs(int32_t, uint8_t, int32_t, uint8_t) override {}
  int32_t GetLinkAxisPosition(int axis) override { return axis >= 0 && axis < 4 ? positions_[axis] : 0; }
  void SetLinkAxisPosition(int axis, int32_t steps) override {
    if (axis >= 0 && axis < 4) positions_[axis] = steps;
  }
  int32_t MotionPending() override { return 0; }
  void StopAtOnce() override {}
  int32_t GetExecutingFlag() override { return 0; }
  int32_t GetMoveMark() override { return 0; }
  int32_t GetPwmValue() override { return 0; }
  int32_t GetAnalogValue() override { return 0; }
  int32_t GetSentSpindleValue() override { return 0; }
  void ClearSentSpindleValue() override {}
  void SetLineMarkCount(int32_t) override {}
  void SetMotionFlag() override {}
  void ClearMotionFlag() override {}
  std::string HardwareNumberText() override { return "00000"; }

 private:
  bool started_ = false;
  int32_t positions_[4] = {0, 0, 0, 0};
};
