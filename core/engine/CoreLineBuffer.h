#pragma once
#include <cstdint>

// The line rule that every interpreter of the core shares: bytes are collected up to the
// CR; a line keeps its first 97 characters, every further character lands on the 98th
// place, is overwritten by the next one and finally by the CR, and is lost.
class CoreLineCollector {
 public:
  static constexpr int kKept = 97;

  // Adds one byte; true when it was the CR that completes the line. A cancel byte from the
  // channel (a line cut short by a full ring) throws the collected characters away.
  bool Add(uint8_t byte);
  // The completed line without its CR.
  const char* Line() const { return buffer_; }
  void Clear();

 private:
  char buffer_[100] = {};
  int index_ = 0;
};

// The line being collected by the mode interpreters (shared by all of them).
extern CoreLineCollector CoreLineBuffer;
