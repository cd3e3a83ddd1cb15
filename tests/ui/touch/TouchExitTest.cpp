/*
 * Tests the touch window's exit path under combinations of close confirmation, parameter
 * protection and changed-parameter flags. Each case answers numbered questions through
 * QuestionAnswers, then checks four things: which questions were asked, whether the QVI parameter
 * file was written, what the last-opened profile value holds, and whether an exit was requested.
 * The click only requests the exit. The next mirror timer tick carries it out: it hides the
 * window, sets ExitFromTouch, stops the timers and minimizes the classic window. A last test shows
 * that a program-end macro in MacroTable[2] holds the close back until the macro's state has run
 * once.
 */
#include <QLabel>
#include <filesystem>

#include "app/ProgramStateStack.h"
#include "operations/Macro.h"
#include "settings/MacroFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/ui/touch/TouchTestSupport.h"

namespace {

// SetUp writes "(none)" into the last-opened-profile value, so any other text read back means the
// exit path stored the current profile.
std::string LastProfile() {
  std::string text = "(none)";
  RegReadValue(RegValueId::LastOpenedProfile, nullptr, nullptr, &text);
  return text;
}

// The fixture gives the classic window the profile "Fräse" with a status panel marked as changed
// (the asterisk). It clears the stored profile, then shows the touch window.
class TouchExit : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    TouchUiActive = true;
    const std::string exe = qvtest::MakeTempDir("exe");
    // A save during the exit must land in qvi inside the fresh temporary directory, which is how
    // the cases see whether parameters were written.
    ExePath = exe + "QUORVEX";
    qvi = exe + "QUORVEX.QVI";
    classic->ProfileName = "Fräse";
    classic->FileStatusBarPanels[1]->setText("Profil: Fräse*");
    RegWriteValue(RegValueId::LastOpenedProfile, 0, 0, "(none)");
    ShowTouch();
  }
  void TearDown() override {
    // Clearing ExePath keeps later tests from writing into this test's temporary directory.
    ExePath.clear();
    TouchWindowTest::TearDown();
  }
  std::string qvi;
};

// answer23 and answer1 are the replies given to questions 23 and 1, and asked is the expected
// order in which questions appear. profile is the expected text of the stored last profile, and
// exits says whether the window must close.
struct ExitCase {
  const char* name;
  int32_t closeConfirm, pcc;
  uint8_t modified, savedFromDialog;
  int32_t answer23, answer1;
  std::vector<int32_t> asked;
  bool saved;
  const char* profile;  // registry 138 afterwards
  bool exits;
};

class ExitButton : public TouchExit, public testing::WithParamInterface<ExitCase> {};

TEST_P(ExitButton, AsksSavesAndEnds) {
  const ExitCase& c = GetParam();
  ParamTable[P::CLOSECONFIRM].value = c.closeConfirm;
  ParamTable[P::PCC].value = c.pcc;
  ParamsModified = c.modified;
  classic->ParamsSavedFromDialog = c.savedFromDialog;
  QuestionAnswers answers({{23, c.answer23}, {1, c.answer1}});
  touch->ColorBut12Click();
  EXPECT_EQ(answers.asked, c.asked);
  EXPECT_EQ(std::filesystem::exists(qvi), c.saved);
  EXPECT_EQ(LastProfile(), c.profile);
  EXPECT_EQ(touch->ExitRequested, c.exits ? 1 : 0);
  // A save must also clear the modified flag, so a second exit would not ask again.
  if (c.saved) {
    EXPECT_EQ(ParamsModified, 0);
  }
  // The exit is carried out on the mirror timer tick, not inside the click handler, so visibility
  // and ExitFromTouch are checked only after this call.
  touch->MirrorTimerTimer();
  EXPECT_EQ(touch->isVisible(), !c.exits);
  EXPECT_EQ(ExitFromTouch, c.exits ? 1 : 0);
  if (c.exits) {
    EXPECT_FALSE(touch->MirrorTimer->Enabled());
    EXPECT_FALSE(touch->ShowTimerW1->Enabled());
    EXPECT_TRUE(classic->windowState() & Qt::WindowMinimized);
  }
}

// Trace of "ChangesSavedOnOk": confirm 1 asks question 23, answered 1. The changed, unprotected
// parameters then ask question 1, answered 1, so the QVI file is written, "Fräse" is stored and
// the window exits. With pcc 1 nothing is asked even though parameters changed. A dialog save
// stores the profile without writing the file here.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExitButton,
    testing::Values(
        ExitCase{"NoQuestionsAtAll", 0, 0, 0, 0, 1, 1, {}, false, "(none)", true},
        ExitCase{"ConfirmedWithoutChanges", 1, 0, 0, 0, 1, 1, {23}, false, "(none)", true},
        ExitCase{"NoToTheExitDropsIt", 1, 0, 1, 1, 7, 1, {23}, false, "(none)", false},
        ExitCase{"ChangesSavedOnOk", 1, 0, 1, 0, 1, 1, {23, 1}, true, "Fräse", true},
        ExitCase{"ChangesKeptOnNo", 0, 0, 1, 0, 1, 7, {1}, false, "Fräse", true},
        ExitCase{"ProtectedParametersAskNothing", 0, 1, 1, 0, 1, 1, {}, false, "(none)", true},
        ExitCase{"SavedFromTheDialog", 0, 0, 0, 1, 1, 1, {}, false, "Fräse", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Button7 on the file page takes the same path as the exit button, seen by question 23 being the
// only one asked.
TEST_F(TouchExit, TheFilePagesCloseButtonIsTheExitButton) {
  ParamTable[P::CLOSECONFIRM].value = 1;
  QuestionAnswers answers(std::map<int32_t, int32_t>{{23, 7}});
  touch->Button7Click();
  EXPECT_EQ(answers.asked, std::vector<int32_t>{23});
}

// With the program-end macro the window waits until the macro has left its state.
TEST_F(TouchExit, AProgramEndMacroRunsOnceBeforeTheWindowCloses) {
  ParamTable[P::CLOSECONFIRM].value = 0;
  MacroCommand end;
  // The exit path picks up the macro from slot 2, which the test checks through PendingMacro.
  MacroTable[2] = &end;
  touch->ColorBut12Click();
  ZustandOp(PUSH, ZsHoming);  // something else runs first: the macro waits behind it
  touch->MirrorTimerTimer();
  // After the first tick the close is deferred: CloseAfterMacro is set, macro 2 is pending and the
  // window stays visible.
  EXPECT_EQ(CloseAfterMacro, 1);
  EXPECT_EQ(PendingMacro, 2);
  EXPECT_TRUE(touch->isVisible());
  int macroStates = 0;
  // Up to ten ticks: each tick counts whether the macro state is current, and pops the homing
  // state once it is on top so the macro can start. The window must close within these ticks,
  // having been in the macro state exactly once.
  for (int i = 0; i < 10 && touch->isVisible(); ++i) {
    macroStates += CurrentZustand == ZsMacro;
    if (CurrentZustand == ZsHoming) ZustandOp(POP, 0);
    touch->MirrorTimerTimer();
  }
  // Clears the slot so the table does not keep a pointer to the local command after the test
  // returns.
  MacroTable[2] = nullptr;
  EXPECT_FALSE(touch->isVisible());
  EXPECT_EQ(macroStates, 1);
  EXPECT_EQ(ExitFromTouch, 1);
}

}  // namespace
