// The classic main window after start-up against the simulated controller, saved as
// pictures for a look (artifacts/main-window-idle.png, artifacts/main-window-hover.png,
// artifacts/main-window-job-loaded.png, artifacts/main-window-recent-popup.png).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "platform/Clock.h"
#include "app/ProgramStateStack.h"
#include "components/Image.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/SampleFiles.h"
#include "tests/ui/main/screens/RunUntil.h"
#include "ui/main/Quorvex.h"

namespace {
using qvtest::RunUntil;

// Saves a picture of w under artifacts in the current directory, creating the folder first.
void Save(QWidget& w, const char* name) {
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
  const QString path = QDir::current().absoluteFilePath(QStringLiteral("artifacts/") + name);
  ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
}
}  // namespace

TEST(MainWindowScreens, IdleOnlineWithTheLeftPanelAndAHighlightedPicture) {
  // Both are set before the window is constructed, so it comes up against the internal core with
  // the left panel on.
  UseInternalCore = 1;
  ParamTable[P::LEFTP].value = 1;
  TQuorvex classic;
  classic.show();
  // Waits up to 20 s for the connection check, the idle state and an empty state stack.
  ASSERT_TRUE(RunUntil([] { return StartupCheckDone && CurrentZustand == ZsIdle && ZustandDepth == 0; }, 20000));
  EXPECT_EQ(ControllerOffline, 0);
  EXPECT_TRUE(classic.pLeft->isVisible());
  RunUntil([] { return false; }, 300);
  Save(classic, "main-window-idle.png");
  // Entering the toolbar button must show its highlighted picture, which is saved second.
  classic.MainToolbarMouseEnter(classic.sbNullFahren);
  EXPECT_TRUE(classic.sbNullFahrenEnabled->isVisible());
  Save(classic, "main-window-hover.png");
  classic.SystemTimer->SetEnabled(false);
}

TEST(MainWindowScreens, AJobLoadedAndTheRecentFilesPopup) {
  UseInternalCore = 1;
  ParamTable[P::LEFTP].value = 1;
  TQuorvex classic;
  classic.show();
  ASSERT_TRUE(RunUntil([] { return StartupCheckDone && CurrentZustand == ZsIdle && ZustandDepth == 0; }, 20000));
  int boxes = 0;
  // Every dialog is counted and answered 0; none is expected during the loads.
  SetModalAnswerer([&boxes](QDialog*) { ++boxes; return 0; });
  // Three jobs one after the other, so that the recent list holds three entries.
  const std::string job = qvtest::SampleFolder("hpgl") + "/ezhpgl_linework.hpgl";
  for (const std::string& path : {qvtest::SampleFolder("gcode") + "/gcodes_simple_mill.gcode",
                                  qvtest::SampleFolder("dxf") + "/camotics_logo_r14_splines.dxf", job}) {
    classic.LoadJobByName(QString::fromStdString(path));
    // Each load waits up to 5 s for its own file name, so the next load does not start over it; a
    // timeout is not asserted here, only the last file below.
    RunUntil([&path] { return JobFileName == path && CurrentZustand == ZsJobLoaded && JobLoadState == 1; }, 5000);
  }
  RunUntil([] { return false; }, 2500);  // the preview draws the job on its own refresh timer
  EXPECT_EQ(JobFileName, job);
  EXPECT_EQ(boxes, 0);
  Save(classic, "main-window-job-loaded.png");
  // Opening the recent list shows its popup; the 100 ms pump lets it paint before the picture.
  classic.ZuletztgeoeffnetClick();
  EXPECT_TRUE(classic.pZuletztGeoeffnet->isVisible());
  RunUntil([] { return false; }, 100);
  Save(classic, "main-window-recent-popup.png");
  classic.SystemTimer->SetEnabled(false);
  // Cleared so the scripted answerer does not outlive this test.
  SetModalAnswerer(nullptr);
}
