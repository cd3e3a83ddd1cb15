#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "sim/PseudoTerminal.h"
#include "sim/SimController.h"

// The simulated controller of the ST kind on the far side of a pseudo-terminal: the link
// opens the terminal's device path as its COM port, and a thread here takes the framed
// writes (two length bytes, high first, then the data) to the controller and sends its
// answers back unframed.
class SimPtyServer {
 public:
  explicit SimPtyServer(SimController& controller);
  ~SimPtyServer();
  SimPtyServer(const SimPtyServer&) = delete;
  SimPtyServer& operator=(const SimPtyServer&) = delete;

  // Opens the pseudo-terminal and starts serving; false when no terminal could be had.
  bool Start();
  void Stop();
  const std::string& DevicePath() const { return pty_.Path(); }
  // Waits (a little real time) until everything the host wrote has been taken and answered.
  void Settle();

 private:
  void ServeRound();
  void Flush();

  SimController& controller_;
  PseudoTerminal pty_;
  std::vector<uint8_t> frame_;
  std::atomic<bool> holding_{false};  // a frame is only partly read
};
