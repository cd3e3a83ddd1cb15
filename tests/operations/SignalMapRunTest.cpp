// The part of the connection check that only controllers with their own core run: the signal
// map read into the parameters dialog's tables, the version gates and the I/O card.
#include "operations/SignalMapRun.h"

#include <gtest/gtest.h>

#include "app/LanguageTexts.h"

#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "app/ProgramGlobals.h"
#include "operations/ConnectionFacts.h"
#include "operations/NamedControls.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/operations/PlayedController.h"
#include "tests/support/StateStackReset.h"
#include "ui/params/PagesDlg.h"

namespace {

using Lines = std::vector<std::string>;

// Side-file names come from ExePath, and every line without an entry is answered with a bare CR.
// The listed parameters and SpindleOutputConfig start at zero, so the lines the check sends depend
// only on the replies.
class SignalMapRun : public PlayedController {
 protected:
  void SetUp() override {
    PlayedController::SetUp();
    ExePath = ExeDir + "QUORVEX";
    otherwise = "\r";
    for (int n : {P::OVRRESET, P::NOGRAFIKECHTZ, P::KB1ON, P::KB2ON, P::KB3ON}) ParamTable[n].value = 0;
    SpindleOutputConfig = 0;
  }
  // The check starts from offline with the given @V1 version reply, for up to 1500 sequencer
  // steps.
  void Check(const char* version) {
    answers["@V1\r"] = version;
    ControllerOffline = 1;
    StartConnectionCheck();
    Run(1500);
  }
  TPagesDlg dialog;
};

// Each reply gives port, bit and invert: "&I221,300h,5,1" becomes port 0x300, bit 5, invert 1, and
// "00Ah" becomes port 10. Because a port is 300h, the I/O card is selected (EAKARTE 4), and the
// spindle setup line #C30,770 and its config follow.
TEST_F(SignalMapRun, TheRepliesFillTheAssignmentTablesAndAnIoCardPortSetsUpItsSpindleOutput) {
  // The lines come from the language texts; the rebuild after the read keeps them.
  TextTable[9][0][LanguageIndex] = "I235 Referenz X";
  TextTable[9][1][LanguageIndex] = "I221 Taster";
  TextTable[9][74][LanguageIndex] = "Q242 Spindel";
  dialog.CBEinAusAlleClick();
  answers["&I235\r"] = "&I235,001h,6,0\r";
  answers["&I221\r"] = "&I221,300h,5,1\r";
  answers["&Q242\r"] = "&Q242,00Ah,2,0\r";
  Check("@V1.60.99\r");
  EXPECT_EQ(SentAfter("&I171\r"),
            (Lines{"@C\r", "@M0\r", "&I235\r", "&I221\r", "&Q242\r", "#C40,2\r", "#C35,7\r", "#W\r", "#C318,0\r",
                   "#C319,0\r", "#C320,0\r", "#W\r", "#C52,53\r", "#C65,1\r", "#W\r", "#C30,770\r", "@M0\r"}));
  const SignalAssignment& x = dialog.InputAssignments[0];
  const SignalAssignment& probe = dialog.InputAssignments[1];
  const SignalAssignment& spindle = dialog.OutputAssignments[0];
  EXPECT_EQ((std::vector<int>{x.port, x.bit, x.invert}), (std::vector<int>{1, 6, 0}));
  EXPECT_EQ((std::vector<int>{probe.port, probe.bit, probe.invert}), (std::vector<int>{0x300, 5, 1}));
  EXPECT_EQ((std::vector<int>{spindle.port, spindle.bit, spindle.invert}), (std::vector<int>{10, 2, 0}));
  // Port 300h is the I/O card's.
  EXPECT_TRUE(ControlChecked(&dialog, "RBXQ904517"));
  EXPECT_EQ(ParamTable[P::EAKARTE].value, 4);
  EXPECT_EQ(SpindleOutputConfig, 770);
  EXPECT_EQ(AnalogSpindleOutput, 1);
}

// Each higher version switches on further dialog fields, and #C40,2 is sent only from 1.60.64 on.
// A fresh dialog per case shows the gates as a new dialog reads them, and BackToIdle clears the
// stack before the next check.
TEST_F(SignalMapRun, TheVersionGatesSwitchTheDialogsNewerFields) {
  struct Case {
    const char* version;
    bool pathFactor, onlineZ, twoRamps, analogHeight;
    const char* setupLine;  // present from 16064 on
  };
  const Case cases[] = {
      {"@V1.60.11\r", false, false, false, false, nullptr},
      {"@V1.60.12\r", true, false, false, false, nullptr},
      {"@V1.60.22\r", true, true, false, false, nullptr},
      {"@V1.60.47\r", true, true, false, true, nullptr},
      {"@V1.60.60\r", true, true, true, true, nullptr},
      {"@V1.60.64\r", true, true, true, true, "#C40,2\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    TPagesDlg fresh;
    sent.clear();
    Check(c.version);
    EXPECT_EQ(PathFactorAvailable, c.pathFactor ? 1 : 0);
    EXPECT_EQ(fresh.findChild<QWidget*>("bahnfaktor")->isHidden(), !c.pathFactor);
    EXPECT_EQ(fresh.findChild<QWidget*>("olzkorr")->isEnabled(), c.onlineZ);
    EXPECT_EQ(fresh.findChild<QWidget*>("CBZweiRamp")->isEnabled(), c.twoRamps);
    EXPECT_EQ(fresh.findChild<QWidget*>("RBZHKAnalog")->isEnabled(), c.analogHeight);
    const Lines after = SentAfter("@C\r");
    EXPECT_EQ(std::count(after.begin(), after.end(), "#C40,2\r"), c.setupLine ? 1 : 0);
    qvtest::BackToIdle();
  }
}

}  // namespace
