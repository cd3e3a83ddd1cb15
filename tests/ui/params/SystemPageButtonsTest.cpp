// The system page's log-file and controller-transfer buttons.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QPushButton>
#include <memory>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "operations/CommandSequencer.h"
#include "operations/SequencerPush.h"
#include "platform/Clock.h"
#include "platform/ProgramPaths.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/StateStackReset.h"
#include "tests/support/TestEnv.h"
#include "ui/params/PagesDlg.h"

namespace {

// Each test gets a manual clock at 1000, a fresh parameter table and a new dialog. protocol
// collects the log texts that the buttons write.
class SystemPageButtons : public testing::Test {
 protected:
  void SetUp() override {
    qvclock::UseManualClock(1000);
    ResetParamTable();
    dialog = std::make_unique<TPagesDlg>();
  }
  ProtocolCapture protocol;
  std::unique_ptr<TPagesDlg> dialog;
};

}  // namespace

// Clear writes its protocol line and deletes only when the name is an existing plain file. A
// missing name or a folder of that name gives no line, and the folder is left in place. Another
// file in the same folder is kept.
TEST_F(SystemPageButtons, ClearDeletesOnlyAnExistingLogFile) {
  const std::string dir = qvtest::MakeTempDir("log");
  LogFileName = dir + "QUORVEX.LOG";
  dialog->logfiledelete->click();
  EXPECT_FALSE(protocol.Has("Delete log file"));

  // A folder of that name is no log file.
  ::mkdir(LogFileName.c_str(), 0755);
  dialog->logfiledelete->click();
  EXPECT_TRUE(FolderExists(LogFileName));
  EXPECT_FALSE(protocol.Has("Delete log file"));
  ::rmdir(LogFileName.c_str());

  qvtest::WriteFile(LogFileName, "16.12.2026 03:00:00   line\n");
  const std::string other = qvtest::WriteFile(dir + "OTHER.LOG", "kept\n");
  dialog->logfiledelete->click();
  EXPECT_TRUE(protocol.Has("Delete log file"));
  EXPECT_FALSE(FileExists(LogFileName));
  EXPECT_TRUE(FileExists(other));
}

// Every dirty flag is cleared first, so the store click is seen setting all kParamCount of them.
// The click also puts 20 in CommandOp and pushes ZsCommand.
TEST_F(SystemPageButtons, StoreMarksEveryEntryAndLoadAsksTheSequencerButNotWhileItRuns) {
  qvtest::BackToIdle();
  for (int n = 0; n < kParamCount; ++n) ParamTable[n].dirty = 0;
  dialog->storenow->click();
  EXPECT_TRUE(protocol.Has("Store parameters at controller"));
  for (int n = 0; n < kParamCount; ++n) ASSERT_EQ(ParamTable[n].dirty, 1) << n;
  EXPECT_EQ(CommandOp, 20);
  EXPECT_EQ(CurrentZustand, ZsCommand);

  // The sequencer runs: the request waits, the running transfer is not reset.
  CommandOp = 20;
  // With CommandOp still 20, the load click leaves it unchanged and parks 21 in PendingCommandOp.
  // After the pop, ServePendingCommandOp moves 21 into CommandOp and pushes ZsCommand again.
  dialog->loadnow->click();
  EXPECT_TRUE(protocol.Has("Load parameters from controller"));
  EXPECT_EQ(CommandOp, 20);
  EXPECT_EQ(PendingCommandOp, 21);
  ZustandOp(POP, 0);
  ServePendingCommandOp();
  EXPECT_EQ(CommandOp, 21);
  EXPECT_EQ(CurrentZustand, ZsCommand);

  // Any other sender does nothing.
  ZustandOp(POP, 0);
  // storenowClick acts only when the sender is the store button; with the log button as sender it
  // pushes no state.
  dialog->storenowClick(dialog->logfiledelete);
  EXPECT_NE(CurrentZustand, ZsCommand);
}
