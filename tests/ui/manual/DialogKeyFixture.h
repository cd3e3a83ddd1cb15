#pragma once
// The manual dialog shown (offscreen) with a recorder in place of the manual engine's
// requests, and keys sent to it as the toolkit sends them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <string>
#include <vector>

#include "app/ModalForms.h"
#include "app/ProgramStateStack.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/ui/manual/ManualDialogInput.h"
#include "ui/main/UsbKeypadCodes.h"
#include "ui/manual/ManualPageState.h"
#include "ui/manual/ManuellPanel.h"

namespace qvtest {

// What the key stages asked of the engine, one text per request.
class RecordedRequests : public ManualKeyRequests {
 public:
  void Jog(const JogButtonRequest& r) override {
    const char* speed = r.fast ? "fast " : "slow ";
    if (r.axis == JogButtonRequest::kDiagonal)
      log.push_back(std::string("diag ") + speed + std::to_string(r.direction));
    else
      log.push_back(speed + std::to_string(r.axis) + (r.plus ? "+" : "-"));
  }
  void MoveToZeropoint(int32_t kind) override { log.push_back("move " + std::to_string(kind)); }
  void SetZeropoint(int32_t kind) override { log.push_back("set " + std::to_string(kind)); }
  void StopMan() override { log.push_back("stop"); }
  void StopManBtn() override { log.push_back("stop button"); }
  void SetJogRaster(int32_t index) override { log.push_back("raster " + std::to_string(index)); }
  std::vector<std::string> log;
};

// A key as the toolkit knows it: its key number and whether it came from the numeric pad.
struct QtKey {
  int key;
  bool keypad = false;
};
inline QtKey Pad(int key) { return {key, true}; }
inline QtKey PadDigit(int n) { return {Qt::Key_0 + n, true}; }

class DialogKeys : public testing::Test {
 protected:
  void SetUp() override {
    ControllerOffline = 1;
    panel.KeyRequests = &requests;
    panel.show();
    QApplication::processEvents();
    panel.ManuellBtnClick();
    panel.setFocus();
    ASSERT_FALSE(panel.EditFieldFocused());
    ManuellZustand = 74;
    FourthAxisOn = 1;
  }
  void TearDown() override {
    SetModalAnswerer(nullptr);
    while (ZustandDepth > 0) ZustandOp(POP, 0);
    AxesMoving = 0;
    FastJogModifier = 0;
    KeyMoveStarted = 0;
    GuardOpen = 0;
    LastManualPage = -1;
  }
  void Layout(int32_t keypad) {
    ParamTable[P::USBKEYPAD].value = keypad;
    SetUsbKeypadKeyCodes(keypad);
  }
  // Sends a key event to the control with the focus; true when something took it.
  bool Send(QEvent::Type type, QtKey k, Qt::KeyboardModifiers mods = {}, bool repeat = false) {
    if (k.keypad) mods |= Qt::KeypadModifier;
    return SendKey(&panel, type, k.key, mods, repeat);
  }
  void Press(QtKey k, Qt::KeyboardModifiers mods = {}) { Send(QEvent::KeyPress, k, mods); }
  void Release(QtKey k, Qt::KeyboardModifiers mods = {}) { Send(QEvent::KeyRelease, k, mods); }
  // One repeat of a held key as X11 gives it: a repeated release, then a repeated press.
  void Repeat(QtKey k, Qt::KeyboardModifiers mods = {}) {
    Send(QEvent::KeyRelease, k, mods, true);
    Send(QEvent::KeyPress, k, mods, true);
  }
  std::vector<std::string> Taken() {
    std::vector<std::string> out;
    out.swap(requests.log);
    return out;
  }
  // The protocol's lines since the last call.
  std::vector<std::string> NewLines() {
    const std::vector<std::string> all = protocol.Texts();
    std::vector<std::string> out(all.begin() + static_cast<long>(std::min(seen_, all.size())), all.end());
    seen_ = all.size();
    return out;
  }
  // The lines since the last call that are no key-stage traces.
  std::vector<std::string> KeyLines() {
    std::vector<std::string> out;
    for (const std::string& l : NewLines())
      if (l != "ManuellForm:WndProc" && l != "FormKeyDown" && l.rfind("Zustand, ", 0) != 0) out.push_back(l);
    return out;
  }

  ProtocolCapture protocol;
  RecordedRequests requests;
  TManuellPanel panel;

 private:
  size_t seen_ = 0;
};

}  // namespace qvtest
