// The levelling page: the measuring file through either open dialog, kept as chosen, and the
// levelling box that shows the page and the commands of both main windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <memory>
#include <string>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "core/host/Protocol.h"
#include "platform/Clock.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/params/ParamsDialogFixture.h"
#include "ui/aux/FileOpenDialog.h"
#include "ui/main/CommandBinding.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

// Fixture: on top of the shared parameter-dialog fixture, a temporary Jobs folder holds the
// protocol file and the dialog is opened. German text 5/46 is set as the title the system open
// dialog must carry.
class LevellingPage : public ParamsDialogFixture {
 protected:
  void SetUp() override {
    ParamsDialogFixture::SetUp();
    dir = qvtest::MakeTempDir("Jobs");
    ProtocolFileName = dir + "QUORVEX.PRO";
    SetProtocolBuffer(1);
    Open(true);
    // After the main window's creation, which loads its own texts.
    LanguageIndex = 0;
    TextTable[5][46][0] = "Messdatei";
  }
  void TearDown() override {
    // The touch window is freed and its flag cleared before the shared teardown runs.
    TouchUiActive = 0;
    touch.reset();
    ParamsDialogFixture::TearDown();
  }
  // Answers the open dialog with a file (empty: cancelled); notes which kind was asked.
  void Answer(const std::string& file) {
    // The file is captured by value, so each installed answerer keeps its own answer.
    SetModalAnswerer([this, file](QDialog* d) {
      if (auto* own = qobject_cast<TFOpen*>(d)) {
        // The own dialog counts as asked only if it is the one FOpen holds and the main window was
        // set to kind 4, writing to a file.
        askedOwn = FOpen == own && classic->OpenDialogKind == 4 && classic->OpenDialogToFile == 1;
        if (file.empty()) return 0;
        classic->OpenDialogFile = QString::fromStdString(file);
        classic->OpenDialogResult = 1;
        return 1;
      }
      auto* system = qobject_cast<QFileDialog*>(d);
      askedSystem = system && system->windowTitle() == QStringLiteral("Messdatei");
      // A dialog of neither kind, or an empty answer, is cancelled with 0.
      if (!system || file.empty()) return 0;
      system->selectFile(QString::fromStdString(file));
      return static_cast<int>(QDialog::Accepted);
    });
  }

  std::string dir;
  bool askedOwn = false, askedSystem = false;
  std::unique_ptr<TFNewQuorvex> touch;
};

TEST_F(LevellingPage, EitherDialogTakesAMeasuringFileAsChosenAndCancelLeavesNone) {
  const std::string plate = qvtest::WriteFile(dir + "Plate.MES", "0\n");
  const std::string bare = qvtest::WriteFile(dir + "surfacemes", "0\n");
  const std::string text = qvtest::WriteFile(dir + "plate.txt", "0\n");
  // A slash, 494 letters and .mes make 499 characters, which the own dialog takes; one more letter
  // makes 500, which it refuses.
  const std::string longest = "/" + std::string(494, 'd') + ".mes", tooLong = "/" + std::string(495, 'd') + ".mes";
  struct Case {
    int windialog;
    std::string chosen, taken;  // taken: what is stored and shown, empty when refused
  };
  // The system dialog adds its default extension to a name without one.
  const Case cases[] = {{1, plate, plate},     {1, bare, bare + ".mes"}, {1, text, ""},  {1, "", ""},
                        {0, plate, plate},     {0, bare, bare},          {0, text, ""},  {0, "", ""},
                        {0, longest, longest}, {0, tooLong, ""}};
  for (const Case& c : cases) {
    // Only the length and the first 60 characters are traced, so the long names do not flood the
    // output.
    SCOPED_TRACE(testing::Message() << c.windialog << " " << c.chosen.size() << " " << c.chosen.substr(0, 60));
    ParamTable[P::WINDIALOG].value = c.windialog;
    // Both names start at old.mes, so each case shows what the pick changes.
    AutoMesFileName = MainAutoMesFileName = dir + "old.mes";
    dialog->eAutoMessDatei->setText(QString::fromStdString(AutoMesFileName));
    ParamsModified = 0;
    askedOwn = askedSystem = false;
    Answer(c.chosen);
    dialog->UseAutoLevellingClick();
    // Only the dialog kind that WINDIALOG selects must have been asked: 1 means the system dialog
    // and 0 the own one.
    EXPECT_EQ(c.windialog ? askedSystem : askedOwn, true);
    EXPECT_EQ(FOpen, nullptr);
    // The flag is set even on a cancel or a refusal.
    EXPECT_EQ(ParamsModified, 1);
    EXPECT_EQ(MainAutoMesFileName, c.taken);
    EXPECT_EQ(dialog->eAutoMessDatei->text().toStdString(), c.taken);
    // A taken file goes to the main-window name and the field, while this name keeps old.mes. All
    // three are emptied when nothing is taken, for example for plate.txt or a cancel.
    EXPECT_EQ(AutoMesFileName, c.taken.empty() ? "" : dir + "old.mes");
  }
}

TEST_F(LevellingPage, OnlyTheOwnDialogInTheTouchInterfaceMarksTheTouchWindow) {
  const std::string plate = qvtest::WriteFile(dir + "plate.mes", "0\n");
  touch = std::make_unique<TFNewQuorvex>();
  struct Case {
    uint8_t touchUi;
    int windialog;
    uint8_t marked;
  };
  // Only touch on with the own dialog (WINDIALOG 0) marks the touch window; touch off, or the
  // system dialog, leaves the mark at 0.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{1, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << int(c.touchUi) << " " << c.windialog);
    TouchUiActive = c.touchUi;
    touch->MeasuringFileChosen = 0;
    ParamTable[P::WINDIALOG].value = c.windialog;
    Answer(plate);
    dialog->UseAutoLevellingClick();
    EXPECT_EQ(touch->MeasuringFileChosen, c.marked);
  }
}

TEST_F(LevellingPage, TheLevellingBoxSwitchesThePageAndBothWindowsCommands) {
  touch = std::make_unique<TFNewQuorvex>();
  TouchUiActive = 1;
  // The main window keeps a command without its handler disabled; the loading itself is the
  // main window's.
  BindCommand(classic->LadeMessdatenDatei, [] {});
  QWidget* touchButton = touch->findChild<QWidget*>(QStringLiteral("LadeMessdatenDatei"));
  ASSERT_NE(touchButton, nullptr);
  // On, off, on checks each direction of the change and the way back.
  for (bool on : {true, false, true}) {
    SCOPED_TRACE(on);
    dialog->cbLevelling->setChecked(on);
    // The levelling box shows its sheet and enables the load command in both the main window and
    // the touch window.
    EXPECT_EQ(dialog->TabVisible(dialog->Sheet("TSLevelling")), on);
    EXPECT_EQ(classic->LadeMessdatenDatei->isEnabled(), on);
    EXPECT_EQ(touchButton->isEnabled(), on);
  }
  for (bool on : {false, true}) {
    dialog->cbUseAutoLevelling->setChecked(on);
    // The auto-levelling box enables the file field and the UseAutoLevelling control together.
    EXPECT_EQ(dialog->eAutoMessDatei->isEnabled(), on);
    EXPECT_EQ(dialog->Control("UseAutoLevelling")->isEnabled(), on);
  }
}

TEST_F(LevellingPage, TheChosenFileIsSavedAsAPicture) {
  const std::string plate = qvtest::WriteFile(dir + "Plate.MES", "0\n");
  dialog->show();
  dialog->ShowSheet(dialog->Sheet("TSKoord"));
  dialog->cbLevelling->setChecked(true);
  // The sheet is shown only after its box is checked, because the box decides whether the sheet is
  // visible.
  dialog->ShowSheet(dialog->Sheet("TSLevelling"));
  dialog->cbUseAutoLevelling->setChecked(true);
  Answer(plate);
  dialog->UseAutoLevellingClick();
  // Pending paint events run before the grab, so the picture shows the chosen file.
  QApplication::processEvents();
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
  EXPECT_TRUE(dialog->grab().toImage().save(QStringLiteral("artifacts/params-levelling.png")));
}

}  // namespace
