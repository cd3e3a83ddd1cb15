#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/ProgramGlobals.h"
#include "core/host/CoreFileTransfer.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "platform/Clock.h"
#include "platform/SerialLine.h"
#include "sim/SimOwnCoreController.h"
#include "ui/main/Quorvex.h"

namespace qvtest {

// The command channel on its COM transport, against a controller with its own core on a
// pseudo-terminal, on the manual clock.
class OwnCorePeer {
 public:
  // Starts the controller and opens the channel on it; false (with a test failure) when not.
  bool Open() {
    if (!peer.Start()) return false;
    qvclock::UseManualClock(100000);
    Tick = static_cast<int32_t>(timeGetTime());
    UseInternalCore = 0;
    SetComPortOverride(0, peer.DevicePath());
    if (TQuorvex::ControllerChannel.Open(0, 115200) != 1) return false;
    ControllerOffline = 0;
    LastSendTime = LastReplyTime = Tick;
    ResetReceiveSide();
    return true;
  }
  void Close() {
    TQuorvex::ControllerChannel.Close();
    SetComPortOverride(0, "");
    peer.Stop();
  }
  // One heartbeat: the controller's answers to what went before, the receive side, one
  // step of the core-file transfer.
  void Step() {
    qvclock::AdvanceManualClock(1);
    Tick = static_cast<int32_t>(timeGetTime());
    if (peer.Settle() > 0)
      for (int i = 0; i < 1000 && !TQuorvex::ControllerChannel.BytesAvailable(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ReceivePump();
    RunCoreFileTransfer();
  }

  SimOwnCoreController peer;
};

}  // namespace qvtest
