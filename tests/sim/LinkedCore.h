#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/SimController.h"
#include "sim/SimFtDriver.h"
#include "sim/SimPtyServer.h"
#include "sim/SimSettings.h"

// The control core with its real link, started through the channel against a simulated
// controller, all on the manual clock: the test ticks the link's timer by hand. With
// realClock set (before SetUp) the program clock is the real one and the link's timer runs
// on its own thread, as in the program.
class LinkedCoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the simulated controller (settings may be changed before) and starts the core.
  void Open();
  void Close();
  // Ticks of the link timer (each advances the manual clock by the timer period).
  void Tick(int count = 1);
  // Everything waiting in the reply ring.
  std::string Replies();
  // Puts the text into the channel, ticks until the core answered (at most 50 ticks).
  std::string Send(const std::string& text);
  // A straight move of the given steps with profile 0-based, planned as the interpreters
  // do: started, continued while the ring fills, ramped down; then ticked to standstill.
  void Move(int32_t x, int32_t y, int32_t z, int32_t u, int profile = 0);
  // Starts a move and returns without waiting; ContinueMove feeds the rest.
  void StartMove(int32_t x, int32_t y, int32_t z, int32_t u, int profile = 0);
  bool ContinueMove();
  // Ticks until the link and the controller stand (at most maxTicks).
  bool TickUntilStanding(int maxTicks = 200000);
  // Ticks until done holds (at most maxTicks); false when it never did.
  bool TickUntil(const std::function<bool()>& done, int maxTicks = 200000);
  std::string CoreLogText() const;
  // The sim's journal entries that start with the prefix.
  std::vector<std::string> Journal(const std::string& prefix);
  // The whole journal once it holds at least count entries. The pseudo-terminal hands bytes
  // over in its own time, so the ST kind's server may not have read the last ones yet.
  std::vector<std::string> JournalOfAtLeast(size_t count);
  static std::vector<std::string> Fields(const std::string& entry);

  // Writes the shipped system file with some lines changed ("KEY=value") into the core folder.
  void WriteSystemFile(const std::vector<std::string>& changes);

  SimSettings settings;
  // The ST kind: the controller serves a pseudo-terminal that stands for COM port stPort.
  bool serialKind = false;
  int stPort = 0;
  // The device is chosen as the program does (QUORVEX_DEVICE), not set by the test.
  bool selectDevice = false;
  bool realClock = false;
  std::unique_ptr<SimController> sim;
  std::unique_ptr<SimPtyServer> pty;
  std::unique_ptr<SimFtDriver> driver;
  std::string folder;
  bool opened = false;
  int32_t pending[4] = {0, 0, 0, 0};
};

std::vector<std::string>& LinkedProtocolLines();
