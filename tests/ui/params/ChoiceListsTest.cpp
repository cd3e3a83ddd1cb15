/*
 * Tests how TPagesDlg fills its choice lists, captions and tool-name fields. Each test writes edit
 * values into ParamTable, names into ToolNameTable or a language through SetLanguage, calls
 * FillChoiceLists, and reads back the combo boxes, list widgets, table headers and line edits. The
 * fixture loads the shipped texts and names every tool before each test, so defaults appear only
 * where a test clears names itself. The last two tests cover the German items the boxes hold from
 * construction and ApplyStopwatchTexts.
 */
#include "ui/params/ChoiceLists.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/params/ShippedTexts.h"
#include "ui/aux/Stopwatch.h"
#include "ui/params/PagesDlg.h"

namespace {

// Collects the texts in order so that a whole list can be compared in one EXPECT_EQ.
QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// Reads the text in the current language, so an expectation built with T holds in either language.
QString T(int section, int id) { return QString::fromStdString(GetText(section, id)); }

// Returns a reference so a test can assign an edit value directly.
int& Edit(int n) { return ParamTable[n].editValue; }

class ChoiceLists : public testing::Test {
 protected:
  void SetUp() override {
    LoadShippedTexts();
    // Every tool gets a non-empty name, so FillChoiceLists keeps the table as it is unless a test
    // clears names.
    for (std::string& name : ToolNameTable) name = "named";
  }
  TPagesDlg dialog;
};

}  // namespace

TEST_F(ChoiceLists, ListsAreBuiltInTheCurrentLanguageAndSelectedFromTheEditValues) {
  Edit(P::OVRRESET) = 2;
  Edit(P::EINH) = 1;
  Edit(P::JSTCK) = 3;
  Edit(P::RR) = 7;
  Edit(P::X4RF) = 2;
  Edit(P::MA) = 9;  // no such item: nothing selected
  // The dialog is filled twice. The second pass must replace the texts, not append to them, or the
  // item lists below would grow.
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    SetLanguage(language);
    dialog.FillChoiceLists();
    EXPECT_EQ(Items(dialog.OvrReset), (QStringList{T(4, 202), T(4, 203), T(4, 204), T(4, 205)}));
    EXPECT_EQ(dialog.OvrReset->currentIndex(), 2);
    // This item's text is the same literal in both languages.
    EXPECT_EQ(dialog.einheit->currentText(), QStringLiteral("mm + mm/min"));
    EXPECT_EQ(dialog.masseinheit->currentIndex(), -1);
    EXPECT_EQ(dialog.refreihe->currentText(), QStringLiteral("y-x"));
    // Re-texted in place: the joystick list keeps its five items.
    EXPECT_EQ(Items(dialog.gameport),
              (QStringList{T(4, 88), "Gameport1", "Gameport2", "USB", "USB 3DConnexion"}));
    EXPECT_EQ(dialog.gameport->currentIndex(), 3);
    EXPECT_EQ(Items(dialog.x4refreihe), (QStringList{T(4, 186), T(4, 187), T(4, 206)}));
    EXPECT_EQ(dialog.x4refreihe->currentIndex(), 2);
    EXPECT_EQ(Items(dialog.refrichtx), (QStringList{T(4, 45), T(4, 46)}));
    EXPECT_EQ(dialog.texte->count(), GetLanguageCount());
    EXPECT_EQ(dialog.werkwechsel->text(), T(4, 54));
    EXPECT_EQ(dialog.VLEEingang->horizontalHeaderItem(0)->text(), T(4, 279));
    EXPECT_EQ(dialog.VLEAusgang->horizontalHeaderItem(1)->text(), T(4, 281));
    EXPECT_EQ(dialog.NeuladenBtn->toolTip(), T(7, 20));
    // The count is asserted first so that item() is never indexed past the end, where Qt returns
    // null.
    ASSERT_EQ(dialog.ListBox1->count(), 36);
    EXPECT_EQ(dialog.ListBox1->item(0)->text(), T(4, 121));
    EXPECT_EQ(dialog.ListBox1->item(16)->text(), T(4, 207));
    EXPECT_EQ(dialog.ListBox1->item(35)->text(), T(4, 325));
    ASSERT_EQ(dialog.ListBox3->count(), 49);
    EXPECT_EQ(dialog.ListBox3->item(17)->text(), T(4, 481));
    EXPECT_EQ(dialog.ListBox3->item(48)->text(), T(4, 445));
  }
  EXPECT_NE(T(4, 202), QString::fromStdString(RawText(4, 202, 0)));  // the English pass ran last
}

TEST_F(ChoiceLists, TheToolChangeListHasItsFifthItemOnlyWithTheChanger) {
  const struct {
    int atw, ww, wwAfter, count;
  } cases[] = {{0, 4, 1, 4}, {1, 4, 4, 5}, {0, 3, 3, 4}};
  for (const auto& c : cases) {
    Edit(P::ATW) = c.atw;
    Edit(P::WW) = c.ww;
    dialog.FillChoiceLists();
    // The fill writes the corrected value back into the edit value, not only into the box.
    EXPECT_EQ(Edit(P::WW), c.wwAfter);
    EXPECT_EQ(dialog.werkwech->count(), c.count);
    EXPECT_EQ(dialog.werkwech->currentIndex(), c.wwAfter);
  }
  EXPECT_EQ(dialog.werkwech->itemText(1), T(4, 56));
}

TEST_F(ChoiceLists, SeveralZeroPointsFixTheJobZeroPointAtOnce) {
  // The stored value is zeroed so that the later checks show whether the fill wrote it.
  ParamTable[P::NP].value = 0;
  Edit(P::NP) = 2;
  Edit(P::USEMULTIPLE0) = 1;
  // With USEMULTIPLE0 set, the box is forced to index 1 and disabled, and the stored value becomes
  // 1. Without it, edit value 2 is shown, the box stays enabled and the value stays 0.
  dialog.FillChoiceLists();
  EXPECT_EQ(dialog.nullpunkt->currentIndex(), 1);
  EXPECT_FALSE(dialog.nullpunkt->isEnabled());
  EXPECT_EQ(ParamTable[P::NP].value, 1);
  Edit(P::USEMULTIPLE0) = 0;
  ParamTable[P::NP].value = 0;
  dialog.FillChoiceLists();
  EXPECT_EQ(dialog.nullpunkt->currentIndex(), 2);
  EXPECT_TRUE(dialog.nullpunkt->isEnabled());
  EXPECT_EQ(ParamTable[P::NP].value, 0);
}

TEST_F(ChoiceLists, UnnamedToolsGetTheirDefaultNameOnce) {
  for (std::string& name : ToolNameTable) name.clear();
  ParamTable[P::WERK30].value = 0;
  // With WERK30 at 0, only tools 0 to 9 get defaults T(4, 207 + i). Tool 10 stays empty.
  dialog.FillChoiceLists();
  EXPECT_EQ(QString::fromStdString(ToolNameTable[0]), T(4, 207));
  EXPECT_EQ(QString::fromStdString(ToolNameTable[9]), T(4, 216));
  EXPECT_EQ(dialog.wbez[0]->text(), T(4, 207));
  EXPECT_TRUE(ToolNameTable[10].empty());

  for (std::string& name : ToolNameTable) name.clear();
  ToolNameTable[12] = "Fräser";
  ParamTable[P::WERK30].value = 1;
  // With WERK30 at 1, tools 10 to 29 get T(4, 550 + i - 10). The fields then show the group that
  // starts at the offset, so wbez[0] shows tool 10.
  dialog.ToolGroupOffset = 10;
  // The fields are cleared so that only what the fill writes shows up. The field of the named tool
  // 12 stays empty.
  for (QLineEdit* field : dialog.wbez) field->clear();
  dialog.FillChoiceLists();
  EXPECT_EQ(QString::fromStdString(ToolNameTable[10]), T(4, 550));
  EXPECT_EQ(QString::fromStdString(ToolNameTable[29]), T(4, 569));
  EXPECT_EQ(ToolNameTable[12], "Fräser");  // a named tool stays as it is
  EXPECT_TRUE(dialog.wbez[2]->text().isEmpty());
  EXPECT_EQ(dialog.wbez[0]->text(), T(4, 550));
  EXPECT_EQ(QString::fromStdString(ToolNameTable[2]), T(4, 209));  // not on display: the table only
  EXPECT_EQ(dialog.wbez[5]->text(), T(4, 555));  // tool 16

  // A long default shows in full, the table keeps 19 characters.
  TextTable[4][207][LanguageIndex] = "Schaftfräser mit langem Namen";
  ToolNameTable[0].clear();
  dialog.ToolGroupOffset = 0;
  dialog.FillChoiceLists();
  EXPECT_EQ(ToolNameTable[0], "Schaftfräser mit la");
  EXPECT_EQ(dialog.wbez[0]->text(), QStringLiteral("Schaftfräser mit langem Namen"));
}

TEST_F(ChoiceLists, TheMacroListsKeepTheirPositionAcrossALanguageSwitch) {
  dialog.FillChoiceLists();
  dialog.ListBox3->setCurrentRow(7);
  SetLanguage(1);
  dialog.FillChoiceLists();
  EXPECT_EQ(dialog.ListBox3->currentRow(), 7);
  // The row survives the refill, and its item carries the text of the new language.
  EXPECT_EQ(dialog.ListBox3->currentItem()->text(), T(4, 147));
  dialog.ListBox3->setCurrentRow(-1);
  // With no row selected, the refill leaves the list unselected rather than picking the first row.
  dialog.FillChoiceLists();
  EXPECT_EQ(dialog.ListBox3->currentRow(), -1);
}

// These checks run without FillChoiceLists, so they see only what construction puts into the
// boxes.
TEST_F(ChoiceLists, BoxesCarryTheirGermanItemsFromTheStart) {
  EXPECT_EQ(Items(dialog.startend),
            (QStringList{"stehen bleiben", "Nullpunkt", "Parkposition", "Nullpinkt+Sicherheit"}));
  EXPECT_EQ(dialog.CBStyles->count(), 17);
  EXPECT_EQ(dialog.keypad->count(), 9);
  EXPECT_EQ(dialog.USBKeypad->count(), 6);
  EXPECT_EQ(Items(dialog.x4prog), (QStringList{"U", "V", "W", "A", "B", "C", "E"}));
  EXPECT_EQ(dialog.drehen->count(), 4);
  EXPECT_TRUE(DesignItems(QStringLiteral("cB_EthernetAdapter")).isEmpty());
}

TEST_F(ChoiceLists, TheStopwatchTakesItsCaptionsWhileItExists) {
  dialog.ApplyStopwatchTexts();  // no stopwatch: nothing to do
  SetLanguage(1);
  // The stopwatch exists only inside this scope. ApplyStopwatchTexts gives it the texts of
  // language 1 set just above.
  Tuhrform stopwatch;
  dialog.ApplyStopwatchTexts();
  EXPECT_EQ(stopwatch.windowTitle(), T(5, 24));
  EXPECT_EQ(stopwatch.BitBtn1->text(), T(3, 40));
  EXPECT_EQ(stopwatch.BitBtn3->text(), T(3, 42));
}
