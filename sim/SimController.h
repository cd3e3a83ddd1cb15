#pragma once
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "sim/SimFirmwareUpdate.h"
#include "sim/SimSettings.h"

// The simulated motion controller. It takes every write of the link whole (a short command
// or a batch of packets with its trailer), queues the packets, runs the moves on its own
// device clock by summing their step fields, switches the spindle and the outputs, arms
// probe stops and answers with one status record for each item that asks for one. Its
// device clock follows the program clock (timeGetTime): real time in the program, the
// manual clock in tests. Safe to call from any thread.
class SimController {
 public:
  explicit SimController(const SimSettings& settings = SimSettings());

  // Host to device: one write.
  void Receive(const uint8_t* data, size_t length);
  // Device to host: bytes waiting, and reading them.
  size_t Pending();
  size_t Take(uint8_t* buffer, size_t length);
  // Drops n waiting bytes (a record cut short on the wire).
  void Discard(size_t n);
  // Runs the machine up to the present program clock.
  void Advance();

  // The machine.
  int32_t MachinePosition(int axis);   // machine coordinates
  int32_t StepSum(int axis);           // the controller's own position: the sum of the steps run
  uint32_t InputWord();
  uint8_t OutputByte(int index);       // 0..3: the four output bytes of the last Out packet
  int32_t Spindle();                   // spindle value of the last Dreh packet reached
  int32_t SpindleOverride();
  size_t QueuedPackets();
  bool ProbeTripped();
  int32_t ReachedSequence();
  const SimSettings& Settings() const { return settings_; }
  // Every command and packet as it was received, in words ("Vers", "Move 12 3000 -3 0 0 0").
  std::vector<std::string> Journal();
  void ClearJournal();

  // Faults on request.
  void SetSilent(bool silent);                // no answers and no records at all
  void LoseRecords(int count);                // the next records are not sent
  void RequestReset();                        // status bits 0x22 until "Status" or "Reset"
  void StResyncPulse();                       // ST: status bit 8 in the next record only
  void StReset();                             // ST: status bit 11 (a controller reset) until "Reset"
  void ForceInput(int bit, int level);        // -1: back to the model
  void SetMachinePosition(int axis, int32_t position);

  // ST kind, the firmware update: the frame of this number (from 0) is refused; the kind
  // bytes of the frames taken; whether the boot loader runs.
  void RefuseUpdateFrame(int index);
  std::vector<std::string> UpdateFrames();
  bool InBootLoader();

 private:
  struct Packet {
    uint8_t type = 0;
    int32_t sequence = 0;
    uint32_t time = 0;  // us (moves and waits)
    int8_t steps[4] = {0, 0, 0, 0};
    uint16_t value = 0;
    uint8_t argument = 0;
    uint8_t outputs[4] = {0, 0, 0, 0};
    uint32_t events = 0;   // step events done of this packet
    uint64_t elapsed = 0;  // us run of this packet
    bool started = false;
  };

  void AdvanceLocked();
  void Command(uint8_t command, uint8_t argument, bool hasArgument);
  void QueuePacket(const Packet& p);
  void StopAtOnce();
  void Record();
  void Answer4(uint32_t value);
  void Log(const std::string& text);
  bool RunPacket(Packet& p, uint64_t budget, uint64_t& used);
  int InputLevel(int bit);
  // The height of the probe's surface plane at machine X and Y.
  int64_t ProbeSurfaceAt(int32_t x, int32_t y) const;
  // The tip at X, Y, Z touches a block's side or the bore's wall.
  bool TipTouchesWorkpiece(int32_t x, int32_t y, int32_t z) const;
  uint32_t StatusWord();
  int32_t Machine(int axis) const { return settings_.axes[axis].direction * position_[axis]; }
  static uint32_t Bcd(uint32_t decimal);

  std::mutex mutex_;
  SimSettings settings_;
  SimFirmwareUpdate update_{settings_};
  std::deque<uint8_t> toHost_;
  std::deque<Packet> queue_;
  int32_t position_[4] = {0, 0, 0, 0};
  int32_t stepBase_[4] = {0, 0, 0, 0};  // positions at the start of the running packet
  uint8_t outputs_[4] = {0, 0, 0, 0};
  int32_t spindle_ = 0;
  int32_t spindleOverride_ = 128;
  int32_t lastSequence_ = 0;
  int8_t probeCode_ = 0;
  int probeLevelBefore_ = 0;
  bool halted_ = false;
  bool started_ = false;
  uint32_t lastMs_ = 0;
  bool silent_ = false;
  int loseRecords_ = 0;
  bool resetRequest_ = false;
  bool resyncPulse_ = false;
  bool stResetBit_ = false;
  int forced_[32];
  std::vector<std::string> journal_;
};
