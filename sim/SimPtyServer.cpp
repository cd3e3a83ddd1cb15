/*
 * Carries the ST link through a pseudo-terminal. Each round of the terminal's thread unframes
 * whole writes for the controller, advances it to the present clock and flushes every waiting
 * answer byte back. Settle waits from another thread until all of this has gone through.
 */
#include "sim/SimPtyServer.h"

SimPtyServer::SimPtyServer(SimController& controller) : controller_(controller) {}

SimPtyServer::~SimPtyServer() { Stop(); }

bool SimPtyServer::Start() { return pty_.Start([this] { ServeRound(); }); }

void SimPtyServer::Stop() { pty_.Stop(); }

void SimPtyServer::Flush() {
  uint8_t buf[512];
  for (;;) {
    const size_t n = controller_.Take(buf, sizeof buf);
    if (n == 0) return;
    pty_.WriteToProgram(buf, n);
  }
}

void SimPtyServer::ServeRound() {
  uint8_t buf[1024];
  const size_t n = pty_.ReadFromProgram(buf, sizeof buf);
  frame_.insert(frame_.end(), buf, buf + n);
  // Whole frames go to the controller.
  while (frame_.size() >= 2) {
    // The length is big-endian: 00 03 AA BB CC gives the controller the three bytes AA BB CC. A
    // partial frame waits for the next round.
    const size_t length = static_cast<size_t>(frame_[0]) << 8 | frame_[1];
    if (frame_.size() < length + 2) break;
    controller_.Receive(frame_.data() + 2, length);
    frame_.erase(frame_.begin(), frame_.begin() + static_cast<std::ptrdiff_t>(length + 2));
  }
  // Atomic because Settle reads it from another thread.
  holding_.store(!frame_.empty());
  // Advancing here also sends records produced by time alone, with no new write.
  controller_.Advance();
  Flush();
}

void SimPtyServer::Settle() {
  if (pty_.Master() < 0) return;
  for (int attempt = 0; attempt < 2000; ++attempt) {
    pty_.WaitTwoRounds();
    if (pty_.WaitingForDevice() == 0 && !holding_.load() && controller_.Pending() == 0) return;
  }
}
