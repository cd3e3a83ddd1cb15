/*
 * Sends event bytes, input event lines and bare acknowledgements to the host through the
 * in-process reply channel.
 */
#include "core/engine/ReplyStream.h"

#include <cstdio>

#include "core/engine/CoreLog.h"
#include "core/engine/InProcessChannel.h"

void SendEventByte(uint8_t byte) {
  char digits[8];
  // "%02d" pads single digits, so byte 3 is logged as "03".
  std::snprintf(digits, sizeof digits, "%02d", byte);
  CoreLogDetail(digits);
  PutReplyByte(byte);
}

void SendInputEvent(int number) {
  char line[16];
  std::snprintf(line, sizeof line, "=%03d\r", number);
  PutReplyString(line);
}

void SendAcknowledge() { PutReplyByte(13); }
