// The classic main window after start-up against the simulated controller, saved as
// pictures for a look (artifacts/main-window-idle.png, artifacts/main-window-hover.png).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>

#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "platform/Clock.h"
#include "app/ProgramStateStack.h"
#include "components/Image.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

namespace {
bool RunUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

void Save(QWidget& w, const char* name) {
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
  const QString path = QDir::current().absoluteFilePath(QStringLiteral("artifacts/") + name);
  ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
}
}  // namespace

TEST(MainWindowScreens, IdleOnlineWithTheLeftPanelAndAHighlightedPicture) {
  UseInternalCore = 1;
  ParamTable[P::LEFTP].value = 1;
  TQuorvex classic;
  classic.show();
  ASSERT_TRUE(RunUntil([] { return StartupCheckDone && CurrentZustand == ZsIdle && ZustandDepth == 0; }, 20000));
  EXPECT_EQ(ControllerOffline, 0);
  EXPECT_TRUE(classic.pLeft->isVisible());
  RunUntil([] { return false; }, 300);
  Save(classic, "main-window-idle.png");
  classic.MainToolbarMouseEnter(classic.sbNullFahren);
  EXPECT_TRUE(classic.sbNullFahrenEnabled->isVisible());
  Save(classic, "main-window-hover.png");
  classic.SystemTimer->SetEnabled(false);
}
