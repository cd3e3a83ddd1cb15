/*
 * Reads the two image files, checks their trailing sum, cuts an opened image into 518-byte frames,
 * and reads the update keys from STUSB.SET. OpenImage loads a whole file into the slot of its kind
 * and moves past the header. NextImageFrame then walks that slot, so it must follow a successful
 * OpenImage, and each kind keeps its own position and frame counter. CheckImage rereads the file
 * and keeps no state.
 */
#include "core/engine/FirmwareImage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/engine/CoreEnvironment.h"

namespace {
constexpr size_t kHeader = 128;
constexpr size_t kChunk = 2058;
constexpr size_t kStartBytes = 10;
constexpr size_t kPayload = 512;

std::string folderOverride;

struct OpenedImage {
  std::vector<uint8_t> bytes;
  size_t position = 0;
  int frameCounter = 0;
};
OpenedImage opened[2];

OpenedImage& Opened(FirmwareImageKind kind) { return opened[kind == FirmwareImageKind::Firmware ? 0 : 1]; }

bool ReadAll(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Sums the first 514 bytes, including the two leading bytes, and stores the 32-bit sum high byte
// first in the last four bytes.
void PutSum(uint8_t* frame) {
  uint32_t sum = 0;
  for (int i = 0; i < kImageFrameSize - 4; ++i) sum += frame[i];
  for (int i = 0; i < 4; ++i) frame[kImageFrameSize - 4 + i] = static_cast<uint8_t>(sum >> (24 - 8 * i));
}

// Accepts a number in any form strtoul takes with base 0 (0x hex, leading-0 octal, decimal),
// followed only by spaces, tabs or a carriage return. An empty text or one with trailing other
// characters gives false.
bool Number(const std::string& text, unsigned long& value) {
  char* end = nullptr;
  value = std::strtoul(text.c_str(), &end, 0);
  while (end && (*end == ' ' || *end == '\t' || *end == '\r')) ++end;
  return end && end != text.c_str() && *end == '\0';
}
}  // namespace

void SetFirmwareImageFolder(const std::string& folder) { folderOverride = folder; }

std::string FirmwareImageFolder() {
  std::string folder = folderOverride.empty() ? CoreFolder() + "resources/" : folderOverride;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string FirmwareImagePath(FirmwareImageKind kind) {
  return FirmwareImageFolder() + (kind == FirmwareImageKind::Firmware ? "STUSBFW.BIN" : "STUSBBO.BIN");
}

bool CheckImage(FirmwareImageKind kind) {
  std::vector<uint8_t> bytes;
  if (!ReadAll(FirmwareImagePath(kind), bytes) || bytes.size() < kHeader + 4) return false;
  uint32_t sum = 0;
  // The header is part of the sum, and the sum wraps at 32 bits, as the trailer holds only 32
  // bits.
  for (size_t i = 0; i + 4 < bytes.size(); ++i) sum += bytes[i];
  const uint8_t* t = bytes.data() + bytes.size() - 4;
  const uint32_t trailer = static_cast<uint32_t>(t[0]) << 24 | static_cast<uint32_t>(t[1]) << 16 |
                           static_cast<uint32_t>(t[2]) << 8 | t[3];
  return trailer == sum;
}

bool OpenImage(FirmwareImageKind kind) {
  OpenedImage& image = Opened(kind);
  // Resetting the slot first discards any earlier position and frame count. A failed open
  // therefore leaves an empty slot, from which NextImageFrame returns 0.
  image = OpenedImage();
  if (!ReadAll(FirmwareImagePath(kind), image.bytes) || image.bytes.size() < kHeader + 4) {
    image.bytes.clear();
    return false;
  }
  image.bytes.resize(image.bytes.size() - 4);  // the trailer is no image data
  image.position = kHeader;
  return true;
}

int NextImageFrame(FirmwareImageKind kind, uint8_t frame[kImageFrameSize]) {
  OpenedImage& image = Opened(kind);
  const size_t remaining = image.bytes.size() > image.position ? image.bytes.size() - image.position : 0;
  // Counter 0 builds the start frame, 1 to 3 plain data frames and 4 the end frame, after which
  // the counter returns to 0. That makes five frames and 10 + 4 × 512 = 2058 image bytes per
  // chunk.
  switch (image.frameCounter) {
    case 0:
      // A chunk starts only when all 2058 of its bytes are left, so its later frames never read
      // past the data; a shorter tail is never sent.
      if (remaining < kChunk) return 0;
      frame[0] = 0xA0;
      frame[1] = 0xA1;
      std::memcpy(frame + 2, image.bytes.data() + image.position, kStartBytes);
      std::memset(frame + 2 + kStartBytes, 0xFF, kPayload - kStartBytes);
      image.position += kStartBytes;
      PutSum(frame);
      break;
    default:
      frame[0] = 0xA0;
      frame[1] = 0xA2;
      std::memcpy(frame + 2, image.bytes.data() + image.position, kPayload);
      image.position += kPayload;
      PutSum(frame);
      if (image.frameCounter == 4) {
        // The chunk's last frame is its end: a data frame whose two leading bytes change
        // after its sum was taken.
        if (kind == FirmwareImageKind::Firmware) {
          frame[0] = 0xA0;
          frame[1] = 0xA3;
        } else {
          frame[0] = 0xB3;
          frame[1] = 0xB0;
        }
        image.frameCounter = 0;
        return kImageFrameSize;
      }
      break;
  }
  ++image.frameCounter;
  return kImageFrameSize;
}

bool LoadFirmwareUpdateKeys(FirmwareUpdateKeys& keys) {
  std::ifstream in(FirmwareImageFolder() + "STUSB.SET", std::ios::binary);
  if (!in) return false;
  bool guard = false, acknowledgement = false;
  std::string line;
  // Lines without '=' or whose value is not a clean number are skipped. A key met twice keeps its
  // last valid value, and only trailing blanks of the key are trimmed.
  while (std::getline(in, line)) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    unsigned long value = 0;
    if (!Number(line.substr(eq + 1), value)) continue;
    if (key == "GUARD" && value <= 0xFFFFFFFFul) {
      for (int i = 0; i < 4; ++i) keys.guard[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
      guard = true;
    } else if (key == "ACK" && value <= 0xFF) {
      keys.acknowledgement = static_cast<uint8_t>(value);
      acknowledgement = true;
    }
  }
  // A value already written stays in keys even when the other key is missing and the result is
  // false.
  return guard && acknowledgement;
}
