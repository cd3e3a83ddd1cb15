// The language switch with the shipped language files: the dialog and the main window behind
// it take the new texts at once; both are saved as pictures before and after for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <memory>

#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/ui/params/ParamsDialogFixture.h"
#include "tests/ui/params/ShippedTexts.h"

namespace {

class LanguageSwitchPictures : public ParamsDialogFixture {
 protected:
  void Save(const char* name) {
    QApplication::processEvents();
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
    EXPECT_TRUE(dialog->grab().toImage().save(QStringLiteral("artifacts/params-language-%1.png").arg(name)));
    EXPECT_TRUE(classic->grab().toImage().save(QStringLiteral("artifacts/main-language-%1.png").arg(name)));
  }
};

TEST_F(LanguageSwitchPictures, TheOpenWindowsTakeTheNewLanguageAtOnce) {
  Open(true);
  LoadShippedTexts();
  ASSERT_GE(LastLanguageIndex, 1);
  dialog->FillChoiceLists();
  LoadTexte(dialog.get());
  LoadTexte(classic.get());
  classic->show();
  dialog->show();
  dialog->ShowSheet(dialog->Sheet("TSMaschine"));
  dialog->ShowSheet(dialog->Sheet("TSMaschinenAnzeige"));
  Save("before");
  const QString tabBefore = dialog->ParamFenster->tabText(0);
  const QString statusBefore = classic->StatusBarPanels[2]->text();

  dialog->texte->setCurrentIndex(1);
  emit dialog->texte->activated(1);
  EXPECT_EQ(LanguageIndex, 1);
  EXPECT_NE(dialog->ParamFenster->tabText(0), tabBefore);
  EXPECT_NE(classic->StatusBarPanels[2]->text(), statusBefore);
  EXPECT_EQ(classic->StatusBarPanels[2]->text().toStdString(), GetText(6, 28));
  Save("after");
}

}  // namespace
