#pragma once
#include <cstdint>
#include <string>

// The two controller images of the firmware update, files in the program's resources
// folder: a 128-byte header that is not sent, whole chunks of 2058 bytes, and a 4-byte
// trailer holding the sum of all bytes before it, high byte first. They are passed to the
// controller as they are, five 518-byte frames per chunk.

enum class FirmwareImageKind { Firmware, BootLoader };

constexpr int kImageFrameSize = 518;

// The folder of the images and their settings (with a trailing '/'); the core folder's
// resources/ unless set.
void SetFirmwareImageFolder(const std::string& folder);
std::string FirmwareImageFolder();
// The file names: STUSBFW.BIN, STUSBBO.BIN.
std::string FirmwareImagePath(FirmwareImageKind kind);

// True when the image's trailer equals the sum of the bytes before it.
bool CheckImage(FirmwareImageKind kind);
// Reads the image and places its read position after the header; false when it cannot be read.
bool OpenImage(FirmwareImageKind kind);
// Builds the next frame into frame and returns 518, or 0 when fewer than 2058 image bytes
// remain at a chunk start.
int NextImageFrame(FirmwareImageKind kind, uint8_t frame[kImageFrameSize]);

// The values the controller's firmware expects in the update command and answers with:
// the 4-byte guard value and the acknowledgement byte. They come with the images, in
// STUSB.SET beside them ("GUARD=0x........", "ACK=0x.."); false when either is missing.
struct FirmwareUpdateKeys {
  uint8_t guard[4] = {0, 0, 0, 0};
  uint8_t acknowledgement = 0;
};
bool LoadFirmwareUpdateKeys(FirmwareUpdateKeys& keys);
