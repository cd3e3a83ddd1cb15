// Choosing the active work offset by the toolbar's step button and by index: the zero point,
// NULLC, the captions and pictures, the protocol line, and what happens to the view.
#include "components/SpeedButton.h"
#include "tests/ui/main/LeftPanelFixture.h"

namespace {
using qvtest::LeftPanelTest;
using WorkOffsetSelection = LeftPanelTest;

TEST_F(WorkOffsetSelection, StepButtonCyclesThroughTheSixOffsets) {
  for (int n = 0; n < 6; ++n) ParamTable[P::N1X + 4 * n].value = 1000 * (n + 1);
  ActiveWorkOffset = 0;
  const size_t mark = Mark();
  const int32_t expected[] = {1, 2, 3, 4, 5, 0};
  for (int32_t n : expected) {
    W().PanX = 5;
    W().ZoomFactor = 3;
    W().OrbitWasOn = 1;
    W().bMultipleZeroClick();
    EXPECT_EQ(ActiveWorkOffset, n);
    EXPECT_EQ(ParamTable[P::NULLC].value, n);
    EXPECT_EQ(ParamTable[P::UX].value, 1000 * (n + 1));
    EXPECT_EQ(ActiveZeroX, 1000 * (n + 1));
    EXPECT_EQ(W().bMultipleZero->Caption(), QStringLiteral("G%1").arg(54 + n));
    EXPECT_TRUE(Shown(W().bG[n]));
    EXPECT_TRUE(LoggedSince(mark, "Nullpunkt-Button G" + std::to_string(54 + n)));
    EXPECT_EQ(W().PanX, 0);
    EXPECT_EQ(W().ZoomFactor, 1.0);
    EXPECT_EQ(W().OrbitWasOn, 0);
    EXPECT_EQ(W().PreviewBusy, 0);
  }
  EXPECT_EQ(ParamsModified, 1);
}

TEST_F(WorkOffsetSelection, ByIndexWithMachineCoordinatesAndARunningJob) {
  ParamTable[P::UX].value = 5000;
  W().bG[1]->show();
  W().PanX = 5;
  W().SelectWorkOffset(6);
  EXPECT_EQ(W().bMultipleZero->Caption(), "G53");
  EXPECT_EQ(ParamTable[P::UX].value, 0);
  EXPECT_EQ(ParamTable[P::NULLC].value, 6);
  EXPECT_TRUE(protocol.Has("Nullpunkt-Button G53"));
  EXPECT_TRUE(Shown(W().bG[1]));  // no picture for G53
  EXPECT_EQ(W().PanX, 5);         // the view stays
  // A change while a job runs keeps the orbit mark.
  W().JobRunning = 1;
  W().OrbitWasOn = 1;
  W().SelectWorkOffset(3);
  EXPECT_EQ(W().OrbitWasOn, 1);
  EXPECT_EQ(W().bMultipleZero->Caption(), "G57");
  W().JobRunning = 0;
}

}  // namespace
