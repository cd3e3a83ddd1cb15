// The classic window's technology title after the title from the stored values, saved for a
// look (artifacts/main-technology-title.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "components/SpeedButton.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

TEST(TechnologyTitleButton, ShowsRotaryWithLaser) {
  ExeDir = qvtest::SourceDir() + "/";
  LoadLanguageFiles();
  SetLanguage(0);
  TQuorvex classic;
  // The timer is stopped so nothing else changes the window while the title is set.
  classic.SystemTimer->SetEnabled(false);
  TPagesDlg dialog(&classic);
  // Rotary and laser values are set to 1. The expected caption is text 3/21, then " / ", then text
  // 1/116.
  for (int n : {P::UR, P::MCR, P::UL, P::MCL}) ParamTable[n].value = 1;
  // The button is hidden first, so the test can see that the call shows it again.
  classic.sbActualFunction->hide();
  dialog.ShowTechnologyTitle();
  EXPECT_FALSE(classic.sbActualFunction->isHidden());
  EXPECT_EQ(classic.sbActualFunction->Caption().toStdString(), GetText(3, 21) + " / " + GetText(1, 116));
  classic.show();
  QApplication::processEvents();
  // The folder is relative to the working directory, and the grabbed window is saved there for
  // viewing.
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
  ASSERT_TRUE(classic.grab().save(QStringLiteral("artifacts/main-technology-title.png")));
  classic.hide();
}
