// The three parallel-port pin test windows: which lamps act and which stay grey by the
// controller and the signal assistant's choices, the refresh by difference, the special
// input, a fresh start at each showing, the help key and their pictures.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "components/AutoLed.h"
#include "components/HemisphereButton.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/StateStackReset.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/params/ShippedTexts.h"
#include "ui/aux/LptTestState.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/aux/SigTestRK.h"
#include "ui/aux/SigTestRK2.h"
#include "ui/aux/SigTestXP.h"
#include "ui/aux/SignalTestDialog.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/PinTables.h"

namespace {

// Builds a path inside the directory named by the QUORVEX_TEST_ARTIFACTS build macro. The
// directory is created first so that a later image save into it can succeed. mkpath also succeeds
// when the directory already exists.
QString Artifact(const char* name) {
  const QString dir = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
  QDir().mkpath(dir);
  return dir + "/" + name;
}

// Every test starts from a fresh parameter table, a new temporary program directory and zeroed
// controller globals. It also gets an all-zero LptTestState block and a new TPagesDlg, whose radio
// buttons the windows made later are judged against.
class PinTestWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetParamTable();
    ExeDir = qvtest::MakeTempDir("prog");
    PdfDir = ExeDir + "pdf/";
    ControllerVariant = ControllerIsUsbType = ControllerIdNumber = ControllerVersion = 0;
    // 40000 is below 50000, so the XP window's second LPT counts as present unless a test sets
    // another hardware number.
    ControllerHardwareNumber = 40000;
    MachineLocked = 0;
    ControllerErrorNo = 0;
    ActiveLpt1Port = 1;
    ActiveLpt2Port = 2;
    // LptTestState is shared by the windows and the tests, so requests or states left by an
    // earlier test would otherwise show up as toggles or lamp colours here.
    std::fill(std::begin(LptTestState), std::end(LptTestState), 0);
    dialog = std::make_unique<TPagesDlg>();
    // USB2 stays unavailable by default. Among the RK2 cases, only "variant 3 with USB2" enables
    // it.
    dialog->RBUSB2->setEnabled(false);
  }
  void TearDown() override { dialog.reset(); }

  // Takes a pointer to a member of TPagesDlg, so a case table or a ternary can pick which radio
  // button of the shared dialog gets checked.
  void Choose(QRadioButton* TPagesDlg::*radio) { (dialog.get()->*radio)->setChecked(true); }
  // The ASSERTs end only this helper, not the calling test. The lamp name is streamed into each so
  // that a missing lamp or a lamp without a click handler names itself.
  static void Click(TPinTestWindow& w, const char* lamp) {
    THemisphereButton* b = w.Lamp(lamp);
    ASSERT_NE(b, nullptr) << lamp;
    ASSERT_TRUE(b->OnClick) << lamp;
    b->OnClick(b);
  }
  // The outputs whose toggle is requested, cleared afterwards.
  static std::set<int> Toggles() {
    // Reads the toggle requests and then zeroes them, so each ExpectClick sees only the requests
    // made by its own click.
    std::set<int> out;
    for (int n = 0; n < kLptTestBlock; ++n)
      if (LptTestState[LptOutputToggle + n]) out.insert(n);
    for (int n = 0; n < kLptTestBlock; ++n) LptTestState[LptOutputToggle + n] = 0;
    return out;
  }
  // The output lamp clicked sets these requests (none: the click does nothing).
  static void ExpectClick(TPinTestWindow& w, const char* lamp, std::set<int> toggles) {
    Click(w, lamp);
    EXPECT_EQ(Toggles(), toggles) << lamp;
  }
  static QColor Colour(TPinTestWindow& w, const char* lamp) { return w.Lamp(lamp)->FaceColor(); }
  static bool Enabled(TPinTestWindow& w, const char* label) { return w.Caption(label)->isEnabled(); }

  std::unique_ptr<TPagesDlg> dialog;
};

// Runs once with the CPU radio and once with the board radio. AutoLed6 and AutoLed9 request
// outputs 0 and 3 in both runs. AutoLed26 and AutoLed33 request 4 and 11 only with the board
// chosen; with CPU only, their clicks request nothing.
TEST_F(PinTestWindowsTest, TheExtensionWindowsBoardRowsActOnlyWithTheBoardChosen) {
  for (bool board : {false, true}) {
    SCOPED_TRACE(board ? "board chosen" : "CPU only");
    Choose(board ? &TPagesDlg::RBXQ904517 : &TPagesDlg::RBCPU);
    TSigTestRK w(nullptr);
    ExpectClick(w, "AutoLed6", {0});
    ExpectClick(w, "AutoLed9", {3});
    ExpectClick(w, "AutoLed26", board ? std::set<int>{4} : std::set<int>{});
    ExpectClick(w, "AutoLed33", board ? std::set<int>{11} : std::set<int>{});
    // Each board lamp paired with its colour when the board is chosen: black for the inputs, blue
    // for the outputs. Without the board, every one of them is grey.
    const std::pair<const char*, QColor> boardLamps[] = {
        {"AutoLed10", kLampBlack}, {"AutoLed25", kLampBlack}, {"AutoLed26", kLampBlue}, {"AutoLed33", kLampBlue}};
    for (const auto& [lamp, design] : boardLamps) EXPECT_EQ(Colour(w, lamp), board ? design : kLampGrey) << lamp;
    EXPECT_EQ(Colour(w, "AutoLed1"), kLampBlack);
    EXPECT_EQ(Colour(w, "AutoLed6"), kLampBlue);
    for (const char* label : {"Label57", "Label63", "Label58", "LabelEA25", "LabelEA15", "AutoLed26Pin", "Label58Pin"})
      EXPECT_EQ(Enabled(w, label), board) << label;
    for (const char* label : {"Label2", "Label1", "Label231", "AutoLed1Pin"}) EXPECT_TRUE(Enabled(w, label)) << label;
  }
}

TEST_F(PinTestWindowsTest, TheTwoPortWindowsLayoutsMapTheirLamps) {
  // One case per RK2 setup. The variant goes into ControllerVariant, usb2 enables RBUSB2, and lpt2
  // picks RBLPT2 over RBCPU. For example, "layout B, CPU only" leaves AutoLed27 lime with no click
  // and the data outputs grey, so AutoLed15 and AutoLed34 request nothing. Layout A moves
  // AutoLed27 to output 5 and AutoLed28 to output 6.
  const struct {
    const char* name;
    int32_t variant;
    bool usb2, lpt2;
    bool layoutA;
    std::vector<std::pair<const char*, std::set<int>>> clicks;
    bool pin14Lime, dataInputsGrey, dataOutputsGrey;
  } cases[] = {
      {"layout B, CPU only", 0, false, false, false,
       {{"AutoLed6", {0}}, {"AutoLed26", {4}}, {"AutoLed27", {}}, {"AutoLed28", {5}}, {"AutoLed29", {6}},
        {"AutoLed15", {}}, {"AutoLed34", {}}},
       true, false, true},
      {"layout B with LPT2", 0, false, true, false,
       {{"AutoLed28", {5}}, {"AutoLed15", {7}}, {"AutoLed34", {14}}},
       false, true, false},
      {"layout A: the network controller", 5, false, false, true,
       {{"AutoLed26", {4}}, {"AutoLed27", {5}}, {"AutoLed28", {6}}, {"AutoLed29", {7}}, {"AutoLed15", {8}},
        {"AutoLed34", {15}}},
       false, true, false},
      {"layout A: variant 3 with USB2", 3, true, false, true, {{"AutoLed27", {5}}, {"AutoLed34", {15}}}, false, true,
       false},
      {"layout B: variant 3 without USB2", 3, false, false, false, {{"AutoLed27", {}}, {"AutoLed17", {}}}, true, false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerVariant = c.variant;
    dialog->RBUSB2->setEnabled(c.usb2);
    Choose(c.lpt2 ? &TPagesDlg::RBLPT2 : &TPagesDlg::RBCPU);
    TSigTestRK2 w(nullptr);
    // Shown first because a widget's isVisible is false until its window is shown, which would
    // make the Label41 check meaningless.
    w.show();
    EXPECT_EQ(w.LayoutA(), c.layoutA);
    EXPECT_EQ(Colour(w, "AutoLed27") == kLampLime, c.pin14Lime);
    EXPECT_EQ(w.Label41->isVisible(), c.pin14Lime) << "the 5 V note goes with the lime pin 14";
    EXPECT_EQ(Colour(w, "AutoLed18") == kLampGrey, c.dataInputsGrey);
    EXPECT_EQ(Enabled(w, "Label63"), !c.dataInputsGrey);
    EXPECT_EQ(Colour(w, "AutoLed15") == kLampGrey, c.dataOutputsGrey);
    EXPECT_EQ(Enabled(w, "Label40"), !c.dataOutputsGrey);
    EXPECT_TRUE(Enabled(w, "Label233"));
    for (const auto& [lamp, toggles] : c.clicks) ExpectClick(w, lamp, toggles);
    // The last output of the layout: 15 in layout A, 14 in layout B, both on AutoLed34.
    LptTestState[LptOutputState + (c.layoutA ? 15 : 14)] = 1;
    LptTestState[LptInputState + 17] = 1;
    // Refresh reads the block again. Output 14 or 15 turns AutoLed34 lime, and input 17 turns
    // AutoLed25 red, in every layout.
    w.Refresh();
    EXPECT_EQ(Colour(w, "AutoLed34"), kLampLime);
    EXPECT_EQ(Colour(w, "AutoLed25"), kLampRed) << "input 17";
    EXPECT_EQ(Colour(w, "AutoLed27") == kLampLime, c.pin14Lime) << "pin 14 stays as it was";
    // Cleared between cases, so the next window does not start with this case's output and input
    // already set.
    std::fill(std::begin(LptTestState), std::end(LptTestState), 0);
  }
}

TEST_F(PinTestWindowsTest, TheSecondLptOfTheXpWindowTakesPartOnlyBelowHardware50000) {
  // Two separate facts are checked. lpt2Active, whether the LPT2 captions and clicks work, needs
  // hardware below 50000 and a nonzero ActiveLpt2Port. lpt2Present, which picks the LPT2 lamp
  // colours, depends on the hardware alone. So in the last case, 49999 with port 2 at 0, the LPT2
  // captions are disabled and its click does nothing, yet HAutoLed10 still turns red.
  const struct {
    int32_t hardware, lpt1, lpt2;
    bool lpt2Active;
    std::set<int> lpt1Click, lpt2Click;
  } cases[] = {
      {50000, 1, 2, false, {0}, {}},
      {49999, 1, 2, true, {0}, {4}},
      {49999, 0, 2, true, {}, {4}},
      {49999, 1, 0, false, {0}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hardware << " " << c.lpt1 << " " << c.lpt2);
    ControllerHardwareNumber = c.hardware;
    ActiveLpt1Port = c.lpt1;
    ActiveLpt2Port = c.lpt2;
    TSigTestXP w(nullptr);
    w.show();
    const bool lpt2Present = c.hardware < 50000;
    for (const char* label : {"Label233", "Label3", "Label14", "HAutoLed6Pin", "HAutoLed18Pin", "Label14Pin"})
      EXPECT_EQ(Enabled(w, label), c.lpt2Active) << label;
    EXPECT_TRUE(Enabled(w, "Label231"));
    ExpectClick(w, "HAutoLed11", c.lpt1Click);
    ExpectClick(w, "HAutoLed15", c.lpt2Click);
    // Every output and input is set to 1, so every lamp that takes part should leave its design
    // colour.
    for (int n = 0; n < kLptTestBlock; ++n) LptTestState[LptOutputState + n] = LptTestState[LptInputState + n] = 1;
    w.Refresh();
    EXPECT_EQ(Colour(w, "HAutoLed1"), kLampRed);
    EXPECT_EQ(Colour(w, "HAutoLed14"), kLampLime);
    EXPECT_EQ(Colour(w, "HAutoLed10"), lpt2Present ? kLampRed : kLampBlack);
    EXPECT_EQ(Colour(w, "HAutoLed18"), lpt2Present ? kLampLime : kLampBlue);
    // The older lamp set stays hidden.
    for (int n = 1; n <= 18; ++n) EXPECT_FALSE(w.AutoLed[n]->isVisible()) << n;
    std::fill(std::begin(LptTestState), std::end(LptTestState), 0);
  }
}

// With no radio chosen by this test, AutoLed10 starts grey. A Refresh with no change keeps it
// grey. Input 5 going to 1 turns it red, and going back to 0 gives black, not grey. The lamp is
// recoloured only when the state it saw last changes.
TEST_F(PinTestWindowsTest, AGreyLampStaysGreyUntilItsStateFirstChanges) {
  TSigTestRK w(nullptr);
  w.show();
  ASSERT_EQ(Colour(w, "AutoLed10"), kLampGrey);
  w.Refresh();
  EXPECT_EQ(Colour(w, "AutoLed10"), kLampGrey);
  LptTestState[LptInputState + 5] = 1;
  w.Refresh();
  EXPECT_EQ(Colour(w, "AutoLed10"), kLampRed);
  LptTestState[LptInputState + 5] = 0;
  w.Refresh();
  EXPECT_EQ(Colour(w, "AutoLed10"), kLampBlack);
  // Only the window in its instance variable is refreshed from outside.
  LptTestState[LptInputState + 0] = 1;
  // RefreshLamps is static and only reaches the window held in SigTestRK. While that is null,
  // AutoLed1 stays black despite input 0.
  TSigTestRK::RefreshLamps();
  EXPECT_EQ(Colour(w, "AutoLed1"), kLampBlack);
  SigTestRK = &w;
  TSigTestRK::RefreshLamps();
  // Reset at once, so the global never outlives this stack window.
  SigTestRK = nullptr;
  EXPECT_EQ(Colour(w, "AutoLed1"), kLampRed);
}

TEST_F(PinTestWindowsTest, TheSpecialInputBlocksEveryClickWith14) {
  Choose(&TPagesDlg::RBXQ904517);
  MachineLocked = 1;
  TSigTestRK rk(nullptr);
  TSigTestRK2 rk2(nullptr);
  TSigTestXP xp(nullptr);
  for (TPinTestWindow* w : std::initializer_list<TPinTestWindow*>{&rk, &rk2, &xp}) {
    for (THemisphereButton* lamp : w->findChildren<THemisphereButton*>()) {
      if (!lamp->OnClick) continue;
      // Zeroed before each click, so every lamp has to set 14 by itself rather than inherit it
      // from the previous lamp.
      ControllerErrorNo = 0;
      lamp->OnClick(lamp);
      EXPECT_EQ(ControllerErrorNo, 14) << lamp->objectName().toStdString();
    }
    EXPECT_TRUE(Toggles().empty()) << w->objectName().toStdString();
  }
  // The input lamps have no click of their own.
  EXPECT_FALSE(rk.Lamp("AutoLed1")->OnClick);
  EXPECT_FALSE(xp.Lamp("HAutoLed6")->OnClick);
}

TEST_F(PinTestWindowsTest, EveryShowingStartsWithAllLampsOff) {
  Choose(&TPagesDlg::RBXQ904517);
  {
    // The first window is destroyed at the end of this block and leaves outputs, an input and a
    // toggle request set.
    TSigTestRK first(nullptr);
    first.show();
    for (int n = 0; n < 12; ++n) LptTestState[LptOutputState + n] = 1;
    LptTestState[LptInputState + 20] = 1;
    LptTestState[LptOutputToggle + 3] = 1;
    first.Refresh();
    ASSERT_EQ(Colour(first, "AutoLed33"), kLampLime);
  }
  TSigTestRK second(nullptr);
  second.show();
  // Checked before any Refresh, so the clearing must come from show() itself. Afterwards every
  // clickable lamp is blue and every other lamp is black; with the board chosen, none is grey.
  for (int i = 0; i < kLptTestEntries; ++i) EXPECT_EQ(LptTestState[i], 0) << i;
  second.Refresh();
  for (THemisphereButton* lamp : second.findChildren<THemisphereButton*>()) {
    const bool output = lamp->OnClick != nullptr;
    EXPECT_EQ(lamp->FaceColor(), output ? kLampBlue : kLampBlack) << lamp->objectName().toStdString();
  }
}

TEST_F(PinTestWindowsTest, F1OpensTheWindowsHelpAndNoKeyClosesIt) {
  std::vector<int32_t> questions;
  // Records the Kind of every question box and rejects every modal, so no box waits for a user.
  ModalAnswers answers{[&](QDialog* d) {
    if (auto* q = qobject_cast<TFrage*>(d)) questions.push_back(q->Kind);
    return static_cast<int>(QDialog::Rejected);
  }};
  TSigTestRK rk(nullptr);
  TSigTestRK2 rk2(nullptr);
  TSigTestXP xp(nullptr);
  const std::pair<TPinTestWindow*, int> tags[] = {{&rk, 10204}, {&rk2, 10203}, {&xp, 10205}};
  for (auto [w, tag] : tags) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(w->property("Tag").toInt(), tag);
    w->show();
    questions.clear();
    // 112 is the key the test name calls F1. The handler sets it to 0 to mark it consumed.
    uint16_t key = 112;
    w->FormKeyDown(key);
    EXPECT_EQ(key, 0);
    // No help file: question 17.
    EXPECT_EQ(questions, std::vector<int32_t>{17});
    w->reject();
    EXPECT_TRUE(w->isVisible()) << "only the done button or the sequencer closes it";
  }
}

class PinTestWindowPictures : public PinTestWindowsTest {
 protected:
  void SetUp() override {
    PinTestWindowsTest::SetUp();
    LoadShippedTexts();
    qvtest::BackToIdle();
    ControllerOffline = 0;
  }
  void TearDown() override {
    qvtest::BackToIdle();
    PinTestWindowsTest::TearDown();
  }
  // The window the pin-test button makes, with its texts, some pins active, pictured.
  void Picture(const char* file, const char* expectedName) {
    // The pin-test button runs its window through the ModalAnswers hook. The hook shows the
    // window, sets outputs 0, 2, 4 and inputs 0, 3, 6, 11, refreshes, checks a minimum size of 442
    // by 293, saves a grab and accepts. Any other dialog is rejected. The window's object name is
    // kept to compare with the expected one.
    std::string shown;
    ModalAnswers answers{[&](QDialog* d) {
      auto* w = qobject_cast<TPinTestWindow*>(d);
      if (!w) return static_cast<int>(QDialog::Rejected);
      w->show();
      shown = w->objectName().toStdString();
      for (int n : {0, 2, 4}) LptTestState[LptOutputState + n] = 1;
      for (int n : {0, 3, 6, 11}) LptTestState[LptInputState + n] = 1;
      w->Refresh();
      EXPECT_GE(w->width(), 442);
      EXPECT_GE(w->height(), 293);
      EXPECT_TRUE(w->grab().toImage().save(Artifact(file)));
      return static_cast<int>(QDialog::Accepted);
    }};
    dialog->EATestBtnClick();
    EXPECT_EQ(shown, expectedName);
  }
};

TEST_F(PinTestWindowPictures, EachWindowAsThePinTestButtonOpensIt) {
  // Each settings change is followed by LPT1EditExit and then the button. Card 4 with version
  // 16100 gives SigTestRK. Card 6 with id number 2 gives RK2 layout B. Variant 5, USB type and
  // hardware 60000 give layout A. Variant 3 with hardware 40000 and id 0 gives SigTestXP.
  ParamTable[P::EAKARTE].value = 4;
  ControllerVersion = 16100;
  dialog->LPT1EditExit();
  Picture("pin-test-rk.png", "SigTestRK");

  // The bidirectional LPT2: its data pins are inputs, pin 14 carries 5 V.
  ParamTable[P::EAKARTE].value = 6;
  ControllerIdNumber = 2;
  dialog->LPT1EditExit();
  Picture("pin-test-rk2-layout-b.png", "SigTestRK2");

  ControllerVariant = 5;
  ControllerIsUsbType = 1;
  ControllerHardwareNumber = 60000;
  dialog->LPT1EditExit();
  Picture("pin-test-rk2-layout-a.png", "SigTestRK2");

  ControllerVariant = 3;
  ControllerHardwareNumber = 40000;
  ControllerIdNumber = 0;
  dialog->LPT1EditExit();
  Picture("pin-test-xp.png", "SigTestXP");
}

}  // namespace
