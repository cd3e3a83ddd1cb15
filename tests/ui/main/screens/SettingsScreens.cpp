// The settings commands as a user sees them, saved for a look: the window of OEM mode 6 after
// its connection check (artifacts/main-window-oem-mode-6.png), the not-permitted notice over
// the window after the parameters button (artifacts/main-window-not-permitted.png) and the
// About box (artifacts/about-box.png).
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/ThreadedTimer.h"
#include "components/Image.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/main/screens/RunUntil.h"
#include "ui/aux/AboutBox.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

namespace {
using qvtest::RunUntil;

QString ArtifactPath(const char* name) {
  QDir().mkpath(QStringLiteral("artifacts"));
  return QDir::current().absoluteFilePath(QStringLiteral("artifacts/") + name);
}

void LoadShippedTexts() {
  ResetLanguageTexts();
  LoadLanguageFile8(qvtest::SourceDir() + "/resources/QUORVEX.LNG");
  SetLanguage(0);
}

// The window comes up against the simulated controller; its connection check applies the mode.
void StartUp(TQuorvex& classic) {
  classic.show();
  ASSERT_TRUE(RunUntil([] { return StartupCheckDone && CurrentZustand == ZsIdle && ZustandDepth == 0; }, 30000));
  RunUntil([] { return false; }, 300);
}
}  // namespace

TEST(SettingsScreens, OemModeSixAfterTheConnectionCheck) {
  UseInternalCore = 1;
  ParamTable[P::OEM].value = 6;
  TQuorvex classic;
  TPagesDlg dialog(&classic);
  StartUp(classic);
  EXPECT_FALSE(classic.Parameter1->menuAction()->isEnabled());
  EXPECT_FALSE(classic.ParameterBtn->isEnabled());
  EXPECT_FALSE(classic.JoystickFahren1->isVisible());
  EXPECT_FALSE(classic.movebtnDisabled->isHidden());  // on the graphic toolbar, shown with a job
  ASSERT_TRUE(classic.grab().save(ArtifactPath("main-window-oem-mode-6.png")));
  classic.SystemTimer->SetEnabled(false);
}

TEST(SettingsScreens, TheNoticeAfterTheParametersButtonAtTheOperatorLevel) {
  LoadShippedTexts();
  UseInternalCore = 1;
  TQuorvex classic;
  TPagesDlg dialog(&classic);
  StartUp(classic);
  UserLevelsOn = 1;
  CurrentUserLevel = 0;
  int kind = 0, dialogs = 0;
  SetModalAnswerer([&](QDialog* d) {
    if (d == PagesDlg) ++dialogs;
    auto* box = qobject_cast<TFrage*>(d);
    if (!box) return 0;
    kind = box->Kind;
    box->show();
    RunUntil([] { return false; }, 400);
    // As the user sees it: the notice centred over the window.
    QPixmap picture = classic.grab();
    const QPixmap notice = box->grab();
    QPainter paint(&picture);
    paint.drawPixmap((picture.width() - notice.width()) / 2, (picture.height() - notice.height()) / 2, notice);
    paint.end();
    EXPECT_TRUE(picture.save(ArtifactPath("main-window-not-permitted.png")));
    box->B1FrageClick();
    return 1;
  });
  classic.ParameterBtnClick();
  SetModalAnswerer(nullptr);
  EXPECT_EQ(kind, 37);
  EXPECT_EQ(dialogs, 0);
  classic.SystemTimer->SetEnabled(false);
}

TEST(SettingsScreens, TheAboutBox) {
  LoadShippedTexts();
  TQuorvex classic;
  classic.SystemTimer->SetEnabled(false);
  bool shown = false;
  SetModalAnswerer([&](QDialog* d) {
    auto* box = qobject_cast<TAboutBox*>(d);
    if (!box) return 0;
    box->show();
    RunUntil([] { return false; }, 200);
    shown = box->grab().save(ArtifactPath("about-box.png"));
    return 1;
  });
  classic.UeberQuorvex1Click();
  SetModalAnswerer(nullptr);
  EXPECT_TRUE(shown);
}
