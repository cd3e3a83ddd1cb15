/*
 * Checks DragKnifeCorrection on closed rectangles. KnifePath sets KMSCHLEPPWEG to kKnife and WBD1
 * to the given angle, builds contours in row 1 and runs the correction. It returns the chain lines
 * of the first contour. A swivel step shows up as a dot line of nonzero length, which is how the
 * tests count them.
 */
#include <cmath>

#include "preview/cam/CamLineEdits.h"
#include "preview/cam/DragKnife.h"
#include "tests/preview/cam/CamCorrectionSupport.h"

namespace {

constexpr double kKnife = 10;

class DragKnife : public qvtest::CamTest {
 protected:
  static std::vector<qvtest::ChainLine> KnifePath(int32_t angle) {
    Set(P::KMSCHLEPPWEG, 10);
    Set(P::WBD1, angle);
    qvtest::BuildContours();
    DragKnifeCorrection();
    return qvtest::ChainOf(qvtest::ContourRecords(1).at(0)->First);
  }
};

TEST_F(DragKnife, TheHolderSwivelsInNineStepsAtARightAngle) {
  Closed(1, {{0, 0}, {1000, 0}, {1000, 400}, {0, 400}});
  const std::vector<qvtest::ChainLine> path = KnifePath(30);
  // Three corners are swivelled; the one into the start line is not.
  int swivels = 0;
  for (const auto& l : path) swivels += l.dot && std::hypot(l.x2 - l.x1, l.y2 - l.y1) > 0;
  // Three right-angle corners of nine steps each give 27 swivel lines.
  EXPECT_EQ(swivels, 27);
  // After the start line: nine steps of 10 degrees at the knife offset round the corner.
  const qvtest::ChainLine& start = path[0];
  // The swivel centre lies kKnife back from the end of the start line, along its direction.
  const double cx = start.x2 - kKnife * (start.x2 - start.x1) / std::hypot(start.x2 - start.x1, start.y2 - start.y1);
  const double cy = start.y2 - kKnife * (start.y2 - start.y1) / std::hypot(start.x2 - start.x1, start.y2 - start.y1);
  double previous = std::atan2(start.y2 - start.y1, start.x2 - start.x1);
  for (int k = 1; k <= 9; ++k) {
    const qvtest::ChainLine& s = path[k];
    ASSERT_TRUE(s.dot) << k;
    EXPECT_NEAR(std::hypot(s.x2 - cx, s.y2 - cy), kKnife, 1e-6) << k;
    const double a = std::atan2(s.y2 - cy, s.x2 - cx);
    // Each step turns a tenth of the right angle, π/18, on a circle of radius kKnife.
    EXPECT_NEAR(std::fabs(AngleStep(previous, a)), qvtest::kPi / 18, 1e-6) << k;
    previous = a;
  }
  EXPECT_FALSE(path[10].dot);
  // After the ninth step the cut continues from the last swivel point.
  EXPECT_EQ(path[10].x1, path[9].x2);
}

TEST_F(DragKnife, CollinearLinesAreMergedBeforeTheKnifePass) {
  Closed(1, {{0, 0}, {500, 0}, {1000, 0}, {1000, 400}, {0, 400}});
  const std::vector<qvtest::ChainLine> path = KnifePath(30);
  int bottom = 0;
  for (const auto& l : path)
    if (l.y1 == 0 && l.y2 == 0 && !l.dot) {
      ++bottom;
      // The two 500 pieces were merged, so the bottom is one line of length 1000.
      EXPECT_NEAR(std::fabs(l.x2 - l.x1), 1000, 1e-6);  // shifted forward by d, whole
    }
  EXPECT_EQ(bottom, 1);
}

TEST_F(DragKnife, AKnifeAngleOfZeroGivesNoNaN) {
  Closed(1, {{0, 0}, {1000, 0}, {1000, 400}, {0, 400}});
  for (const auto& l : KnifePath(0))
    for (double v : {l.x1, l.y1, l.x2, l.y2}) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(ScaleRatio(0, 0, 5), 0);
  EXPECT_EQ(ScaleRatio(1, 2, 4), 2);
}

}  // namespace
