/*
 * Tests ZustandDispatch, the per-beat step of the program's state stack: the state on top, pushed
 * and popped through ZustandOp, picks which machine takes its step. The dispatcher writes the
 * current state into the State register and LastPublishedState only when it differs from what was
 * last published. The tests set shared globals (sub-states, Tick, ParamTable, controller data)
 * directly, dispatch one or more beats and then check the stack, the registers, the captured
 * protocol lines and the files written. Modal dialogs are answered inside ModalAnswers callbacks,
 * which may dispatch further beats while the dialog is open.
 */
#include "app/StateDispatcher.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <filesystem>

#include "app/DocumentOpen.h"
#include "app/ErrorDisplay.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/SettingsBackup.h"
#include "components/SpeedButton.h"
#include "core/host/CoreFileTransfer.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/ReceivePump.h"
#include "job/JobLoadFlags.h"
#include "manual/JoystickJog.h"
#include "manual/ManualMove.h"
#include "operations/CommandSequencer.h"
#include "operations/Digitize.h"
#include "operations/Homing.h"
#include "operations/Macro.h"
#include "operations/MessForm.h"
#include "operations/PosMove.h"
#include "operations/TeachIn.h"
#include "operations/TeachinForm.h"
#include "operations/ToolChange.h"
#include "platform/ProgramPaths.h"
#include "run/JobRun.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "app/ThreadedTimer.h"
#include "settings/TypwahlForm.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/StateStackReset.h"
#include "ui/main/Quorvex.h"

namespace fs = std::filesystem;

namespace {

// SetUp gives each test a fresh temporary program folder, so files such as NeueVersion.pdf and
// QUORVEX.QVI are read and written there. TearDown removes any sequencer step a test installed, so
// later tests use the real one.
class StateDispatcher : public testing::Test {
 protected:
  void SetUp() override {
    ExeDir = qvtest::MakeTempDir("prog");
    ExePath = ExeDir + "QUORVEX";
  }
  void TearDown() override { SetSequencerStepForTest(nullptr); }
  // Collects the protocol lines written during the test, which Has, Texts and WithoutTraces
  // search.
  ProtocolCapture protocol;
};

TEST_F(StateDispatcher, EachMachineStateRunsItsStepWhichEndsIt) {
  // The machines' least steps end at once: a state left after one beat shows its step ran.
  JobLoadState = 1;  // a loaded job keeps state 1
  for (int32_t state : {ZsSpecialFunctions, ZsStartNotice}) {
    SCOPED_TRACE(state);
    ZustandOp(PUSH, ZsJobLoaded);
    ZustandOp(PUSH, state);
    // The step of either state ends at once, so after one beat the state below, ZsJobLoaded, is
    // back on top.
    ZustandDispatch();
    EXPECT_EQ(CurrentZustand, ZsJobLoaded);
    // Removes the ZsJobLoaded pushed in this pass, so every pass starts from the same stack.
    ZustandOp(POP, 0);
  }
  // The job run, the tool change, teach-in and joystick jogging are real machines: one beat moves them off their start.
  const std::pair<int32_t, int32_t*> machines[] = {
      {ZsJobRun, &plzustand}, {ZsToolChange, &ToolChangeSubstate}, {ZsTeachIn, &TeachState},
      {ZsJoystickDrive, &ManjoyZustand}};
  for (const auto& [state, substate] : machines) {
    SCOPED_TRACE(state);
    ZustandOp(PUSH, ZsJobLoaded);
    ZustandOp(PUSH, state);
    *substate = 0;
    ZustandDispatch();
    EXPECT_NE(*substate, 0);
    qvtest::BackToIdle();
  }
  // The teach-in step created TeachinForm, and the joystick step left state in the jog module;
  // both are cleared here so later tests start clean.
  delete TeachinForm;
  TeachState = 0;
  ResetJoystickJog();
}

TEST_F(StateDispatcher, BothCoreFileStatesStepTheTransfer) {
  UseInternalCore = 0;  // the channel stays closed: the first step only sends
  for (int32_t state : {ZsCoreUpload, ZsCoreDownload}) {
    SCOPED_TRACE(state);
    CoreFileTransferState = 200;
    ZustandOp(PUSH, state);
    ZustandDispatch();
    // One step moves the transfer from 200 to 201 and keeps the state on top.
    EXPECT_EQ(CoreFileTransferState, 201);
    EXPECT_EQ(CurrentZustand, state);
    ZustandOp(POP, 0);
  }
  CoreFileTransferState = 200;
}

TEST_F(StateDispatcher, HomingMovesAndMacrosTakeTheirFirstStep) {
  const std::pair<int32_t, int32_t*> machines[] = {
      {ZsHoming, &HomingState}, {ZsPosMove, &PosMoveState}, {ZsMacro, &MacroState}};
  for (auto [state, subState] : machines) {
    SCOPED_TRACE(state);
    ZustandOp(PUSH, state);
    ZustandDispatch();
    // A machine either leaves its state at once or shows its first step in the sub-state.
    EXPECT_TRUE(CurrentZustand != state || *subState != 0);
    while (CurrentZustand == state) ZustandOp(POP, 0);
  }
}

TEST_F(StateDispatcher, DigitizingStepsItsMachineWhichOpensItsDialog) {
  ZustandOp(PUSH, ZsDigitize);
  ZustandDispatch();
  EXPECT_EQ(CurrentZustand, ZsDigitize);
  EXPECT_EQ(DigitizeSubstate, 1);
  // The digitize step opened MessForm, which the test must delete itself.
  EXPECT_NE(MessForm, nullptr);
  delete MessForm;
}

TEST_F(StateDispatcher, ManualModeStepsTheManualMachine) {
  ZustandOp(PUSH, ZsManual);
  ZustandDispatch();
  EXPECT_EQ(CurrentZustand, ZsManual);
  EXPECT_NE(ManuellZustand, 0) << "its set-up ran";
}

TEST_F(StateDispatcher, AStateWithoutAStepOnlyPublishes) {
  ZustandOp(PUSH, 2);
  ZustandDispatch();
  EXPECT_EQ(CurrentZustand, 2);
  EXPECT_EQ(RegInt(RegValueId::State), 2);
  EXPECT_EQ(LastPublishedState, 2);
  // Nothing changed: nothing is written.
  SetRegInt(RegValueId::State, 77);
  ZustandDispatch();
  EXPECT_EQ(RegInt(RegValueId::State), 77);
}

// Counts sequencer passes; ChangingStep returns a new number on every pass, and RepeatingStep
// always returns 3.
int32_t passes = 0;
int32_t ChangingStep() { return ++passes; }
int32_t RepeatingStep() {
  ++passes;
  return 3;
}

TEST_F(StateDispatcher, SequencerPassesWhileTheStepNumberChanges) {
  ZustandOp(PUSH, ZsCommand);
  SetSequencerStepForTest(&ChangingStep);
  ZustandDispatch();
  // Before the start-up check the sequencer repeats while the step number changes, up to 16 passes
  // in one beat; LastSequencerResult holds the 15th result, 15.
  EXPECT_EQ(passes, 16);
  EXPECT_EQ(LastSequencerResult, 15);  // the result of the 16th pass is not kept

  passes = 0;
  SetSequencerStepForTest(&RepeatingStep);
  ZustandDispatch();  // 3 differs from 15: a second pass repeats it
  EXPECT_EQ(passes, 2);
  passes = 0;
  // 3 now equals the kept result, so one pass ends the beat.
  ZustandDispatch();
  EXPECT_EQ(passes, 1);

  // After the start-up check one pass a beat.
  StartupCheckDone = 1;
  passes = 0;
  SetSequencerStepForTest(&ChangingStep);
  ZustandDispatch();
  EXPECT_EQ(passes, 1);
}

TEST_F(StateDispatcher, StartUpNoticesRunLastPushedFirstAndPopThemselves) {
  // Backups are off, so the start-up chain makes no backup.
  ParamTable[P::BACKENA].value = 0;
  StartConnectionCheck();  // as the main window starts it; no controller answers
  std::vector<int32_t> published;
  for (int beat = 0; beat < 8; ++beat) {
    // Each beat moves the clock 600 on, so the start-up notices that wait on Tick can go on.
    Tick += 600;
    ZustandDispatch();
    // The main window's timer has shown the check's greeting box.
    SequencerMessagePending = 0;
    published.push_back(RegInt(RegValueId::State));
  }
  // The State register read after each of the eight beats; the stack is empty by the fifth beat.
  EXPECT_EQ(published, (std::vector<int32_t>{5, 24, 25, 5, 0, 0, 0, 0}));
  EXPECT_TRUE(protocol.Has("Commands : Check"));
  EXPECT_TRUE(protocol.Has("Connection offline"));
  EXPECT_EQ(StartupCheckDone, 1);
  EXPECT_TRUE(protocol.Has("Windows Version: 10.0"));
  EXPECT_EQ(ZustandDepth, 0);
}

TEST_F(StateDispatcher, NewsIsOfferedOnceWhileTheSettingAsks) {
  std::vector<std::string> opened;
  SetDocumentOpener([&](const std::string& path) { opened.push_back(path); });
  qvtest::WriteFile(ExeDir + "NeueVersion.pdf", "%PDF");
  struct Case {
    int32_t answer;
    int32_t showNewsAfter;
    size_t openedAfter;
  } const cases[] = {{QuestionCancel, 1, 0}, {QuestionNo, 0, 0}, {QuestionOk, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    opened.clear();
    NewsShown = 0;
    ParamTable[P::SHOWUPDNEWS].value = 1;
    int asked = 0;
    ModalAnswers answers([&](QDialog* d) {
      auto* box = static_cast<TFrage*>(d);
      // The news question is a TFrage of kind 26, and the global Frage points to it while it is
      // open.
      EXPECT_EQ(box->Kind, 26);
      EXPECT_EQ(Frage, box);
      ++asked;
      box->done(c.answer);
      return c.answer;
    });
    ZustandOp(PUSH, ZsNewsNotice);
    ZustandDispatch();
    EXPECT_EQ(CurrentZustand, ZsNewsNotice);  // the tick ended at once
    // The first beat returns without a question; the second beat asks and pops to idle.
    EXPECT_EQ(Frage, nullptr);
    ZustandDispatch();
    EXPECT_EQ(CurrentZustand, ZsIdle);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ParamTable[P::SHOWUPDNEWS].value, c.showNewsAfter);
    EXPECT_EQ(opened.size(), c.openedAfter);
  }
  // Switched off, or English without its file: the notice only pops.
  NewsShown = 0;
  // Language 1 has no news file in the program folder, so the notice pops without asking.
  ParamTable[P::TX].value = 1;
  ParamTable[P::SHOWUPDNEWS].value = 1;
  ZustandOp(PUSH, ZsNewsNotice);
  ZustandDispatch();
  EXPECT_EQ(CurrentZustand, ZsIdle);
  SetDocumentOpener(nullptr);
}

// Builds a std::tm from calendar values: tm_year counts from 1900 and tm_mon from 0.
std::tm Time(int year, int month, int day, int h, int m, int s) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  return t;
}

TEST_F(StateDispatcher, BackupNamesAndPruning) {
  // The stem is date and time as YYYYMMDD-HHMMSS.
  EXPECT_EQ(BackupFileStem(Time(2024, 3, 7, 9, 5, 1)), "20240307-090501");
  EXPECT_EQ(BackupFolder(4711), XdgDataHome() + "/Talvio/Quorvex/Backup/4711");

  ControllerSerialNumber = 4711;
  ControllerVariant = 3;
  const std::string folder = BackupFolder(4711);
  fs::create_directories(folder);
  std::vector<std::string> names;
  // 102 distinct names from 20230101 onwards (28 days a month), half with an upper-case and half
  // with a lower-case extension.
  for (int i = 0; i < 102; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "2023%02d%02d-120000.%s", 1 + i / 28, 1 + i % 28, i % 2 ? "QMS" : "qms");
    names.push_back(name);
    qvtest::WriteFile(folder + "/" + name, "x");
  }
  qvtest::WriteFile(folder + "/notes.txt", "not a backup");
  // Sorted by name, so names[6] is the seventh oldest; that file is deleted by the pruning.
  std::sort(names.begin(), names.end());
  ParamTable[P::BACKENA].value = 1;
  ParamTable[P::MAXBACK].value = 100;
  ZustandOp(PUSH, ZsJobLoaded);
  ZustandOp(PUSH, ZsBackup);
  ZustandDispatch();
  EXPECT_TRUE(protocol.Has("Backup wird erstellt"));
  EXPECT_TRUE(protocol.Has("101 Backups"));
  EXPECT_TRUE(protocol.Has("Backup " + names[6] + " gelöscht"));
  EXPECT_FALSE(fs::exists(folder + "/" + names[6]));
  // The new backup is there, named by the clock, and its writer left the state.
  const auto after = ListBackups(folder);
  // 102 old files, one deleted and the new one added give 102, so notes.txt is not listed as a
  // backup.
  EXPECT_EQ(after.size(), 102u);
  EXPECT_EQ(BackupDone, 1);
  EXPECT_EQ(CurrentZustand, ZsJobLoaded);
  const std::string newest = after.back();
  // A 15-character stem, a dot and a three-letter extension make 19 characters.
  EXPECT_EQ(newest.size(), 19u);
  EXPECT_EQ(newest.rfind("20", 0), 0u);
  EXPECT_EQ(newest[8], '-');
  EXPECT_EQ(qvtest::ReadFile(folder + "/" + newest).rfind("Quorvex Machine Setup File\n", 0), 0u);

  // Once per run: a second backup state only pops.
  ZustandOp(PUSH, ZsBackup);
  ZustandDispatch();
  EXPECT_EQ(CurrentZustand, ZsJobLoaded);
  EXPECT_EQ(ListBackups(folder).size(), 102u);
}

TEST_F(StateDispatcher, BackupIntoANewFolderWithoutPruning) {
  ControllerSerialNumber = 12;
  ParamTable[P::BACKENA].value = 1;
  ControllerVariant = 0;  // a controller with its own core: no backup
  ZustandOp(PUSH, ZsBackup);
  ZustandDispatch();
  EXPECT_EQ(CurrentZustand, ZsIdle);
  // Variant 0 makes no backup and creates no folder.
  EXPECT_FALSE(fs::exists(BackupFolder(12)));
  ControllerVariant = 3;
  ZustandOp(PUSH, ZsBackup);
  ZustandDispatch();
  EXPECT_EQ(ListBackups(BackupFolder(12)).size(), 1u);
  // A folder that did not exist gives no count line.
  EXPECT_FALSE(protocol.Has("0 Backups"));
  EXPECT_EQ(CurrentZustand, ZsIdle);
}

TEST_F(StateDispatcher, StateReadsNineteenWhileAJobLoads) {
  ZustandOp(REPLACE, ZsJobLoaded);
  JobLoadActive = 1;
  ZustandOp(PUSH, 2);  // a state without a step keeps the load running
  ZustandDispatch();
  // While JobLoadActive is set, 19 is published in place of the state on top.
  EXPECT_EQ(RegInt(RegValueId::State), 19);
  SetRegInt(RegValueId::State, 0);
  ZustandDispatch();
  EXPECT_EQ(RegInt(RegValueId::State), 0);  // 19 is written once
  ZustandOp(POP, 0);
  ZustandDispatch();  // the loader ends the load without a usable job
  EXPECT_EQ(JobLoadActive, 0);
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_EQ(RegInt(RegValueId::State), 0);
  EXPECT_EQ(LastPublishedState, 0);
}

TEST_F(StateDispatcher, AJobRunEndingInOemSixSavesTheParametersOnce) {
  TQuorvex classic;
  // Constructing the main window pushes the connection check; it is popped so the test controls
  // the stack.
  ZustandOp(POP, 0);  // the window's connection check
  // Counts protocol lines that start with the parameter-save text.
  const auto saves = [&] {
    int n = 0;
    for (const std::string& l : protocol.Texts()) n += l.rfind("Parameter sichern - QUORVEX.QVI", 0) == 0;
    return n;
  };
  const int before = saves();  // the window's own start-up
  ParamTable[P::OEM].value = 6;
  JobLoadState = 1;  // a loaded job keeps state 1
  ZustandOp(REPLACE, ZsJobLoaded);
  LastPublishedState = ZsJobRun;  // the run was published, and has just ended
  // The save runs across these two beats and happens once.
  ZustandDispatch();
  ZustandDispatch();
  EXPECT_EQ(saves(), before + 1);
  // Not in other OEM modes.
  ParamTable[P::OEM].value = 0;
  LastPublishedState = ZsJobRun;
  // With OEM 0 the same state change saves nothing.
  ZustandDispatch();
  EXPECT_EQ(saves(), before + 1);
}

TEST_F(StateDispatcher, ErrorBoxClosesOnAPositiveErrorQuitOnly) {
  // Both a zero and a negative ErrorQuit leave the error box open.
  for (int32_t quit : {0, -3}) {
    ModalAnswers answers([&](QDialog* d) {
      SetRegInt(RegValueId::ErrorQuit, quit);
      // A beat while the box is open, with the register not positive, leaves the dialog result at
      // 0 and Meldung set.
      ZustandDispatch();
      EXPECT_EQ(d->result(), 0);
      EXPECT_NE(Meldung, nullptr);
      static_cast<TFahrMeldung*>(d)->ImageOKClick();
      return d->result();
    });
    ShowError(4);
  }
}

TEST_F(StateDispatcher, MachineTypeDialogIsShownOnceAndLeavesItsStateItself) {
  int shown = 0;
  ModalAnswers answers([&](QDialog* d) {
    ++shown;
    EXPECT_EQ(TypwahlForm, d);
    // While TypwahlForm is set, a nested beat does not open a second dialog.
    ZustandDispatch();  // a beat while the dialog is open shows no second one
    auto* form = static_cast<TTypwahlForm*>(d);
    // The form's own timer is stopped so that only the direct call to its handler runs after
    // Cancel; that call closes the form and pops ZsMachineType.
    form->MTTimer->SetEnabled(false);
    form->CancelBtnClick();
    form->MTTimerTimer();
    return 1;
  });
  ZustandOp(PUSH, ZsMachineType);
  ZustandDispatch();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(TypwahlForm, nullptr);
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_TRUE(protocol.Has("Meldung : Typwahl"));
  EXPECT_TRUE(protocol.Has("Meldung gelöscht"));
}

TEST_F(StateDispatcher, FirmwarePromptAsksKindTwentySevenOnlyWhileTheUpdateIsDue) {
  // Not due first: the protocol keeps its lines across the two rounds.
  for (const uint8_t due : {0, 1}) {
    SCOPED_TRACE(due);
    int32_t kind = 0;
    ModalAnswers answers([&](QDialog* d) {
      kind = static_cast<TFrage*>(d)->Kind;
      static_cast<TFrage*>(d)->B1FrageClick();
      return 1;
    });
    FirmwareUpdateDue = due;
    ZustandOp(PUSH, ZsFirmwarePrompt);
    ZustandDispatch();
    // kind stays 0 when no question was shown.
    EXPECT_EQ(kind, due ? 27 : 0);
    EXPECT_EQ(CurrentZustand, ZsIdle);
    EXPECT_EQ(protocol.Has("Aufforderung FirmwareUpdate"), due == 1);
  }
}

TEST_F(StateDispatcher, AngleAndScaleSubSteps) {
  TQuorvex classic;
  ZustandOp(POP, 0);
  // Texts 171 and 172 of group 6 are the instructions that the steps show.
  SetText(6, 171, "Ersten Punkt anklicken");
  SetText(6, 172, "Zweiten Punkt anklicken");
  LeftPanelShown = 1;
  classic.pLeft->show();
  ZustandOp(PUSH, ZsAngleScale);
  AngleScaleStep = 1;
  PointOneFromDevice = PointTwoFromDevice = 1;
  // Step 1 clears both device-point flags and hides the left panel.
  ZustandDispatch();
  EXPECT_EQ(PointOneFromDevice + PointTwoFromDevice, 0);
  EXPECT_TRUE(classic.pLeft->isHidden());
  AngleScaleStep = 2;
  ZustandDispatch();
  // Step 2 moves to 98, switches position picking on and shows the first instruction; 98 then
  // waits until the step is changed from outside.
  EXPECT_EQ(AngleScaleStep, 98);
  EXPECT_EQ(classic.SetPositionMode, 1);
  EXPECT_EQ(classic.lWinkelSkalierungAnweisung->text(), "Ersten Punkt anklicken");
  ZustandDispatch();  // 98 waits for the pick
  EXPECT_EQ(AngleScaleStep, 98);
  AngleScaleStep = 4;
  ZustandDispatch();
  EXPECT_EQ(AngleScaleStep, 99);
  EXPECT_EQ(classic.lWinkelSkalierungAnweisung->text(), "Zweiten Punkt anklicken");
  classic.bWinkelSkalierungStart->setEnabled(false);
  classic.Hilfe1->setEnabled(false);
  AngleScaleStep = 5;
  // Step 5 ends the mode: back to idle, position picking off, panel and buttons restored, the
  // cancel button and the guide panel hidden.
  ZustandDispatch();
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_EQ(AngleScaleStep, 0);
  EXPECT_EQ(classic.SetPositionMode, 0);
  EXPECT_FALSE(classic.pLeft->isHidden());
  EXPECT_TRUE(classic.bWinkelSkalierungStart->isEnabled());
  EXPECT_FALSE(classic.bWinkelSkalierungAbbrechen->isEnabled());
  EXPECT_TRUE(classic.Hilfe1->isEnabled());
  EXPECT_TRUE(classic.PanelAnleitung->isHidden());
}

TEST_F(StateDispatcher, ASecondInstanceStepsNothing) {
  SecondInstanceAllowed = true;
  ZustandOp(PUSH, ZsHoming);
  // In a second instance the state is published but its machine takes no step.
  ZustandDispatch();
  EXPECT_EQ(CurrentZustand, ZsHoming);
  EXPECT_EQ(RegInt(RegValueId::State), ZsHoming);
  SecondInstanceAllowed = false;
}

TEST_F(StateDispatcher, APositionMoveThatEndsLetsTheStateBelowStepInTheSameBeat) {
  // Register control lets the dispatcher serve the Command register.
  ParamTable[P::REGCONTROL].value = 1;
  SetRegInt(RegValueId::Command, 5);
  ZustandOp(PUSH, ZsPosMove);
  // The move at its last wait, which is over.
  PosMoveState = 31;
  // 100 before now, so the move's last wait is already over.
  PosMoveTick = Tick - 100;
  ZustandDispatch();
  // The nested dispatch served the command in idle, and the move's own turn answered its 2.
  EXPECT_EQ(CurrentZustand, ZsIdle);
  const auto lines = protocol.WithoutTraces();
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
            (std::vector<std::string>{"Registry Command=5", "Registry Command=2"}));
  EXPECT_EQ(RegInt(RegValueId::Command), 0);
  // The ended move also queued event code 550.
  EXPECT_EQ(PopEventCode(), 550);
}

}  // namespace
