/*
 * Collects host bytes into the shared line buffer, handing back a completed line on CR and
 * dropping the collected characters on a channel cancel byte.
 */
#include "core/engine/CoreLineBuffer.h"

#include <cstring>

#include "core/engine/InProcessChannel.h"

CoreLineCollector CoreLineBuffer;

bool CoreLineCollector::Add(uint8_t byte) {
  if (byte == kChannelLineCancel) {
    Clear();
    return false;
  }
  if (byte == 13) {
    buffer_[index_] = '\0';
    return true;
  }
  buffer_[index_] = static_cast<char>(byte);
  if (index_ < kKept) ++index_;
  return false;
}

void CoreLineCollector::Clear() {
  std::memset(buffer_, 0, sizeof buffer_);
  index_ = 0;
}
