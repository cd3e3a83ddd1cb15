#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/engine/InProcessChannel.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/CoreChannel.h"

// The sequencer against a controller played by the test: each line sent gets the answer the
// table gives it (none when it has no entry).
class PlayedController : public testing::Test {
 protected:
  void SetUp() override {
    Tick = 50000;
    LastProbeTime = LastSendTime = LastReplyTime = Tick;
  }

  // An online controller that acknowledges every line, over the idle job state; the program
  // file names its side files.
  void AcknowledgeEveryLine() {
    ExePath = ExeDir + "QUORVEX";
    ControllerOffline = 0;
    otherwise = "\r";
    ZustandOp(PUSH, ZsJobLoaded);
  }

  // Steps the sequencer while program state 5 is current, at most steps times.
  void Run(int steps = 40) {
    for (int i = 0; i < steps && CurrentZustand == ZsCommand; ++i) {
      COMMANDSENDEN();
      // The main window's timer has shown what the sequencer left pending.
      SequencerMessagePending = 0;
      AnswerSentLines();
      ReceivePump();
    }
  }

  // Takes every line sent since the last call and puts the answer the table gives it.
  void AnswerSentLines() {
    std::string line;
    auto take = [&](uint8_t b) {
      line += static_cast<char>(b);
      if (b != '\r') return;
      sent.push_back(line);
      const auto a = answers.find(line);
      const std::string& reply = a != answers.end() ? a->second : otherwise;
      for (char c : reply) PutReplyByte(static_cast<uint8_t>(c));
      line.clear();
    };
    while (QueryBytesWaiting()) take(ReadQueryByte());
    while (HostBytesWaiting()) take(ReadHostByte());
  }

  // Pushes program state 5 for the operation and runs it.
  void RunOperation(int32_t op, int steps = 200) {
    CommandOp = op;
    ZustandOp(PUSH, ZsCommand);
    Run(steps);
  }

  // The lines sent after the last time this line went out (none when it never did).
  std::vector<std::string> SentAfter(const std::string& last) const {
    for (size_t i = sent.size(); i-- > 0;)
      if (sent[i] == last) return {sent.begin() + static_cast<long>(i) + 1, sent.end()};
    return {};
  }

  std::map<std::string, std::string> answers = {
      {"@M\r", "@M0\r"}, {"@S\r", "\r"}, {"@B\r", "\r"}, {"@M1\r", "\r"}, {"@M0\r", "\r"}};
  // The answer to a line without an entry (none when empty).
  std::string otherwise;
  std::vector<std::string> sent;
  OpenCoreChannel channel;
  ProtocolCapture protocol;
};
