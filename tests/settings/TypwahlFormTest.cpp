/*
 * Tests how lines of a machine-type system file become controller lines and how the machine-type
 * dialog sends them. MachineTypeCommands turns one line into zero or more controller lines, and
 * the own-core flag changes which lines and port fields come out. The 180 reset lines are sent
 * before a type's own lines. The dialog tests step its timer by hand through Run. Run records
 * every '#' line and "@M0" line sent on the in-process channel and answers each line with a bare
 * carriage return unless answering is off. A finished or cancelled selection renames QUORVEX.MAT
 * to QUORVEX.MA and returns to idle.
 */
#include "settings/TypwahlForm.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QDialog>
#include <QPushButton>
#include <map>

#include "app/FileNames.h"
#include "app/LanguageTexts.h"
#include "app/ProgramStateStack.h"
#include "app/ThreadedTimer.h"
#include "core/engine/InProcessChannel.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "platform/TextFile.h"
#include "settings/MachineTypeLines.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/CoreChannel.h"
#include "tests/support/StateStackReset.h"

namespace {

TEST(MachineTypeCommands, CoreSystemFileLinesBecomeControllerLinesByVariant) {
  struct Case {
    const char* line;
    bool ownCore;
    std::vector<std::string> commands;
  };
  const Case cases[] = {
      {"RZ1=200", false, {"#RX,200\r"}},
      {"MG4=7", false, {"#MU,7\r"}},
      {"SG3=9", true, {"#SZ,9\r"}},
      {"A1=100,200,300,400", false, {"#ZY,100\r", "#NY,200\r", "#UY,300\r", "#YY,400\r"}},
      {"A3=1,,3", false, {"#ZU,1\r", "#UU,3\r"}},
      {"R2=1,2,3,40,50", false, {"#D0Z,40\r", "#OZ,50\r"}},
      {"RES9=5", true, {"#C486,5\r"}},
      {"RES9=5", false, {}},
      {"RES16=6", false, {"#C484,6\r"}},
      {"RES16=6", true, {}},
      {"KBSIG=1", true, {"#C47,1\r"}},
      {"TZ=3", false, {"#C23,3\r"}},
      {"I12=001h,3,0", true, {"#I12,379h,3,0\r"}},
      {"I12=001h,3,0", false, {"#I12,001h,3,0\r"}},
      {"Q213=002h,1,1", true, {"#Q213,27ah,1,1\r"}},
      {"I5=005h,1,0", true, {"#I5,005h,1,0\r"}},
      {"I5=005h,1", false, {}},
      {"SPORT=378h", false, {}},
      {"RZ1", false, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(MachineTypeCommands(c.line, c.ownCore), c.commands) << c.line << " " << c.ownCore;
  const std::vector<std::string> reset = MachineTypeResetLines();
  // The dialog test counts these 180 lines between "@M0" and the type's own lines.
  ASSERT_EQ(reset.size(), 180u);
  EXPECT_EQ(reset.front(), "#I255,0,0,0\r");
  EXPECT_EQ(reset.back(), "#Q100,0,0,0\r");
}

TEST(MachineTypeCommands, ListLinesNameTheTypeAndItsPlainFiles) {
  // The system file name comes out in upper case, and a picture name that has a folder part is
  // dropped.
  const MachineTypeEntry e = ParseMachineTypeLine("Fräse,fr1.sys,FR1.QVI,../x.jpg");
  EXPECT_EQ(e.name, "Fräse");
  EXPECT_EQ(e.sysFile, "FR1.SYS");
  EXPECT_EQ(e.paramFile, "FR1.QVI");
  EXPECT_EQ(e.pictureFile, "") << "a name with a folder part is ignored";
  // Lines split at CR LF or LF, and a last line without a terminator is left out.
  EXPECT_EQ(MachineTypeListLines("a,X.SYS\r\nb\nlast"), (std::vector<std::string>{"a,X.SYS", "b"}));
}

// The dialog against the in-process channel, its 2 ms timer driven by hand; every line
// sent is answered unless the answers are off.
class TypwahlFormTest : public testing::Test {
 protected:
  void SetUp() override {
    // Every time stamp equals Tick, so no timeout has elapsed at the start; variant 3 is not an
    // own core. The dialog runs in the pushed ZsMachineType state, and each test expects idle
    // afterwards.
    ExePath = ExeDir + "QUORVEX";
    Tick = 50000;
    LastProbeTime = LastSendTime = LastReplyTime = Tick;
    ControllerOffline = 0;
    ControllerVariant = 3;
    ParamTable[P::TOP].value = 100;
    ZustandOp(PUSH, ZsMachineType);
  }
  void TearDown() override { qvtest::BackToIdle(); }

  void Write(const std::string& name, const std::string& text) { qvtest::WriteFile(ExeDir + name, text); }
  bool Exists(const std::string& name) { return FileReadable(ExeDir + name); }

  // Ticks until the dialog ended (or the limit).
  void Run(TTypwahlForm& form, int ticks = 2000) {
    // Each pass advances Tick by one, steps the timer handler once and then drains the query and
    // host byte streams.
    for (int i = 0; i < ticks && !form.FormCloseQuery(); ++i) {
      ++Tick;
      form.MTTimerTimer();
      std::string line;
      auto take = [&](uint8_t b) {
        line += static_cast<char>(b);
        // Bytes collect until a carriage return, so only whole lines are judged.
        if (b != '\r') return;
        // Only '#' lines and "@M0" are recorded; every other line is still answered.
        if (line[0] == '#' || line == "@M0\r") sent.push_back(line);
        if (answering) PutReplyByte('\r');
        line.clear();
      };
      while (QueryBytesWaiting()) take(ReadQueryByte());
      while (HostBytesWaiting()) take(ReadHostByte());
    }
  }
  std::unique_ptr<TTypwahlForm> Open() {
    auto form = std::make_unique<TTypwahlForm>(nullptr);
    // With the real timer off, Run alone drives the dialog's steps.
    form->MTTimer->SetEnabled(false);
    return form;
  }
  void Choose(TTypwahlForm& form, int item) {
    form.CBMaschine->setCurrentIndex(item);
    // The change handler is called directly after the index is set.
    form.CBMaschineChange();
  }

  OpenCoreChannel channel;
  ProtocolCapture protocol;
  std::vector<std::string> sent;
  bool answering = true;
};

TEST_F(TypwahlFormTest, ATypeSendsItsCoreLinesOneByOneAndLoadsItsParametersKeepingCC) {
  Write("QUORVEX.MAT", "Fräse,FR1.SYS,FR1.QVI,FR1.JPG\nLaser,L.SYS\n");
  Write("FR1.SYS", "RZ1=200\r\nI12=001h,3,0\r\nRES9=5\r\n");
  Write("FR1.QVI", "MX=1234\r\nCC=99\r\n");
  ParamTable[P::CC].value = 12;
  auto form = Open();
  // Item 1 is Standard and item 2 is the first type in the list; the OK button stays off until a
  // choice is made.
  ASSERT_EQ(form->CBMaschine->count(), 4);
  EXPECT_EQ(form->CBMaschine->itemText(2), "Fräse");
  EXPECT_FALSE(form->OkBtn->isEnabled());
  Choose(*form, 2);
  ASSERT_TRUE(form->OkBtn->isEnabled());
  form->OkBtnClick();
  Run(*form);
  ASSERT_TRUE(form->FormCloseQuery());
  // One "@M0", the 180 reset lines, the two lines FR1.SYS gives for this variant (RES9 gives none)
  // and a closing "#W".
  ASSERT_EQ(sent.size(), 1u + 180u + 2u + 1u);
  EXPECT_EQ(sent.front(), "@M0\r");
  EXPECT_EQ(sent[1], "#I255,0,0,0\r");
  EXPECT_EQ(sent[181], "#RX,200\r");
  EXPECT_EQ(sent[182], "#I12,001h,3,0\r") << "other variants keep the port as written";
  EXPECT_EQ(sent.back(), "#W\r");
  EXPECT_EQ(MachinePictureName, "FR1.JPG");
  EXPECT_EQ(ParamTable[P::MX].value, 1234);
  // CC keeps its 12 even though the parameter file says 99.
  EXPECT_EQ(ParamTable[P::CC].value, 12);
  EXPECT_FALSE(Exists("QUORVEX.MAT"));
  EXPECT_TRUE(Exists("QUORVEX.MA"));
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_EQ(CommandOp, 2);
  EXPECT_EQ(MTState, 0);
  std::string opened;
  RegReadValue(RegValueId::LastOpenedProfile, nullptr, nullptr, &opened);
  EXPECT_EQ(opened, "default");
  EXPECT_TRUE(protocol.Has("SelectMachineType End"));
}

TEST_F(TypwahlFormTest, StandardCancelAMismatchAndAMissingCoreFileSendNothing) {
  struct Case {
    const char* what;
    int item;  // -1 Cancel
    std::string listAfterOpening;  // rewritten after the list was shown
    bool paramsLoaded;
  };
  // The mismatch case rewrites the list after opening, so the chosen name no longer matches it.
  // For Laser, NONE.SYS does not exist: its parameters still load (MX 777), but nothing is sent.
  const Case cases[] = {
      {"Standard", 1, "", false},
      {"Cancel", -1, "", false},
      {"a mismatching name", 2, "Other,FR1.SYS,FR1.QVI\n", false},
      {"a missing core file", 3, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    // Each case starts again from idle with the state pushed, the old .MA removed and the files
    // and MX restored.
    qvtest::BackToIdle();
    ZustandOp(PUSH, ZsMachineType);
    std::remove((ExeDir + "QUORVEX.MA").c_str());
    Write("QUORVEX.MAT", "Fräse,FR1.SYS,FR1.QVI\nLaser,NONE.SYS,L.QVI\n");
    Write("FR1.SYS", "RZ1=200\n");
    Write("L.QVI", "MX=777\r\n");
    ParamTable[P::MX].value = 5;
    auto form = Open();
    if (!c.listAfterOpening.empty()) Write("QUORVEX.MAT", c.listAfterOpening);
    if (c.item < 0) {
      form->CancelBtnClick();
    } else {
      Choose(*form, c.item);
      form->OkBtnClick();
    }
    Run(*form);
    EXPECT_TRUE(form->FormCloseQuery());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(ParamTable[P::MX].value, c.paramsLoaded ? 777 : 5);
    EXPECT_FALSE(Exists("QUORVEX.MAT"));
    EXPECT_TRUE(Exists("QUORVEX.MA"));
    EXPECT_EQ(CurrentZustand, ZsIdle);
  }
}

TEST_F(TypwahlFormTest, NoReplyEndsTheSelectionWithError100AndKeepsTheList) {
  Write("QUORVEX.MAT", "Fräse,FR1.SYS\n");
  Write("FR1.SYS", "RZ1=200\n");
  std::vector<int32_t> errors;
  // Every modal box is answered with 1 after the ErrorNo in force at that moment is recorded.
  ModalAnswers answers([&](QDialog*) {
    int32_t number = 0;
    RegReadValue(RegValueId::ErrorNo, &number, nullptr, nullptr, 0);
    errors.push_back(number);
    return 1;
  });
  answering = false;
  auto form = Open();
  Choose(*form, 2);
  form->OkBtnClick();
  Run(*form, 1000);
  EXPECT_TRUE(form->FormCloseQuery());
  EXPECT_EQ(sent, std::vector<std::string>{"@M0\r"}) << "nothing more after the unanswered line";
  // Error 100 is among the errors shown while the selection ends.
  EXPECT_NE(std::find(errors.begin(), errors.end(), 100), errors.end());
  EXPECT_TRUE(Exists("QUORVEX.MAT")) << "offered again at the next start";
  EXPECT_EQ(CurrentZustand, ZsIdle);
}

}  // namespace

namespace {

TEST_F(TypwahlFormTest, TheDialogIsPictured) {
  Write("QUORVEX.MAT", "Fräse,FR1.SYS\n");
  ResetLanguageTexts();
  // The language file fills the language combo box with its entries.
  LoadLanguageFile8(qvtest::SourceDir() + "/resources/QUORVEX.LNG");
  auto form = Open();
  EXPECT_EQ(form->CBSprache->currentText(), "Deutsch") << "the language of TX";
  form->show();
  EXPECT_GE(form->width(), 492);
  EXPECT_GE(form->height(), 333);
  const QString dir = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
  QDir().mkpath(dir);
  // The grabbed window is saved as an image into the test artifacts folder.
  EXPECT_TRUE(form->grab().toImage().save(dir + "/machine-type-dialog.png"));
  form->CancelBtnClick();
  Run(*form);
  EXPECT_TRUE(form->FormCloseQuery());
}

}  // namespace
