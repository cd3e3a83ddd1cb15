#pragma once
// A main window whose side-panel control only records what the left panel asks of it, with
// the machine referenced, online and idle.
#include <QCheckBox>
#include <QFrame>
#include <memory>
#include <string>
#include <vector>

#include "components/Image.h"
#include "manual/LeftManuell.h"
#include "operations/ConnectionFacts.h"
#include "tests/ui/main/CommandFixture.h"
#include "ui/params/PagesDlg.h"

namespace qvtest {

class RecordingSidePanel : public TLeftManuellClass {
 public:
  std::vector<std::string> calls;
  void JogSlow(int32_t axis, int32_t plus) override { Add("JogSlow", axis, plus); }
  void JogFast(int32_t axis, int32_t plus) override { Add("JogFast", axis, plus); }
  void JogDiagonal(int32_t direction, int32_t fast) override { Add("JogDiagonal", direction, fast); }
  void SetZeropoint(int32_t kind) override { Add("SetZeropoint", kind); }
  void MoveToZeropoint(int32_t kind) override { Add("MoveToZeropoint", kind); }
  void StopMan() override { Add("StopMan"); }
  void StopManBtn() override { Add("StopManBtn"); }
  void SetJogRaster(int32_t index) override {
    TLeftManuellClass::SetJogRaster(index);
    Add("SetJogRaster", index);
  }
  void SetFreeJogStep(int32_t step) override {
    TLeftManuellClass::SetFreeJogStep(step);
    Add("SetFreeJogStep", step);
  }
  void SetSoftstickSpeed(int32_t axis, int32_t value, int32_t level) override {
    Add("SetSoftstickSpeed", axis, value, level);
  }
  void SetState(int32_t value) override {
    TLeftManuellClass::SetState(value);
    Add("SetState", value);
  }
  // The calls since the last take, then forgotten.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

 private:
  template <typename... A>
  void Add(const char* what, A... args) {
    std::string s = what;
    ((s += " " + std::to_string(args)), ...);
    calls.push_back(s);
  }
};

class LeftPanelTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    savedSide_ = LeftManuellClass;
    LeftManuellClass = &side;
    MachineHomed = 1;
    ProbeInputAvailable = 0;
    FourthAxisOn = 0;
    LeftPanelShown = 1;
    ControllerErrorNo = 0;
  }
  void TearDown() override {
    LeftManuellClass = savedSide_;
    pages.reset();
    CommandTest::TearDown();
  }
  // The parameters dialog with the probe plate and the probe's tool measuring as given.
  void Offer(bool plate, bool toolProbe) {
    // The dialog's creation rebuilds its pin lists, which set the probe flag from its own
    // (empty) signal table: the test's flag stands.
    const uint8_t probe = ProbeInputAvailable;
    if (!pages) pages = std::make_unique<TPagesDlg>();
    ProbeInputAvailable = probe;
    pages->cbAbtastPlatte->setChecked(plate);
    pages->CBMTaster->setChecked(toolProbe);
  }
  static bool Shown(const QWidget* w) { return w && !w->isHidden(); }

  RecordingSidePanel side;
  std::unique_ptr<TPagesDlg> pages;

 private:
  TLeftManuellClass* savedSide_ = nullptr;
};

}  // namespace qvtest
