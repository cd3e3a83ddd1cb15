/*
 * Gives UI command tests a TQuorvex with the manual clock at 1000 and its system and key timers
 * stopped, so nothing runs between test steps. The state stack is idle, every keyed parameter is
 * zero except MA, and the machine and job globals are reset. Every modal dialog is routed to
 * Answer. Question boxes are recorded in asked and answered from the answers queue, while other
 * dialogs go to errors or forms. A test queues its answers, triggers a command, then inspects
 * asked, errors, forms, Stack() and the protocol lines after a Mark().
 */
#pragma once
// A main window on a manual clock with the heartbeat off, the state stack idle, plain
// parameters and every modal box answered and recorded.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/ThreadedTimer.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "job/JobPostPasses.h"
#include "job/JobRecords.h"
#include "manual/HandwheelInput.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/Homing.h"
#include "platform/Clock.h"
#include "preview/PreviewViewState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/PlainWorkArea.h"
#include "tests/support/StateStackReset.h"
#include "ui/main/MainKeyState.h"
#include "manual/ManualMove.h"
#include "operations/PosMove.h"
#include "settings/PrintMode.h"
#include "ui/main/Quorvex.h"

namespace qvtest {

// What a question box showed when it was asked.
struct AskedQuestion {
  // Copied from the box's Kind when it was asked.
  int32_t kind = 0;
  bool noOffered = false, noEnabled = false;
  std::string label;
  // The stack at the moment the question appeared, so a test can check in which state it was
  // asked.
  std::vector<int32_t> stack;
  int32_t handwheelMode = 0;
};

// The program states from the bottom of the stack to the current one.
inline std::vector<int32_t> Stack() {
  // ZustandStack holds ZustandDepth saved states below CurrentZustand. With depth 1, slot 0
  // holding 0 and current state 7, the result is {0, 7}.
  std::vector<int32_t> s(ZustandStack, ZustandStack + ZustandDepth);
  s.push_back(CurrentZustand);
  return s;
}

class CommandTest : public testing::Test {
 protected:
  void SetUp() override {
    qvclock::UseManualClock(1000);
    window_ = std::make_unique<TQuorvex>();
    // Both timers are halted so no heartbeat dispatches a state and no key timer takes a queued
    // code while a test is between steps.
    window_->SystemTimer->SetEnabled(false);
    window_->KeyTimerW->stop();
    BackToIdle();
    // Only entries with a key are touched, and all of them become 0 before MA is set.
    for (int n = 0; n < kParamCount; ++n)
      if (ParamTable[n].key) ParamTable[n].value = 0;
    ParamTable[P::MA].value = 3;  // file units are micrometres
    ResetJobBox();
    JobScale = {1, 1, 1};
    JobOrigin = {0, 0, 0};
    // A job inside the area and the table: no range question.
    qvtest::SetPlainWorkArea();
    // The job box spans 0 to 100000 on X and Y, which stays inside the plain work area set just
    // above.
    JobBoundingBox.MinX = JobBoundingBox.MinY = 0;
    JobBoundingBox.MaxX = JobBoundingBox.MaxY = 100000;
    MachineHomed = 0;
    ControllerOffline = 0;
    HomingAvailable = 1;
    RehomingPossible = 1;
    MachineLocked = MachineStopLatched = 0;
    GuardOpen = 0;
    AxesMoving = 0;
    FirmwareUpdateDue = 0;
    CommandOp = 0;
    LastShortCutKey = 0;
    TouchUiActive = false;
    HandwheelInput = THandwheelInput{};
    TangentialOn = 0;
    FourthAxisHomed = 0;
    Printing3DActive = 0;
    SpindleOn = 0;
    ColletState = 0;
    PosMoveKind = 0;
    ClearEventCodes();
    SetModalAnswerer([this](QDialog* form) { return Answer(form); });
  }
  void TearDown() override {
    // The answerer is removed first so a dialog raised while returning to idle or destroying the
    // window does not reach this fixture.
    SetModalAnswerer(nullptr);
    BackToIdle();
    window_.reset();
  }

  int Answer(QDialog* form) {
    if (auto* q = qobject_cast<TFrage*>(form)) {
      AskedQuestion a;
      a.kind = q->Kind;
      a.noOffered = q->OffersNo();
      a.noEnabled = q->B2Frage->isEnabled();
      a.label = q->LFrage->text().toStdString();
      a.stack = Stack();
      a.handwheelMode = W().HandwheelAnswerMode;
      asked.push_back(a);
      // Queued answers are taken front first, and an empty queue answers Cancel. For example,
      // queuing only QuestionOk before two questions answers Ok and then Cancel.
      const int answer = answers.empty() ? QuestionCancel : answers.front();
      if (!answers.empty()) answers.pop_front();
      // The matching button is clicked so the box runs its own handler, and sets its state, before
      // the answer is returned.
      if (answer == QuestionOk) q->B1FrageClick();
      if (answer == QuestionNo) q->B2FrageClick();
      if (answer == QuestionCancel) q->B3FrageClick();
      return answer;
    }
    int32_t n = 0;
    // A non-question dialog counts as an error box when the registry's ErrorNo is nonzero. The
    // number is recorded and reset to 0 so the next dialog is not counted as the same error.
    // Otherwise the dialog's object name is recorded. Both paths return 1.
    if (RegReadValue(RegValueId::ErrorNo, &n, nullptr, static_cast<std::string*>(nullptr)) && n != 0) {
      errors.push_back(n);
      RegWriteValue(RegValueId::ErrorNo, 0, 0, nullptr);
    } else {
      forms.push_back(form->objectName().toStdString());
    }
    return 1;
  }
  // The kinds asked, in order.
  std::vector<int32_t> Kinds() const {
    std::vector<int32_t> k;
    for (const AskedQuestion& a : asked) k.push_back(a.kind);
    return k;
  }

  // Protocol lines written since the mark (a count of lines taken before).
  size_t Mark() const { return protocol.Texts().size(); }
  // The mark is clamped to the current line count, so a mark larger than the log searches an empty
  // range instead of running past the end.
  bool LoggedSince(size_t mark, const std::string& text) const {
    const auto lines = protocol.Texts();
    return std::find(lines.begin() + std::min(mark, lines.size()), lines.end(), text) != lines.end();
  }

  TQuorvex& W() { return *window_; }
  // Owned by the fixture and destroyed in TearDown only after the stack is back to idle.
  std::unique_ptr<TQuorvex> window_;
  ProtocolCapture protocol;
  std::deque<int> answers;
  std::vector<AskedQuestion> asked;
  std::vector<int32_t> errors;
  std::vector<std::string> forms;
};

}  // namespace qvtest
