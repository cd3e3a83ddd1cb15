#pragma once
#include <cstdint>
#include <string>

// The simulated controller's settings: its identity on the wire and its machine model.
// Positions are in motor steps of the machine's own coordinates: machine = direction x the
// sum of the step fields the controller ran (direction -1 matches a core axis without
// direction inversion, whose positions are the negated step sums). An input bit of -1 is
// not wired. Input bits 0..9 are the bits of the status record's input word.
enum class SimKind { Ftdi, St };

struct SimAxis {
  int32_t start = 0;             // machine position at power-on
  int32_t direction = -1;        // machine position = direction x step sum
  int32_t reference = 0;         // the reference switch is active at or below this position
  int referenceBit = -1;
  int32_t minusLimit = -3000;    // the minus-end limit switch is active at or below this
  int minusLimitBit = -1;
  int32_t plusLimit = 303000;    // the plus-end limit switch is active at or above this
  int plusLimitBit = -1;
};

// A workpiece block whose sides the probe tip touches: its X/Y extent and its top Z.
struct SimBlock {
  int32_t minX = 0, maxX = 0, minY = 0, maxY = 0, top = 0;
};

// A bore in a ring of material as wide as its radius: centre, radius and the Z of its rim.
// Below the rim the tip touches the wall from inside.
struct SimBore {
  bool present = false;
  int32_t x = 0, y = 0, radius = 0, top = 0;
};

struct SimSettings {
  SimKind kind = SimKind::Ftdi;
  bool deviceAttached = true;              // false: no device at all
  std::string description = "TarUSB-Kesmar";
  std::string serialNumber = "1000142";   // read by the link as hardware number 10001
  uint32_t hardwareNumber = 10001;        // ST kind: the answer to "Serial"
  uint32_t firmware = 18040002;           // eight decimal digits, sent as BCD bytes
  int stPort = 0;                         // ST kind: the COM port index the pseudo-terminal stands for
  // ST kind, the firmware update: the guard value the update command must carry and the
  // acknowledgement byte the controller answers it with, the boot loader's version, and
  // the firmware version the controller reports once the update has been written.
  uint32_t updateGuard = 0x51A7C0DE;
  uint32_t updateAcknowledgement = 0x5A;
  uint32_t bootLoader = 104;
  uint32_t updatedFirmware = 18040002;
  SimAxis axes[4];
  // The workpiece surface the probe trips on: a plane through probeSurface at machine X and
  // Y 0, changing by probeSlopeX and probeSlopeY per 1000 of X and Y. Machine Z grows
  // downwards: the probe is active at and beyond the surface.
  int32_t probeSurface = 40000;
  int32_t probeSlopeX = 0;
  int32_t probeSlopeY = 0;
  int probeBit = 5;
  // Side probing: the tip (its radius) trips the probe at a block's sides or a bore's wall
  // once it is at or below their top (Z grows downwards).
  static constexpr int kBlocks = 4;
  SimBlock blocks[kBlocks];
  int blockCount = 0;
  SimBore bore;
  int32_t probeTipRadius = 1500;
  // The tool-length sensor: a pad at X/Y with a radius; the tool trips it from its top Z on (Z grows downwards).
  int32_t toolSensorX = 250000;
  int32_t toolSensorY = 10000;
  int32_t toolSensorRadius = 2000;
  int32_t toolSensorTop = 8000;
  int toolSensorBit = 5;
  int guardBit = 7;                       // guard input (inactive unless forced)
  bool guardActive = false;
  int stopBit = 8;                        // stop input
  bool stopActive = false;
  int32_t initialSequence = 0;            // the packet number the controller reports at power-on

  SimSettings();
};

// Reads "key = value" lines ("*" or "#" starts a comment) over the defaults; unknown keys
// and bad values are skipped. errors counts the lines that were not taken.
SimSettings ParseSimSettings(const std::string& text, int* errors = nullptr);
// The settings file beside the program (QUORVEX.SIM, named after the program file); the
// defaults when there is none.
std::string SimSettingsPath();
SimSettings LoadSimSettings();
