// The manual dialog's probe-plate page: its page button's refusals, the angle's limits, the
// with-angle box and the take-over of a result.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "tests/app/BoxTestSupport.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"

namespace {

class ProbePlatePage : public testing::Test {
 protected:
  // Clears the offline, user-level, stop, lock and moving flags so that each refusal in a test
  // comes only from the flag that test raises. The engine state and FirstShowPending are set
  // before any click.
  ProbePlatePage() {
    ControllerOffline = 0;
    UserLevelsOn = 0;
    MachineStopLatched = MachineLocked = 0;
    AxesMoving = 0;
    ManualEngine.ManuellZustand = 6;
    panel.FirstShowPending = 0;
  }
  // Pops every entry the panel's clicks left on the program-state stack, so the next test starts
  // at depth zero.
  ~ProbePlatePage() override {
    while (ZustandDepth > 0) ZustandOp(POP, 0);
  }
  ProtocolCapture protocol;
  TManuellPanel panel;
};

TEST_F(ProbePlatePage, ThePageButtonOpensAndClosesThePageUnlessTheMachineMovesOrIsNotReady) {
  // TASTABDIA is held in thousandths: 3000 shows as 3.0 in the diameter field once the page opens.
  ParamTable[P::TASTABDIA].value = 3000;
  AxesMoving = 1;
  panel.bAbtastPlatteClick();
  EXPECT_EQ(panel.PlatePageShown, 0);
  AxesMoving = 0;
  // A latched stop refuses like moving axes but also sets controller error 14. Moving axes leave
  // the error untouched, as the softstick test checks too.
  MachineStopLatched = 1;
  panel.bAbtastPlatteClick();
  EXPECT_EQ(panel.PlatePageShown, 0);
  EXPECT_EQ(ControllerErrorNo, 14);
  ControllerErrorNo = 0;
  MachineStopLatched = 0;
  panel.bAbtastPlatteClick();
  EXPECT_EQ(panel.PlatePageShown, 1);
  EXPECT_TRUE(panel.pAbtastPplatte->isVisibleTo(&panel));
  EXPECT_DOUBLE_EQ(panel.vAbtastPlatteDia->GetErgebnis().toDouble(), 3.0);
  // A second click on the same button closes the page and brings the move page back.
  panel.bAbtastPlatteClick();
  EXPECT_EQ(panel.PlatePageShown, 0);
  EXPECT_TRUE(panel.FahrPanel->isVisibleTo(&panel));
}

TEST_F(ProbePlatePage, TheAngleStaysWithinFortyFiveDegreesAndFollowsTheBox) {
  // Typed values beyond ±45 are clamped: 50 reads back as 45 and -60 as -45, while 12.5 passes
  // unchanged.
  for (const auto& [typed, shown] : {std::pair{"50", 45.0}, std::pair{"-60", -45.0}, std::pair{"12.5", 12.5}}) {
    panel.vWinkel->setText(typed);
    EXPECT_DOUBLE_EQ(panel.vWinkel->GetErgebnis().toDouble(), shown) << typed;
  }
  ParamsModified = 0;
  // Ticking the box enables the angle field, writes 1 into USEWTAST and marks the parameters
  // modified. Unticking disables the field and writes 0.
  panel.cbMitWinkel->setChecked(true);
  EXPECT_TRUE(panel.vWinkel->isEnabled());
  EXPECT_EQ(ParamTable[P::USEWTAST].value, 1);
  EXPECT_EQ(ParamsModified, 1);
  panel.cbMitWinkel->setChecked(false);
  EXPECT_FALSE(panel.vWinkel->isEnabled());
  EXPECT_EQ(ParamTable[P::USEWTAST].value, 0);
}

TEST_F(ProbePlatePage, AMeasuredResultIsOfferedAndItsTakeOverSetsTheZeroPoint) {
  ParamTable[P::ZABOFFS].value = 2000;
  ParamTable[P::USEMULTIPLE0].value = 0;
  panel.cbMitWinkel->setChecked(true);
  panel.bAbtastPlatteClick();
  // With ZABOFFS 2000 the take-over stores Z as 20000 + 2000 = 22000, while X and Y go in
  // unchanged. The angle 1.5 is stored as 150.
  panel.SetPlateResult(110000, 60000, 20000);
  panel.ShowPlateAngle(1.5);
  // While a result waits, the enabled take-over picture and the not-taken-over notice are both
  // shown. The click below hides the notice.
  panel.ShowPlateTakeOver(true);
  EXPECT_TRUE(panel.ImageUebernehmen->isVisibleTo(&panel));
  EXPECT_FALSE(panel.ImageUebernehmenDisabled->isVisibleTo(&panel));
  EXPECT_TRUE(panel.lMessungNichtUebernommen->isVisibleTo(&panel));
  JobReloadRequest = 0;
  panel.ImageUebernehmen->Click();
  EXPECT_EQ(ParamTable[P::UX].value, 110000);
  EXPECT_EQ(ParamTable[P::UY].value, 60000);
  EXPECT_EQ(ParamTable[P::UZ].value, 22000);
  EXPECT_EQ(ParamTable[P::WTAST].value, 150);
  EXPECT_EQ(JobReloadRequest, 1);
  EXPECT_FALSE(panel.lMessungNichtUebernommen->isVisibleTo(&panel));

  // Without the angle the workpiece angle stays.
  panel.cbMitWinkel->setChecked(false);
  // With the box unticked, a Z of 3000 becomes UZ 5000 through the same offset, WTAST keeps 150,
  // and the protocol records the take-over without angle.
  panel.SetPlateResult(1000, 2000, 3000);
  panel.bbUebernehmenClick();
  EXPECT_EQ(ParamTable[P::UX].value, 1000);
  EXPECT_EQ(ParamTable[P::UZ].value, 5000);
  EXPECT_EQ(ParamTable[P::WTAST].value, 150);
  EXPECT_TRUE(protocol.Has("Tastplatte, Übernahem ohne Winkel"));
}

}  // namespace
