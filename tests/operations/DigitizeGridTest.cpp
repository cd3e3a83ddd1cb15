// The digitizing grid's fill of a circle's outside and its transforms.
#include <gtest/gtest.h>

#include <vector>

#include "operations/Digitize.h"
#include "operations/DigitizeGrid.h"
#include "tests/support/TestEnv.h"

namespace {
using Heights = std::vector<std::vector<int32_t>>;

// Checks how FillGridGaps fills the -1 cells of DigitizeGrid and how TransformGrid turns or
// mirrors it, by loading the global grid directly and comparing its heights and limits. SetGrid
// resets the whole grid first, so each test starts from a known state. It then derives the upper
// limits from the lower ones: with 5 columns and stepX 1000, maxX becomes 0 + 4 * 1000 = 4000.
void SetGrid(const Heights& h, int32_t minX, int32_t stepX, int32_t minY, int32_t stepY) {
  DigitizeGridData& g = DigitizeGrid;
  g = DigitizeGridData{};
  g.rows = static_cast<int32_t>(h.size());
  g.columns = static_cast<int32_t>(h[0].size());
  g.heights = h;
  g.minX = minX;
  g.stepX = stepX;
  g.maxX = minX + (g.columns - 1) * stepX;
  g.minY = minY;
  g.stepY = stepY;
  g.maxY = minY + (g.rows - 1) * stepY;
}

// Gap cells hold -1, and each quadrant's gaps take the mean of the two centre-line ends bounding
// it. Top-left is (-3 + -8) / 2 = -5.5, cut to -5; top-right is (-3 + -12) / 2, cut to -7;
// bottom-left is (-16 + -8) / 2 = -12; bottom-right is (-16 + -12) / 2 = -14. The -1 cells next to
// the centre lines are filled the same way.
TEST(FillGridGaps, QuadrantsTakeTheMeanOfTheCentreLineEndsRoundedTowardsZero) {
  SetGrid({{-1, -1, -3, -1, -1},
           {-1, -5, -6, -7, -1},
           {-8, -9, -10, -11, -12},
           {-1, -13, -14, -15, -1},
           {-1, -1, -16, -1, -1}},
          0, 1000, 0, 1000);
  FillGridGaps();
  const Heights expected = {{-5, -5, -3, -7, -7},
                            {-5, -5, -6, -7, -7},
                            {-8, -9, -10, -11, -12},
                            {-12, -13, -14, -15, -14},
                            {-12, -12, -16, -14, -14}};
  EXPECT_EQ(DigitizeGrid.heights, expected);
}

// The gaps at the top and right of the centre lines first copy the 5 next to them. Only then are
// the corners averaged, so bottom-left gets (7 + 4) / 2 = 5 and bottom-right gets (7 + 5) / 2 = 6.
TEST(FillGridGaps, GapsOnTheCentreLinesTakeTheirInnerNeighbourFirst) {
  SetGrid({{-1, -1, -1}, {4, 5, -1}, {-1, 7, -1}}, 0, 1000, 0, 1000);
  FillGridGaps();
  const Heights expected = {{4, 5, 5}, {4, 5, 5}, {5, 7, 6}};
  EXPECT_EQ(DigitizeGrid.heights, expected);
}

struct TransformCase {
  int32_t kind;
  Heights heights;
  int32_t minX, maxX, minY, maxY;
};

class TransformGridCases : public testing::TestWithParam<TransformCase> {};

// Each case starts from 2 rows by 3 columns with steps 1000 and 500. Kind 0 turns the grid half
// round in place. Kinds 1 and 2 add a mirrored copy after or before it in X, and kinds 3 and 4 do
// the same in Y; each moves only the limit on that side and keeps the steps.
TEST_P(TransformGridCases, GivesTheHeightsAndTheNewLimits) {
  const TransformCase& c = GetParam();
  SetGrid({{1, 2, 3}, {4, 5, 6}}, 0, 1000, 0, 500);
  PointCounter = 0;
  TransformGrid(c.kind);
  const DigitizeGridData& g = DigitizeGrid;
  EXPECT_EQ(g.heights, c.heights);
  EXPECT_EQ(g.rows, static_cast<int32_t>(c.heights.size()));
  EXPECT_EQ(g.columns, static_cast<int32_t>(c.heights[0].size()));
  EXPECT_EQ(g.minX, c.minX);
  EXPECT_EQ(g.maxX, c.maxX);
  EXPECT_EQ(g.minY, c.minY);
  EXPECT_EQ(g.maxY, c.maxY);
  EXPECT_EQ(g.stepX, 1000);
  EXPECT_EQ(g.stepY, 500);
  // Only the mirroring kinds set PointCounter to 999999999; kind 0 leaves the 0 written above.
  EXPECT_EQ(PointCounter, c.kind == 0 ? 0 : 999999999);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TransformGridCases,
    testing::Values(TransformCase{0, {{6, 5, 4}, {3, 2, 1}}, 0, 2000, 0, 500},
                    TransformCase{1, {{1, 2, 3, 2, 1}, {4, 5, 6, 5, 4}}, 0, 4000, 0, 500},
                    TransformCase{2, {{3, 2, 1, 2, 3}, {6, 5, 4, 5, 6}}, -2000, 2000, 0, 500},
                    TransformCase{3, {{1, 2, 3}, {4, 5, 6}, {1, 2, 3}}, 0, 2000, 0, 1000},
                    TransformCase{4, {{4, 5, 6}, {1, 2, 3}, {4, 5, 6}}, 0, 2000, -500, 500}),
    qvtest::CaseIndexName);

// Every kind leaves a single row or column as it is, even kind 0, which on a larger grid would
// reverse {1, 2, 3}.
TEST(TransformGrid, LeavesAGridOfOneRowOrColumnAlone) {
  for (const Heights& h : {Heights{{1, 2, 3}}, Heights{{1}, {2}, {3}}}) {
    SetGrid(h, 0, 1000, 0, 1000);
    for (int32_t kind = 0; kind <= 4; ++kind) TransformGrid(kind);
    EXPECT_EQ(DigitizeGrid.heights, h);
  }
}

}  // namespace
