#pragma once
// The special-functions sequencer against a controller played by the test, in program
// state 8, with the error boxes answered and their numbers noted.
#include <gtest/gtest.h>

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "app/MotionMessageBox.h"
#include "core/host/OnlineState.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/operations/PlayedController.h"
#include "tests/support/StateStackReset.h"
#include "tests/support/TestEnv.h"
#include "ui/aux/ServiceFunctions.h"

class SpecialFunctionsTest : public PlayedController {
 protected:
  void SetUp() override {
    PlayedController::SetUp();
    ParamTable[P::TOP].value = 500;
    ParamTable[P::SZDZ].value = 0;
    ColletState = 0;
    ControllerOffline = 0;
    ControllerVariant = 0;
    MachineLocked = 0;
    ExePath = qvtest::MakeTempDir("program") + "QUORVEX";
    Start(1);
  }
  void TearDown() override {
    for (QDialog** w : {&SignaltestformNeu, &Motortestform, &SpindelWarmlaufForm, &SigTestXP, &SigTestRK, &SigTestRK2}) {
      delete *w;
      *w = nullptr;
    }
  }
  // Program state 8 pushed for the selector, as the menu commands do.
  void Start(int32_t selector) {
    qvtest::BackToIdle();
    SpecialFunctionSelector = selector;
    SpecialFunctionState = 0;
    ZustandOp(PUSH, ZsSpecialFunctions);
  }
  // One heartbeat: the step, the played controller, the receive side.
  void Beat() {
    RunSpecialFunctions();
    AnswerSentLines();
    ReceivePump();
  }
  // A list step in place of a sequence's own, with the same beat around it.
  bool ListBeat(int32_t sendState, bool perBeat = false) {
    const bool done = TestCommandListStep(sendState, perBeat);
    AnswerSentLines();
    ReceivePump();
    return done;
  }
  void FillList(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) SetTestCommandSlot(static_cast<int32_t>(i), lines[i].c_str());
    SetTestCommandSlot(static_cast<int32_t>(lines.size()), "");
    TestSlotIndex = 0;
  }
  // The lines sent, without the error box's own lamp lines.
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const std::string& l : sent)
      if (l.rfind("@Q203,", 0) != 0) out.push_back(l);
    return out;
  }
  // A test window as the sequencer would have made it, shown.
  static QDialog* ShownWindow() {
    auto* w = new QDialog;
    w->show();
    return w;
  }

  std::vector<int32_t> errors;
  // Answers the forms other than the error box (none: closed with OK).
  std::function<void(QDialog*)> onForm;
  ModalAnswers boxes{[this](QDialog* d) {
    if (auto* box = qobject_cast<TFahrMeldung*>(d)) {
      errors.push_back(RegInt(RegValueId::ErrorNo));
      box->ImageOKClick();
    } else if (onForm) {
      onForm(d);
    } else {
      d->done(QDialog::Accepted);
    }
    return d->result();
  }};
};

