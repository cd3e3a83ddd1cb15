// Accepting the parameters dialog: the commit primitive, the order and the guards of OK, the
// follow-ups it runs and the hand-over to the host command sequencer.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QAction>
#include <QRadioButton>
#include <QTabWidget>
#include <memory>
#include <string>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/ThreadedTimer.h"
#include "components/ColorBut.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "manual/LeftManuell.h"
#include "operations/CommandSequencer.h"
#include "operations/ParamTransfers.h"
#include "operations/SequencerPush.h"
#include "platform/Clock.h"
#include "settings/ParamReloadFlagNames.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/support/StateStackReset.h"
#include "tests/support/TestEnv.h"
#include "ui/main/LevellingImages.h"
#include "ui/main/Quorvex.h"
#include "ui/main/ToolGroupButton.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/CommitFlags.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ToolCount.h"

namespace {

// These return references to entry n's stored and edit values, so tests can read and assign both.
int32_t& Value(int n) { return ParamTable[n].value; }
int32_t& Edit(int n) { return ParamTable[n].editValue; }

// Each test runs on a manual clock at 1000, with a reset table, a protocol file in a fresh temp
// directory and the controller marked offline. Count reads that file to see what OK wrote.
class PagesDlgAccept : public testing::Test {
 protected:
  void SetUp() override {
    qvclock::UseManualClock(1000);
    ResetParamTable();
    dir_ = qvtest::MakeTempDir("prog");
    ProtocolFileName = dir_ + "QUORVEX.PRO";
    SetProtocolBuffer(1);
    ControllerOffline = 1;
  }
  void TearDown() override {
    dialog.reset();
    classic.reset();
  }
  // Builds the main window at most once, on request, with its SystemTimer off. The dialog is new
  // on every call, and the reassignment destroys the old one.
  TPagesDlg& Open(bool withMainWindow = false) {
    if (withMainWindow && !classic) {
      classic = std::make_unique<TQuorvex>();
      classic->SystemTimer->SetEnabled(false);
    }
    dialog = std::make_unique<TPagesDlg>();
    dialog->FormShow();
    return *dialog;
  }
  std::string Protocol() const { return qvtest::ReadFile(ProtocolFileName); }
  // Counts overlapping matches, because each search resumes one past the last hit: "aa" in "aaa"
  // counts 2.
  size_t Count(const std::string& text) const {
    const std::string p = Protocol();
    size_t n = 0;
    for (size_t at = p.find(text); at != std::string::npos; at = p.find(text, at + 1)) ++n;
    return n;
  }
  std::string dir_;
  std::unique_ptr<TQuorvex> classic;
  std::unique_ptr<TPagesDlg> dialog;
};

}  // namespace

TEST_F(PagesDlgAccept, CommitParamRecordsOnlyARealChange) {
  TPagesDlg& d = Open();
  struct Case {
    int n;
    bool flag, clearSaved, logged, previewFlag;
  };
  // GMX with a flag pointer is logged. WT1 + 4 is logged and raises the preview flag. PW1 with
  // clearSaved writes a ClearSaved line but no Param line. PW2 writes neither.
  const Case cases[] = {{P::GMX, true, false, true, false},
                        {P::WT1 + 4, false, false, true, true},
                        {P::PW1, false, true, false, false},
                        {P::PW2, false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ParamTable[c.n].key);
    // Counters and flags are cleared so each case sees only its own commit.
    ParamsModified = ParamsCommitted = 0;
    ParamReloadFlags[PreviewParamsChanged] = 0;
    ParamTable[c.n].dirty = 0;
    uint8_t flag = 0;
    // Counts are taken beforehand, so only lines written by this case are compared.
    const size_t before = Count(":   Param "), cleared = Count("ClearSaved");
    // With the edit value equal to the stored one, there must be no commit and no Param line.
    Edit(c.n) = Value(c.n);
    d.CommitParam(c.n, c.flag ? &flag : nullptr, c.clearSaved);
    EXPECT_EQ(ParamsCommitted, 0);
    EXPECT_EQ(Count(":   Param "), before);
    // For a change of 7, the stored value takes the edit, the entry turns dirty and both counters
    // reach 1. The flag goes to 1 only where a pointer was passed.
    Edit(c.n) = Value(c.n) + 7;
    const int32_t want = Edit(c.n);
    d.CommitParam(c.n, c.flag ? &flag : nullptr, c.clearSaved);
    EXPECT_EQ(Value(c.n), want);
    EXPECT_EQ(ParamTable[c.n].dirty, 1);
    EXPECT_EQ(ParamsModified, 1);
    EXPECT_EQ(ParamsCommitted, 1);
    EXPECT_EQ(flag, c.flag ? 1 : 0);
    EXPECT_EQ(Count(":   Param "), before + (c.logged ? 1 : 0));
    EXPECT_EQ(Count("ClearSaved"), cleared + (c.clearSaved ? 1 : 0));
    EXPECT_EQ(ParamReloadFlags[PreviewParamsChanged], c.previewFlag ? 1 : 0);
  }
}

TEST_F(PagesDlgAccept, OkWithoutChangeCommitsNothingButSyncsAndGuards) {
  TPagesDlg& d = Open();
  qvtest::BackToIdle();
  ParamsModified = 0;
  // Dirty marks are cleared so any mark set by OK would show.
  for (int n = 0; n < kParamCount; ++n) ParamTable[n].dirty = 0;
  // These are markers. Even with nothing changed, OK copies the page number to ReopenPageNumber
  // and Tick to GuardTick, and it leaves the state at ZsCommand with CommandOp 3.
  ShownPageNumber = 14;
  Tick = 4242;
  d.ImageOKClick();
  EXPECT_EQ(Count(":   Param "), 0u) << Protocol();
  EXPECT_EQ(ParamsModified, 0);
  EXPECT_EQ(ProfileChanged, 0);
  for (int n = 0; n < kParamCount; ++n) ASSERT_EQ(ParamTable[n].dirty, 0) << ParamTable[n].key;
  EXPECT_EQ(CurrentZustand, ZsCommand);
  EXPECT_EQ(CommandOp, 3);
  EXPECT_EQ(ReopenPageNumber, 14);
  EXPECT_EQ(GuardTick, 4242);
}

TEST_F(PagesDlgAccept, TheSyncWaitsWhileTheSequencerRuns) {
  TPagesDlg& d = Open();
  qvtest::BackToIdle();
  CommandOp = 20;
  // This sets up a busy sequencer: CommandOp 20 with the command state pushed. OK must neither
  // push again nor replace the op. Serving waits until the state is popped, then sets CommandOp 3
  // and clears the pending op.
  ZustandOp(PUSH, ZsCommand);
  const int32_t depth = ZustandDepth;
  d.ParamFormOK();
  EXPECT_EQ(ZustandDepth, depth);
  EXPECT_EQ(CommandOp, 20);
  ServePendingCommandOp();
  EXPECT_EQ(CommandOp, 20);
  ZustandOp(POP, 0);
  ServePendingCommandOp();
  EXPECT_EQ(CurrentZustand, ZsCommand);
  EXPECT_EQ(CommandOp, 3);
  EXPECT_EQ(PendingCommandOp, 0);
}

TEST_F(PagesDlgAccept, PortsChangedDirectlyWithoutChangeLines) {
  TPagesDlg& d = Open();
  // CB flips between 1 and 2 and the port moves by 16, so both are real changes.
  Edit(P::CB) = Value(P::CB) == 1 ? 2 : 1;
  Edit(P::LPT1PORT) = Value(P::LPT1PORT) + 16;
  const int32_t cb = Edit(P::CB), lpt = Edit(P::LPT1PORT);
  d.ParamFormOK();
  EXPECT_EQ(Value(P::CB), cb);
  EXPECT_EQ(Value(P::LPT1PORT), lpt);
  EXPECT_EQ(ParamTable[P::CB].dirty, 1);
  EXPECT_EQ(ParamTable[P::LPT1PORT].dirty, 1);
  // OK copies both and marks them dirty, yet it writes no Param line, counts no commit and marks
  // no profile; only ParamsModified is set.
  EXPECT_EQ(Count(":   Param "), 0u);
  EXPECT_EQ(ParamsCommitted, 0);
  EXPECT_EQ(ProfileChanged, 0);
  EXPECT_EQ(ParamsModified, 1);
}

TEST_F(PagesDlgAccept, ThirtyToolsSwitchedOnCommitsTheUpperToolsInTheSameOk) {
  // This is set before Open so the dialog starts with ten tools. The first OK therefore leaves the
  // upper tool WT1 + 24 uncommitted.
  Value(P::WERK30) = 0;
  TPagesDlg& d = Open();
  Edit(P::WT1 + 24) = Value(P::WT1 + 24) + 1000;
  d.ParamFormOK();
  EXPECT_EQ(ToolCount, 10);
  EXPECT_NE(Value(P::WT1 + 24), Edit(P::WT1 + 24));
  // Ticking thirty tools lets the same OK commit WERK30 and the upper tool edits.
  d.cb30Werkzeuge->setChecked(true);
  d.ParamFormOK();
  EXPECT_EQ(ToolCount, 30);
  EXPECT_EQ(Value(P::WERK30), 1);
  EXPECT_EQ(Value(P::WT1 + 24), Edit(P::WT1 + 24));
}

TEST_F(PagesDlgAccept, TangentialSwitchedOnUnreferencesTheMachine) {
  for (bool on : {true, false}) {
    // The stored value is set against the box so each pass is a real change, and a fresh dialog is
    // opened per pass.
    Value(P::SCHNENA) = on ? 0 : 1;
    TPagesDlg& d = Open();
    MachineHomed = RehomingPossible = 1;
    d.CBTangens->setEnabled(true);
    d.CBTangens->setChecked(on);
    d.ParamFormOK();
    EXPECT_EQ(Value(P::SCHNENA), on ? 1 : 0);
    // Only switching tangential on clears the homed and rehoming flags; switching it off keeps
    // them.
    EXPECT_EQ(MachineHomed, on ? 0 : 1);
    EXPECT_EQ(RehomingPossible, on ? 0 : 1);
  }
}

TEST_F(PagesDlgAccept, LevellingModeNeedsALoadedHeightMap) {
  Value(P::AUTOMESSST) = 0;
  for (uint8_t loaded : {0, 1}) {
    TPagesDlg& d = Open(true);
    SurfaceMapLoaded = loaded;
    SurfaceCorrectionOn = 1;
    // The image is hidden first, so the expectation sees whether OK shows it.
    classic->imLevellingOnGitterOff->hide();
    d.rbEin->setChecked(true);
    d.ParamFormOK();
    // With rbEin chosen, AUTOMESSST becomes 2 only when a map is loaded; without one it stays 0.
    EXPECT_EQ(Value(P::AUTOMESSST), loaded ? 2 : 0);
    // The switch shows the new mode (on, without the grid) only when a map is loaded.
    EXPECT_EQ(SurfaceCorrectionOn, 1);
    EXPECT_EQ(classic->imLevellingOnGitterOff->isVisibleTo(classic.get()), loaded == 1);
  }
}

TEST_F(PagesDlgAccept, FollowUpsRunWithTheNewValues) {
  TPagesDlg& d = Open(true);
  TLeftManuellClass side;
  // The side panel is a local, so the global pointer is reset right after OK, before the local
  // goes out of scope.
  LeftManuellClass = &side;
  Value(P::TO) = 0;
  Edit(P::TO) = 2;
  Value(P::MATINST) = 1;
  d.pwaktiv->setChecked(true);
  d.DKMPw->setChecked(!d.DKMPw->isChecked());
  Value(P::WERK30) = 1;
  d.cb30Werkzeuge->setChecked(false);
  // Online, with paramcc ticked and PCC stored as 0, OK marks every entry dirty, sets
  // ParamsInController and disables BitBtn4 and ParamSichern.
  ControllerOffline = 0;
  d.paramcc->setChecked(true);
  Value(P::PCC) = 0;
  // Dirty marks are cleared last, so the all-dirty expectation shows OK's work.
  for (int n = 0; n < kParamCount; ++n) ParamTable[n].dirty = 0;
  // The third group was shown: going back to ten tools shows the first ten again.
  classic->ToolGroupOffset = 20;
  // A caption from the third group, so seeing "1" afterwards proves the group was reset and
  // relabelled.
  classic->werk[1]->SetCaption("21");
  d.ParamFormOK();
  LeftManuellClass = nullptr;
  const auto caption = [&](const char* name) { return classic->FahrPanel->findChild<QLabel*>(name)->text(); };
  // Each expectation from here on checks one follow-up of the single OK above.
  EXPECT_EQ((std::vector<QString>{caption("Label8"), caption("Label3"), caption("Label4"), caption("lYMinus")}),
            (std::vector<QString>{"X+", "X-", "Y-", "Y+"}));
  EXPECT_EQ(CurrentUserLevel, 2);
  EXPECT_TRUE(classic->cbUserLevel->isHidden());
  EXPECT_EQ(ToolCount, 10);
  EXPECT_EQ(classic->ToolGroupOffset, 0);
  EXPECT_EQ(classic->werk[1]->Caption(), "1");
  EXPECT_FALSE(classic->cbNextWerkzeugGroup->isEnabled());
  // Keeping the parameters in the controller marks every entry to be sent.
  for (int n = 0; n < kParamCount; ++n) ASSERT_EQ(ParamTable[n].dirty, 1) << ParamTable[n].key;
  EXPECT_EQ(ParamsInController, 1);
  EXPECT_FALSE(d.BitBtn4->isEnabled());
  EXPECT_FALSE(classic->ParamSichern->isEnabled());
}

TEST_F(PagesDlgAccept, ProfileIsMarkedOncePerProfileLoad) {
  TPagesDlg& d = Open(true);
  // The first change after a profile load appends an asterisk and padding to the name, both in the
  // status bar panel and in the registry value.
  ProfileChanged = 0;
  classic->ProfileName = QStringLiteral("Fräse");
  Edit(P::GMX) = Value(P::GMX) + 1;
  d.ParamFormOK();
  EXPECT_EQ(ProfileChanged, 1);
  EXPECT_TRUE(classic->FileStatusBarPanels[1]->text().endsWith(QStringLiteral("Fräse*       ")));
  std::string stored;
  ASSERT_TRUE(RegReadValue(RegValueId::LastOpenedProfile, nullptr, nullptr, &stored));
  EXPECT_EQ(stored, "Fräse*       ");
  // With ProfileChanged already at 1, the next OK leaves the panel text alone, as the marker "x"
  // shows.
  classic->FileStatusBarPanels[1]->setText(QStringLiteral("x"));
  Edit(P::GMX) = Value(P::GMX) + 1;
  d.ParamFormOK();
  EXPECT_EQ(classic->FileStatusBarPanels[1]->text(), QStringLiteral("x"));
  // A name that carries its mark already keeps the registry value as it is.
  ProfileChanged = 0;
  classic->ProfileName = QStringLiteral("Laser*");
  Edit(P::GMX) = Value(P::GMX) + 1;
  d.ParamFormOK();
  ASSERT_TRUE(RegReadValue(RegValueId::LastOpenedProfile, nullptr, nullptr, &stored));
  EXPECT_EQ(stored, "Laser*");
}

TEST_F(PagesDlgAccept, AcceptanceEndsBeforeTheWorkOffsetsWhileAZeroPointIsWritten) {
  TPagesDlg& d = Open(true);
  TManuellPanel manual;
  qvtest::BackToIdle();
  // Multiple zero points and basic settings are ticked while the manual panel is storing a work
  // offset. OK commits GMX and sets CommandOp 3, but leaves ReopenPageNumber and GuardTick at
  // their cleared values.
  d.cbUseMultipleZeroPoints->setChecked(true);
  d.cbBasicSettings->setChecked(true);
  manual.WorkOffsetStoring = 1;
  GuardTick = 0;
  Tick = 777;
  ReopenPageNumber = 0;
  ShownPageNumber = 9;
  Edit(P::GMX) = Value(P::GMX) + 1;
  const int32_t gmx = Edit(P::GMX);
  d.ParamFormOK();
  EXPECT_EQ(Value(P::GMX), gmx);
  EXPECT_EQ(CommandOp, 3);
  EXPECT_EQ(ReopenPageNumber, 0);
  EXPECT_EQ(GuardTick, 0);
  // Once storing is done, the next OK copies page 9 and tick 777 as usual.
  manual.WorkOffsetStoring = 0;
  d.ParamFormOK();
  EXPECT_EQ(ReopenPageNumber, 9);
  EXPECT_EQ(GuardTick, 777);
}
