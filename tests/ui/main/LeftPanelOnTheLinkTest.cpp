// The left panel's manual machine on the real road: the classic window's heartbeat, the
// command channel, the in-process core, the link and the simulated controller.
#include <QLabel>

#include "app/QuestionBox.h"
#include "manual/LeftManuell.h"
#include "manual/ManualMove.h"
#include "settings/UserLevels.h"
#include "tests/ui/aux/ProgramOnTheLink.h"
#include "tests/ui/manual/ManualDialogInput.h"

namespace {

class LeftPanelOnTheLink : public ProgramOnTheLink {
 protected:
  TLeftManuellClass& Side() { return *LeftManuellClass; }
  std::string Readout() const { return window->RPosX->text().toStdString(); }
  // Started with the reference offer declined, so that the side panel starts unreferenced;
  // it steps from the first idle beats (the start level lets it) and rests after its position
  // read until the machine is referenced here.
  void StartReferenced() {
    answer = [](QDialog* d) {
      const int result = dynamic_cast<TFrage*>(d) ? QuestionNo : 1;
      d->done(result);
      return result;
    };
    StartProgram();
    ParamTable[P::LEFTP].value = 1;
    ASSERT_TRUE(CheckDone());
    popNotices = false;
    ASSERT_NE(LeftManuellClass, nullptr);
    ASSERT_TRUE(window->pLeft->isVisibleTo(window.get()));
    ASSERT_EQ(CurrentUserLevel, 0);
    ASSERT_TRUE(BeatUntil([&] { return Side().GetState() >= 5 && CurrentZustand == ZsIdle; })) << Side().GetState();
    MachineHomed = ReferenceMonitorOn = 1;
    window->AbsoluteDisplay = 1;
    ASSERT_TRUE(BeatUntil([&] { return Side().GetState() == 6; })) << Side().GetState();
  }
};

TEST_F(LeftPanelOnTheLink, AnXPlusJogMovesTheSimulatedAxisUntilStopped) {
  ASSERT_NO_FATAL_FAILURE(StartReferenced());

  const int32_t start = MachinePosition[0];
  Side().JogSlow(0, 1);  // as the left panel's X+ slow button calls it
  ASSERT_TRUE(BeatUntil([&] { return MachinePosition[0] > start + 1000; }, 40000)) << Side().GetState();
  Side().StopMan();
  ASSERT_TRUE(BeatUntil([&] { return Side().GetState() == 6; }, 40000)) << Side().GetState();
  BeatFor(300);
  const int32_t stopped = MachinePosition[0];
  BeatFor(500);
  EXPECT_EQ(MachinePosition[0], stopped) << "the brake stopped the axis";
  EXPECT_GT(stopped, start + 1000);
  EXPECT_EQ(Readout(), qvtest::Shown(stopped));

  // Manual mode takes the machine over: the side panel rests in its set-up state meanwhile
  // and takes no step, then starts over once the program is idle again.
  ZustandOp(PUSH, ZsManual);
  BeatUntil([] { return false; }, 1);
  int bothMoved = 0;
  ASSERT_TRUE(BeatUntil([&] {
    if (Side().GetState() != 0 && CurrentZustand == ZsManual) ++bothMoved;
    return ManuellZustand == 6;
  }));
  BeatFor(200);
  EXPECT_EQ(Side().GetState(), 0);
  EXPECT_EQ(bothMoved, 0);
  EndeMan();
  ASSERT_TRUE(BeatUntil([&] { return Side().GetState() == 6; })) << Side().GetState();
}

// The preview's set-position pick sets the zero through the side panel's machine, which
// takes it only while it rests.
TEST_F(LeftPanelOnTheLink, TheSecondSetPositionClickSetsTheXyZeroAtTheMachinePositionOnlyAtRest) {
  ASSERT_NO_FATAL_FAILURE(StartReferenced());
  ParamTable[P::UX].value = ParamTable[P::UY].value = 12345;
  Side().JogSlow(1, 1);
  ASSERT_TRUE(BeatUntil([&] { return MachinePosition[1] > 2000; }, 40000));
  window->posbtnClick();
  window->posbtnClick();
  EXPECT_FALSE(window->SetPositionMode);
  EXPECT_EQ(ParamTable[P::UY].value, 12345) << "not taken while the axis moves";
  Side().StopMan();
  ASSERT_TRUE(BeatUntil([&] { return Side().GetState() == 6; }, 40000)) << Side().GetState();
  window->posbtnClick();
  EXPECT_EQ(ParamTable[P::UY].value, 12345) << "the first click only arms the pick";
  window->posbtnClick();
  EXPECT_EQ(ParamTable[P::UX].value, MachinePosition[0]);
  EXPECT_EQ(ParamTable[P::UY].value, MachinePosition[1]);
  EXPECT_GT(ParamTable[P::UY].value, 2000);
}

}  // namespace
