#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sim/PseudoTerminal.h"

// A controller that carries its own core, on the far side of a pseudo-terminal that the
// command channel opens as its COM port. It keeps its own four core files and speaks the
// core-file transfer: "@M9" and "@M0" enter and leave the file mode, ":U" sends a file in
// hexadecimal lines with a 16-bit sum and waits for ACK (6) or NAK (21) after each, ":D"
// takes one in blocks that it answers with ACK or NAK until a bare CR ends it, ":L" removes
// one. Any other line is answered with a bare CR. Safe to call from any thread.
class SimOwnCoreController {
 public:
  SimOwnCoreController();
  ~SimOwnCoreController();
  SimOwnCoreController(const SimOwnCoreController&) = delete;
  SimOwnCoreController& operator=(const SimOwnCoreController&) = delete;

  bool Start();
  void Stop();
  const std::string& DevicePath() const { return pty_.Path(); }
  // Waits (a little real time) until everything the program wrote has been taken and
  // answered; returns the number of answer bytes written since the last call.
  size_t Settle();

  // The store, by core name ("VELKOR.SYS"); a missing file is answered with "*054".
  void SetFile(const std::string& name, const std::string& bytes);
  void RemoveFile(const std::string& name);
  bool HasFile(const std::string& name);
  std::string File(const std::string& name);
  // Data bytes per fetched line (1..256).
  void SetLineBytes(int count);
  // A prefix sent before every fetched line (":" and one character, or nothing).
  void SetLinePrefix(const std::string& prefix);

  // Faults: the next count fetched lines carry a wrong sum; the next count received blocks
  // are answered with NAK; from a received line that starts with prefix on, nothing is
  // answered any more ("#" stands for a data block, "\r" for the bare CR that ends a
  // send; "" answers again).
  void WrongSums(int count);
  void NakBlocks(int count);
  void SilentFrom(const std::string& prefix);

  // Every line received, in order: command lines without their CR, blocks as they came
  // ("48656C,01AD,"), "<ACK>", "<NAK>" and "<CR>".
  std::vector<std::string> Received();
  bool InFileMode();

 private:
  enum class Mode { Command, Sending, Receiving };
  void ServeRound();
  void Take(uint8_t byte);
  void Line(const std::string& line);
  void Block(const std::string& block);
  void SendLine();
  void Answer(const std::string& text);
  bool Silenced(const std::string& line);

  PseudoTerminal pty_;
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::vector<std::string> received_;
  std::string input_;
  std::string output_;
  size_t written_ = 0;
  Mode mode_ = Mode::Command;
  bool fileMode_ = false;
  bool silent_ = false;
  std::string silentFrom_;
  int lineBytes_ = 32;
  std::string linePrefix_;
  int wrongSums_ = 0;
  int nakBlocks_ = 0;
  // Sending: the lines of the file being sent and the next one; receiving: the name and
  // the bytes taken so far.
  std::vector<std::string> lines_;
  size_t lineIndex_ = 0;
  std::string name_;
  std::string incoming_;
};
