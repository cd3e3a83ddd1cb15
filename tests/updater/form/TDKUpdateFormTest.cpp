/*
 * Drives TDKUpdateForm through its step machine with a live Qt event loop, checking the window's
 * texts, button states and files after each step. WaitFor spins short nested loops until a
 * condition holds, which lets the form's queued steps run. ExitProcess is replaced by a lambda so
 * the exit step records its code instead of ending the test process. UpdateState 6 is where the
 * form waits for the user's choice.
 */
#include "updater/TDKUpdateForm.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/SettingsStore.h"
#include "tests/support/TestEnv.h"
#include "tests/updater/UpdaterFixture.h"
#include "updater/UpdateStepMachine.h"
#include "updater/UpdaterFiles.h"
#include "updater/UpdaterMessages.h"

namespace {
// The store key under which the form keeps its position.
const char* kKey = "Software\\Talvio\\DKUpdate";

bool WaitFor(const std::function<bool()>& condition, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  // Each pass runs a 20 ms nested loop so pending timers and events fire.
  while (!condition() && t.elapsed() < ms) {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // Checked once more so a condition met during the last pass still counts.
  return condition();
}

bool ListShows(QListWidget* list, const QString& line) { return !list->findItems(line, Qt::MatchExactly).isEmpty(); }

// DKUpdate in the install folder with a newer program package and a command file that installs it.
dkfix::Folders MakeUpdateFolder() {
  // The form's first step names the files and opens the log itself.
  const auto f = dkfix::MakeFolders(true);
  // Without closing and clearing, the log opened by MakeFolders would stay in use.
  CloseUpdateLog();
  UpdateLogFileName.clear();
  dkfix::WriteProgram(f.install + "quorvex", {}, dkfix::kBaseTime);
  dkfix::ProgramRecord package;
  package.revision = "60";
  package.date = "11.03.25";
  package.header = std::string("\x7f" "2LF", 4);
  // The package has revision 60, another header and a time one minute later than the installed
  // program.
  dkfix::WriteProgram(f.update + "DKUpdate.000", package, dkfix::kBaseTime + 60);
  // The command file lists "Installing" as text and then message 80, which yields "File quorvex
  // copied".
  qvtest::WriteFile(f.update + "DKUPDATE.CMD", "0 Installing\r\n80\r\n");
  return f;
}
}  // namespace

TEST(TDKUpdateForm, StepMachineShowsTheVersionsUpdatesAndExits) {
  const auto f = MakeUpdateFolder();
  int exitCode = -1;
  auto form = std::make_unique<TDKUpdateForm>();
  ExitProcess = [&](int code) { exitCode = code; };
  form->show();
  ASSERT_TRUE(WaitFor([] { return UpdateState == 6; }));
  EXPECT_EQ(form->windowTitle(), "DK-Update   V2.08");
  // Label5 shows the installed version and Label6 the package version.
  EXPECT_EQ(form->Label5->text(), "4.10/51");
  EXPECT_TRUE(form->Label5->isEnabled());
  EXPECT_EQ(form->Label6->text(), "4.10/60");
  EXPECT_TRUE(ListShows(form->ListBox1, "quorvex   4.10/51   10.03.25"));
  EXPECT_TRUE(form->RadioButton1->isEnabled());
  EXPECT_TRUE(form->RadioButton1->isChecked());
  EXPECT_FALSE(form->RadioButton2->isEnabled());
  EXPECT_EQ(form->BitBtn1->text(), "Run");

  form->BitBtn1->click();
  ASSERT_TRUE(WaitFor([&] { return ListShows(form->ListBox1, "Update successful"); }));
  ASSERT_TRUE(WaitFor([] { return UpdateState == 6; }));
  EXPECT_TRUE(ListShows(form->ListBox1, "Installing"));
  EXPECT_TRUE(ListShows(form->ListBox1, "File quorvex copied"));
  EXPECT_EQ(form->Label8->text(), "Update successful");
  EXPECT_EQ(form->Label5->text(), "4.10/60");
  EXPECT_TRUE(form->RadioButton4->isChecked());
  EXPECT_FALSE(form->RadioButton1->isEnabled());
  // The installed program has its header again and the old one is saved.
  EXPECT_EQ(qvtest::ReadFile(f.install + "quorvex").substr(0, 4), "\x7f" "ELF");
  // The replaced program is kept under old/ with its version number, 41051, as extension.
  EXPECT_TRUE(dkfix::Exists(f.install + "old/quorvex.41051"));

  form->BitBtn1->click();
  // The second click, with Exit now checked, ends through ExitProcess with code 0.
  ASSERT_TRUE(WaitFor([&] { return exitCode == 0; }));
  EXPECT_TRUE(ListShows(form->ListBox1, "Done"));
  // The exit step closed the log.
  EXPECT_EQ(UpdateLog, nullptr);
  const std::string log = qvtest::ReadFile(f.update + "DKUPDATE.LOG");
  EXPECT_NE(log.find("Update successful\r\n"), std::string::npos);
  EXPECT_NE(log.find("Done\r\n"), std::string::npos);
}

TEST(TDKUpdateForm, UserChoiceReachesTheStepMachine) {
  const auto f = MakeUpdateFolder();
  int exitCode = -1;
  auto form = std::make_unique<TDKUpdateForm>();
  ExitProcess = [&](int code) { exitCode = code; };
  ASSERT_TRUE(WaitFor([] { return UpdateState == 6; }));
  // Choosing Exit before anything is updated.
  form->RadioButton4->click();
  form->BitBtn1->click();
  ASSERT_TRUE(WaitFor([&] { return exitCode == 0; }));
  // Exit installs nothing.
  EXPECT_EQ(qvtest::ReadFile(f.install + "quorvex").substr(0, 4), "\x7f" "ELF");
  EXPECT_FALSE(dkfix::Exists(f.install + "old/quorvex.41051"));
  EXPECT_FALSE(ListShows(form->ListBox1, "Update successful"));
}

TEST(TDKUpdateForm, ExecuteOutsideTheWaitingStateOnlyEmptiesTheStatusLabel) {
  MakeUpdateFolder();
  auto form = std::make_unique<TDKUpdateForm>();
  ASSERT_TRUE(WaitFor([] { return UpdateState == 6; }));
  // 42 is not the waiting state, so Execute must not advance the machine.
  UpdateState = 42;
  UpdaterWindow.Label8.text = "status";
  form->BitBtn1Click();
  EXPECT_EQ(UpdateState, 42);
  EXPECT_EQ(form->Label8->text(), "");
}

TEST(TDKUpdateForm, WindowPositionIsKeptInTheStore) {
  MakeUpdateFolder();
  {
    // Scoped so the destructor stores the moved position.
    TDKUpdateForm form;
    EXPECT_EQ(form.pos(), QPoint(10, 10));
    form.move(200, 150);
  }
  // The position the destructor wrote.
  EXPECT_EQ(store::ReadDword(kKey, "MainLeft"), 200);
  EXPECT_EQ(store::ReadDword(kKey, "MainTop"), 150);
  store::WriteDword(kKey, "MainLeft", 120);
  store::WriteDword(kKey, "MainTop", 80);
  TDKUpdateForm again;
  // A new form takes its position from the store.
  EXPECT_EQ(again.pos(), QPoint(120, 80));
}
