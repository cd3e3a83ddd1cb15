/*
 * Checks the engine's first stages, in which ReadModel turns job move records into numbered lines
 * in their rows. It covers how pen-down moves become lines, which row each tool number lands in
 * (including renumbered layers), and how TransformCamPoint exactly undoes the mirror and rotation
 * applied by SetJobTransform.
 */
#include <cmath>

#include "tests/preview/cam/CamTestSupport.h"

namespace {

using qvtest::Seg;

class CamReading : public qvtest::CamTest {};

TEST_F(CamReading, PenDownMovesBecomeLinesFromTheCurrentPoint) {
  // The current point starts at (0, 0). The pen-up move to (30, 40) only moves it, so the pen-down
  // move to the same point makes a zero-length line.
  Move(1, 10, 20, false);  // a first pen-down move starts at (0, 0)
  Move(1, 30, 40, true);
  Move(1, 30, 40, false);  // a dot
  AppendJobRecord(JrFeedRates, 1, 2, 3, 0, 1, 1);
  // The feed-rate record adds no line. The 3D move rounds 50.4 to 50 and -60.5 to -61; ids follow
  // the reading order.
  AppendJobRecord(JrMove3D, 50.4, -60.5, 7, 0, 0, 1);
  ReadModel();
  EXPECT_EQ(qvtest::SingleLines(1), (std::vector<Seg>{{0, 0, 10, 20}, {30, 40, 30, 40}, {30, 40, 50, -61}}));
  std::vector<int32_t> ids;
  for (const CamLine* l = CamModel.Rows[1].Lines->Next; l != CamModel.Rows[1].Lines; l = l->Next) ids.push_back(l->Id);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(CamReading, ToolLayersLandInTheRowsOfTheirNewToolNumbers) {
  struct Case {
    int32_t tool, row;
  };
  const Case cases[] = {{1, 1}, {13, 3}, {0, 1}, {20, 1}, {10, 10}, {19, 9}};
  // Each move's x equals its tool number, so finding a line whose end x is that number places the
  // tool in the expected row.
  for (const Case& c : cases) Move(c.tool, c.tool, 0, false);
  ReadModel();
  for (const Case& c : cases) {
    bool found = false;
    for (const Seg& s : qvtest::SingleLines(c.row)) found = found || s[2] == c.tool;
    EXPECT_TRUE(found) << "tool " << c.tool << " in row " << c.row;
  }
  // The first job is dropped so that its lines don't show up in the rows checked next.
  FreeCamModel();
  FreeAllJobLists();
  SelectJobParser();
  // Several layers given one new number share its row.
  Set(P::KMWERK2, 5);
  Move(2, 1, 1, false);
  Move(5, 2, 2, false);
  ReadModel();
  EXPECT_EQ(qvtest::SingleLines(5).size(), 2u);
  EXPECT_EQ(CamModel.Rows[5].Lines->Next->Tool, 5);
  EXPECT_TRUE(qvtest::SingleLines(2).empty());
}

TEST_F(CamReading, TransformUndoesTheReadersMirrorAndRotation) {
  struct Case {
    int spx, spy, turn;
  };
  const Case cases[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 90}, {0, 0, 180}, {0, 0, 270},
                        {1, 0, 90}, {0, 1, 270}, {1, 1, 90}, {1, 0, 270}};
  // EXPECT_EQ rather than a tolerance: every mirror and 90-degree turn combination must return (7,
  // 3) exactly.
  for (const Case& c : cases) {
    Set(P::SPX, c.spx), Set(P::SPY, c.spy), Set(P::NCDREHEN, c.turn);
    double x = 7, y = 3;
    SetJobTransform(x, y);
    TransformCamPoint(x, y);
    EXPECT_EQ(x, 7) << c.spx << c.spy << " " << c.turn;
    EXPECT_EQ(y, 3) << c.spx << c.spy << " " << c.turn;
  }
  // Mirroring x = 0 must not leave a negative zero.
  Set(P::SPX, 1), Set(P::SPY, 0), Set(P::NCDREHEN, 0);
  double x = 0, y = 5;
  TransformCamPoint(x, y);
  EXPECT_FALSE(std::signbit(x));
}

}  // namespace
