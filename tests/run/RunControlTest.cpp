/*
 * Checks the run controls that act on the global run state. CancelJob moves plzustand to the state
 * that ends a run from where it is. RequestJobResume and RequestJobRestart set JobRunRequest.
 * PollJobRunInputs turns queued event codes, handwheel counts, torch-height faults and registry
 * steps into overrides or a stop, and ShowJobProgress writes the percentage label. Tests set
 * plzustand, Tick, parameters and the key-code table directly, call one routine, then read the
 * globals it changed; ProtocolCapture collects the logged texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProgramGlobals.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "run/JobOverrides.h"
#include "run/JobProgress.h"
#include "run/JobRun.h"
#include "run/JobRunInputs.h"
#include "run/RunControl.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/app/BoxTestSupport.h"
#include "operations/ConnectionFacts.h"

#include <QLabel>

namespace {

struct CancelCase {
  int32_t state;
  int32_t commands;
  int32_t next;
  bool logged;
};

class CancelByState : public testing::TestWithParam<CancelCase> {};

TEST_P(CancelByState, GoesToTheStateThatEndsTheRunGracefully) {
  ProtocolCapture protocol;
  const CancelCase& c = GetParam();
  plzustand = c.state;
  JobCommandCount = c.commands;
  ErrorRecovery = 0;
  CancelJob();
  EXPECT_EQ(plzustand, c.next);
  // Only state 403 leaves ErrorRecovery at 0; every other case sets it to 1.
  EXPECT_EQ(ErrorRecovery, c.state == 403 ? 0 : 1);
  EXPECT_EQ(protocol.Has("Cancel job"), c.logged);
}

// States 403 and 502 stay as they are. State 80 goes to 612 with commands pending, or to 40 with a
// log line without them. States 44 and 45 go to 46, 744 and 105 to 40, and 15 and 0 to 49.
INSTANTIATE_TEST_SUITE_P(Cases, CancelByState,
                         testing::Values(CancelCase{403, 0, 403, false}, CancelCase{744, 0, 40, false},
                                         CancelCase{80, 5, 612, false}, CancelCase{80, 0, 40, true},
                                         CancelCase{44, 0, 46, false}, CancelCase{45, 0, 46, false},
                                         CancelCase{15, 0, 49, true}, CancelCase{0, 0, 49, true},
                                         CancelCase{105, 0, 40, true}, CancelCase{502, 0, 502, false}),
                         qvtest::CaseIndexName);

TEST(CancelJob, TwiceInARowLogsTwiceAndStaysInTheStop) {
  ProtocolCapture protocol;
  plzustand = 300;
  CancelJob();
  // The second cancel, now from state 40, logs again and stays in 40.
  CancelJob();
  EXPECT_EQ(plzustand, 40);
  int lines = 0;
  for (const std::string& t : protocol.Texts()) lines += t == "Cancel job";
  EXPECT_EQ(lines, 2);
}

TEST(CancelJob, BringsTheToolDisplayInLineOutsideTheToolChange) {
  ParamTable[P::WW].value = 0;
  for (int32_t state : {105, 402}) {
    plzustand = state;
    // In state 105 a cancel sets ActiveTool to JobTool 5; in 402 ActiveTool keeps 3.
    ActiveTool = 3, JobTool = 5;
    CancelJob();
    EXPECT_EQ(ActiveTool, state == 105 ? 5 : 3) << state;
  }
}

TEST(RunRequests, ResumeAtTheFirstCommandIsARestart) {
  plzustand = 80;
  // At state 80, a resume with JobCommandCount 1 asks for a restart (3), and with 7 for a resume
  // (2).
  for (auto [count, want] : {std::pair{1, 3}, std::pair{7, 2}}) {
    JobCommandCount = count;
    JobRunRequest = 0;
    RequestJobResume();
    EXPECT_EQ(JobRunRequest, want);
  }
  // In state 744 a resume request moves straight to state 745.
  plzustand = 744;
  RequestJobResume();
  EXPECT_EQ(plzustand, 745);
  // A restart request clears EndViaStop.
  EndViaStop = 1;
  RequestJobRestart();
  EXPECT_EQ(EndViaStop, 0);
  EXPECT_EQ(JobRunRequest, 3);
}

// ---- the poll

class Poll : public testing::Test {
 protected:
  void SetUp() override {
    // Tick starts at 10000, so the torch-height waits count from a known time.
    Tick = 10000;
    plzustand = 105;
    for (int n : {P::RAVENTO, P::SULPER, P::HANDRAD, P::SENSREF}) ParamTable[n].value = 0;
    // Key code n is stored as n + 1, so the tests look codes up through KeyCodeTable rather than
    // using indices as codes.
    for (int n = 0; n < kKeyCodeCount; ++n) KeyCodeTable[n] = n + 1;
    JobOverrideRequest = 0;
    ClearEventCodes();
  }
  void Queue(std::initializer_list<int32_t> codes) {
    for (int32_t c : codes) QueueEventCode(c);
  }
  ProtocolCapture protocol;
};

TEST_F(Poll, KeypadKeysTurnIntoOverridesAndAltShiftLiftTheCode) {
  struct Case {
    std::vector<int32_t> codes;  // all but the last are polled before it
    int32_t state, override_;
  };
  // Keys 31 and 34 give overrides 2 and -1. After key 0 is held, key 33 matches nothing. Once key
  // 0 + 128 releases it, key 33 gives 1. Key 1 pressed and released, then key 32, gives -2.
  const Case cases[] = {
      {{KeyCodeTable[31]}, 105, 2},
      {{KeyCodeTable[34]}, 105, -1},
      // held alt: the code is 1000 higher and matches nothing
      {{KeyCodeTable[0], KeyCodeTable[33]}, 105, 0},
      // alt released again
      {{KeyCodeTable[0], KeyCodeTable[0] + 128, KeyCodeTable[33]}, 105, 1},
      {{KeyCodeTable[1], KeyCodeTable[1] + 128, KeyCodeTable[32]}, 105, -2},
  };
  for (const Case& c : cases) {
    AltKeyHeld = ShiftKeyHeld = 0;
    JobOverrideRequest = 0;
    plzustand = c.state;
    for (int32_t code : c.codes) {
      Queue({code});
      PollJobRunInputs();
    }
    EXPECT_EQ(JobOverrideRequest, c.override_) << c.codes.back();
  }
}

TEST_F(Poll, StopCodesCancelAndTheResumeQuestionTakesStartAndStop) {
  // Event code 553 stops the run from state 105 into 40 and logs the stop.
  Queue({553});
  PollJobRunInputs();
  EXPECT_EQ(plzustand, 40);
  EXPECT_TRUE(protocol.Has("Stop vom Controller, Keypad oder Eingang"));
  plzustand = 80;
  JobCommandCount = 9;
  // At the resume question (80) with commands pending, key 2 asks for a resume (2) and key 3 for a
  // restart (3).
  Queue({KeyCodeTable[2]});
  PollJobRunInputs();
  EXPECT_EQ(JobRunRequest, 2);
  Queue({KeyCodeTable[3]});
  PollJobRunInputs();
  EXPECT_EQ(JobRunRequest, 3);
  EXPECT_EQ(plzustand, 80);  // a keypad stop at the question restarts, it does not cancel
  Queue({100});  // another key below 128 cancels the question
  PollJobRunInputs();
  EXPECT_EQ(plzustand, 612);
  // Resets the command count so later tests start without pending commands.
  JobCommandCount = 0;
}

TEST_F(Poll, TheHandwheelGivesOneStepPerPoll) {
  // With the handwheel present, each poll turns one of the three feed counts into override 1, and
  // the fourth poll finds none left.
  ParamTable[P::HANDRAD].value = 1;
  HandwheelInput.Present = 1;
  HandwheelInput.FeedCount = 3;
  std::vector<int32_t> requests;
  for (int i = 0; i < 4; ++i) {
    PollJobRunInputs();
    requests.push_back(JobOverrideRequest);
    JobOverrideRequest = 0;  // the override state took it
  }
  EXPECT_EQ(requests, (std::vector<int32_t>{1, 1, 1, 0}));
  HandwheelInput.SpindleCount = -1;
  JobOverrideRequest = 1;  // a request still pending: no step
  PollJobRunInputs();
  EXPECT_EQ(HandwheelInput.SpindleCount, -1);
  JobOverrideRequest = 0;
  // With nothing pending, the SpindleCount of -1 becomes override -2.
  PollJobRunInputs();
  EXPECT_EQ(JobOverrideRequest, -2);
  // HRSTOPP stops the run into 40, is cleared and is logged as Jobstop HR.
  HandwheelInput.HRSTOPP = 1;
  PollJobRunInputs();
  EXPECT_EQ(plzustand, 40);
  EXPECT_EQ(HandwheelInput.HRSTOPP, 0);
  EXPECT_TRUE(protocol.Has("Jobstop HR"));
  HandwheelInput.Present = 0;
}

TEST_F(Poll, TorchHeightFaultAndArcLossWaitTheirTimes) {
  ThcActive = 1;
  ThcReleased = 1;
  Input200Assigned = 1;
  ParamTable[P::ZHKENA].value = 4;
  ParamTable[P::ZHKARCGOODIGN].value = 0;
  struct Case {
    std::vector<int32_t> codes;  // one poll each
    int32_t wait, inputState;
    const char* line;
  };
  // Code 499 is a fault that stops after more than 900 ticks with ThcInputState 2; codes 500 then
  // 756 clear arc good and stop after more than 300 with state 1.
  const Case cases[] = {{{499}, 900, 2, "THC, Fault"}, {{500, 756}, 300, 1, "THC, Arcgood clear"}};
  for (const Case& c : cases) {
    plzustand = 105;
    for (int32_t code : c.codes) {
      Queue({code});
      PollJobRunInputs();
    }
    // At exactly the wait the run is still in 105; one tick later it stops into 40.
    Tick += c.wait;
    PollJobRunInputs();
    EXPECT_EQ(plzustand, 105) << c.line;
    Tick += 1;
    PollJobRunInputs();
    EXPECT_EQ(plzustand, 40) << c.line;
    EXPECT_EQ(ThcInputState, c.inputState);
    EXPECT_TRUE(protocol.Has(c.line));
  }
  ThcActive = 0;
}

TEST_F(Poll, RemoteStepsCountOnlyForTheCustomerBuildsAndOddValuesAreWiped) {
  // With RAVENTO 0 the speed step is ignored and stays in the registry; with RAVENTO 1 it becomes
  // override 1 and is reset to 0.
  RegWriteValue(RegValueId::IncDecSpdOvr, 1, 0, nullptr);
  PollJobRunInputs();
  EXPECT_EQ(JobOverrideRequest, 0);
  EXPECT_EQ(RegInt(RegValueId::IncDecSpdOvr), 1);
  ParamTable[P::RAVENTO].value = 1;
  PollJobRunInputs();
  EXPECT_EQ(JobOverrideRequest, 1);
  EXPECT_EQ(RegInt(RegValueId::IncDecSpdOvr), 0);
  JobOverrideRequest = 0;
  // A spindle step of 77 gives no override and is wiped to 0.
  RegWriteValue(RegValueId::IncDecSpindleSpdOvr, 77, 0, nullptr);
  PollJobRunInputs();
  EXPECT_EQ(JobOverrideRequest, 0);
  EXPECT_EQ(RegInt(RegValueId::IncDecSpindleSpdOvr), 0);
  // A speed step of 2 gives override -1.
  RegWriteValue(RegValueId::IncDecSpdOvr, 2, 0, nullptr);
  PollJobRunInputs();
  EXPECT_EQ(JobOverrideRequest, -1);
}

// ---- progress

TEST(JobProgress, TextsBelowAndAboveTenThousandCommands) {
  TPlottenPanel dialog;
  struct Case {
    int32_t done, total;
    const char* text;
  };
  // Below 10000 commands the percentage is whole and padded, so 5 of 8 gives 62%. At 20000 it has
  // two decimals, so 5 of 20000 gives 0.02%. A total of 0 shows 0%, and a count above the total
  // shows 99.99%.
  const Case cases[] = {{5, 8, "62%     "}, {5, 20000, "0.02%"}, {7, 0, "0%     "}, {30000, 20000, "99.99%"}};
  for (const Case& c : cases) {
    CurrentNcLine = c.done;
    ShowJobProgress(0, c.total);
    EXPECT_EQ(dialog.Label2->text().toStdString(), c.text);
  }
}

}  // namespace
