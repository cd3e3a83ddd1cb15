#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/SimSettings.h"

// The firmware update as an ST-kind controller takes it: the update command with its guard
// value, the restart into the boot loader, the 518-byte frames checked by their sum and
// answered with 10 bytes, the end of the firmware and the boot loader written by the new
// firmware. Not thread-safe: the controller calls it under its own lock.
class SimFirmwareUpdate {
 public:
  explicit SimFirmwareUpdate(SimSettings& settings) : settings_(settings) {}

  // Takes one write when it belongs to the update (answers appended, a journal entry
  // given); false leaves it to the controller's normal commands.
  bool Take(const uint8_t* data, size_t length, std::vector<uint8_t>& answer, std::string& journal);
  // The frame of this number (counted from 0 over the whole update) is refused.
  void RefuseFrame(int index) { refuseFrame_ = index; }
  // The kind bytes of every frame taken, in order ("A0A1", ..., "B3B0").
  const std::vector<std::string>& Frames() const { return frames_; }
  bool InBootLoader() const { return bootLoader_; }

 private:
  SimSettings& settings_;
  bool armed_ = false;
  bool bootLoader_ = false;
  bool bootLoaderFrames_ = false;
  int refuseFrame_ = -1;
  std::vector<std::string> frames_;
};
