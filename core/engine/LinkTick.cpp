/*
 * Runs one exchange with the controller on each call of LinkTick. It reads waiting status records,
 * releases acknowledged blocks from the ring, keeps the link alive and packs queued blocks into
 * one batch of packets. Blocks from outzeiger to outUSB are packed and await acknowledgement;
 * blocks after outUSB up to inzeiger wait to be packed. Each packet takes the next number
 * PCfolgenr (mod 1024), each record reports the number the controller reached (USBfolgenr), and
 * blocks it has passed are released. While LinkVars.outstanding is above zero, a timeout state is
 * set or the FTDI transmit queue holds bytes, nothing is sent.
 */
#include "core/engine/LinkTick.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/engine/AxisScaling.h"
#include "core/engine/CoreClock.h"
#include "core/engine/CoreFrame.h"
#include "core/engine/CoreLog.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/FirmwareUpdate.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/LinkDeviceIo.h"
#include "core/engine/LinkStart.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkTiming.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/SignalMap.h"

namespace {
// The record buffer keeps its bytes between reads: a short read is processed with the
// tail of the record before it, as it is.
uint8_t record[32];
// From the sixth call of LogFtError on, it returns at once, so nothing is logged and no connection
// state is set.
int ftErrorsLogged = 0;

bool LogOn() { return CoreLogOn(); }

void LogLine(const char* text) {
  if (LogOn()) CoreLogWrite(text);
}

// Little-endian: the bytes 01 02 00 00 give 513.
int32_t Le32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// Appends in the byte order Le32 reads.
void PutLe32(std::vector<uint8_t>& b, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

struct StatusRecord {
  uint32_t status = 0;
  int32_t position[4] = {0, 0, 0, 0};
  int32_t sequence = 0;
  uint32_t inputWord = 0;
};

// ST record: a 4-byte status, then four positions, the number and the input word, 32 bytes in all.
// FTDI kind: a 1-byte status, 25 bytes in all. The layout after the status is the same.
StatusRecord ParseRecord(bool serialKind) {
  StatusRecord r;
  const uint8_t* p = record;
  if (serialKind) {
    r.status = static_cast<uint32_t>(Le32(p));
    p += 4;
  } else {
    r.status = p[0];
    p += 1;
  }
  for (int k = 0; k < 4; ++k) r.position[k] = Le32(p + 4 * k);
  r.sequence = Le32(p + 16);
  r.inputWord = static_cast<uint32_t>(Le32(p + 20));
  return r;
}

int RecordSize() { return LinkIsSerialKind() ? 32 : 25; }

// On failure rx becomes 0, so the read loop in LinkTick stops; where tags the log and decides
// whether the connection state changes.
bool QueryDevice(uint32_t& rx, uint32_t& tx, int where) {
  const ftd::Status s = DeviceQueueStatus(rx, tx);
  if (s != ftd::FtOk) {
    LogFtError(where, s);
    rx = 0;
    return false;
  }
  return true;
}

// A short read is only logged; the record is processed anyway.
void ReadRecord(const char* shortText) {
  const uint32_t size = static_cast<uint32_t>(RecordSize());
  uint32_t got = 0;
  const ftd::Status s = DeviceRead(record, size, got);
  if (s != ftd::FtOk) LogFtError(3, s);
  if (got != size) LogLine(shortText);
}

// Each record read pays off one owed acknowledgement and restarts both the 5 s watchdog and the 70
// ms wait.
void CountRecord() {
  const int32_t now = CoreClockMs();
  ++LinkVars.statusRecords;
  if (LinkVars.outstanding > 0) --LinkVars.outstanding;
  LinkVars.lastStatusTime = now;
  LinkVars.ackTimerStart = now;
}

void MarkSentMove() {
  if (pAppPtr->moveMark == 1) pAppPtr->moveMark = 2;
}

// 1..4 sets that axis's backlash offset, -1..-4 clears it, and 0 counts a line mark; other values
// do nothing.
void ApplyLineMark(int32_t argument) {
  if (argument > 0 && argument <= 4)
    LinkVars.backlashOffset[argument - 1] = AxisRecords[argument - 1].backlash;
  else if (argument < 0 && argument >= -4)
    LinkVars.backlashOffset[-argument - 1] = 0;
  else if (argument == 0)
    ++pAppPtr->lineMarks;
}

// Unpacked blocks (number -1) are never acknowledged. Any distance but 0 counts: with USBfolgenr
// 12, a block numbered 10 gives 2 and is acknowledged, one numbered 12 gives 0 and is not.
bool Acknowledged(int32_t i) {
  const LinkWorkAreaData& w = *pAppPtr;
  const int32_t s = w.sequence[i];
  if (s < 0) return false;
  int32_t d = (USBfolgenr - s) & 1023;
  // A block two numbers after the one before it follows a packet without a block (the
  // speed-following spindle): the controller has reached that packet, not this block.
  if (d > 1020 && ((s - w.sequence[PreviousBlock(i)]) & 1023) == 2) d = 0;
  return d > 0;
}

void ReleaseBlock(int32_t i) {
  LinkWorkAreaData& w = *pAppPtr;
  // For control blocks time holds the kind; values above kLastControlKind are move periods.
  const uint32_t kind = w.time[i];
  if (kind > kLastControlKind) {
    --w.bufcnt;
    LinkVars.pathSpeed = w.effectiveSpeed[i];
  } else if (kind == kBlockLineMark) {
    ApplyLineMark(w.argument[i]);
  } else if (kind == kBlockDwell) {
    LinkVars.pathSpeed = 0;
  } else if (kind == kBlockSpindle) {
    LinkVars.spindleReached = w.argument[i];
  }
}

void ReleaseAcknowledged() {
  LinkWorkAreaData& w = *pAppPtr;
  bool stoppedUnacknowledged = false;
  // Walks from outzeiger to outUSB and stops at the first unacknowledged block; outzeiger never
  // passes outUSB.
  for (;;) {
    const int32_t i = w.outzeiger;
    if (!Acknowledged(i)) {
      stoppedUnacknowledged = true;
      break;
    }
    // A block is released once, also when it stays at outzeiger (it is the last one packed).
    if (LinkVars.releasedApplied != i) ReleaseBlock(i);
    LinkVars.releasedApplied = i;
    if (w.outzeiger == w.outUSB) break;
    w.outzeiger = NextBlock(w.outzeiger);
    LinkVars.releasedApplied = -1;
  }
  if (!stoppedUnacknowledged) return;
  const int32_t i = w.outzeiger;
  // A line mark at the unacknowledged front takes effect now. Turning it into a direction block
  // keeps ReleaseBlock from applying it again. A spindle block sets spindleReached now and again
  // on release.
  if (w.time[i] == kBlockLineMark) {
    ApplyLineMark(w.argument[i]);
    w.time[i] = kBlockDirection;
  } else if (w.time[i] == kBlockSpindle) {
    LinkVars.spindleReached = w.argument[i];
  }
}

void ProcessRecord() {
  LinkWorkAreaData& w = *pAppPtr;
  const bool st = LinkIsSerialKind();
  const StatusRecord r = ParseRecord(st);
  for (int k = 0; k < 4; ++k) {
    int32_t p = r.position[k];
    // Axes whose direction is not 1 are negated; going through unsigned avoids signed overflow.
    if (AxisRecords[k].direction != 1) p = static_cast<int32_t>(0u - static_cast<uint32_t>(p));
    // An axis the core set since the last record keeps the core's value: offset = reported - set.
    // Example: set to 1000, reported 1500, offset 500, axisPosition stays 1000.
    if (LinkVars.positionRequestMask & (1u << k)) w.positionOffset[k] = p - w.axisPosition[k];
    w.axisPosition[k] = p - w.positionOffset[k];
  }
  LinkVars.positionRequestMask = 0;
  // The first two records seed the core positions and give the front block the controller's
  // number.
  if (LinkVars.firstRecords < 2) {
    ++LinkVars.firstRecords;
    for (int k = 0; k < 4; ++k) {
      CoreStepPosition[k] = w.axisPosition[k];
      CorePosition[k] = AxisScale(w.axisPosition[k], k);
    }
    w.sequence[w.outzeiger] = r.sequence & 1023;
  }
  USBfolgenr = r.sequence & 1023;
  // After a stop, the next postStop records pull PCfolgenr to USBfolgenr + 1 so packing resumes
  // right after the controller.
  if (LinkVars.postStop > 0) {
    PCfolgenr = (USBfolgenr + 1) & 1023;
    --LinkVars.postStop;
  }
  if (st) {
    const uint32_t before = LinkVars.lastStStatus;
    // On ST, bit 0x100 falling renumbers from the controller. Bit 0x800 rising drops everything
    // unreleased, sends a reset and sets UsbTimeoutState; LinkTick sends nothing while that state
    // is nonzero.
    if ((before & 0x100) && !(r.status & 0x100)) {
      PCfolgenr = (USBfolgenr + 1) & 1023;
      MarkSentMove();
    }
    if (!(before & 0x800) && (r.status & 0x800)) {
      w.inzeiger = w.outzeiger;
      w.outUSB = w.outzeiger;
      SendShortCommand(kCmdReset, 0, 1);
      PCfolgenr = (USBfolgenr + 1) & 1023;
      MarkSentMove();
      UsbTimeoutState.store(1);
    }
    LinkVars.lastStStatus = r.status;
  }
  ReleaseAcknowledged();
  InputImagesFromWord(r.inputWord, w.inputImage[1], w.inputImage[2]);
  // Full at 900 or more numbers sent but not reached: PCfolgenr 100, USBfolgenr 200 gives (100 -
  // 200) & 1023 = 924.
  LinkVars.full = ((PCfolgenr - USBfolgenr) & 1023) >= 900 ? 1 : 0;
  LinkVars.resetRequest = (r.status & 0x22) ? 1 : 0;
  LinkVars.lastStatus = r.status;
  LinkVars.lastInputWord = r.inputWord;
  const bool allAcknowledged = ((USBfolgenr + 1) & 1023) == PCfolgenr;
  // Idle means bit 0 clear, or on ST bit 0x100 set.
  const bool idle = !(r.status & 1) || (st && (r.status & 0x100));
  if (allAcknowledged && idle) {
    // The ring flags are reset only when nothing is left to pack; the feed reduction returns to
    // 100 % (64) either way.
    if (w.inzeiger == w.outUSB) {
      w.flush = 0;
      w.gebremst = 1;
      w.bufcnt = 0;
      lastdauer = 0;
      if (w.moveMark == 2) w.moveMark = 0;
      w.executing = 0;
    }
    LinkVars.pathSpeed = 0;
    LinkVars.dynovr = 64;
    if (CoreMode != 2) LinkVars.dynovrein = 0;
  }
  if (LogOn()) {
    char text[160];
    if (st)
      std::snprintf(text, sizeof text, "Quit    %04X %04X   %d   %d %d %d %d   %08X buffcnt:%d\n",
                    (r.status >> 16) & 0xFFFF, r.status & 0xFFFF, USBfolgenr, r.position[0], r.position[1],
                    r.position[2], r.position[3], r.inputWord, w.bufcnt);
    else
      std::snprintf(text, sizeof text, "Quit    %02X   %d   %d %d %d %d   %08X buffcnt:%d\n", r.status & 0xFF,
                    USBfolgenr, r.position[0], r.position[1], r.position[2], r.position[3], r.inputWord, w.bufcnt);
    LogTimeStamp();
    CoreLogWrite(text);
  }
}

// After a resend moved PCfolgenr back, counts the move blocks from outzeiger up to the first block
// numbered PCfolgenr, plus every block after outUSB up to and including inzeiger.
void RecountBufcnt() {
  LinkWorkAreaData& w = *pAppPtr;
  const int32_t old = w.bufcnt;
  int32_t count = 0;
  for (int32_t i = w.outzeiger; i != w.inzeiger && w.sequence[i] != PCfolgenr; i = NextBlock(i))
    if (IsMoveBlock(&w, i)) ++count;
  if (w.inzeiger != w.outUSB)
    for (int32_t i = NextBlock(w.outUSB);; i = NextBlock(i)) {
      if (IsMoveBlock(&w, i)) ++count;
      if (i == w.inzeiger) break;
    }
  w.bufcnt = count;
  if (LogOn()) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "**** bufcnt Neuberechnung inz=%d(%d) outz=%d(%d) outUSB=%d(%d) altbufcnt=%d bufcnt=%d\n", w.inzeiger,
                  w.sequence[w.inzeiger], w.outzeiger, w.sequence[w.outzeiger], w.outUSB, w.sequence[w.outUSB], old,
                  count);
    CoreLogWrite(text);
  }
}

// Packing ------------------------------------------------------------------------------

struct Batch {
  std::vector<uint8_t> bytes;
  int64_t timeSum = 0;
};

// 8 bytes: type, 4-byte number, 16-bit value, argument.
void Packet8(Batch& b, uint8_t type, uint16_t value, uint8_t argument) {
  b.bytes.push_back(type);
  PutLe32(b.bytes, PCfolgenr);
  b.bytes.push_back(static_cast<uint8_t>(value & 0xFF));
  b.bytes.push_back(static_cast<uint8_t>(value >> 8));
  b.bytes.push_back(argument);
}

// 11 bytes: type, 4-byte number, 16-bit time, four signed bytes.
void Packet11(Batch& b, uint8_t type, uint16_t time, const int8_t fields[4]) {
  b.bytes.push_back(type);
  PutLe32(b.bytes, PCfolgenr);
  b.bytes.push_back(static_cast<uint8_t>(time & 0xFF));
  b.bytes.push_back(static_cast<uint8_t>(time >> 8));
  for (int k = 0; k < 4; ++k) b.bytes.push_back(static_cast<uint8_t>(fields[k]));
}

// Numbers the packet just appended and counts its acknowledgement.
void FinishPacket(Batch& b, bool moveOrWait, int64_t value) {
  PCfolgenr = (PCfolgenr + 1) & 1023;
  b.timeSum += value;
  // Move and wait packets owe no acknowledgement of their own; the batch's idle trailer counts
  // one.
  if (!moveOrWait) AddOutstanding();
}

void LogPacket(const char* name, int32_t sequence, int32_t value, const char* rest) {
  if (!LogOn()) return;
  char text[128];
  std::snprintf(text, sizeof text, "%s %d %d   %s\n", name, sequence, value, rest);
  CoreLogWrite(text);
}

// Example: 200 is C8, and inverted it is 37.
uint8_t SpindleArgument(int32_t v) {
  const uint8_t a = static_cast<uint8_t>(v & 0xFF);
  return SpeedPwmOutputInverted() ? static_cast<uint8_t>(~a) : a;
}

void PackSpindle(Batch& b, int32_t value, uint16_t kindValue) {
  const int32_t seq = PCfolgenr;
  Packet8(b, kPacketSpindle, kindValue, SpindleArgument(value));
  char rest[16];
  std::snprintf(rest, sizeof rest, "%d", value);
  LogPacket("Dreh    16", seq, kindValue, rest);
  FinishPacket(b, false, kindValue);
}

void PackOutputs(Batch& b) {
  const int32_t seq = PCfolgenr;
  const uint8_t o1 = OutputPortImage(1), o2 = OutputPortImage(2), o3 = OutputPortImage(3), o4 = OutputPortImage(4);
  // The first field packs the low nibbles of ports 1 and 2; ports 3 and 4 go whole, and the fourth
  // field is 0.
  const int8_t fields[4] = {static_cast<int8_t>((o1 & 0x0F) | ((o2 & 0x0F) << 4)), static_cast<int8_t>(o3),
                            static_cast<int8_t>(o4), 0};
  Packet11(b, kPacketOutputs, 0, fields);
  char rest[32];
  std::snprintf(rest, sizeof rest, "00 %02X %02X %02X", static_cast<uint8_t>(fields[0]), static_cast<uint8_t>(fields[1]),
                static_cast<uint8_t>(fields[2]));
  LogPacket("Out     17", seq, 0, rest);
  FinishPacket(b, false, 0);
}

// The block's time after the path override and the link's feed reduction; its effective
// speed follows. A time beyond the 16-bit field is held at its largest value.
uint32_t PackedTime(int32_t i) {
  LinkWorkAreaData& w = *pAppPtr;
  const uint32_t time = w.time[i];
  uint64_t t = time;
  const int32_t o = w.pathOverride;
  // Argument bit 2 marks blocks under the path override, where 128 leaves the time unchanged. Time
  // 1000 at override 256 becomes 500, but never less than the lead axis's minPeriod.
  if ((w.argument[i] & 2) && o != 0) {
    t = t * 128 / static_cast<uint64_t>(o);
    const uint64_t floor = static_cast<uint64_t>(w.minPeriod[w.leadAxis[i] & 3]);
    if (t < floor) t = floor;
  }
  // Example: dynovr 32 doubles the time.
  if (LinkVars.dynovr < 64 && LinkVars.dynovr > 0) t = t * 64 / static_cast<uint64_t>(LinkVars.dynovr);
  if (t > 0xFFFF) t = 0xFFFF;
  if (t == 0) t = 1;
  // Speed scales inversely with time: time 1000, vectorSpeed 300, packed 500 gives 600. It is
  // written only when the time changed.
  if (t != time) w.effectiveSpeed[i] = static_cast<int32_t>(static_cast<int64_t>(time) * w.vectorSpeed[i] / static_cast<int64_t>(t));
  return static_cast<uint32_t>(t);
}

bool Fits(const int32_t sums[4], const int8_t steps[4]) {
  const int32_t m = LinkTiming.moveSteps;
  for (int k = 0; k < 4; ++k) {
    const int32_t s = sums[k] + steps[k];
    if (s > m || s < -m) return false;
  }
  return true;
}

void PackMove(Batch& b, int32_t first) {
  LinkWorkAreaData& w = *pAppPtr;
  const int32_t seq = PCfolgenr;
  w.outUSB = first;
  uint32_t t = PackedTime(first);
  const uint32_t firstTime = t;
  int32_t sums[4];
  for (int k = 0; k < 4; ++k) sums[k] = w.steps[first][k];
  w.moveMark = 2;
  w.executing = w.argument[first] & 1;
  w.sequence[first] = seq;
  // Merges following blocks into this packet while the time sum stays under moveBlock, the next
  // time lies in 11..1999, each axis's step sum stays within ±moveSteps and the total fits 16
  // bits. Every merged block gets the same number.
  while (t < static_cast<uint32_t>(LinkTiming.moveBlock) && w.outUSB != w.inzeiger) {
    const int32_t j = NextBlock(w.outUSB);
    if (w.time[j] < 11 || w.time[j] > 1999) break;
    if (!Fits(sums, w.steps[j])) break;
    const uint32_t tj = PackedTime(j);
    if (t + tj > 0xFFFF) break;
    w.outUSB = j;
    w.sequence[j] = seq;
    t += tj;
    for (int k = 0; k < 4; ++k) sums[k] += w.steps[j][k];
  }
  // Step sums are narrowed to signed bytes.
  const int8_t fields[4] = {static_cast<int8_t>(sums[0]), static_cast<int8_t>(sums[1]), static_cast<int8_t>(sums[2]),
                            static_cast<int8_t>(sums[3])};
  Packet11(b, kPacketMove, static_cast<uint16_t>(t), fields);
  if (LogOn()) {
    char rest[48];
    std::snprintf(rest, sizeof rest, "%d %d %d %d", sums[0], sums[1], sums[2], sums[3]);
    LogPacket("Move    20", seq, static_cast<int32_t>(t), rest);
  }
  FinishPacket(b, true, t);
  // Speed-following spindle: the spindle value follows the path speed of the packet.
  if (CoreParamValue(CP_GES2PWM) && LinkVars.spindlePacked >= 0 && CoreMode == 2) {
    const int64_t planned = w.periodAtSelection[first];
    if (planned > 0 && static_cast<int64_t>(firstTime) != planned) {
      const int64_t min = CoreParamValue(CP_GES2PWMMIN);
      int64_t v = min + (LinkVars.spindlePacked - min) * planned / static_cast<int64_t>(firstTime);
      if (v < 0) v = 0;
      if (v > 255) v = 255;
      if (v != LinkVars.followSpindleSent) {
        LinkVars.followSpindleSent = static_cast<int32_t>(v);
        PackSpindle(b, static_cast<int32_t>(v), 0);
      }
    }
  }
}

// Step 7: packs blocks into the batch; true when the batch ended with an Out packet.
bool PackBlocks(Batch& b) {
  LinkWorkAreaData& w = *pAppPtr;
  // Full counts for every packet: the flag of the last record would let one batch run past 900.
  while (w.outUSB != w.inzeiger && ((PCfolgenr - USBfolgenr) & 1023) < 900 &&
         static_cast<int32_t>(b.bytes.size()) < LinkTiming.batchLimit) {
    const int32_t i = NextBlock(w.outUSB);
    const uint32_t kind = w.time[i];
    if (kind > kLastControlKind) {
      PackMove(b, i);
    } else if (kind == kBlockProbeStop) {
      const int32_t seq = PCfolgenr;
      w.sequence[i] = seq;
      w.outUSB = i;
      Packet8(b, kPacketProbe, 2, static_cast<uint8_t>(w.argument[i] & 0xFF));
      char rest[16];
      std::snprintf(rest, sizeof rest, "%d", w.argument[i]);
      LogPacket("NxtStp  19", seq, 2, rest);
      FinishPacket(b, false, 2);
    } else if (kind == kBlockSpindle) {
      w.sequence[i] = PCfolgenr;
      w.outUSB = i;
      LinkVars.spindlePacked = w.argument[i];
      w.moveMark = 2;
      PackSpindle(b, w.argument[i], 2);
    } else if (kind == kBlockOutputs || kind == kBlockOutputByte) {
      const int32_t v = w.argument[i];
      // The byte sets or clears outputs 242..249 bit by bit; a single-output block switches output
      // v on for v > 0, or output -v off for v < 0. The batch ends after the Out packet.
      if (kind == kBlockOutputByte) {
        for (int bit = 0; bit < 8; ++bit) {
          if (v & (1 << bit))
            OutputOn(242 + bit);
          else
            OutputOff(242 + bit);
        }
        UpdateOutputPorts(0);
      } else if (v != 0) {
        if (v < 0)
          OutputOff(-v);
        else
          OutputOn(v);
        UpdateOutputPorts(0);
      }
      w.sequence[i] = PCfolgenr;
      w.outUSB = i;
      PackOutputs(b);
      return true;
    } else if (kind == kBlockDwell) {
      // pattern keeps the original count. Each pass sends one empty wait packet and lowers the
      // count, while outUSB stays before the block so the loop returns to it. At 0 the count is
      // restored and outUSB moves on; a count of 3 sends three wait packets.
      if (w.pattern[i] == 0 && w.argument[i] > 0) w.pattern[i] = static_cast<uint8_t>(w.argument[i]);
      if (w.argument[i] > 0) {
        --w.argument[i];
        const int32_t seq = PCfolgenr;
        w.sequence[i] = seq;
        w.flush = 1;
        const int8_t none[4] = {0, 0, 0, 0};
        Packet11(b, kPacketMove, static_cast<uint16_t>(kDwellPacketTime), none);
        LogPacket("Wait    20", seq, static_cast<int32_t>(kDwellPacketTime), "0 0 0 0");
        FinishPacket(b, true, kDwellPacketTime);
      } else {
        w.argument[i] = w.pattern[i];
        w.pattern[i] = 0;
        w.flush = 0;
        w.outUSB = i;
      }
    } else {
      // Line marks, direction sets and any other control kind travel with the next packet.
      w.sequence[i] = PCfolgenr;
      w.outUSB = i;
    }
  }
  return false;
}

// While the host has bytes waiting and the reduction is armed, dynovr falls each tick by 3, 2 or 1
// for bufcnt below 5000, below 10000 or above, never below 10. Otherwise it climbs by 1 to 64.
// Example: from 64 with bufcnt 3000 it reaches 10 after 18 ticks.
void ReduceFeed() {
  LinkWorkAreaData& w = *pAppPtr;
  int32_t& d = LinkVars.dynovr;
  const bool condition = (w.inzeiger == w.outUSB || w.bufcnt < 20000) && LinkVars.dynovrein && HostBytesWaiting();
  if (condition) {
    if (d > 10) {
      d -= w.bufcnt < 5000 ? 3 : (w.bufcnt < 10000 ? 2 : 1);
      if (d < 10) d = 10;
    } else if (w.bufcnt > 20000 && d < 64) {
      ++d;
    }
  } else if (d < 64) {
    ++d;
  }
  // Arming happens here; ProcessRecord disarms it when the controller goes idle outside CoreMode
  // 2.
  if (w.bufcnt > 5000 && CoreMode == 2 && (CoreParamValue(CP_DY) & 0x20)) LinkVars.dynovrein = 1;
  if (LogOn()) {
    char text[160];
    std::snprintf(text, sizeof text, "in=%d(%d) outUSB=%d(%d) outdone=%d(%d) dynovr=%d dynovrein=%d\n", w.inzeiger,
                  w.sequence[w.inzeiger], w.outUSB, w.sequence[w.outUSB], w.outzeiger, w.sequence[w.outzeiger], d,
                  LinkVars.dynovrein);
    CoreLogWrite(text);
  }
}

const char* FtStatusText(uint32_t status) {
  static const char* const kTexts[] = {"written bytes less\n",
                                       "invalid handle\n",
                                       "device not found\n",
                                       "device not opened\n",
                                       "IO-error\n",
                                       "insufficient resources\n",
                                       "invalid parameter\n",
                                       "invalid baud rate\n",
                                       "device not opened for era\n",
                                       "device not opened for wr\n",
                                       "failed to write device\n",
                                       "EEPROM read error\n",
                                       "EEPROM write error\n",
                                       "EEPROM erase failed\n",
                                       "EEPROM not present\n",
                                       "EEPROM not programmed\n",
                                       "invalid args\n",
                                       "not supported\n",
                                       "other error\n"};
  // Codes past the table give "unknown error".
  return status < sizeof kTexts / sizeof kTexts[0] ? kTexts[status] : "unknown error\n";
}
}  // namespace

void AddOutstanding() {
  // The 70 ms timer starts only with the first owed acknowledgement; later ones keep it running.
  if (LinkVars.outstanding == 0) LinkVars.ackTimerStart = CoreClockMs();
  ++LinkVars.outstanding;
}

void InputImagesFromWord(uint32_t word, uint8_t& image1, uint8_t& image2) {
  // Bits 0..4 go to image1 and bits 5..9 to image2 through the same table: bit 0 gives image1
  // 0x40, bit 5 gives image2 0x40.
  static constexpr uint8_t kBits[5] = {0x40, 0x80, 0x20, 0x10, 0x08};
  image1 = 0;
  image2 = 0;
  for (int b = 0; b < 5; ++b) {
    if (word & (1u << b)) image1 = static_cast<uint8_t>(image1 | kBits[b]);
    if (word & (1u << (b + 5))) image2 = static_cast<uint8_t>(image2 | kBits[b]);
  }
}

void LogTimeStamp() {
  if (!LogOn()) return;
  char text[32];
  std::snprintf(text, sizeof text, "%07d-%03d   ", static_cast<int>(CoreClockMs()), static_cast<int>(CoreClockAdvance()));
  CoreLogWrite(text);
}

void LogIndexLine() {
  if (!LogOn() || !pAppPtr) return;
  char text[160];
  std::snprintf(text, sizeof text, "PCfolgenr=%d  USBfolgenr=%d  inzeiger=%d  outzeiger=%d  outUSB=%d\n", PCfolgenr,
                USBfolgenr, pAppPtr->inzeiger, pAppPtr->outzeiger, pAppPtr->outUSB);
  CoreLogWrite(text);
}

void LogFtError(int where, uint32_t status) {
  if (ftErrorsLogged >= 5) return;
  ++ftErrorsLogged;
  if (LogOn()) {
    char text[64];
    std::snprintf(text, sizeof text, "*** %d %u FT-FEHLER - ", where, status);
    CoreLogWrite((std::string(text) + FtStatusText(status)).c_str());
  }
  // Sources 0..3 and 9 also set connection state 13.
  if ((where >= 0 && where <= 3) || where == 9) SetCoreConnectionState(13);
}

void SendShortCommand(uint8_t command, int32_t argument, int length) {
  const uint8_t bytes[2] = {command, static_cast<uint8_t>(argument & 0xFF)};
  // Any length but 2 sends only the command byte.
  const uint32_t n = length == 2 ? 2 : 1;
  uint32_t written = 0;
  const ftd::Status s = DeviceWrite(bytes, n, written);
  if (s != ftd::FtOk || written != n) LogFtError(2, s);
  // Stamped even when the write failed, so the keep-alive waits another second.
  LinkVars.lastCommandTime = CoreClockMs();
  if (!LogOn()) return;
  char text[48];
  switch (command) {
    case kCmdIdle: std::snprintf(text, sizeof text, "Leer    00\n"); break;
    case kCmdStop: std::snprintf(text, sizeof text, "Stop    01\n"); break;
    case kCmdSpindleOverride: std::snprintf(text, sizeof text, "DrehOvr 03 %02d\n", argument); break;
    case kCmdReset: std::snprintf(text, sizeof text, "Reset   04\n"); break;
    case kCmdKonfig: std::snprintf(text, sizeof text, "Konfig  07 %02d\n", argument); break;
    case kCmdStatus: std::snprintf(text, sizeof text, "Status  08 %02d\n", argument); break;
    case kCmdVersion: std::snprintf(text, sizeof text, "Vers    09\n"); break;
    case kCmdToggle: std::snprintf(text, sizeof text, "Toggle  0a %02d\n", argument); break;
    case kCmdSerial: std::snprintf(text, sizeof text, "Serial  30\n"); break;
    case kCmdDebounce: std::snprintf(text, sizeof text, "Prell   35 %02d\n", argument); break;
    case kCmdEStop: std::snprintf(text, sizeof text, "EStop   36 %02d\n", argument); break;
    default: std::snprintf(text, sizeof text, "Cmd     %02X\n", command); break;
  }
  LogTimeStamp();
  CoreLogWrite(text);
}

void WritePacketBatch(const uint8_t* data, int length) {
  uint32_t written = 0;
  const ftd::Status s = DeviceWrite(data, static_cast<uint32_t>(length), written);
  if (s != ftd::FtOk || written != static_cast<uint32_t>(length)) LogFtError(1, s);
  if (!LogOn()) return;
  LogTimeStamp();
  std::string text;
  char hex[8];
  // Logged as hex, 16 bytes per line.
  for (int i = 0; i < length; ++i) {
    std::snprintf(hex, sizeof hex, "%02X ", data[i]);
    text += hex;
    if (i % 16 == 15) text += '\n';
  }
  text += '\n';
  CoreLogWrite(text.c_str());
}

void LinkTick(int packingAllowed) {
  // While the controller takes new firmware, the update is all the tick does.
  if (FirmwareUpdateTick()) return;
  if (!pAppPtr) return;
  LinkWorkAreaData& w = *pAppPtr;
  LinkVars.busy = 1;
  // A stop routine moved the indices back, so bufcnt is counted again from the ring.
  if (LinkVars.resendCount != 0) {
    LinkVars.resendCount = 0;
    RecountBufcnt();
  }

  // Status records: when two or more wait, only the newest is processed.
  const uint32_t size = static_cast<uint32_t>(RecordSize());
  const bool st = LinkIsSerialKind();
  uint32_t rx = 0, tx = 0;
  QueryDevice(rx, tx, 0);
  bool gotRecord = false;
  while (rx >= size) {
    // Older records are read and counted as acknowledgements but not processed.
    while (rx >= 2 * size) {
      ReadRecord(st ? "ST_FEHLER - keine 32 Bytes gelesen\n" : "FT_FEHLER - keine 25 Bytes gelesen\n");
      LogLine("Quit\n");
      QueryDevice(rx, tx, 9);
      CountRecord();
    }
    ReadRecord(st ? "++++ ST_FEHLER - keine 32 Bytes gelesen\n" : "++++ FT_FEHLER - keine 25 Bytes gelesen\n");
    ProcessRecord();
    QueryDevice(rx, tx, 9);
    CountRecord();
    gotRecord = true;
    if (!pAppPtr) return;
  }

  const int32_t now = CoreClockMs();
  // Keep-alive and watchdog.
  if (CoreParamValue(CP_USBNOWD) != 1) {
    // One second without a command sends an idle command; an acknowledgement is owed only if none
    // was, so the 70 ms timer is not restarted.
    if (now - LinkVars.lastCommandTime > 1000) {
      SendShortCommand(kCmdIdle, 0, 1);
      LinkVars.lastCommandTime = now;
      if (LinkVars.outstanding == 0) AddOutstanding();
      // When the watchdog is already past 5 s, it is pulled back to 4.9 s, so the check below
      // trips 100 ms later at the earliest.
      if (now - LinkVars.lastStatusTime > 5000) LinkVars.lastStatusTime = now - 4900;
      LogLine("++++ Leer cmd >1s\n");
      if (LinkVars.konfigCorrection != 0) {
        SendShortCommand(kCmdKonfig, LinkVars.konfigCorrection, 2);
        AddOutstanding();
      }
    }
    // Five seconds without a record set connection state 14; restarting the timer repeats this at
    // most every 5 s.
    if (now - LinkVars.lastStatusTime > 5000) {
      SetCoreConnectionState(14);
      LinkVars.lastStatusTime = now;
      LogLine("++++ Watchdog >5s\n");
    }
  }

  // Waiting for acknowledgements: nothing is packed; silence clears the count after 70 ms.
  if (LinkVars.outstanding > 0 && !gotRecord && now - LinkVars.ackTimerStart > 70) {
    LinkVars.outstanding = 0;
    LogLine("**** Reset Wartenaufquittung\n");
  }
  // On the FTDI kind, bytes still in the transmit queue also hold sending.
  const bool waiting = LinkVars.outstanding > 0 || UsbTimeoutState.load() != 0 || (!st && tx > 0);
  Batch batch;
  if (!waiting) {
    // A pending reset request sends a status command with status bit 0 on every sixth idle tick,
    // and does not pack.
    if (LinkVars.resetRequest) {
      if (++LinkVars.idleTicks % 6 == 0) {
        SendShortCommand(kCmdStatus, static_cast<int32_t>(LinkVars.lastStatus & 1), 2);
        AddOutstanding();
      }
    } else if (w.inzeiger == w.outUSB || LinkVars.full || ((PCfolgenr - USBfolgenr) & 1023) >= 900 ||
               !packingAllowed) {
      if (++LinkVars.idleTicks % 6 == 0) {
        SendShortCommand(kCmdIdle, 0, 1);
        AddOutstanding();
      }
    } else {
      // Packing again ends the renumbering that a stop started.
      LinkVars.postStop = 0;
      const bool outPacket = PackBlocks(batch);
      // ReduceFeed is skipped when an Out packet ended the batch.
      if (!outPacket) ReduceFeed();
      if (!batch.bytes.empty()) {
        // The reset trailer owes no acknowledgement; the idle trailer owes one.
        if (LinkVars.resetRequest) {
          batch.bytes.push_back(kTrailerReset);
          LinkVars.resetRequest = 0;
          LogLine("Reset   08\n");
        } else {
          batch.bytes.push_back(kTrailerIdle);
          AddOutstanding();
          LogLine("Leer    00\n");
        }
        WritePacketBatch(batch.bytes.data(), static_cast<int>(batch.bytes.size()));
      }
    }
  }
  // Published even when nothing was packed, in which case it is 0.
  LinkVars.batchTimeHalf = static_cast<int32_t>(batch.timeSum / 2);
  LinkVars.batchTick = now;
  LinkVars.busy = 0;
}
