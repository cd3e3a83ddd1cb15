/*
 * Checks the parameters dialog against the kSheets and kPageControls tables: each sheet is a plain
 * QWidget inside its named page control with its tag, caption and tab visibility, and the recorded
 * page numbers are unique. A further test loads the shipped text files and checks that the
 * language pass sets every tagged sheet's tab text and the three buttons' captions in both
 * languages. Each test builds its own TPagesDlg.
 */
#include "ui/params/PagesDlgSheets.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>

#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/params/ShippedTexts.h"
#include "ui/params/PagesDlg.h"

TEST(PagesDlgSheets, EverySheetSitsInItsPageControlWithItsTag) {
  TPagesDlg dialog;
  // The sheet count is pinned, so a sheet added to or removed from the dialog also needs the table
  // changed.
  EXPECT_EQ(kSheetCount, 45);
  for (int i = 0; i < kSheetCount; ++i) {
    const SheetInfo& s = kSheets[i];
    SCOPED_TRACE(s.name);
    QWidget* sheet = dialog.Sheet(s.name);
    ASSERT_NE(sheet, nullptr);
    // typeid compares exact types, so a QWidget subclass used as a page would fail here.
    EXPECT_EQ(typeid(*sheet), typeid(QWidget));  // a plain page, as the language pass expects
    QTabWidget* pc = dialog.PageControlOf(sheet);
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->objectName(), s.pageControl);
    EXPECT_EQ(ComponentTag(sheet), s.tag);
    EXPECT_EQ(pc->tabText(pc->indexOf(sheet)), QString::fromUtf8(s.caption));
    // Every sheet starts with its tab shown except TSSystem.
    EXPECT_EQ(dialog.TabVisible(sheet), std::string(s.name) != "TSSystem");
  }
  for (int i = 0; i < kPageControlCount; ++i) {
    QTabWidget* pc = dialog.PageControl(kPageControls[i].name);
    ASSERT_NE(pc, nullptr) << kPageControls[i].name;
    EXPECT_EQ(ComponentTag(pc), kPageControls[i].tag);
    // A page control whose row names a sheet must be nested on that sheet; a row without one is
    // not checked for its parent.
    if (kPageControls[i].sheet) EXPECT_EQ(pc->parentWidget(), dialog.Sheet(kPageControls[i].sheet));
  }
  // The dialog's own tag, size and title are checked before any language pass has run.
  EXPECT_EQ(ComponentTag(&dialog), 40000);
  EXPECT_EQ(dialog.size(), QSize(640, 472));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Parameter"));
}

TEST(PagesDlgSheets, RecordedNumbersLeaveEightTenAndThirtyOneFree) {
  std::set<int> numbers;
  int tabShow = 0;
  for (int i = 0; i < kSheetCount; ++i) {
    // A pageNumber of 0 means none is recorded; insert().second is false on a duplicate number.
    if (kSheets[i].pageNumber) EXPECT_TRUE(numbers.insert(kSheets[i].pageNumber).second) << kSheets[i].name;
    tabShow += kSheets[i].tabShow;
  }
  for (int free : {8, 10, 31}) EXPECT_EQ(numbers.count(free), 0u);
  // Every number from 1 to 37 except the three free ones must appear exactly once, so 34 sheets
  // carry a number.
  for (int n = 1; n <= 37; ++n)
    if (n != 8 && n != 10 && n != 31) EXPECT_EQ(numbers.count(n), 1u) << n;
  EXPECT_EQ(tabShow, 24);
}

TEST(PagesDlgSheets, TheLanguagePassCaptionsEverySheetFromTheShippedFiles) {
  LoadShippedTexts();
  ASSERT_EQ(GetLanguageCount(), 2);
  TPagesDlg dialog;
  for (int language : {0, 1}) {
    SetLanguage(language);
    LoadTexte(&dialog);
    for (int i = 0; i < kSheetCount; ++i) {
      const SheetInfo& s = kSheets[i];
      // Sheets with tag 0 have no text to load and are skipped.
      if (s.tag == 0) continue;
      QWidget* sheet = dialog.Sheet(s.name);
      QTabWidget* pc = dialog.PageControlOf(sheet);
      const QString text = pc->tabText(pc->indexOf(sheet));
      EXPECT_FALSE(text.isEmpty()) << s.name << " language " << language;
      // The tag is split into RawText's first two arguments by /10000 and %10000; for example tag
      // 40000 gives 4 and 0.
      EXPECT_EQ(text.toStdString(), RawText(s.tag / 10000, s.tag % 10000, language)) << s.name;
    }
    for (QPushButton* b : {dialog.BitBtn1, dialog.BitBtn2, dialog.BitBtn4})
      EXPECT_EQ(b->text().toStdString(), RawText(ComponentTag(b) / 10000, ComponentTag(b) % 10000, language));
    EXPECT_FALSE(dialog.windowTitle().isEmpty());
  }
  // The German captions as the form shows them.
  SetLanguage(0);
  LoadTexte(&dialog);
  // With language 0 loaded again, two PCMaschine tabs are compared with literal captions.
  EXPECT_EQ(dialog.PCMaschine->tabText(1), QStringLiteral("AchseX"));
  EXPECT_EQ(dialog.PCMaschine->tabText(13), QStringLiteral("Überwachung"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Parameter"));
}
