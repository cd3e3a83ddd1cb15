#pragma once
// The signal test and the input/output test against a controller played by the test: its
// signal map answers "&I"/"&Q" from the wiring the test gives, its "@Y" and "@I" replies
// carry the inputs the test sets; each beat moves the clock 5 ms and runs the current
// program state, so that the output operations pushed by the actions run too.
#include <QColor>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "components/HemisphereButton.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "operations/SignalAssigned.h"
#include "settings/UserLevels.h"
#include "tests/ui/aux/ServiceFunctionsFixture.h"
#include "ui/aux/SignalTest.h"
#include "ui/aux/SignalTestDialog.h"

class SignalTestRun : public SpecialFunctionsTest {
 protected:
  void SetUp() override {
    SpecialFunctionsTest::SetUp();
    otherwise = "\r";
    SignalAssignedMarks = {};
    AnalogSpindleOutput = 0;
    SpindleOn = CoolantOn = AuxOutputOn = 0;
    UserLevelsOn = 0;
    GuardOpen = 0;
    ParamTable[P::MATINST].value = 0;
    for (int n = 0; n < 256; ++n) {
      Answer('I', n, false);
      Answer('Q', n, false);
    }
    SetInputs({});
  }

  // The controller's signal map: a pin for each signal given ('I' or 'Q' and its number).
  void Answer(char kind, int n, bool wired) {
    char query[16], reply[32];
    std::snprintf(query, sizeof query, "&%c%d\r", kind, n);
    std::snprintf(reply, sizeof reply, wired ? "&%c%d,301h,2,0\r" : "&%c%d,000h,0,0\r", kind, n);
    answers[query] = reply;
    // The input/output test asks with three digits.
    std::snprintf(query, sizeof query, "&%c%03d\r", kind, n);
    answers[query] = reply;
  }
  void Wire(std::initializer_list<int> inputs, std::initializer_list<int> outputs = {}) {
    for (int n : inputs) Answer('I', n, true);
    for (int n : outputs) Answer('Q', n, true);
  }

  // The "@Y" and "@I" replies with these inputs active, laid out as the control core does.
  void SetInputs(const std::set<int>& active) {
    auto on = [&](int n) { return active.count(n) != 0; };
    auto hex = [](int d) { return "0123456789ABCDEF"[d & 15]; };
    const int refs = (on(238) ? 8 : 0) | (on(237) ? 4 : 0) | (on(236) ? 2 : 0) | (on(235) ? 1 : 0);
    const int high = (on(245) ? 1 : 0) | (on(241) ? 2 : 0) | (on(246) ? 4 : 0) | (on(242) ? 8 : 0);
    const int low = (on(243) ? 1 : 0) | (on(239) ? 2 : 0) | (on(244) ? 4 : 0) | (on(240) ? 8 : 0);
    const int first = (on(254) ? 8 : 0) | (on(247) ? 4 : 0);
    answers["@Y\r"] = std::string("@Y") + hex(first) + hex(refs) + hex(high) + hex(low) + "\r";
    std::string all = "@I,";
    for (int k = 0; k < 64; ++k)
      all += hex((on(255 - 4 * k) ? 8 : 0) | (on(254 - 4 * k) ? 4 : 0) | (on(253 - 4 * k) ? 2 : 0) |
                 (on(252 - 4 * k) ? 1 : 0));
    answers["@I\r"] = all + "\r";
    for (int n = 0; n < 256; ++n) {
      char query[16], reply[24];
      std::snprintf(query, sizeof query, "@I%03d\r", n);
      std::snprintf(reply, sizeof reply, "@I%d,%d\r", n, on(n) ? 1 : 0);
      answers[query] = reply;
    }
  }
  // "@Q" state queries of the outputs, as the controller keeps them.
  void SetOutputState(int n, bool on) {
    char query[16], reply[24];
    for (const char* format : {"@Q%d\r", "@Q%03d\r"}) {
      std::snprintf(query, sizeof query, format, n);
      std::snprintf(reply, sizeof reply, "@Q%d,%d\r", n, on ? 1 : 0);
      answers[query] = reply;
    }
  }

  // The played controller answers in place of the core: the dispatcher's core cycle stays out.
  void Beat() {
    Tick += 5;
    if (CurrentZustand == ZsCommand) {
      COMMANDSENDEN();
      SequencerMessagePending = 0;
    } else if (CurrentZustand == ZsSpecialFunctions) {
      RunSpecialFunctions();
    }
    AnswerSentLines();
    ReceivePump();
  }
  bool BeatUntil(const std::function<bool()>& done, int maxBeats = 4000) {
    for (int i = 0; i < maxBeats; ++i) {
      if (done()) return true;
      Beat();
    }
    return done();
  }
  // The lines sent from index from on, without the polls.
  std::vector<std::string> SentSince(size_t from) const {
    std::vector<std::string> out;
    const std::vector<std::string> all = Sent();
    for (size_t i = from; i < all.size(); ++i)
      if (all[i] != "@Y\r" && all[i] != "@I\r") out.push_back(all[i]);
    return out;
  }
  size_t Mark() const { return Sent().size(); }
  static bool Polling() { return SpecialFunctionState == 35 || SpecialFunctionState == 36; }
  // The signal test started and polling, its window made and pending.
  void OpenSignalTest() {
    SignalTestWindowPending = 0;
    Start(2);
    ASSERT_TRUE(BeatUntil([] { return SignalTestWindowPending == 1; })) << "state " << SpecialFunctionState;
    ASSERT_NE(W(), nullptr);
  }
  // One whole poll ("@Y", "@I", the speed) after the present one.
  void Poll() {
    BeatUntil([] { return SpecialFunctionState == 37; }, 200);
    BeatUntil(Polling, 200);
  }
  static TSignaltestformNeu* W() { return SignalTestWindow(); }
  static QColor Lamp(int n) { return W()->LampColour(n); }
  // A time-out takes the program offline; what the reconnection pushes is not the test's.
  static bool Ended() { return SpecialFunctionState == 0 && !qvtest::StateOnStack(ZsSpecialFunctions); }
};
