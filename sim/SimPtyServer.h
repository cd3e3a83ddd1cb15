#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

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
  const std::string& DevicePath() const { return path_; }
  // Waits (a little real time) until everything the host wrote has been taken and answered.
  void Settle();

 private:
  void Serve();
  void Flush();

  SimController& controller_;
  int master_ = -1;
  int slave_ = -1;  // kept open, so that the line stays up while the host closes its side
  std::string path_;
  std::vector<uint8_t> frame_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> rounds_{0};
  std::atomic<bool> holding_{false};  // a frame is only partly read
};
