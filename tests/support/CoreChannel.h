#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/ProgramGlobals.h"
#include "core/engine/CoreFrame.h"
#include "core/engine/CoreLink.h"
#include "core/engine/InProcessChannel.h"
#include "platform/Clock.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"

// A link that reports a found controller, so that the core's reply ring passes bytes.
class FoundLink : public NoDeviceLink {
 public:
  void InitReal() override { SetCoreConnectionState(10); }
};

// The program's command channel opened on the in-process core, on the manual clock, with the
// rings emptied; the test plays the controller through them.
class OpenCoreChannel {
 public:
  OpenCoreChannel() {
    qvclock::UseManualClock(1000);
    UseInternalCore = 1;
    ExeDir = qvtest::MakeTempDir("exe");
    SetCoreLink(&link_);
    EXPECT_EQ(TQuorvex::ControllerChannel.Open(0, 115200), 1);
    while (vk_comm_avail()) vk_comm_getc();
    while (QueryBytesWaiting()) ReadQueryByte();
    while (HostBytesWaiting()) ReadHostByte();
  }
  ~OpenCoreChannel() {
    TQuorvex::ControllerChannel.Close();
    SetCoreLink(nullptr);
  }
  OpenCoreChannel(const OpenCoreChannel&) = delete;
  OpenCoreChannel& operator=(const OpenCoreChannel&) = delete;

 private:
  FoundLink link_;
};

// Hands each line that the program sent to the core's rings (queries first) to the played
// controller, the carriage return kept.
inline void TakeSentLines(const std::function<void(const std::string&)>& take) {
  std::string line;
  const auto add = [&](uint8_t b) {
    line += static_cast<char>(b);
    if (b != '\r') return;
    take(line);
    line.clear();
  };
  while (QueryBytesWaiting()) add(ReadQueryByte());
  while (HostBytesWaiting()) add(ReadHostByte());
}
