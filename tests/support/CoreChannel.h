#pragma once
#include <gtest/gtest.h>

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
