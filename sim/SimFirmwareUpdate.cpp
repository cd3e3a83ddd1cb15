/*
 * Recognises the writes of an ST-kind firmware update and answers them, keeping its armed,
 * boot-loader and frame state between calls and writing version changes back into the controller's
 * shared settings. The guard command arms it. A0 A4 then either enters the boot loader, or acts as
 * the restart after frames sent outside it. 518-byte frames are checked by their trailing sum and
 * answered with one status byte and nine zeros. Only inside the boot loader are 85 01 and 09
 * taken.
 */
#include "sim/SimFirmwareUpdate.h"

#include <cstdio>

namespace {
// A frame is two kind bytes, 512 summed bytes, then a 4-byte big-endian sum in its last four
// bytes.
constexpr size_t kFrame = 518;

// A chunk's end frame carries the sum it had as a data frame (0xA0, 0xA2).
bool FrameSumMatches(const uint8_t* f) {
  // End frames (A0 A3 or B3 B0) start the sum from A0 A2 instead of from their own kind bytes.
  const bool end = (f[0] == 0xA0 && f[1] == 0xA3) || (f[0] == 0xB3 && f[1] == 0xB0);
  uint32_t sum = end ? 0xA0u + 0xA2u : static_cast<uint32_t>(f[0]) + f[1];
  for (size_t i = 2; i < kFrame - 4; ++i) sum += f[i];
  const uint32_t carried = static_cast<uint32_t>(f[514]) << 24 | static_cast<uint32_t>(f[515]) << 16 |
                           static_cast<uint32_t>(f[516]) << 8 | f[517];
  return sum == carried;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
}  // namespace

bool SimFirmwareUpdate::Take(const uint8_t* data, size_t length, std::vector<uint8_t>& answer, std::string& journal) {
  // The update command is exactly ten bytes with six fixed leading bytes, then a big-endian guard;
  // a wrong guard disarms and answers 1, 0.
  if (length == 10 && data[0] == 0xC9 && data[1] == 0xC8 && data[2] == 0 && data[3] == 0 && data[4] == 0 &&
      data[5] == 1) {
    const uint32_t guard = static_cast<uint32_t>(data[6]) << 24 | static_cast<uint32_t>(data[7]) << 16 |
                           static_cast<uint32_t>(data[8]) << 8 | data[9];
    armed_ = guard == settings_.updateGuard;
    answer.push_back(armed_ ? 0 : 1);
    answer.push_back(armed_ ? static_cast<uint8_t>(settings_.updateAcknowledgement) : 0);
    journal = armed_ ? "Update" : "Update refused";
    return true;
  }
  if (length == kFrame && (data[0] == 0xA0 || data[0] == 0xB3)) {
    char kind[8];
    std::snprintf(kind, sizeof kind, "%02X%02X", data[0], data[1]);
    // Frames are counted from 0 over every frame seen, refused or not, so the refused index
    // matches the frame's place in Frames().
    const bool taken = FrameSumMatches(data) && static_cast<int>(frames_.size()) != refuseFrame_;
    frames_.emplace_back(kind);
    // A frame taken while not in the boot loader marks the next A0 A4 as the restart after a new
    // boot loader was written.
    if (!bootLoader_) bootLoaderFrames_ = true;
    answer.push_back(taken ? 0 : 1);
    answer.resize(answer.size() + 9, 0);
    journal = std::string("Frame ") + kind + (taken ? "" : " refused");
    return true;
  }
  // Pending boot-loader frames win over an armed update; with neither, the write is journaled as a
  // restart and no state changes.
  if (length == 2 && data[0] == 0xA0 && data[1] == 0xA4) {
    if (bootLoaderFrames_) {
      // The firmware has written the new boot loader and restarts.
      settings_.bootLoader = 104;
      bootLoaderFrames_ = false;
      journal = "Restart";
    } else if (armed_) {
      bootLoader_ = true;
      armed_ = false;
      journal = "Boot loader";
    } else {
      journal = "Restart";
    }
    return true;
  }
  // Outside the boot loader, any other write goes back to the controller's normal commands.
  if (!bootLoader_) return false;
  if (length == 2 && data[0] == 0x85 && data[1] == 0x01) {
    settings_.firmware = settings_.updatedFirmware;
    bootLoader_ = false;
    journal = "Firmware written";
    return true;
  }
  if (length == 1 && data[0] == 0x09) {
    PutBigEndian(answer, settings_.bootLoader);
    journal = "Boot loader version";
    return true;
  }
  // Inside the boot loader, every other write is swallowed with no answer.
  journal = "Boot loader ignores";
  return true;
}
