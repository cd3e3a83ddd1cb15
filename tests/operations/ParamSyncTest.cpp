/*
 * Drives operation 3, the parameter sync, against a played controller and checks the exact lines
 * it sends from "@M0" to "#W". The fixture unchecks every option box of a settings dialog, counts
 * every parameter as already sent and clean, and pushes the job-loaded state. Each test then adds
 * only the change it wants to see: ParamsChanged, SignalsChanged, a dirty entry or a DFL file. It
 * runs the operation and compares the list, the values counted as sent, and the state the sync
 * ends in.
 */
#include "operations/ParamSync.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/FileNames.h"
#include "app/ProgramGlobals.h"
#include "operations/CommandList.h"
#include "operations/ConnectionFacts.h"
#include "operations/NamedControls.h"
#include "operations/ParamTransfers.h"
#include "settings/ParamClamps.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/operations/PlayedController.h"
#include "ui/params/PagesDlg.h"

namespace {

using Lines = std::vector<std::string>;

// The option check boxes of the settings dialog, named as the dialog names them; SetUp clears
// every one.
constexpr const char* kOptionBoxes[] = {
    "CBMMakro",      "CBMDigitalisieren", "CBMRundgravur", "RB2RAEna",       "CBMMeldung",
    "CBMPlasma",     "CBM4Achse",         "CBMTangential", "cbAutomatischerWechsler",
    "cbAutomatischerWechslerMitAchse4",   "CBMLaenge",     "CBMTaster",      "cbAbtastPlatte",
    "CBMDoppelkopf", "cbJobSpeicherung",  "cbAutoHomingAtStart", "cbHomingWithI250", "cbAutoRepeatJob"};

// The option lines of a dialog with every option box unchecked, for a controller of its own
// core (the job-saving lines close them).
const Lines kAllOptionsOff = {"#C36,0\r",  "#C492,0\r", "#C486,0\r", "#C496,0\r", "#C47,0\r",
                              "#C483,0\r", "#C489,0\r", "#C497,0\r", "#C495,0\r", "#C490,0\r",
                              "#C491,0\r", "#C487,0\r"};

class ParamSync : public PlayedController {
 protected:
  void SetUp() override {
    PlayedController::SetUp();
    // The DFL file name is derived from ExePath. Any DFL file left by an earlier test is removed
    // so no stray lines join the list.
    ExePath = ExeDir + "QUORVEX";
    std::remove(MakeExeFileName(ExePath, "DFL").c_str());
    ControllerOffline = 0;
    ControllerVariant = 0;
    ControllerVersion = 16204;
    // The reply the played controller gives to any line not listed in answers. The last test
    // clears it to make the first line go unanswered.
    otherwise = "\r";
    // The boxes' handlers may touch parameters: everything counts as sent after them.
    for (const char* box : kOptionBoxes) SetControlChecked(&dialog, box, false);
    // These are zeroed before the snapshot below, so their zero counts as already sent.
    for (int n : {P::PCC, P::SS_, P::NOGRAFIKECHTZ, P::KB1ON, P::KB2ON, P::KB3ON, P::POSANZ})
      ParamTable[n].value = 0;
    for (int n = 0; n < kParamCount; ++n) {
      ParamTable[n].sentValue = ParamTable[n].value;
      ParamTable[n].dirty = 0;
    }
    // Both flags are cleared, so a run with no change sends nothing.
    ParamsChanged = SignalsChanged = 0;
    ZustandOp(PUSH, ZsJobLoaded);
  }

  // The lines of the sync list, from its "@M0" to its "#W".
  Lines SyncList() const {
    // If "@M0" is missing, or no "#W" follows it, the result is empty, so an unfinished sync never
    // equals an expected list.
    const auto first = std::find(sent.begin(), sent.end(), "@M0\r");
    const auto last = std::find(first, sent.end(), "#W\r");
    return last == sent.end() ? Lines{} : Lines(first, last + 1);
  }

  static Lines Join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  }

  TPagesDlg dialog;
};

// The three lines the own core at version 16204 sends when no zone is set up. The older version
// and the in-process core send none of them.
const Lines kNoZones = {"#C318,0\r", "#C319,0\r", "#C320,0\r"};

// With no flag set, the operation sends nothing. A dirty entry alone goes straight to the store
// write opened by "&V0". Index 7 is sent as "#V8", the index plus one. In both cases the state
// returns to ZsJobLoaded.
TEST_F(ParamSync, NothingChangedSendsNothingOrGoesStraightToTheStoreWrite) {
  RunOperation(3);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(CurrentZustand, ZsJobLoaded);

  ParamTable[P::PCC].value = 1;
  ParamTable[7].dirty = 1;
  RunOperation(3);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), "@M0\r");
  EXPECT_EQ(sent[1], "&V0\r") << "the store write, box and all";
  EXPECT_NE(std::find(sent.begin(), sent.end(), "#V8," + std::to_string(ParamTable[7].value) + "\r"), sent.end());
  EXPECT_EQ(sent.back(), "#W\r");
  EXPECT_EQ(CurrentZustand, ZsJobLoaded);
}

// Only SignalsChanged is set. The list carries the options and the assignments whose last field is
// 1, so input 1 is skipped, and their pending marks are cleared. The rewiring drops MachineHomed
// and RehomingPossible to 0 and sets HomingAvailable to 1.
TEST_F(ParamSync, OnlyChangedSignalsSendTheOptionsAndTheirAssignments) {
  SignalsChanged = 1;
  MachineHomed = RehomingPossible = 1;
  HomingAvailable = 0;
  dialog.InputAssignments[0] = {"", 235, 1, 6, 0, 0, 1};
  dialog.InputAssignments[1] = {"", 221, 2, 6, 0, 0, 0};
  dialog.OutputAssignments[0] = {"", 248, 5, 2, 1, 0, 1};
  RunOperation(3, 400);
  EXPECT_EQ(SyncList(), Join({{"@M0\r", "#C52,53\r"}, kNoZones, kAllOptionsOff,
                              {"#I235,1,6,0\r", "#Q248,5,2,1\r", "#C44,0\r", "#C29,0\r", "#W\r"}}));
  EXPECT_EQ(dialog.InputAssignments[0].sendPending, 0);
  EXPECT_EQ(dialog.OutputAssignments[0].sendPending, 0);
  EXPECT_EQ(MachineHomed, 0) << "a reference switch was rewired";
  EXPECT_EQ(RehomingPossible, 0);
  EXPECT_EQ(HomingAvailable, 1);
  EXPECT_EQ(SignalsChanged, 0);
  // The sync ends through the check's end, so the start-up notices come again.
  EXPECT_EQ(CurrentZustand, ZsNewsNotice);
}

// Version 16204 sends the per-axis line "#MX,9001", the zone lines and "#C35,7". Version 15000
// sends "#M9001" and "#C35,3" without zones. The in-process core sends "#C495,1" instead of 2 and
// drops the closing "#C29" and "#C44" lines.
TEST_F(ParamSync, ChangedValuesAndCheckedOptionsGiveTheirLines) {
  struct Case {
    const char* name;
    int32_t variant, version;
    Lines expected;
  };
  ParamsChanged = 1;
  const Case cases[] = {
      {"own core, per-axis speeds", 0, 16204,
       Join({{"@M0\r", "#ZX,801\r", "#C23,30\r", "#MX,9001\r", "#C52,53\r"}, kNoZones,
             {"#C36,0\r", "#C492,1\r", "#C486,1\r", "#C35,7\r", "#C496,0\r", "#C47,0\r", "#C483,0\r",
              "#C489,0\r", "#C497,0\r", "#C495,2\r", "#C490,0\r", "#C491,1\r", "#C35,7\r", "#C487,0\r",
              "#C29,53124\r", "#C44,1\r", "#W\r"}})},
      {"own core before the per-axis speeds", 0, 15000,
       {"@M0\r", "#ZX,801\r", "#C23,30\r", "#M9001\r", "#C52,53\r", "#C36,0\r", "#C492,1\r", "#C486,1\r",
        "#C35,3\r", "#C496,0\r", "#C47,0\r", "#C483,0\r", "#C489,0\r", "#C497,0\r", "#C495,2\r", "#C490,0\r",
        "#C491,1\r", "#C35,3\r", "#C487,0\r", "#C29,53124\r", "#C44,1\r", "#W\r"}},
      {"in-process core", 3, 18064,
       {"@M0\r", "#ZX,801\r", "#C23,30\r", "#MX,9001\r", "#C52,53\r", "#C36,0\r", "#C492,1\r", "#C486,1\r",
        "#C35,7\r", "#C496,0\r", "#C47,0\r", "#C483,0\r", "#C489,0\r", "#C497,0\r", "#C495,1\r", "#C490,0\r",
        "#C491,1\r", "#C35,7\r", "#C487,0\r", "#W\r"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    ControllerVariant = c.variant;
    ControllerVersion = c.version;
    ParamsChanged = 1;
    ProbeOptionOn = 0;
    // Each value is set equal to its sent value so it is not resent. Only AZX, TAKTLAENGE and GMX
    // (9001 against the 1000 sent) then differ.
    for (int n : {P::GMX, P::GMY, P::GMZ, P::GMAX}) ParamTable[n].value = ParamTable[n].sentValue = 1000;
    for (int n : {P::RMPX, P::RMPY, P::RMPZ}) ParamTable[n].value = ParamTable[n].sentValue = 300;
    for (int n : {P::GSX, P::GSY, P::GSZ}) ParamTable[n].value = ParamTable[n].sentValue = 20;
    ParamTable[P::AZX].value = 801;
    ParamTable[P::TAKTLAENGE].value = 3;
    ParamTable[P::GMX].value = 9001;
    ParamTable[P::RR].value = 0;
    ParamTable[P::X4RF].value = 1;
    FourthAxisOn = FourthAxisHomeSwitch = 1;
    for (const char* box : {"CBMMakro", "CBMDigitalisieren", "cbAutomatischerWechsler",
                            "cbAutomatischerWechslerMitAchse4", "CBMTaster", "cbJobSpeicherung", "cbHomingWithI250"})
      SetControlChecked(&dialog, box, true);
    RunOperation(3, 400);
    EXPECT_EQ(SyncList(), c.expected);
    EXPECT_EQ(ParamTable[P::AZX].sentValue, 801) << "what was sent counts as held";
    // ProbeOptionOn is set only for versions above 16063, which covers two of the three cases.
    EXPECT_EQ(ProbeOptionOn, c.version > 16063 ? 1 : 0);
    while (CurrentZustand != ZsJobLoaded) ZustandOp(POP, 0);
    ParamTable[P::AZX].sentValue = ParamTable[P::AZX].value = 0;
    ParamTable[P::TAKTLAENGE].sentValue = ParamTable[P::TAKTLAENGE].value = 0;
  }
}

// The file holds 100 lines, but the list has room for only 80 entries, and that count includes the
// lines that come before the DFL lines.
TEST_F(ParamSync, TheDflFileFillsTheListOnlyUpToEightyEntries) {
  {
    std::ofstream dfl(MakeExeFileName(ExePath, "DFL"), std::ios::binary);
    for (int i = 0; i < 100; ++i) dfl << "#C" << 600 + i << ",1\n";
  }
  ParamsChanged = 1;
  RunOperation(3, 600);
  const Lines list = SyncList();
  ASSERT_FALSE(list.empty());
  const auto dflLines = std::count_if(list.begin(), list.end(), [](const std::string& l) {
    // Each sent DFL line is "#C6nn,1" plus CR, exactly eight characters, which no other line in
    // the list matches.
    return l.rfind("#C6", 0) == 0 && l.size() == 8;
  });
  // "@M0", the table setting, the zones and the twelve options come first.
  EXPECT_EQ(dflLines, 80 - 17);
  EXPECT_EQ(list[17], "#C600,1\r");
}

// With no answers and no default reply, the first line is never acknowledged. The sync waits in
// ZsCommand until the clock passes the TOP timeout, then shows one error box and leaves through
// the check's end.
TEST_F(ParamSync, AnUnansweredLineEndsTheSyncThroughTheCheckEnd) {
  ErrorBoxesClosed boxes;
  ParamsChanged = 1;
  answers.clear();
  otherwise.clear();
  RunOperation(3, 10);
  ASSERT_EQ(CurrentZustand, ZsCommand);
  // Moves the manual clock just past the TOP timeout.
  Tick += ParamTable[P::TOP].value + 1;
  Run(10);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), "@M0\r");
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "#W\r"), 0) << "the rest of the list stays unsent";
  EXPECT_EQ(boxes.count, 1) << "error 100";
  EXPECT_EQ(CurrentZustand, ZsNewsNotice) << "the start-up notices of the check's end";
}

}  // namespace
