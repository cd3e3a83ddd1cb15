#pragma once
#include <cstdint>

// The controller link's periodic step and its wire commands.

// Short command codes.
enum ShortCommand : uint8_t {
  kCmdIdle = 0,
  kCmdStop = 1,
  kCmdSpindleOverride = 3,
  kCmdReset = 4,
  kCmdKonfig = 7,
  kCmdStatus = 8,
  kCmdVersion = 9,
  kCmdToggle = 10,
  kCmdSerial = 48,
  kCmdDebounce = 53,
  kCmdEStop = 54,
};

// Packet types.
enum PacketType : uint8_t {
  kPacketSpindle = 0x16,  // 8 bytes, "Dreh"
  kPacketOutputs = 0x17,  // 11 bytes, "Out"
  kPacketProbe = 0x19,    // 8 bytes, "NxtStp"
  kPacketMove = 0x20,     // 11 bytes, "Move" / "Wait"
};
constexpr uint8_t kTrailerIdle = 0;
constexpr uint8_t kTrailerReset = 8;
constexpr uint32_t kDwellPacketTime = 50000;

// One link step: read and process the status records, release acknowledged blocks, keep
// the link alive and, with packing allowed, pack queued blocks into one batch.
void LinkTick(int packingAllowed);

// Writes a one- or two-byte command to the controller and logs it.
void SendShortCommand(uint8_t command, int32_t argument, int length);
// Writes a packet batch.
void WritePacketBatch(const uint8_t* data, int length);
// Core-log line for a failed driver call (only the first five of a program run count).
void LogFtError(int where, uint32_t status);
// The core-log prefix "%07d-%03d   ".
void LogTimeStamp();

// One more acknowledgement owed by the controller (the 70 ms wait starts with the first).
void AddOutstanding();

// Logs the index line of the stop operations.
void LogIndexLine();

// The input image bytes of slots 1 and 2 from the controller's input word.
void InputImagesFromWord(uint32_t word, uint8_t& image1, uint8_t& image2);
