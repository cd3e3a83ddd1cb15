/*
 * Step sends the requested line on the first tick whose reply flag is set. Until then CheckQuiet
 * only restamps WaitTick, since Command differs from LastCommand; after sending, it fails once the
 * wait passes the time-out.
 */
#include "ui/touch/CriticalAreaSender.h"

bool CriticalAreaSender::Step(uint8_t& replyReceived, int32_t tick, int32_t timeout, const Sender& send) {
  switch (Command) {
    case kOn:
    case kOff:
      if (replyReceived) {
        replyReceived = 0;
        send(Command == kOn ? "@D10\r" : "@D20\r");
        // Limit 0 only restamps WaitTick at the send tick. With timeout 50, stamp 100 and tick 151
        // give 51 > 50, so Step returns false.
        CheckQuiet(0, tick);
        LastCommand = kSent;
        Command = kSent;
        return true;
      }
      return CheckQuiet(timeout, tick);
    case kSent:
      if (replyReceived) return false;
      return CheckQuiet(timeout, tick);
    default:
      return true;
  }
}

bool CriticalAreaSender::CheckQuiet(int32_t limit, int32_t tick) {
  if (Command == LastCommand && limit > 0) {
    // The difference keeps the wait right across the tick's wrap-around.
    return static_cast<int64_t>(static_cast<uint32_t>(tick) - static_cast<uint32_t>(WaitTick)) <= limit;
  }
  WaitTick = tick;
  return true;
}
