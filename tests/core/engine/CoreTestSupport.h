#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/engine/CoreLink.h"

// A link that stands for a found controller: the core's replies pass, and the test sets
// the input images, the motion state and the hardware number and sees the short blocks.
class StubLink : public CoreLink {
 public:
  void InitReal() override;
  void Shutdown() override { ++shutdowns; }
  void CheckLinkTimer() override { ++timerChecks; }
  void CheckLinkStall() override { ++stallChecks; }
  void EnqueueShortBlock(int32_t kind, int32_t count) override { blocks.emplace_back(kind, count); }
  uint8_t GetInputImage(int slot) override { return slot >= 0 && slot <= 16 ? inputImage[slot] : 0; }
  void SetInputPortType(int slot, int32_t type) override {
    if (slot >= 0 && slot <= 16) inputTypes[slot] = type;
  }
  void SetOutputPortType(int, int32_t) override {}
  void ConfigureSpecialOutputs(int32_t, uint8_t, int32_t, uint8_t) override { ++specialConfigs; }
  int32_t GetLinkAxisPosition(int axis) override { return axis >= 0 && axis < 4 ? position[axis] : 0; }
  void SetLinkAxisPosition(int axis, int32_t steps) override {
    if (axis >= 0 && axis < 4) position[axis] = steps;
  }
  int32_t MotionPending() override { return motionPending; }
  void StopAtOnce() override {
    ++stops;
    motionPending = 0;
  }
  int32_t GetExecutingFlag() override { return executing; }
  int32_t GetMoveMark() override { return moveMark; }
  int32_t GetPwmValue() override { return pwm; }
  int32_t GetAnalogValue() override { return analog; }
  int32_t GetSentSpindleValue() override { return spindle; }
  void ClearSentSpindleValue() override { spindle = 0; }
  void SetLineMarkCount(int32_t) override {}
  void SetMotionFlag() override { motionFlag = true; }
  void ClearMotionFlag() override { motionFlag = false; }
  // Reads as 00000 until the link has started, as a real link does.
  std::string HardwareNumberText() override { return started ? hardwareNumber : "00000"; }

  bool started = false;
  std::string hardwareNumber = "00000";
  uint8_t inputImage[17] = {};
  int32_t inputTypes[17] = {};
  int32_t position[4] = {0, 0, 0, 0};
  int32_t motionPending = 0;
  int32_t executing = 0;
  int32_t moveMark = 0;
  int32_t pwm = 0;
  int32_t analog = 0;
  int32_t spindle = 0;
  bool motionFlag = false;
  int shutdowns = 0;
  int timerChecks = 0;
  int stallChecks = 0;
  int stops = 0;
  int specialConfigs = 0;
  std::vector<std::pair<int32_t, int32_t>> blocks;
};

// A core in its own folder on the manual clock, opened through the channel.
class CoreEngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the channel (and so starts the core); files for the core folder are written first.
  void Open();
  void Close();
  // Puts the text into the channel, runs one full core cycle, returns what was answered.
  std::string Send(const std::string& text);
  // Everything waiting in the reply ring.
  std::string Replies();
  // Runs cycles, advancing the manual clock by stepMs before each.
  void Cycles(int count, uint32_t stepMs = 1);
  std::string CoreFile(const char* name) const { return folder + name; }
  // A system file of the given lines, padded with comment lines to a readable size.
  static std::string SystemFileText(const std::vector<std::string>& lines);
  std::string CoreLogText() const;

  std::string folder;
  StubLink link;
  bool opened = false;
};

// The protocol lines the core wrote (its start-up trace and its ring notes).
std::vector<std::string>& CoreProtocolLines();
