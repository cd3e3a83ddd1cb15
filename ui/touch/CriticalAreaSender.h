#pragma once
#include <cstdint>
#include <functional>

// The critical-area switch's command sender, one per window that has the switch. A request
// only names the command; each tick of the owner's 5 ms timer sends it once the command
// channel is free (ReplyReceived: the last command was answered) and then waits at most the
// time-out for the reply. The sender clears ReplyReceived when it sends, as every sender
// does, and never sets it.
class CriticalAreaSender {
 public:
  enum : int32_t { kNone = 0, kOn = 1, kOff = 2, kSent = 3 };

  int32_t Command = kNone;      // 1 send "@D10\r", 2 send "@D20\r", 3 sent and waiting
  int32_t LastCommand = kNone;  // 3 once a command has been sent
  int32_t WaitTick = 0;         // the tick at which the current wait began

  void Request(bool on) { Command = on ? kOn : kOff; }

  using Sender = std::function<void(const char* line)>;
  // One tick. replyReceived: the link's reply flag; tick: the heartbeat's tick; timeout: the
  // TOP parameter (ms). Returns false when the owner's timer is to stop.
  bool Step(uint8_t& replyReceived, int32_t tick, int32_t timeout, const Sender& send);
  // The time-out check: false once a sent command has waited longer than limit (limit > 0).
  bool CheckQuiet(int32_t limit, int32_t tick);
};
