// The language, text-editor, style and window-size switches: each acts at once and commits its
// parameter at once, so that a later Cancel keeps it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <memory>
#include <string>
#include <vector>

#include "app/FormScaling.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "app/ThreadedTimer.h"
#include "core/host/ReceiveState.h"
#include "operations/ConnectionFacts.h"
#include "platform/Clock.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/TestEnv.h"
#include "ui/aux/LanguageTextEditor.h"
#include "ui/aux/PosInfo.h"
#include "ui/main/Quorvex.h"
#include "ui/main/VisualStyle.h"
#include "ui/params/CommitFlags.h"
#include "ui/params/PagesDlg.h"

namespace {

// Fixture: a manual clock at 1000, a fresh parameter table, a temporary program folder, and the
// main window with its system timer off behind the shown dialog. German (index 0) and English
// (index 1) each get the texts the switches display. Every modal dialog is answered with 1, and
// the kind of each question and the object name of each dialog are noted.
class ImmediateSwitches : public testing::Test {
 protected:
  void SetUp() override {
    qvclock::UseManualClock(1000);
    ResetParamTable();
    ExeDir = qvtest::MakeTempDir("prog");
    classic = std::make_unique<TQuorvex>();
    classic->SystemTimer->SetEnabled(false);
    dialog = std::make_unique<TPagesDlg>();
    dialog->FormShow();
    // Texts go by section, id and language; for example, section 6 id 28 is what status panel 2
    // shows.
    for (int lang = 0; lang < 2; ++lang) {
      LanguageNames[lang] = lang == 0 ? "Deutsch" : "English";
      TextTable[4][26][lang] = lang == 0 ? "Nullpunkt" : "Zero point";
      TextTable[6][12][lang] = lang == 0 ? "Raster" : "Step";
      TextTable[6][28][lang] = lang == 0 ? "Bereit" : "Ready";
      TextTable[6][22][lang] = lang == 0 ? "Offline" : "offline";
      TextTable[6][21][lang] = lang == 0 ? "Online" : "online";
    }
    // The highest index is 1, so the language list holds exactly two entries.
    LastLanguageIndex = 1;
    SetLanguage(0);
    dialog->FillChoiceLists();
    SetModalAnswerer([this](QDialog* d) {
      if (auto* q = qobject_cast<TFrage*>(d)) asked.push_back(q->Kind);
      shown.push_back(d->objectName().toStdString());
      return 1;
    });
  }
  // The answerer is removed first, so no later dialog writes to the captured vectors; the dialog
  // is freed before the main window.
  void TearDown() override {
    SetModalAnswerer(nullptr);
    ClosePositionDisplay();
    dialog.reset();
    classic.reset();
    SetScreenSizeProvider(nullptr);
  }
  // A choice in the box as the user makes it.
  static void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    // setCurrentIndex does not send activated, which the switches react to and Qt sends only for a
    // user choice, so it is emitted by hand.
    emit box->activated(index);
  }

  ProtocolCapture protocol;
  std::unique_ptr<TQuorvex> classic;
  std::unique_ptr<TPagesDlg> dialog;
  std::vector<int32_t> asked;
  std::vector<std::string> shown;
};

}  // namespace

TEST_F(ImmediateSwitches, TheLanguageSwitchRetextsTheWindowsAndCommitsTxThroughCancel) {
  ControllerOffline = 1;
  // These are cleared so that the checks below show the switch set them.
  ParamsModified = ParamsCommitted = 0;
  ParamTable[P::TX].dirty = 0;
  ASSERT_EQ(dialog->texte->count(), 2);
  Choose(dialog->texte, 1);
  EXPECT_EQ(LanguageIndex, 1);
  EXPECT_EQ(dialog->LanguageChanged, 1);
  // Row i shows i + 1 and G54 + i: row 2 gives 3 (G56), and the fourth-axis row 5 gives 6 (G59).
  EXPECT_EQ(dialog->lNullpunkt[2]->text(), QStringLiteral("Zero point 3 (G56)"));
  EXPECT_EQ(dialog->lAchse4Nullpunkt[5]->text(), QStringLiteral("Zero point 6 (G59)"));
  EXPECT_EQ(classic->RasterBox->itemText(0), QStringLiteral("Step"));
  EXPECT_EQ(classic->StatusBarPanels[2]->text(), QStringLiteral("Ready"));
  EXPECT_EQ(classic->StatusBarPanels[0]->text(), QStringLiteral("offline"));
  // English takes the help folder PDFE and the English handbook; German, further down, takes PDFG.
  EXPECT_EQ(PdfDir, ExeDir + "PDFE/");
  EXPECT_EQ(classic->ManualFileName, QStringLiteral("Quorvex_V4 Manual.pdf"));
  // The list keeps its language names and the choice.
  EXPECT_EQ(dialog->texte->currentIndex(), 1);
  EXPECT_EQ(ParamTable[P::TX].value, 1);
  EXPECT_EQ(ParamTable[P::TX].dirty, 1);
  EXPECT_EQ(ParamsModified, 1);
  EXPECT_EQ(ParamsCommitted, 1);
  // Cancel keeps both the value committed at the switch and the running language.
  dialog->BitBtn2Click();
  EXPECT_EQ(ParamTable[P::TX].value, 1);
  EXPECT_EQ(LanguageIndex, 1);

  // Opened again and back to German: the German help folder and handbook.
  dialog->FormShow();
  Choose(dialog->texte, 0);
  EXPECT_EQ(PdfDir, ExeDir + "PDFG/");
  EXPECT_EQ(classic->ManualFileName, QStringLiteral("Quorvex_V4 Handbuch.pdf"));
  EXPECT_EQ(dialog->lNullpunkt[0]->text(), QStringLiteral("Nullpunkt 1 (G54)"));
}

TEST_F(ImmediateSwitches, LeavingTheTextEditorAppliesTheStoredLanguage) {
  // TX says English while German is running, so only leaving the editor can apply it.
  ParamTable[P::TX].value = ParamTable[P::TX].editValue = 1;
  ASSERT_EQ(LanguageIndex, 0);
  dialog->bTexteEditClick();
  EXPECT_EQ(shown, std::vector<std::string>{"FTextEdit"});
  EXPECT_EQ(FTextEdit, nullptr);
  EXPECT_EQ(LanguageIndex, 1);
  EXPECT_EQ(ParamTable[P::TX].value, 1);
}

TEST_F(ImmediateSwitches, TheStyleSwitchStylesTheProgramAndRecreatesThePositionDisplay) {
  // With the fourth axis on and X4PROG at 3, the recreated display names that axis A.
  FourthAxisOn = 1;
  ParamTable[P::X4PROG].value = 3;
  dialog->PosAnzeige->setChecked(true);
  ParamTable[P::WINST].dirty = 0;
  // Index 7 is Onyx Blue, drawn on Qt's Fusion base, and the index itself is stored as WINST.
  Choose(dialog->CBStyles, 7);
  EXPECT_EQ(CurrentVisualStyle(), "Onyx Blue");
  EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
  EXPECT_EQ(ParamTable[P::WINST].value, 7);
  EXPECT_EQ(ParamTable[P::WINST].dirty, 1);
  EXPECT_EQ(classic->StyleChanged, 1);
  ASSERT_NE(PosInfo, nullptr);
  EXPECT_EQ(PositionDisplayShown, 1);
  EXPECT_FALSE(PosInfo->Label13->isHidden());
  EXPECT_EQ(PosInfo->Label13->text(), QStringLiteral("A"));

  // The last index of the parameter is the plain look, as 0 is.
  dialog->CBStyles->addItem(QStringLiteral("17"));
  Choose(dialog->CBStyles, 17);
  EXPECT_EQ(CurrentVisualStyle(), "Windows");
  EXPECT_EQ(ParamTable[P::WINST].value, 17);
}

TEST_F(ImmediateSwitches, TheWindowSizeCommitsOnlyWhatFitsAndResizesNothing) {
  // The target equals the design size, so any resize by a choice would show at the checks in the
  // loop.
  DesignWidth = 800;
  DesignHeight = 600;
  TargetWidth = 800;
  TargetHeight = 600;
  dialog->resize(640, 472);
  SetScreenSizeProvider([] { return QSize(1920, 1080); });
  const QSize before = dialog->size();
  struct Case {
    int choice;
    bool fits;
  };
  // 472 × 1.75 = 826 and the whole screen's 849 fit 1080.
  const Case cases[] = {{3, true}, {5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    asked.clear();
    Choose(dialog->CBWindowSize, c.choice);
    // Each choice asks exactly one question: kind 28 when the size fits and 29 when it does not.
    EXPECT_EQ(asked, std::vector<int32_t>{c.fits ? 28 : 29});
    EXPECT_EQ(ParamTable[P::SCREEN].value, c.choice);
    EXPECT_EQ(TargetWidth, 800);
    EXPECT_EQ(TargetHeight, 600);
  }
  // A screen of 700 pixels takes none above the design size.
  SetScreenSizeProvider([] { return QSize(1000, 700); });
  asked.clear();
  // Choice 4 is refused. The parameter, its edit value and the list all keep 5 from the last case,
  // and the dialog keeps its size.
  Choose(dialog->CBWindowSize, 4);
  EXPECT_EQ(asked, std::vector<int32_t>{29});
  EXPECT_EQ(ParamTable[P::SCREEN].value, 5);
  EXPECT_EQ(ParamTable[P::SCREEN].editValue, 5);
  EXPECT_EQ(dialog->CBWindowSize->currentIndex(), 5);
  EXPECT_EQ(dialog->size(), before);
}
