// The start command against the simulated controller, saved as pictures for a look
// (artifacts/main-window-reference-question.png, artifacts/main-window-emergency-stop.png).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/ThreadedTimer.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "manual/LeftManuell.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "sim/SimController.h"
#include "sim/SimRegistration.h"
#include "tests/support/SampleFiles.h"
#include "tests/ui/main/screens/RunUntil.h"
#include "tests/ui/params/ShippedTexts.h"
#include "ui/main/Quorvex.h"

namespace {
using qvtest::RunUntil;

// The window with a box drawn over its middle, as the operator sees it.
void SaveWithBox(QWidget& window, QWidget* box, const char* name) {
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
  QPixmap picture = window.grab();
  if (box) {
    const QPixmap over = box->grab();
    QPainter p(&picture);
    p.drawPixmap((picture.width() - over.width()) / 2, (picture.height() - over.height()) / 2, over);
  }
  const QString path = QDir::current().absoluteFilePath(QStringLiteral("artifacts/") + name);
  ASSERT_TRUE(picture.save(path)) << path.toStdString();
}

// The window's own folder has no language files; the boxes show the shipped texts.
void LoadTheShippedTexts() {
  const std::string exeDir = ExeDir;
  LoadShippedTexts();
  ExeDir = exeDir;
}

void StartOnlineWithAJob(TQuorvex& classic) {
  LoadTheShippedTexts();
  classic.show();
  ASSERT_TRUE(RunUntil([] { return StartupCheckDone && CurrentZustand == ZsIdle && ZustandDepth == 0; }, 20000));
  const std::string job = qvtest::SampleFolder("hpgl") + "/ezhpgl_linework.hpgl";
  classic.LoadJobByName(QString::fromStdString(job));
  // The left panel's first steps read the position as a command of their own; the start
  // must not meet them, however slow the machine.
  ASSERT_TRUE(RunUntil(
      [] {
        return CurrentZustand == ZsJobLoaded && JobLoadState == 1 && LeftManuellClass &&
               LeftManuellClass->GetState() >= 5;
      },
      20000));
  RunUntil([] { return false; }, 300);
}
}  // namespace

TEST(StartCommandScreens, TheStartAsksForTheReferenceRun) {
  UseInternalCore = 1;
  ParamTable[P::LEFTP].value = 1;
  TQuorvex classic;
  StartOnlineWithAJob(classic);
  MachineHomed = 0;
  HomingAvailable = 1;
  int asked = 0;
  SetModalAnswerer([&](QDialog* form) {
    auto* q = qobject_cast<TFrage*>(form);
    if (!q) return 1;
    ++asked;
    q->show();
    RunUntil([] { return false; }, 200);
    SaveWithBox(classic, q, "main-window-reference-question.png");
    q->hide();
    return int(QuestionCancel);
  });
  classic.Start1Click();
  SetModalAnswerer(nullptr);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(CurrentZustand, ZsJobLoaded);
  classic.SystemTimer->SetEnabled(false);
}

TEST(StartCommandScreens, TheStartIsRefusedWhileTheStopInputIsActive) {
  UseInternalCore = 1;
  ParamTable[P::LEFTP].value = 1;
  TQuorvex classic;
  StartOnlineWithAJob(classic);
  if (SimController* sim = RegisteredSimController()) sim->ForceInput(8, 1);
  if (!RunUntil([] { return MachineLocked != 0; }, 3000)) {
    // The controller's stop input as the receive side reports it (event byte 10).
    MachineLocked = 1;
    ShowMotionState(0);
  }
  RunUntil([] { return false; }, 300);
  int32_t shown = 0;
  SetModalAnswerer([&](QDialog* form) {
    RegReadValue(RegValueId::ErrorNo, &shown, nullptr, nullptr);
    form->show();
    RunUntil([] { return false; }, 200);
    SaveWithBox(classic, form, "main-window-emergency-stop.png");
    form->hide();
    return 1;
  });
  classic.Start1Click();
  SetModalAnswerer(nullptr);
  EXPECT_EQ(shown, 214);
  EXPECT_EQ(CurrentZustand, ZsJobLoaded);
  EXPECT_EQ(classic.MotionPanelOwnerDrawn, 1);
  classic.SystemTimer->SetEnabled(false);
}
