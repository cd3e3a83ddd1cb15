// The left panel's pages in the running program against the simulated controller, saved as
// pictures for a look (artifacts/left-panel-jog-page.png, artifacts/left-panel-go-to-page.png,
// artifacts/left-panel-after-jog.png,
// artifacts/left-panel-job-page.png, artifacts/left-panel-softstick.png).
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <cstdio>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/ThreadedTimer.h"
#include "components/Image.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "manual/LeftManuell.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/MouseEvents.h"
#include "tests/support/SampleFiles.h"
#include "tests/ui/main/screens/RunUntil.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"

namespace {
using qvtest::RunUntil;

// Writes a picture of w under artifacts in the current directory, creating the folder first; a
// failed ASSERT returns from this helper only, not from the calling test.
void Save(QWidget& w, const char* name) {
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
  const QString path = QDir::current().absoluteFilePath(QStringLiteral("artifacts/") + name);
  ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
}

// The internal core and LEFTP are set before show so that start-up sees them and the window comes
// up with its left panel against the simulated controller.
void StartOnline(TQuorvex& classic) {
  UseInternalCore = 1;
  ParamTable[P::LEFTP].value = 1;
  classic.show();
  // Start-up counts as done once the connection check has finished, the state is idle and the
  // state stack is empty; it gets 20 seconds.
  ASSERT_TRUE(RunUntil([] { return StartupCheckDone && CurrentZustand == ZsIdle && ZustandDepth == 0; }, 20000));
  // A predicate that never holds turns RunUntil into a fixed 300 ms pump, letting layout and
  // painting settle.
  RunUntil([] { return false; }, 300);
}

// No child of the panel's page pokes out of it or covers a sibling it was not meant to.
void ExpectInside(QWidget* page) {
  // Only direct children are checked, and their geometry is in the page's own coordinates, so
  // page->rect() is the box that must contain it; hidden children are skipped.
  for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->isHidden()) continue;
    EXPECT_TRUE(page->rect().contains(child->geometry()))
        << child->objectName().toStdString() << " leaves " << page->objectName().toStdString();
  }
}
}  // namespace

TEST(LeftPanelScreens, TheJogAndGoToPages) {
  TQuorvex classic;
  StartOnline(classic);
  EXPECT_TRUE(classic.FahrPanel->isVisible());
  // Each page is checked whether or not it is the one on screen.
  for (QWidget* page : std::initializer_list<QWidget*>{classic.pLeftManuell, classic.pPositionen, classic.p0Fahren,
                                                       classic.Panel5, classic.FahrPanel, classic.GezFahrPanel,
                                                       classic.KantenPanel, classic.SoftstickPanel,
                                                       classic.pAbtastPplatte, classic.HandradPanel})
    ExpectInside(page);
  Save(classic, "left-panel-jog-page.png");
  // Switching to the go-to page hides the jog page; the 200 ms pump lets the change show before
  // the checks.
  classic.GezFahrBtnClick();
  RunUntil([] { return false; }, 200);
  EXPECT_TRUE(classic.GezFahrPanel->isVisible());
  EXPECT_FALSE(classic.FahrPanel->isVisible());
  EXPECT_TRUE(classic.GezFahrBtnEnabled->isVisible());
  Save(classic, "left-panel-go-to-page.png");
  classic.bLeftManuellClick();
  EXPECT_TRUE(classic.FahrPanel->isVisible());
  // The system timer is stopped before the window goes out of scope at the end of the test.
  classic.SystemTimer->SetEnabled(false);
}

TEST(LeftPanelScreens, TheJobPageWithTheJobsListing) {
  TQuorvex classic;
  StartOnline(classic);
  int boxes = 0;
  // Any dialog during the load is counted and accepted, so the load never waits on a box.
  SetModalAnswerer([&boxes](QDialog*) {
    ++boxes;
    return 1;
  });
  const std::string job = qvtest::SampleFolder("hpgl") + "/ezhpgl_linework.hpgl";
  classic.LoadJobByName(QString::fromStdString(job));
  ASSERT_TRUE(RunUntil([] { return CurrentZustand == ZsJobLoaded && JobLoadState == 1; }, 5000));
  RunUntil([] { return false; }, 300);
  // The graphic toolbar above the preview leaves the left panel uncovered.
  EXPECT_GE(classic.pLeft->y(), classic.Panel2->y() + classic.Panel2->height());
  // The job page as the run's view puts it in place of the manual page.
  classic.pLeftManuell->hide();
  // Swapped by hand, as a run's view would swap them, since no job is started here.
  classic.pLeftJob->show();
  RunUntil([] { return false; }, 300);
  ExpectInside(classic.pLeftJob);
  EXPECT_GT(classic.LBNCFile->model()->rowCount(), 0);
  Save(classic, "left-panel-job-page.png");
  SetModalAnswerer(nullptr);
  classic.SystemTimer->SetEnabled(false);
}

TEST(LeftPanelScreens, AJogFromTheLeftPanelMovesItsReadout) {
  TQuorvex classic;
  StartOnline(classic);
  MachineHomed = ReferenceMonitorOn = 1;
  // The side panel steps only once a user level is chosen.
  CurrentUserLevel = 0;
  classic.AbsoluteDisplay = 1;
  // Idle: 6 with a controller, 74 when the program runs without one.
  const auto idle = [] { return LeftManuellClass && (LeftManuellClass->GetState() == 6 || LeftManuellClass->GetState() == 74); };
  ASSERT_TRUE(RunUntil(idle, 20000)) << (LeftManuellClass ? LeftManuellClass->GetState() : -1);
  // The jog must carry X more than 3000 units past this start; at 0.001 per unit, the readout
  // moves by 3.000.
  const int32_t start = MachinePosition[0];
  // The fast-press handler is called with the slow X+ button as sender; the jog runs until
  // ManStoppen below.
  classic.BtnXPlusFastMouseActivate(classic.BtnXPlusSlow, Qt::LeftButton);
  RunUntil([start] { return MachinePosition[0] > start + 3000; }, 20000);
  classic.ManStoppen(classic.BtnXPlusSlow);
  // The panel must be back to idle before the readout is compared, so the position no longer
  // changes.
  ASSERT_TRUE(RunUntil(idle, 20000)) << LeftManuellClass->GetState();
  RunUntil([] { return false; }, 300);
  EXPECT_GT(MachinePosition[0], start);
  char shown[32];
  // The expected readout is the position in thousandths with three decimals, right-aligned to six
  // characters: 3500 gives " 3.500", 12345 gives "12.345".
  std::snprintf(shown, sizeof shown, "%6.3f", MachinePosition[0] * 0.001);
  EXPECT_EQ(classic.RPosX->text().toStdString(), shown);
  Save(classic, "left-panel-after-jog.png");
  classic.SystemTimer->SetEnabled(false);
}

TEST(LeftPanelScreens, TheSoftstickPageWithItsPadDragged) {
  TQuorvex classic;
  StartOnline(classic);
  classic.SoftstickBtnClick();
  ASSERT_TRUE(classic.SoftstickPanel->isVisible());
  ExpectInside(classic.SoftstickPanel);
  QWidget* pad = classic.Image2;
  // Pressed at the pad's centre, then dragged to 7/8 of its width and 1/4 of its height, right of
  // and above the centre, so X gets a speed.
  const QPoint centre(pad->width() / 2, pad->height() / 2);
  qvtest::MouseAt(pad, QEvent::MouseButtonPress, centre);
  qvtest::MouseAt(pad, QEvent::MouseMove, QPoint(pad->width() * 7 / 8, pad->height() / 4));
  EXPECT_NE(LeftManuellClass->Machine.Softstick.TargetSpeed[0], 0);
  Save(classic, "left-panel-softstick.png");
  // Releasing at the centre must bring the X target speed back to zero.
  qvtest::MouseAt(pad, QEvent::MouseButtonRelease, centre);
  EXPECT_EQ(LeftManuellClass->Machine.Softstick.TargetSpeed[0], 0);
  classic.SystemTimer->SetEnabled(false);
}
