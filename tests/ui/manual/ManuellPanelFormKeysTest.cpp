// The manual dialog's form key stage, its help key and the release rule.
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "app/DocumentOpen.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "app/ThreadedTimer.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "platform/VirtualKeys.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/manual/DialogKeyFixture.h"
#include "ui/main/Quorvex.h"

namespace {

using qvtest::Pad;
using qvtest::PadDigit;
using qvtest::QtKey;
using Lines = std::vector<std::string>;

class FormKeys : public qvtest::DialogKeys {
 protected:
  // A press and its release; what the press asked for.
  Lines Tap(QtKey k, Qt::KeyboardModifiers mods = {}) {
    Press(k, mods);
    Lines asked = Taken();
    Release(k, mods);
    return asked;
  }
  std::unique_ptr<TQuorvex> MainWindow() {
    auto w = std::make_unique<TQuorvex>();
    w->SystemTimer->SetEnabled(false);
    w->KeyTimerW->stop();
    // The dialog is made after the main window in the program.
    ManualEngine.SetWindow(&panel);
    return w;
  }
};

TEST_F(FormKeys, KeypadJogsOfThePavlenLayoutRunTheOtherWayRound) {
  Layout(4);
  NewLines();
  EXPECT_EQ(Tap(PadDigit(6)), Lines{"slow 0+"});
  // The numeric pad is not in the Pavlen table: no key line.
  EXPECT_EQ(NewLines(), (Lines{"ManuellForm:WndProc", "FormKeyDown"}));
  EXPECT_EQ(Tap(Pad(Qt::Key_Minus)), Lines{"slow 2+"});
  EXPECT_EQ(Tap(Pad(Qt::Key_Plus)), Lines{"slow 2-"});
  EXPECT_EQ(Tap(PadDigit(0)), Lines{"slow 3+"});
  EXPECT_EQ(Tap(Pad(Qt::Key_Period)), Lines{"slow 3-"});
  ParamTable[P::ZAXDIS].value = 1;
  EXPECT_EQ(Tap(Pad(Qt::Key_Minus)), Lines{"slow 2-"});
  ParamTable[P::ZAXDIS].value = 0;
  FastJogModifier = 1;
  EXPECT_EQ(Tap(PadDigit(9)), Lines{"diag fast 0"});
  FastJogModifier = 0;
  FourthAxisOn = 0;
  EXPECT_EQ(Tap(PadDigit(0)), Lines{});
  // A key that matches nothing still counts as started.
  Press({Qt::Key_Q});
  EXPECT_EQ(KeyMoveStarted, 1);
}

TEST_F(FormKeys, NumericPadJogsWithCtrlForTheLayoutsWithoutKeypadCodes) {
  for (int32_t layout : {0, 1, 2}) {
    SCOPED_TRACE(layout);
    Layout(layout);
    EXPECT_EQ(Tap(PadDigit(8)), Lines{"slow 1+"});
    EXPECT_EQ(Tap(PadDigit(8), Qt::ControlModifier), Lines{"fast 1+"});
    EXPECT_EQ(Tap(PadDigit(7)), Lines{"diag slow 1"});
    EXPECT_EQ(Tap(Pad(Qt::Key_Plus)), Lines{"slow 2+"});
    EXPECT_EQ(Tap(Pad(Qt::Key_Minus), Qt::ControlModifier), Lines{"fast 2-"});
    EXPECT_EQ(Tap(PadDigit(0)), Lines{"slow 3+"});
    EXPECT_EQ(Tap(Pad(Qt::Key_Period)), Lines{"slow 3-"});
    // The fast modifier of the key stages plays no part here.
    FastJogModifier = 1;
    EXPECT_EQ(Tap(PadDigit(4)), Lines{"slow 0-"});
    FastJogModifier = 0;
  }
}

TEST_F(FormKeys, ZeroAndParkKeys) {
  Layout(0);
  panel.AnfahrenButton->setEnabled(true);
  EXPECT_EQ(Tap({Qt::Key_F4}), Lines{"move 1"});
  Press({Qt::Key_F4}, Qt::ShiftModifier);
  EXPECT_EQ(Taken(), Lines{"set 1"});
  EXPECT_EQ(panel.KeepMoveOnRelease, 1);
  Release({Qt::Key_F4});
  EXPECT_EQ(Tap({Qt::Key_F5}), Lines{"set 13"});
  EXPECT_EQ(Tap({Qt::Key_F6}), Lines{"set 14"});
  // Layout 1 takes Ctrl for the set variant.
  Layout(1);
  EXPECT_EQ(Tap({Qt::Key_F4}, Qt::ControlModifier), Lines{"set 1"});
  EXPECT_EQ(Tap({Qt::Key_F4}, Qt::ShiftModifier), Lines{"move 1"});
  // On the handwheel page the letters come here; USLAYOUT exchanges Y and Z.
  Layout(0);
  panel.ShowPage(2);
  ParamTable[P::USLAYOUT].value = 1;
  EXPECT_EQ(Tap({Qt::Key_Y}), Lines{"move 4"});
  EXPECT_EQ(Tap({Qt::Key_Z}, Qt::ShiftModifier), Lines{"set 3"});
  ParamTable[P::USLAYOUT].value = 0;
  // With the approach button disabled the keys only keep the running move.
  panel.ShowPage(0);
  panel.AnfahrenButton->setEnabled(false);
  Press({Qt::Key_F4});
  EXPECT_EQ(Taken(), Lines{});
  EXPECT_EQ(panel.KeepMoveOnRelease, 1);
  Release({Qt::Key_F4});
  // F5 and F6 act also while an edit field has the focus.
  panel.ShowPage(1);
  panel.VarEdit2->setFocus();
  EXPECT_EQ(Tap({Qt::Key_F6}), Lines{"set 14"});
}

TEST_F(FormKeys, KeypadZeroMovesSurviveTheirKeyUntilTheNextKeyIsReleased) {
  Layout(4);
  Press(PadDigit(5));
  EXPECT_EQ(Taken(), Lines{"move 1"});
  EXPECT_EQ(panel.KeepMoveOnRelease, 1);
  AxesMoving = 1;
  Release(PadDigit(5));
  EXPECT_EQ(Taken(), Lines{});
  // The busy engine ignores the jog; the release of its key stops the zero move.
  EXPECT_EQ(Tap({Qt::Key_Left}), Lines{"slow 0-"});
  EXPECT_EQ(Taken(), Lines{"stop"});
  AxesMoving = 0;
  FastJogModifier = 1;
  EXPECT_EQ(Tap(Pad(Qt::Key_Asterisk)), Lines{"set 24"});
  // Layout 3 with NO5MOVE0: a short press does nothing, the first repeat moves to zero XY.
  FastJogModifier = 0;
  Layout(3);
  ParamTable[P::NO5MOVE0].value = 1;
  Press(PadDigit(5));
  EXPECT_EQ(Taken(), Lines{});
  Repeat(PadDigit(5));
  EXPECT_EQ(Taken(), Lines{"move 1"});
  AxesMoving = 1;
  Release(PadDigit(5));
  EXPECT_EQ(Taken(), Lines{});
  ParamTable[P::NO5MOVE0].value = 0;
}

TEST_F(FormKeys, TheStartAndReferenceKeyAskTheMainWindowAndEndTheDialog) {
  auto main = MainWindow();
  Layout(4);
  int32_t key = VK_F1 + 2;  // the Pavlen start key reaches this stage as a repeat
  main->StartBtn->setEnabled(false);
  panel.FormKeyDown(&panel, key, {});
  EXPECT_EQ(main->PendingStart, 0);
  EXPECT_TRUE(panel.isVisible());
  panel.LastFormKey = 0;
  main->StartBtn->setEnabled(true);
  main->PendingStartTicks = 7;
  panel.FormKeyDown(&panel, key, {});
  EXPECT_EQ(main->PendingStart, 1);
  EXPECT_EQ(main->PendingStartTicks, 0);
  EXPECT_FALSE(panel.isVisible());
  panel.show();
  ManuellZustand = 74;
  panel.LastFormKey = 0;
  FastJogModifier = 1;
  panel.FormKeyDown(&panel, key, {});
  EXPECT_EQ(main->PendingReference, 1);
  EXPECT_FALSE(panel.isVisible());
}

TEST_F(FormKeys, AltF4IsSwallowed) {
  Layout(0);
  int32_t key = VK_F1 + 3;
  panel.FormKeyDown(&panel, key, Qt::AltModifier);
  EXPECT_EQ(key, 0);
  EXPECT_TRUE(Taken().empty());
  EXPECT_TRUE(panel.isVisible());
}

TEST_F(FormKeys, TheSpaceBarStepsTheRasterByRastedit) {
  struct Case {
    int32_t rule;
    std::vector<int> indexes;
  } const cases[] = {
      {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
      {1, {1, 2, 3, 4, 5, 0}},
      {2, {6, 7, 8, 9, 0}},
  };
  Layout(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    ParamTable[P::RASTEDIT].value = c.rule;
    panel.RasterBox->setCurrentIndex(0);
    for (int index : c.indexes) {
      EXPECT_EQ(Tap({Qt::Key_Space}), Lines{"raster " + std::to_string(index)});
      EXPECT_EQ(panel.RasterBox->currentIndex(), index);
    }
  }
  // From an inch step with the millimetre rule the box wraps to endless.
  ParamTable[P::RASTEDIT].value = 1;
  panel.RasterBox->setCurrentIndex(9);
  EXPECT_EQ(Tap({Qt::Key_Space}), Lines{"raster 0"});
  // Layout 1: the press only stops; its first repeat steps the raster.
  Layout(1);
  ParamTable[P::RASTEDIT].value = 0;
  Press({Qt::Key_Space});
  EXPECT_EQ(Taken(), Lines{});
  Repeat({Qt::Key_Space});
  EXPECT_EQ(Taken(), Lines{"raster 1"});
}

TEST_F(FormKeys, WithFirkAndTheGuardOpenOnlyTheFirstStepsAct) {
  Layout(0);
  ParamTable[P::FIRK].value = 1;
  GuardOpen = 1;
  panel.AnfahrenButton->setEnabled(true);
  EXPECT_EQ(Tap(PadDigit(8)), Lines{});
  EXPECT_EQ(Tap({Qt::Key_F4}), Lines{});
  EXPECT_EQ(Tap({Qt::Key_F5}), Lines{});
  panel.RasterBox->setCurrentIndex(0);
  EXPECT_EQ(Tap({Qt::Key_Space}), Lines{"raster 1"});
  GuardOpen = 0;
  EXPECT_EQ(Tap(PadDigit(8)), Lines{"slow 1+"});
  ParamTable[P::FIRK].value = 0;
}

TEST_F(FormKeys, TheReleaseRule) {
  Layout(4);
  // Shift released during a jog clears the modifier only.
  Press({Qt::Key_Shift});
  EXPECT_EQ(FastJogModifier, 1);
  Press({Qt::Key_Right}, Qt::ShiftModifier);
  EXPECT_EQ(Taken(), Lines{"fast 0+"});
  AxesMoving = 1;
  Release({Qt::Key_Shift});
  EXPECT_EQ(FastJogModifier, 0);
  EXPECT_EQ(Taken(), Lines{});
  Release({Qt::Key_Right});
  EXPECT_EQ(Taken(), Lines{"stop"});
  // A jog still in its lead-in is stopped too, twice while the axes already move.
  Press({Qt::Key_Left});
  Taken();
  ManuellZustand = 80;
  Release({Qt::Key_Left});
  EXPECT_EQ(Taken(), (Lines{"stop", "stop"}));
  AxesMoving = 0;
  ManuellZustand = 19;
  EXPECT_EQ(Tap({Qt::Key_Left}), Lines{"slow 0-"});
  EXPECT_EQ(Taken(), Lines{"stop"});
  // Nothing is stopped during the tool lift, nor after the dialog was hidden.
  ManuellZustand = 74;
  AxesMoving = 1;
  ToolLiftRunning = 1;
  Tap({Qt::Key_Left});
  EXPECT_EQ(Taken(), Lines{});
  ToolLiftRunning = 0;
  Press({Qt::Key_Left});
  Taken();
  panel.hide();
  panel.FormKeyUp(&panel, VK_LEFT, {});
  EXPECT_EQ(Taken(), Lines{});
  EXPECT_EQ(KeyMoveStarted, 0);
  EXPECT_EQ(panel.LastChildKey, 0);
}

TEST_F(FormKeys, TheKeyThatSetTheModifierClearsItOnItsRelease) {
  struct Case {
    int32_t layout;
    QtKey key;
  } const cases[] = {
      {3, {Qt::Key_Tab}}, {5, {Qt::Key_Tab}}, {1, {Qt::Key_Tab}}, {1, {Qt::Key_NumLock}}, {0, {Qt::Key_NumLock}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    Layout(c.layout);
    // A key file without the NumLock entry.
    if (c.layout < 3) KeyCodeTable[100] = 0;
    Press(c.key);
    EXPECT_EQ(FastJogModifier, 1);
    Release(c.key);
    EXPECT_EQ(FastJogModifier, 0);
    EXPECT_EQ(Taken(), Lines{});
  }
}

class DialogHelp : public FormKeys {
 protected:
  void SetUp() override {
    FormKeys::SetUp();
    main = MainWindow();
    SetDocumentOpener([this](const std::string& path) { opened.push_back(path); });
    SetModalAnswerer([this](QDialog* d) {
      if (auto* q = qobject_cast<TFrage*>(d)) {
        kinds.push_back(q->Kind);
        q->B1FrageClick();
      }
      return 1;
    });
    dir = qvtest::MakeTempDir("manualhelp");
    PdfDir = dir + "pdf/";
    ExeDir = dir + "exe/";
    std::filesystem::create_directories(PdfDir);
    std::filesystem::create_directories(ExeDir);
  }
  void TearDown() override {
    SetDocumentOpener(nullptr);
    main.reset();
    FormKeys::TearDown();
  }
  std::string Help() {
    opened.clear();
    Tap({Qt::Key_F1});
    return opened.empty() ? std::string() : opened.back();
  }
  std::unique_ptr<TQuorvex> main;
  std::string dir;
  std::vector<std::string> opened;
  std::vector<int32_t> kinds;
};

TEST_F(DialogHelp, ThePageLetterThenTheManualThenQuestion17) {
  main->ManualFileName = "Handbook.pdf";
  for (const char* name :
       {"10201a.pdf", "10201b.pdf", "10201c.pdf", "10201d.pdf", "10201e.pdf", "10201f.pdf", "10201.pdf"})
    qvtest::WriteFile(PdfDir + name, "%PDF");
  qvtest::WriteFile(ExeDir + "Handbook.pdf", "%PDF");
  Layout(0);
  struct Case {
    int page;
    bool softstick, zeroTable;
    const char* file;
  } const cases[] = {{1, false, false, "10201a.pdf"}, {0, true, false, "10201b.pdf"},  {3, false, false, "10201c.pdf"},
                     {2, false, false, "10201d.pdf"}, {5, false, false, "10201e.pdf"}, {0, false, true, "10201f.pdf"},
                     {0, false, false, "10201.pdf"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    panel.ShowPage(c.page);
    panel.SoftstickShown = c.softstick ? 1 : 0;
    panel.gbNullpunktEinstellung->setVisible(c.zeroTable);
    EXPECT_EQ(Help(), PdfDir + c.file);
  }
  std::filesystem::remove(PdfDir + "10201.pdf");
  EXPECT_EQ(Help(), ExeDir + "Handbook.pdf");
  std::filesystem::remove(ExeDir + "Handbook.pdf");
  EXPECT_EQ(Help(), "");
  EXPECT_EQ(kinds, std::vector<int32_t>{17});
}

TEST_F(DialogHelp, OnlyPdfFilesInsideTheHelpFoldersAreOpened) {
  Layout(0);
  const std::string outside = dir + "outside.pdf";
  qvtest::WriteFile(outside, "%PDF");
  // A link out of the folder, a manual name that climbs out, a file that is no PDF.
  std::filesystem::create_symlink(outside, PdfDir + "10201.pdf");
  main->ManualFileName = "../outside.pdf";
  EXPECT_EQ(Help(), "");
  qvtest::WriteFile(ExeDir + "Handbook.txt", "text");
  main->ManualFileName = "Handbook.txt";
  EXPECT_EQ(Help(), "");
  EXPECT_EQ(kinds, (std::vector<int32_t>{17, 17}));
  qvtest::WriteFile(ExeDir + "Handbook.PDF", "%PDF");
  main->ManualFileName = "Handbook.PDF";
  EXPECT_EQ(Help(), ExeDir + "Handbook.PDF");
}

}  // namespace
