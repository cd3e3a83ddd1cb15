// The left panel's manual machine on the real road: the classic window's heartbeat, the
// command channel, the in-process core, the link and the simulated controller.
#include <QLabel>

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
};

TEST_F(LeftPanelOnTheLink, AnXPlusJogMovesTheSimulatedAxisUntilStopped) {
  StartProgram();
  ParamTable[P::LEFTP].value = 1;
  ASSERT_TRUE(CheckDone());
  popNotices = false;
  ASSERT_NE(LeftManuellClass, nullptr);
  ASSERT_TRUE(window->pLeft->isVisibleTo(window.get()));
  MachineHomed = ReferenceMonitorOn = 1;
  CurrentUserLevel = 0;
  window->AbsoluteDisplay = 1;
  ASSERT_TRUE(BeatUntil([&] { return Side().GetState() == 6; })) << Side().GetState();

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

}  // namespace
