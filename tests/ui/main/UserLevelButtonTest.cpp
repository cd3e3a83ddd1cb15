/*
 * Drives the main window's user-level button with scripted modal answers. The answerer intercepts
 * each modal dialog: it types a code into the keypad and accepts it, or clicks a button on the
 * level window. Each test then checks the global CurrentUserLevel, the button's caption, what the
 * parameters dialog shows or enables, and, at the operator level, that menu items give notice kind
 * 37 instead of acting. Texts, passwords and levels are global, so the clicks within one test
 * build on each other's result.
 */
#include "ui/main/UserLevelButton.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include "settings/CodeKeypad.h"
#include "settings/StartPrg.h"
#include "settings/UserLevels.h"
#include "components/VarEdit.h"
#include "tests/ui/main/CommandFixture.h"
#include "ui/params/PagesDlg.h"

namespace {

using qvtest::CommandTest;

// Adds nothing to CommandTest; it gives these tests their suite name.
class UserLevelButton : public CommandTest {};

TEST_F(UserLevelButton, TheChosenLevelIsKeptAndNamedOnTheButton) {
  SetText(1, 154, "Bediener");
  SetText(1, 155, "Experte");
  // The keypad answer below types the same 4711, so the level-1 code matches.
  ParamTable[P::PW1].value = 4711;
  // No level is chosen yet, so the first click has to set both the level and the caption.
  CurrentUserLevel = -1;
  SetModalAnswerer([](QDialog* d) {
    if (auto* pad = qobject_cast<TPEingabe*>(d)) {
      pad->Edit->setText("4711");
      return 1;
    }
    // F3 is expected to give level 1 and the text set at 155; other dialogs keep their own result.
    if (auto* w = qobject_cast<TStartPrg*>(d)) w->F3->click();
    return d->result();
  });
  W().cbUserLevel->click();
  EXPECT_EQ(CurrentUserLevel, 1);
  EXPECT_EQ(W().cbUserLevel->text(), "Experte");
  EXPECT_EQ(StartPrg, nullptr) << "the window is freed";
  // Closed with its close box before a choice: the level stays, and so does the text.
  SetModalAnswerer([](QDialog* d) { return d->result(); });
  W().cbUserLevel->click();
  EXPECT_EQ(CurrentUserLevel, 1);
  EXPECT_EQ(W().cbUserLevel->text(), "Experte");
  // F0 gives level 0 with no keypad answer scripted, and the caption becomes the text set at 154.
  SetModalAnswerer([](QDialog* d) {
    if (auto* w = qobject_cast<TStartPrg*>(d)) w->F0->click();
    return d->result();
  });
  W().cbUserLevel->click();
  EXPECT_EQ(CurrentUserLevel, 0);
  EXPECT_EQ(W().cbUserLevel->text(), "Bediener");
}

// The level window answered: the button pressed and the code typed on its keypad.
void AnswerLevel(const char* button, const char* code) {
  // button is an object name looked up on the level window; code is typed into the keypad, which
  // is then accepted with 1.
  SetModalAnswerer([button, code](QDialog* d) {
    if (auto* pad = qobject_cast<TPEingabe*>(d)) {
      pad->Edit->setText(code);
      return 1;
    }
    if (auto* w = qobject_cast<TStartPrg*>(d)) w->findChild<QPushButton*>(button)->click();
    return d->result();
  });
}

TEST_F(UserLevelButton, EachLevelOpensItsPagesAndFieldsOfTheParametersDialog) {
  TPagesDlg dialog(&W());
  SetText(1, 154, "Bediener");
  SetText(1, 155, "Experte");
  SetText(1, 156, "Service");
  ParamTable[P::PW1].value = 11;
  ParamTable[P::PW2].value = 22;
  auto shown = [&dialog](const char* sheet) { return dialog.TabVisible(dialog.Sheet(sheet)); };
  const char* const protectedPages[] = {"TSMaschine", "TSMakro", "TSWerkzeugLaengenKorrektur", "TSWerkzeugWechsler"};
  QWidget* const serviceFields[] = {dialog.vServicePassWort, dialog.DKMPw, dialog.pwda};

  // 22 matches PW2, so F4 reaches level 2 and every protected page and service field is open.
  AnswerLevel("F4", "22");
  W().cbUserLevel->click();
  EXPECT_EQ(CurrentUserLevel, 2);
  EXPECT_EQ(W().cbUserLevel->text(), "Service");
  EXPECT_TRUE(shown("TSPasswort"));
  for (const char* page : protectedPages) EXPECT_TRUE(shown(page)) << page;
  EXPECT_TRUE(dialog.vExpertPassWort->isEnabled());
  for (QWidget* field : serviceFields) EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();

  // TSFormat is shown before dropping to level 1; afterwards the expected current page is TSKoord.
  dialog.ShowSheet(dialog.Sheet("TSFormat"));
  AnswerLevel("F3", "11");
  W().cbUserLevel->click();
  EXPECT_EQ(CurrentUserLevel, 1);
  EXPECT_EQ(W().cbUserLevel->text(), "Experte");
  EXPECT_TRUE(shown("TSPasswort"));
  for (const char* page : protectedPages) EXPECT_FALSE(shown(page)) << page;
  EXPECT_TRUE(dialog.vExpertPassWort->isEnabled());
  for (QWidget* field : serviceFields) EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
  EXPECT_EQ(dialog.ParamFenster->currentWidget(), dialog.Sheet("TSKoord"));

  // A wrong service code: the operator level, whose row closes the password page too and
  // leaves the fields as they were.
  AnswerLevel("F4", "99");
  // 99 matches neither code, so the result is level 0, not 2.
  W().cbUserLevel->click();
  EXPECT_EQ(CurrentUserLevel, 0);
  EXPECT_EQ(W().cbUserLevel->text(), "Bediener");
  EXPECT_FALSE(shown("TSPasswort"));
  for (const char* page : protectedPages) EXPECT_FALSE(shown(page)) << page;
  EXPECT_TRUE(dialog.vExpertPassWort->isEnabled());
  EXPECT_FALSE(dialog.DKMPw->isEnabled());
}

TEST_F(UserLevelButton, AtTheOperatorLevelEveryItemOfTheTwoMenusShowsTheNoticeInstead) {
  UserLevelsOn = 1;
  CurrentUserLevel = 0;
  W().Parameter1Click();
  W().Sonderfunktionen1Click();
  // With levels on at level 0, opening each of the two menu headers records one notice of kind 37.
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{37, 37}));
  // Every bound item refuses; the page items refuse once, by themselves.
  for (QMenu* menu : {W().Parameter1, W().Sonderfunktionen1})
    for (QAction* item : menu->actions()) {
      // Separators and items the window already disabled cannot be triggered, so they are skipped.
      if (item->isSeparator() || !item->isEnabled()) continue;
      SCOPED_TRACE(item->objectName().toStdString());
      asked.clear();
      forms.clear();
      // The state is read before the trigger to prove that the item started nothing.
      const int32_t state = CurrentZustand;
      item->trigger();
      EXPECT_EQ(Kinds(), std::vector<int32_t>{37});
      EXPECT_TRUE(forms.empty());
      EXPECT_EQ(CurrentZustand, state) << "nothing was started";
    }
  // Without user levels the headers say nothing.
  UserLevelsOn = 0;
  asked.clear();
  W().Parameter1Click();
  W().Sonderfunktionen1Click();
  EXPECT_TRUE(asked.empty());
}

}  // namespace
