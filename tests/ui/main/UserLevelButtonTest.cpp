#include "ui/main/UserLevelButton.h"

#include <QLineEdit>

#include "settings/CodeKeypad.h"
#include "settings/StartPrg.h"
#include "settings/UserLevels.h"
#include "tests/ui/main/CommandFixture.h"

namespace {

using qvtest::CommandTest;

class UserLevelButton : public CommandTest {};

TEST_F(UserLevelButton, TheChosenLevelIsKeptAndNamedOnTheButton) {
  SetText(1, 154, "Bediener");
  SetText(1, 155, "Experte");
  ParamTable[P::PW1].value = 4711;
  CurrentUserLevel = -1;
  SetModalAnswerer([](QDialog* d) {
    if (auto* pad = qobject_cast<TPEingabe*>(d)) {
      pad->Edit->setText("4711");
      return 1;
    }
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
  SetModalAnswerer([](QDialog* d) {
    if (auto* w = qobject_cast<TStartPrg*>(d)) w->F0->click();
    return d->result();
  });
  W().cbUserLevel->click();
  EXPECT_EQ(CurrentUserLevel, 0);
  EXPECT_EQ(W().cbUserLevel->text(), "Bediener");
}

}  // namespace
