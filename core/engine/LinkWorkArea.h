#pragma once
#include <cstdint>

// The hand-over between the core, which plans moves, and the link, which packs them into
// packets: the block ring, held as parallel columns of 65536 entries (index = block number
// & 0xFFFF), and the fields that both sides share. One allocation made at link start and
// reached through pAppPtr, which is null while the link is closed.
constexpr int kBlockRingSize = 65536;
constexpr int32_t kBlockRingMask = 0xFFFF;

// Block times 0..10 are control kinds; a time above 10 is a move block's step period.
enum BlockKind : uint32_t {
  kBlockSpindle = 1,     // argument: spindle value 0..255
  kBlockLineMark = 2,    // argument 0: line mark; +-(axis + 1): backlash marker
  kBlockOutputs = 4,     // argument 0: send the output images; +-n: output n on / off
  kBlockOutputByte = 5,  // argument: outputs 242..249 from its bits
  kBlockDwell = 6,       // 50 ms
  kBlockDirection = 7,   // pattern: the first step pattern of a move
  kBlockProbeStop = 10,  // argument: pin code, 0 = none
};
constexpr uint32_t kLastControlKind = 10;
constexpr uint8_t kControlPattern = 85;

struct LinkWorkAreaData {
  // An output block carries a signed output number up to 255, so the argument column is
  // 16 bits wide. A move block's argument: bit 0 the ramp bit, ORed with the move-block flags.
  int16_t argument[kBlockRingSize];
  uint8_t pattern[kBlockRingSize];
  int8_t steps[kBlockRingSize][4];  // +1, -1 or 0 per axis, in the controller's sense
  uint8_t leadAxis[kBlockRingSize];
  int32_t sequence[kBlockRingSize];  // packet that carried the block, -1 until packed
  uint32_t time[kBlockRingSize];
  int32_t periodAtSelection[kBlockRingSize];
  int32_t vectorSpeed[kBlockRingSize];
  int32_t effectiveSpeed[kBlockRingSize];

  int32_t inzeiger;   // last block written
  int32_t outzeiger;  // last block acknowledged (released)
  int32_t outUSB;     // last block packed
  int32_t bufcnt;     // move blocks queued and not yet released
  int16_t inputPortTypes[17];   // by slot 1..16
  uint8_t inputImage[17];       // slots 1 and 2 as read from the controller
  int16_t outputPortTypes[17];
  int32_t axisPosition[4];      // controller position in steps less the offsets
  int32_t positionOffset[4];    // controller position - position the core set
  int32_t lineMarks;            // line marks the controller has reached
  uint8_t flush;                // a dwell packet is in flight
  int32_t moveMark;             // 0 idle, 1 move in progress, 2 sent or cut by a stop
  int32_t executing;            // bit 0 of the argument of the move block last packed
  uint8_t gebremst;             // the step path stands
  int32_t moveBlockFlags;       // ORed into the argument of every move block
  int32_t pathOverride;         // 0 none, else 1/128
  int32_t spindleOverride;
  int32_t minPeriod[4];         // mdauer of each axis
};
extern LinkWorkAreaData* pAppPtr;

// Allocation at link start and release at its close; false when the allocation failed.
bool AllocateLinkWorkArea();
void FreeLinkWorkArea();

inline int32_t NextBlock(int32_t i) { return (i + 1) & kBlockRingMask; }
inline int32_t PreviousBlock(int32_t i) { return (i - 1) & kBlockRingMask; }
inline bool IsMoveBlock(const LinkWorkAreaData* w, int32_t i) { return w->time[i] > kLastControlKind; }

// Accessors; all give 0, or do nothing, while the link is closed unless said otherwise.
int32_t QueuedBlockCount();  // (inzeiger - outzeiger) mod 65536; 65535 = full
int32_t MotionPending();     // bufcnt when above 0, else the move mark
int32_t GetInzeiger();
int32_t GetOutzeiger();
uint32_t NextReleaseTime();
// Walk the ring backwards from outzeiger, one block per call (restart 1 begins there).
uint32_t ReadBackTime(int restart);
uint8_t ReadBackPattern(int restart);
uint8_t ReadBackLeadAxis(int restart);
int32_t ReadBackArgument(int restart);
// One block of the same backward walk, all its fields at once; false while the link is closed.
struct BlockView {
  uint32_t time = 0;
  uint8_t pattern = 0;
  uint8_t leadAxis = 0;
  int32_t argument = 0;
};
bool ReadBackBlock(int restart, BlockView& block);
void SetMoveMark(int32_t v);
int32_t GetMoveMark();
int32_t GetExecutingFlag();
int32_t GetFlushFlag();
void SetBraked(uint8_t v);
int32_t IsBraked();  // 1 while the link is closed
void SetLineMarkCount(int32_t v);
int32_t GetLineMarkCount();
void SetOutputRequest(int32_t bits);
uint8_t GetInputImage(int slot);
void SetInputPortType(int slot, int32_t type);
void SetOutputPortType(int slot, int32_t type);
int32_t GetLinkAxisPosition(int axis);
void SetLinkAxisPosition(int axis, int32_t value);
// The offset that the position accessors take off an axis (0..3; -1 every axis) := 0.
void ClearLinkAxisOffset(int axis);
void SetAxisMinPeriod(int axis, int32_t period);
int32_t GetDynamicOverride();
int32_t GetSpindleOverride();
void SetSpindleOverrideValue(int32_t v);
void SetMotionFlag();
void ClearMotionFlag();
int32_t GetPwmValue();
int32_t GetAnalogValue();
