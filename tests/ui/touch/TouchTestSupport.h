#pragma once
#include <gtest/gtest.h>

#include <QDialog>
#include <map>
#include <memory>
#include <vector>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/ThreadedTimer.h"
#include "components/ClockTimer.h"
#include "platform/Clock.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/TouchImage.h"

// Answers a question box (1 OK, 7 No, 2 Cancel; OK where the box offers no such button).
inline int AnswerQuestion(TFrage* box, int32_t answer) {
  if (answer == QuestionNo && box->OffersNo())
    box->B2FrageClick();
  else if (answer == QuestionCancel && box->OffersCancel())
    box->B3FrageClick();
  else
    box->B1FrageClick();
  return box->result();
}

// Answers each question box by its kind and records the kinds asked.
class QuestionAnswers {
 public:
  QuestionAnswers() : QuestionAnswers(std::map<int32_t, int32_t>{}) {}
  explicit QuestionAnswers(std::map<int32_t, int32_t> answers)
      : answers_(std::move(answers)), modal_([this](QDialog* d) {
          auto* box = qobject_cast<TFrage*>(d);
          if (!box) return 0;
          asked.push_back(box->Kind);
          const auto it = answers_.find(box->Kind);
          return AnswerQuestion(box, it == answers_.end() ? QuestionOk : it->second);
        }) {}
  std::vector<int32_t> asked;

 private:
  std::map<int32_t, int32_t> answers_;
  ModalAnswers modal_;
};

// The state of every named control of a window: visible, enabled and its place among its
// siblings (the picture stacks' order).
struct ControlStates {
  std::map<QString, std::tuple<bool, bool, int>> state;
  bool operator==(const ControlStates&) const = default;
  static ControlStates Of(const QWidget& window) {
    ControlStates s;
    for (QWidget* w : window.findChildren<QWidget*>()) {
      if (w->objectName().isEmpty() || !w->parentWidget()) continue;
      s.state[w->objectName()] = {!w->isHidden(), w->isEnabled(), int(w->parentWidget()->children().indexOf(w))};
    }
    return s;
  }
  // The names whose state differs from the other's.
  std::vector<QString> ChangedIn(const ControlStates& other) const {
    std::vector<QString> names;
    for (const auto& [name, st] : state)
      if (other.state.at(name) != st) names.push_back(name);
    return names;
  }
};

// The classic window with its heartbeat timer off and the state stack idle, then the touch
// window, on the manual clock, with a help folder in place.
class TouchWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    qvclock::UseManualClock(1000);
    classic = std::make_unique<TQuorvex>();
    // The classic window chooses the help folder by language; the touch window needs one.
    PdfDir = qvtest::MakeTempDir("pdf");
    classic->SystemTimer->SetEnabled(false);
    while (ZustandDepth > 0) ZustandOp(POP, 0);
  }
  void TearDown() override {
    touch.reset();
    classic.reset();
  }
  // The window laid out at its design size, whatever screen the test runs on.
  TFNewQuorvex& MakeTouchAtDesignSize() {
    MonitorWidth = TFNewQuorvex::kDesignWidth;
    MonitorHeight = TFNewQuorvex::kDesignHeight;
    return MakeTouch();
  }
  TFNewQuorvex& MakeTouch() {
    touch = std::make_unique<TFNewQuorvex>();
    return *touch;
  }
  // Shown as the hand-over shows it; the tests then drive the tick by hand.
  TFNewQuorvex& ShowTouch() {
    if (!touch) MakeTouch();
    touch->show();
    touch->MirrorTimer->SetEnabled(false);
    return *touch;
  }

 public:
  TTouchImage* Im(const char* name) const { return touch->Image(name); }
  bool Shown(const char* name) const { return !touch->Control(name)->isHidden(); }

  ProtocolCapture protocol;
  std::unique_ptr<TQuorvex> classic;
  std::unique_ptr<TFNewQuorvex> touch;
};

// The touch window at its design size with the parameters dialog whose options it reads and
// the manual dialog it relays to; BeforeWindows runs first (texts the windows take at creation).
class TouchWithDialogsTest : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    BeforeWindows();
    pages = std::make_unique<TPagesDlg>();
    manual = std::make_unique<TManuellPanel>();
    MakeTouchAtDesignSize();
  }
  void TearDown() override {
    touch.reset();
    manual.reset();
    pages.reset();
    TouchWindowTest::TearDown();
  }
  virtual void BeforeWindows() {}

  std::unique_ptr<TPagesDlg> pages;
  std::unique_ptr<TManuellPanel> manual;
};
