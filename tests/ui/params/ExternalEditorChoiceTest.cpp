// Choosing the external editor program through the program's own and the system file dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFileDialog>
#include <QLineEdit>
#include <memory>
#include <string>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "platform/Clock.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "tests/support/TestEnv.h"
#include "ui/aux/FileOpenDialog.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

namespace {

// MyEdit is executable and readme.exe is not. The choice depends on whether the file can be run,
// not on its extension. The title text in language 0 is set so the system dialog's title can be
// checked.
class ExternalEditorChoice : public testing::Test {
 protected:
  void SetUp() override {
    qvclock::UseManualClock(1000);
    ResetParamTable();
    dir = qvtest::MakeTempDir("tools");
    program = qvtest::WriteFile(dir + "MyEdit", "#!/bin/sh\n");
    ::chmod(program.c_str(), 0755);
    text = qvtest::WriteFile(dir + "readme.exe", "text\n");
    ::chmod(text.c_str(), 0644);
    classic = std::make_unique<TQuorvex>();
    classic->SystemTimer->SetEnabled(false);
    dialog = std::make_unique<TPagesDlg>();
    dialog->FormShow();
    LanguageIndex = 0;
    TextTable[5][25][0] = "Programm";
  }
  void TearDown() override {
    SetModalAnswerer(nullptr);
    dialog.reset();
    classic.reset();
    ExternalEditorPath.clear();
  }
  // Answers the dialog the button opens with a file (empty: cancelled) and notes its title.
  void Answer(const std::string& file) {
    SetModalAnswerer([this, file](QDialog* d) {
      title = d->windowTitle().toStdString();
      if (auto* own = qobject_cast<TFOpen*>(d)) {
        // While the program's own dialog is open, the global FOpen points at it. Once the click
        // returns, FOpen is null again.
        EXPECT_EQ(FOpen, own);
        if (file.empty()) return 0;
        // The own dialog hands its choice back through the main window's OpenDialogFile and
        // OpenDialogResult.
        classic->OpenDialogFile = QString::fromStdString(file);
        classic->OpenDialogResult = 1;
        return 1;
      }
      auto* system = qobject_cast<QFileDialog*>(d);
      if (!system || file.empty()) return 0;
      // The system dialog's choice is made by selecting the file and accepting.
      system->selectFile(QString::fromStdString(file));
      return static_cast<int>(QDialog::Accepted);
    });
  }

  std::string dir, program, text, title;
  std::unique_ptr<TQuorvex> classic;
  std::unique_ptr<TPagesDlg> dialog;
};

}  // namespace

TEST_F(ExternalEditorChoice, BothDialogsTakeARunnableProgramAsNamedAndEmptyTheSettingOtherwise) {
  for (int32_t windialog : {0, 1}) {
    SCOPED_TRACE(windialog);
    ParamTable[P::WINDIALOG].value = windialog;
    struct Case {
      std::string chosen, expected;
    };
    // A runnable program is kept. The text file empties the setting. The program chosen again
    // shows that the setting recovers. A cancel, given as "", also leaves it empty.
    const Case cases[] = {{program, program}, {text, ""}, {program, program}, {"", ""}};
    for (const Case& c : cases) {
      Answer(c.chosen);
      dialog->Button49Click();
      EXPECT_EQ(ExternalEditorPath, c.expected) << c.chosen;
      EXPECT_EQ(dialog->ExtEdit->text().toStdString(), c.expected);
      EXPECT_EQ(FOpen, nullptr);
      // Only the system dialog, used when windialog is 1, is checked for the title.
      if (windialog != 0) EXPECT_EQ(title, "Programm");
    }
  }
}

TEST_F(ExternalEditorChoice, TheChoiceOutlivesCancelAndTravelsThroughTheNextSaveAndLoad) {
  ExeDir = dir;
  ExePath = dir + "QUORVEX";
  ParamTable[P::WINDIALOG].value = 1;
  Answer(program);
  dialog->Button49Click();
  // The dialog is cancelled after the choice, and the path must still stay set.
  dialog->BitBtn2Click();
  EXPECT_EQ(ExternalEditorPath, program);
  ASSERT_TRUE(SaveParamFiles(""));
  const std::string files = qvtest::ReadFile(dir + "QUORVEX.QVI") + qvtest::ReadFile(dir + "QUORVEX.QVW");
  // The path is written as "EXTEDIT=" followed by the path in QUORVEX.QVI or QUORVEX.QVW. Clearing
  // it and loading again must restore it.
  EXPECT_NE(files.find("EXTEDIT=" + program), std::string::npos);
  ExternalEditorPath.clear();
  LoadParamFiles("");
  EXPECT_EQ(ExternalEditorPath, program);
}
