/*
 * Stops and brakes the motion sent to the controller by rewriting the ring's indices inzeiger,
 * outzeiger and outUSB and the packet number PCfolgenr. sofort_halten sends a stop command, then
 * drops or cuts the queue. sofort_bremsen and clearbuffer first wait for owed acknowledgements.
 * They then move outUSB back so LinkTick packs again from a chosen block under its old number, and
 * they raise resendCount so the next tick recounts bufcnt. bremsen and bremsenss slow down through
 * QueueStep instead. SetDynamicOverride repacks in the same way, so a new path override reaches
 * the blocks past the braking distance.
 */
#include <cmath>
#include <cstdio>

#include "core/engine/BlockRing.h"
#include "core/engine/CoreLocks.h"
#include "core/engine/CoreLog.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/LinkStart.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkTick.h"
#include "core/engine/LinkTimer.h"
#include "core/engine/LinkTiming.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "core/engine/ReplyStream.h"
#include "core/engine/RingWalks.h"

namespace {
void Log(const char* text) { CoreLogWrite(text); }

// Discards every block not yet released: both the unpacked queue and the packed but unacknowledged
// part collapse onto outzeiger.
void DropQueue() {
  LinkWorkAreaData& w = *pAppPtr;
  w.inzeiger = w.outzeiger;
  w.outUSB = w.outzeiger;
}

void MoveMarkSent() {
  if (pAppPtr->moveMark == 1) pAppPtr->moveMark = 2;
}

// True when nothing past outzeiger has been packed: outUSB sits on outzeiger or on the block right
// after it.
bool NothingPackedBeyondRelease() {
  const LinkWorkAreaData& w = *pAppPtr;
  return w.outzeiger == w.outUSB || w.outzeiger == PreviousBlock(w.outUSB);
}

// Waits for the outstanding acknowledgements; the link's 70 ms rule ends the wait at the
// latest. Ends as well when the link goes down meanwhile.
void WaitForAcknowledgements() {
  // LinkTick(0) reads records but never packs; each record lowers outstanding, and the tick's 70
  // ms rule clears it when no record comes. A tick already holding the lock is not waited for.
  while (pAppPtr && LinkVars.outstanding > 0 && !LinkDevice.closing && !CoreShutdownRequested() &&
         CoreLinkMode.load() != 0) {
    Log("***** Warten auf Quittung\n");
    {
      TryLockGuard link(LinkLock());
      if (link.Held()) LinkTick(0);
    }
    if (LinkVars.outstanding > 0) LinkWaitMs(LinkTiming.periodMs);
  }
}

// The block after which the motion sent is cut: past the braking distance, to the first
// block of the next packet (walking on through what is not packed yet); -1 when the ring
// ends first.
int32_t CutBlock() {
  LinkWorkAreaData& w = *pAppPtr;
  const int32_t b = BrakingDistanceBlock(-1, 0, nullptr);
  if (b < 0) return -1;
  const int32_t n = w.sequence[b];
  // Example: b numbered 7 and followed by blocks numbered 7, 7, 8 gives the block numbered 8;
  // reaching inzeiger without a change gives -1.
  for (int32_t i = b; i != w.inzeiger;) {
    i = NextBlock(i);
    if (w.sequence[i] != n) return i;
  }
  return -1;
}
}  // namespace

void sofort_halten(bool keepHomed) {
  if (!pAppPtr) return;
  LinkWorkAreaData& w = *pAppPtr;
  Log("***** sofort_halten\n");
  LogIndexLine();
  SendShortCommand(kCmdStop, 0, 1);
  AddOutstanding();
  // For the next five records, ProcessRecord sets PCfolgenr to USBfolgenr + 1, whatever was
  // counted before.
  LinkVars.postStop = 5;
  // The controller has reached every packet sent: (5 - 4) & 1023 = 1, and across the wrap (0 -
  // 1023) & 1023 = 1 as well.
  const bool nothingUnacknowledged = ((PCfolgenr - USBfolgenr) & 1023) == 1;
  if (nothingUnacknowledged || w.flush) {
    if (w.flush) {
      DropQueue();
      MoveMarkSent();
    } else if (w.bufcnt != 0) {
      DropQueue();
      MoveMarkSent();
      // The event byte goes out only when move blocks were dropped and the PS parameter is set.
      if (CoreParamValue(CP_PS)) SendEventByte(1);
    }
  } else {
    const int32_t cut = CutBlock();
    if (cut >= 0) {
      // Everything from the cut on is dropped; the cut block takes the number the controller
      // reached, so numbering goes on at USBfolgenr + 1.
      w.inzeiger = w.outUSB = w.outzeiger = cut;
      PCfolgenr = (USBfolgenr + 1) & 1023;
      w.sequence[cut] = USBfolgenr;
      MoveMarkSent();
    }
  }
  w.bufcnt = 0;
  w.gebremst = 1;
  MoveState.leadPeriod = 0;
  lastdauer = 0;
  // Only a halt without keepHomed clears CoreHomed.
  if (!keepHomed) CoreHomed = 0;
  w.flush = 0;
  LogIndexLine();
}

void bremsen() {
  if (!pAppPtr) return;
  char text[96];
  std::snprintf(text, sizeof text, "***** bremsen vor if   gebremst=%d  lastdauer=%d\n", pAppPtr->gebremst,
                static_cast<int>(lastdauer));
  Log(text);
  // Already braked and standing (lastdauer 0): nothing to queue.
  if (pAppPtr->gebremst && lastdauer == 0) return;
  Log("***** bremsen\n");
  LogIndexLine();
  pAppPtr->gebremst = 1;
  MoveState.leadPeriod = 0;
  QueueStep(0, 0);
}

void bremsenss(int which) {
  if (!pAppPtr) return;
  char text[64];
  std::snprintf(text, sizeof text, "***** bremsenss    gebremst=%d\n", pAppPtr->gebremst);
  Log(text);
  if (pAppPtr->gebremst) return;
  // Without bit 0x10 of the DY parameter every corner brakes fully.
  if (!(CoreParamValue(CP_DY) & 0x10)) {
    Log("***** bremsenss-2\n");
    bremsen();
    return;
  }
  const int32_t newest = NewestMoveBlock();
  const int a = newest >= 0 ? pAppPtr->leadAxis[newest] : (MoveState.leadAxis & 3);
  // which 0 takes the XY turn angle; any other value takes the vertical one.
  const double angle = std::fabs(which == 0 ? XYTurnAngle : VerticalTurnAngle);
  if (angle >= M_PI / 2) {
    Log("***** bremsenss-1\n");
    bremsen();
    return;
  }
  const int64_t sdauer = AxisSpeed[a].sdauer;
  int64_t e;
  // e is the period the lead axis gets. From 60° on, or when sdauer is already below lastdauer,
  // sdauer is taken. Otherwise e runs from lastdauer at 0° to lastdauer plus two thirds of the gap
  // at 60°. Example: sdauer 1000, lastdauer 400, angle π/4: d = 600, e = 1000 - (600 - 300) = 700.
  if (angle >= M_PI / 3 || sdauer < static_cast<int64_t>(lastdauer)) {
    e = sdauer;
  } else {
    const double d = static_cast<double>(sdauer - static_cast<int64_t>(lastdauer));
    e = static_cast<int64_t>(std::trunc(sdauer - (d - angle * d * 2 / M_PI)));
  }
  // Only a longer period than the current one queues a block; at angle 0, e equals lastdauer and
  // nothing is queued.
  if (static_cast<int64_t>(lastdauer) < e) {
    MoveState.leadPeriod = static_cast<uint32_t>(e);
    MoveState.leadAxis = a;
    QueueStep(0, 0);
  }
}

void sofort_bremsen() {
  if (!pAppPtr) return;
  WaitForAcknowledgements();
  if (!pAppPtr) return;
  LinkWorkAreaData& w = *pAppPtr;
  Log("***** sofort_bremsen\n");
  LogIndexLine();
  // An InputWait of 1..999 counts as waiting for an input.
  const bool waitingForInput = InputWait >= 1 && InputWait <= 999;
  if (NothingPackedBeyondRelease() || waitingForInput || w.flush) {
    if (waitingForInput) {
      InputWait = 0;
      w.moveMark = 0;
    }
    sofort_halten(true);
    return;
  }
  bool early = false;
  // The early flag is only logged; a negative block ends the braking without change.
  const int32_t b = BrakingDistanceBlock((PCfolgenr - 2) & 1023, 0, &early);
  if (early) Log("***** Abbruch wg. PCFolgenr\n");
  if (b < 0) return;
  bool anyMove = false;
  // Looks for any move block between outzeiger and the braking block.
  for (int32_t i = w.outzeiger; i != b;) {
    i = NextBlock(i);
    anyMove = anyMove || IsMoveBlock(&w, i);
  }
  if (!anyMove) {
    // The stop has dropped or cut the queue: there is nothing left to walk.
    sofort_halten(true);
    return;
  }
  // Past the rest of this packet and the two after it, back over what is not packed yet,
  // then on to the next move block: packing starts again there under its old number.
  int32_t i = b;
  // Example: with b in packet 40, the walk stops on the first block of packet 43, or at inzeiger.
  for (int packets = 0; i != w.inzeiger;) {
    const int32_t next = NextBlock(i);
    const bool boundary = w.sequence[next] != w.sequence[i];
    i = next;
    if (boundary && ++packets == 3) break;
  }
  while (i != w.outzeiger && w.sequence[i] < 0) i = PreviousBlock(i);
  while (i != w.inzeiger && !IsMoveBlock(&w, i)) i = NextBlock(i);
  if (!IsMoveBlock(&w, i) || w.sequence[i] < 0) return;
  // The repacked packet reuses the number it had, so the controller sees it as a replacement.
  PCfolgenr = w.sequence[i];
  w.outUSB = PreviousBlock(i);
  int a = w.leadAxis[i];
  LinkVars.rampRow = a;
  // Retiming starts at the ramp position of the block's own time. Each later move block gets the
  // next ramp entry, and a change of lead axis carries the position over to that axis's ramp. The
  // walk ends when the ramp table is used up.
  int32_t index = RampPosition(w.time[i], a, 1);
  int32_t last = i;
  for (;;) {
    if (IsMoveBlock(&w, i)) {
      if (w.leadAxis[i] != a) {
        index = RampPosition(RampEntry(a, index), w.leadAxis[i], 0);
        a = w.leadAxis[i];
      }
      if (index >= AxisSpeed[a].ramp) break;
      RetimeBlock(i, RampEntry(a, index));
      ++index;
    }
    last = i;
    if (i == w.inzeiger) break;
    i = NextBlock(i);
  }
  // Blocks after the last one walked are dropped; when the ramp ran out at a move block, that
  // block is dropped too.
  w.inzeiger = last;
  lastdauer = 0;
  MoveState.leadPeriod = 0;
  w.gebremst = 1;
  // The next LinkTick sees resendCount and recounts bufcnt.
  ++LinkVars.resendCount;
  if (w.flush) {
    // During a dwell everything left is discarded as well.
    w.outUSB = w.outzeiger = w.inzeiger;
    w.bufcnt = 0;
    w.flush = 0;
  }
}

void clearbuffer() {
  if (!pAppPtr) return;
  WaitForAcknowledgements();
  if (!pAppPtr) return;
  LinkWorkAreaData& w = *pAppPtr;
  Log("*** clearbuffer\n");
  LogIndexLine();
  if (NothingPackedBeyondRelease()) {
    sofort_halten(true);
    return;
  }
  bool early = false;
  const int32_t b = BrakingDistanceBlock((PCfolgenr - 2) & 1023, 3, &early);
  if (early) Log("***** Abbruch wg. PCFolgenr\n");
  if (b < 0) return;
  // The queue now ends at f, and f is packed again under its own number.
  const int32_t f = FirstBlockOfNextPacket(b);
  if (f < 0) return;
  PCfolgenr = w.sequence[f];
  w.inzeiger = f;
  w.outUSB = PreviousBlock(f);
  ++LinkVars.resendCount;
}

void SetDynamicOverride(int32_t value) {
  if (!pAppPtr) return;
  LinkWorkAreaData& w = *pAppPtr;
  Log("***** override\n");
  LogIndexLine();
  w.pathOverride = value;
  // With no move block counted or an empty queue there is nothing to repack; the new override
  // applies to later packing.
  if (w.bufcnt == 0 || w.inzeiger == w.outzeiger) return;
  const int32_t b = BrakingDistanceBlock(-1, 0, nullptr);
  if (b < 0) return;
  const int32_t f = FirstBlockOfNextPacket(b);
  if (f < 0) return;
  PCfolgenr = w.sequence[f];
  w.outUSB = PreviousBlock(f);
  ++LinkVars.resendCount;
}

void SendSpindleOverride(int32_t value) {
  // Values outside 10..200 are dropped without sending.
  if (!pAppPtr || value < 10 || value > 200) return;
  SendShortCommand(kCmdSpindleOverride, value, 2);
}
