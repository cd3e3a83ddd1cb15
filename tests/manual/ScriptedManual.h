#pragma once
#include <gtest/gtest.h>

#include <QDialog>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/PositionRefresh.h"
#include "app/ProgramStateStack.h"
#include "core/engine/InProcessChannel.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMachine.h"
#include "manual/ManualMove.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/CoreChannel.h"

// A window that records what the machine shows and answers what it asks.
class FakeManualWindow : public ManualWindow {
 public:
  void ShowPosition(int axis, int32_t position, const std::string& machineText, const std::string&) override {
    shown.push_back({axis, position});
    machineTexts[axis & 3] = machineText;
  }
  void ShowFourthAxis(bool present, char) override { fourthAxisShown = present; }
  bool ManualDialogShown() override { return dialogShown; }
  void ShowRaster(int32_t index) override { rasterShown = index; }
  void ShowRasterText(const std::string& text) override { rasterText = text; }
  bool HeldJogButtonLostFocus() override { return focusLost; }
  TargetFields ReadTargetFields() override { return target; }
  PlateResult ReadPlateResult() override { return plate; }
  bool PlateWithAngle() override { return plate.withAngle; }
  void SetPlateResult(int32_t x, int32_t y, int32_t z) override { plate.x = x, plate.y = y, plate.z = z; }
  void ShowPlateAngle(double degrees) override { plate.angle = degrees; }
  void ShowPlateTakeOver(bool offered) override { takeOverOffered = offered, ++takeOverLooks; }
  void PlateFailedWithAngle() override { ++plateAngleFailures; }
  void ShowNotPermitted() override { ++notPermitted; }
  bool DeviceOffsetOn() override { return deviceOffset; }
  void ReferenceLost() override { ++referenceLost; }
  void CloseManualUi() override { ++closed; }
  bool JobLoaded() override { return jobLoaded; }
  void RedrawJob() override { ++redrawn; }
  bool SpindleOutputAssigned() override { return spindleAssigned; }
  bool CoolantOutputAssigned() override { return coolantAssigned; }
  bool SpindleAllowed() override { return spindleAllowed; }
  bool CoolantAllowed() override { return coolantAllowed; }
  bool SpindleSensorOffered() override { return sensorOffered; }
  void ShowOutputLamps(int32_t which, bool on) override { lamps.push_back(which * 10 + (on ? 1 : 0)); }
  void ClearKeepMoveOnRelease() override { ++keepCleared; }
  void OpenHandwheelPage() override {
    ++handwheelOpened;
    handwheelPage = true;
  }
  bool HandwheelPageShown() override { return handwheelPage; }
  void ShowHandwheelMode(int32_t mode) override { modeShown = mode; }
  void ShowHandwheelDistance(int32_t distance) override { distanceShown = distance; }
  void FocusHandwheelAxis(int32_t axis) override { axisFocused = axis; }
  void ToggleHandwheelOutput(int32_t which) override { toggled.push_back(which); }
  void CloseHandwheelPage() override { ++handwheelClosed; }
  void PressEndButton() override { ++endPressed; }

  struct Shown {
    int axis;
    int32_t position;
  };
  std::vector<Shown> shown;
  std::string machineTexts[4];
  int fourthAxisShown = -1;
  bool dialogShown = false;
  int32_t rasterShown = -1;
  std::string rasterText;
  bool focusLost = false;
  TargetFields target;
  PlateResult plate;
  bool takeOverOffered = false;
  int takeOverLooks = 0, plateAngleFailures = 0;
  int notPermitted = 0;
  bool deviceOffset = false;
  int referenceLost = 0;
  int closed = 0;
  bool jobLoaded = false;
  int redrawn = 0;
  bool spindleAssigned = true, coolantAssigned = true, spindleAllowed = true, coolantAllowed = true;
  bool sensorOffered = false;
  std::vector<int> lamps;  // which * 10 + on
  int keepCleared = 0;
  int handwheelOpened = 0, handwheelClosed = 0, endPressed = 0;
  bool handwheelPage = true;
  int32_t modeShown = -1, distanceShown = -1, axisFocused = -1;
  std::vector<int32_t> toggled;
};

// Answers every error box and records its number.
class ErrorRecorder {
 public:
  ErrorRecorder()
      : answers_([this](QDialog* d) {
          numbers.push_back(RegInt(RegValueId::ErrorNo));
          static_cast<TFahrMeldung*>(d)->ImageOKClick();
          return d->result();
        }) {}
  std::vector<int32_t> numbers;

 private:
  ModalAnswers answers_;
};

// The manual machine against a controller played by the test on the channel rings: every
// line is acknowledged, positions are answered from the controller's own axes, a move lands
// on its target and reports event 1 right after its acknowledgement unless the test holds it.
// Runs on the program's engine, on a second instance and on a second instance with the side
// panel's rules, so each scenario shows that the machine keeps its state per instance and
// that the side panel sends what the engine sends.
enum class Instance { Engine, Second, SidePanel };
inline void PrintTo(Instance i, std::ostream* os) {
  *os << (i == Instance::Engine ? "Engine" : i == Instance::Second ? "Second" : "SidePanel");
}
inline const auto kAllInstances = testing::Values(Instance::Engine, Instance::Second, Instance::SidePanel);

class ScriptedManual : public testing::TestWithParam<Instance> {
 protected:
  ScriptedManual() {
    if (GetParam() != Instance::Engine) own_ = std::make_unique<ManualMachine>();
    if (own_) own_->SidePanel = GetParam() == Instance::SidePanel;
    m().SetWindow(&window);
    Tick = 100000;
    LastProbeTime = LastSendTime = LastReplyTime = Tick;
    ControllerOffline = 0;
  }

  ManualMachine& m() { return own_ ? *own_ : ManualEngine; }
  bool SidePanel() const { return GetParam() == Instance::SidePanel; }

  // Pushes manual mode and runs its set-up until the machine is idle.
  void Enter() {
    ZustandOp(PUSH, ZsManual);
    if (own_) own_->Reset(0);
    RunUntil([&] { return m().ManuellZustand == 6 || m().ManuellZustand == 74; });
    sent.clear();
  }

  // One heartbeat: the step of the current program state, the controller, the receive side.
  void Beat(int32_t ms = 5) {
    Tick += ms;
    if (CurrentZustand == ZsCommand)
      COMMANDSENDEN();
    else if (CurrentZustand == ZsManual) {
      // The side panel is stepped after the idle dispatcher, which serves a position refresh.
      if (SidePanel()) ProcessPositionRefresh();
      m().Step();
    }
    Answer();
    ReceivePump();
  }

  template <typename Done>
  bool RunUntil(Done done, int beats = 400) {
    for (int i = 0; i < beats; ++i) {
      if (done()) return true;
      Beat();
    }
    return done();
  }
  void RunBeats(int beats) {
    for (int i = 0; i < beats; ++i) Beat();
  }

  // The controller and the program both see the machine standing there.
  void At(int32_t x, int32_t y, int32_t z) {
    axes[0] = MachinePosition[0] = x;
    axes[1] = MachinePosition[1] = y;
    axes[2] = MachinePosition[2] = z;
  }

  void FinishMove() {
    if (!moving) return;
    moving = false;
    PutReplyByte(1);
  }

  // The lines sent, without the error box's lamp lines and the link's keep-alive.
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const std::string& l : sent)
      if (l.rfind("@Q203", 0) != 0 && l != "@M\r" && (keepStatusQueries || l != "@X\r")) out.push_back(l);
    return out;
  }

  FakeManualWindow window;
  std::vector<std::string> sent;
  int32_t axes[4] = {0, 0, 0, 0};
  bool holdMoves = false;        // moves end only on FinishMove or a brake
  bool answerPositions = true;   // "@P" queries get their reply
  bool keepStatusQueries = false;
  std::string probeReply = "@I221,0\r";
  bool moving = false;
  // Takes a line before the played controller does; true when it answered the line itself.
  std::function<bool(const std::string&)> takeFirst;
  OpenCoreChannel channel;
  ProtocolCapture protocol;

  void Reply(const std::string& text) {
    for (char c : text) PutReplyByte(static_cast<uint8_t>(c));
  }

 private:

  static int AxisOf(char c) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
      case 'X': return 0;
      case 'Y': return 1;
      case 'Z': return 2;
      default: return 3;
    }
  }

  // "$E84,x100,Y5" and the like: relative lower case, absolute upper case.
  void Move(const std::string& line) {
    size_t at = line.find(',');
    while (at != std::string::npos && at + 1 < line.size()) {
      const char letter = line[at + 1];
      const long value = std::strtol(line.c_str() + at + 2, nullptr, 10);
      const int axis = AxisOf(letter);
      axes[axis] = std::islower(static_cast<unsigned char>(letter)) ? axes[axis] + value : value;
      at = line.find(',', at + 1);
    }
  }

  void Take(const std::string& line) {
    sent.push_back(line);
    if (line.rfind("@Q203", 0) == 0) return;
    if (takeFirst && takeFirst(line)) return;
    if (line.size() == 4 && line[0] == '@' && line[1] == 'P') {
      if (answerPositions) Reply(std::string("@P") + line[2] + std::to_string(axes[AxisOf(line[2])]) + "\r");
      return;
    }
    if (line == "@I221\r") return Reply(probeReply);
    // The link's presence probe while offline stays unanswered: the machine stays offline.
    if (line == "@M\r") return;
    if (line == "@X\r") return Reply("@X00\r");
    Reply("\r");
    if (line == "@B\r") {
      FinishMove();
      return;
    }
    if (line[0] == '$' && (line[1] == 'E' || line[1] == 'L' || line[1] == 'I')) {
      Move(line);
      moving = true;
      if (!holdMoves) FinishMove();
    }
  }

  void Answer() {
    TakeSentLines([this](const std::string& line) { Take(line); });
  }

  std::unique_ptr<ManualMachine> own_;
};

using Lines = std::vector<std::string>;
