#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

// Both ends of a raw pseudo-terminal: the program opens the slave's device path as a COM
// port, a simulated device serves the master. The slave stays open here as well, so that
// the line stays up while the program closes and reopens its side.
class PseudoTerminal {
 public:
  PseudoTerminal() = default;
  ~PseudoTerminal() { Stop(); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // False when no terminal could be had. The master is non-blocking.
  bool Open();
  void Close();
  // Opens the terminal and runs round over and over on a thread of its own until Stop,
  // which also closes the terminal.
  bool Start(std::function<void()> round);
  void Stop();
  // Waits (real time) until round has run twice more.
  void WaitTwoRounds() const;
  int Master() const { return master_; }
  int Slave() const { return slave_; }
  const std::string& Path() const { return path_; }
  // Bytes the device wrote that the program has not read yet, and bytes the program wrote
  // that the device has not read yet.
  int WaitingForProgram() const;
  int WaitingForDevice() const;
  // Waits up to a millisecond for bytes from the program and reads them; 0 when none came
  // (a closed program side pauses a millisecond).
  size_t ReadFromProgram(unsigned char* buffer, size_t length);
  // Writes all of data to the program (briefly waiting while the terminal is full).
  void WriteToProgram(const unsigned char* data, size_t length);

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> rounds_{0};
};
