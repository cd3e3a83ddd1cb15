#pragma once
#include <gtest/gtest.h>

#include <QDialog>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "manual/JoystickInput.h"
#include "manual/JoystickJog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/CoreChannel.h"
#include "tests/support/StateStackReset.h"
#include "tests/ui/params/ShippedTexts.h"
#include "manual/ManJoyPanel.h"

// Joystick jogging against a controller that the test plays on the channel rings: every line
// is acknowledged, "@P" queries are answered from the played axes, "@B" ends with the
// move-finished event unless the test holds it. Error boxes are answered and recorded.
class JoystickJogFixture : public testing::Test {
 protected:
  JoystickJogFixture()
      : answers_([this](QDialog* d) {
          if (auto* box = dynamic_cast<TFahrMeldung*>(d)) {
            errors.push_back(RegInt(RegValueId::ErrorNo));
            box->ImageOKClick();
            return box->result();
          }
          if (d == ManJoyPanel && insideDialog) {
            d->show();
            insideDialog();
            return d->result();
          }
          ++otherBoxes;
          return int(QDialog::Accepted);
        }) {
    qvtest::BackToIdle();
    Tick = 100000;
    LastProbeTime = LastSendTime = LastReplyTime = Tick;
    ControllerOffline = 0;
    ParamTable[P::JSTCK].value = 1;
    ParamTable[P::JSMIN].value = 5;
    ParamTable[P::JSNR].value = 20;
    ParamTable[P::TOP].value = 500;
    for (int p : {P::GM1X, P::GM1Y, P::GM1Z}) ParamTable[p].value = 10000;
    for (int32_t& m : SpaceMouseMotion) m = 0;
    StickButton1Down = StickButton2Down = 0;
  }
  ~JoystickJogFixture() override {
    delete ManJoyPanel;
    qvtest::BackToIdle();
  }

  // Pushes program state 10 and runs it until it waits for the dialog's first display; with
  // shown the display is taken as done and the machine runs on to its first pass.
  void Enter(bool shown = true) {
    ZustandOp(PUSH, ZsJoystickDrive);
    RunUntil([] { return ManjoyZustand == 6 || ManjoyZustand == 104 || ManjoyZustand == 30; });
    if (!shown) return;
    StickJog.DialogPending = 0;
    RunUntil([] { return ManjoyZustand == 5 || ManjoyZustand == 103 || ManjoyZustand == 30; });
    ClearSent();
  }

  // The shipped texts, the channel's program folder kept.
  void LoadTexts() {
    const std::string dir = ExeDir;
    LoadShippedTexts();
    ExeDir = dir;
  }

  // The dialog's timer shows it; inside its display the test runs what it is given.
  void ShowDialogWhile(std::function<void()> inside) {
    insideDialog = std::move(inside);
    ShowJoystickDialog();
    insideDialog = nullptr;
  }

  void Beat(int32_t ms = 5) {
    Tick += ms;
    if (CurrentZustand == ZsJoystickDrive) JoystickJogStep();
    Answer();
    ReceivePump();
  }
  template <typename Done>
  bool RunUntil(Done done, int beats = 400) {
    while (!done() && beats-- > 0) Beat();
    return done();
  }
  void RunBeats(int beats) {
    RunUntil([] { return false; }, beats);
  }

  // The lines sent, without the link's keep-alive and lamp lines.
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const std::string& l : sent)
      if (l.rfind("@Q203", 0) != 0 && l != "@M\r") out.push_back(l);
    return out;
  }
  void ClearSent() {
    sent.clear();
    sentAt.clear();
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : sent) n += l == line;
    return n;
  }
  void Reply(const std::string& text) {
    for (char c : text) PutReplyByte(static_cast<uint8_t>(c));
  }

  std::vector<std::string> sent;
  std::vector<int32_t> sentAt;  // the Tick of each line sent
  std::vector<int32_t> errors;
  int otherBoxes = 0;
  std::function<void()> insideDialog;
  int32_t axes[4] = {0, 0, 0, 0};
  bool silent = false;       // nothing is answered
  bool holdBrake = false;    // "@B" gets no move-finished event
  bool moving = false;       // the "@X" status reports moving axes
  OpenCoreChannel channel;
  ProtocolCapture protocol;

 private:
  void Take(const std::string& line) {
    sent.push_back(line);
    sentAt.push_back(Tick);
    if (silent || line.rfind("@Q203", 0) == 0 || line == "@M\r") return;
    if (line.size() == 4 && line[0] == '@' && line[1] == 'P') {
      const int axis = line[2] == 'X' ? 0 : line[2] == 'Y' ? 1 : line[2] == 'Z' ? 2 : 3;
      return Reply(std::string("@P") + line[2] + std::to_string(axes[axis]) + "\r");
    }
    if (line == "@X\r") return Reply(moving ? "@X14\r" : "@X04\r");
    Reply("\r");
    if (line == "@B\r" && !holdBrake) PutReplyByte(1);
  }
  void Answer() {
    TakeSentLines([this](const std::string& line) { Take(line); });
  }

  ModalAnswers answers_;
};

using Lines = std::vector<std::string>;
