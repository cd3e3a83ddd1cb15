#include "ui/main/UserLevelButton.h"

#include <QPushButton>

#include "app/LanguageTexts.h"
#include "settings/StartPrg.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"

void cbUserLevelClick(TQuorvex& window) {
  auto* levels = new TStartPrg(&window);
  const int level = levels->Execute();
  delete levels;
  CurrentUserLevel = level;
  static const int kNames[3] = {154, 155, 156};
  if (window.cbUserLevel && level >= 0 && level <= 2)
    window.cbUserLevel->setText(QString::fromStdString(GetText(1, kNames[level])));
}
