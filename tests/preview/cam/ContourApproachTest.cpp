/*
 * Checks the stage that adds lead-in and lead-out moves. The job's contours are built, offset by
 * radius 10 and oriented, and AddApproachMoves then adds moves of length 50. The cases are square
 * corners in both directions with and without plasma, slanted approaches for circle-like contours,
 * holes entered from inside, and the whole engine run with an approach distance of 0.
 */
#include <cmath>

#include "preview/cam/CamGeometry.h"
#include "preview/cam/ContourApproach.h"
#include "preview/cam/ContourCam.h"
#include "preview/cam/ContourOffset.h"
#include "preview/cam/ContourOrientation.h"
#include "tests/preview/cam/CamCorrectionSupport.h"

namespace {

using qvtest::Pt;

// Matches the KMANFAHR value set in SetUp.
constexpr double kLead = 50;

class ContourApproach : public qvtest::CamTest {
 protected:
  // The radius of 10 moves the path 10 outside a square, so a 1000 square centred on (500, 500)
  // gets corners at 510 from the centre in each axis.
  void SetUp() override {
    CamTest::SetUp();
    Set(P::KMRADIUS1, 10);
    Set(P::KMANFAHR, 50);
  }
  // The corrected and oriented contours of the job, with their approach moves.
  static void Correct(bool nesting = false) {
    // The order matters: the offset works on built contours, and approaches are added to the
    // offset and oriented path.
    qvtest::BuildContours(nesting);
    OffsetContours();
    OrientContours(0, 1);
    AddApproachMoves();
  }
  static double Dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }
  // An inserted approach line is recognised by equal integer ends, even though its exact ends
  // differ.
  static bool IsDot(const CamLine& l) { return l.X1 == l.X2 && l.Y1 == l.Y2; }
};

TEST_F(ContourApproach, OuterCornersLeadInAlongTheLineAfterTheSharpestTurn) {
  struct Case {
    int left, plasma;
    int clockwise;
  };
  // The direction is expected to follow KMLINKS1, and plasma (UP) is expected to drop the overrun.
  for (const Case& k : {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 1, 0}, Case{1, 1, 1}}) {
    // Each case starts from an empty model and job holding only its own square.
    FreeCamModel();
    FreeAllJobLists();
    SelectJobParser();
    Square(1, 0, 0, 1000);
    Set(P::KMLINKS1, k.left);
    Set(P::UP, k.plasma);
    Correct();
    const CamContour& c = *qvtest::ContourRecords(1).at(0);
    const CamLine& first = *c.First;
    const CamLine& last = *first.ChainPrev;
    EXPECT_EQ(ContourIsClockwise(c.First, 1), k.clockwise) << k.left;
    // The lead-in runs e along the first line toward a miter corner of the path.
    const double ux = (first.ExactX2 - first.ExactX1) / first.ExactLength;
    const double uy = (first.ExactY2 - first.ExactY1) / first.ExactLength;
    // The point kLead along the first line must be a path corner, such as (-10, -10) or (1010,
    // 1010), since |x - 500| = |y - 500| = 510.
    const double cx = first.ExactX1 + kLead * ux, cy = first.ExactY1 + kLead * uy;
    EXPECT_NEAR(std::fabs(cx - 500) + 0, 510, 1e-6) << k.left << k.plasma;
    EXPECT_NEAR(std::fabs(cy - 500), 510, 1e-6) << k.left << k.plasma;
    // The last line overruns the corner by e, unless plasma is in use.
    EXPECT_NEAR(Dist(last.ExactX2, last.ExactY2, cx, cy), k.plasma ? 0 : kLead, 1e-6) << k.left << k.plasma;
  }
}

TEST_F(ContourApproach, ACircleLikeContourGetsTheSlantedSideApproach) {
  for (int plasma : {0, 1}) {
    FreeCamModel();
    FreeAllJobLists();
    SelectJobParser();
    Set(P::UP, plasma);
    // A 36-sided polygon of radius 1000 has no sharp corner, so the slanted approach is used.
    Closed(1, qvtest::RegularPolygon(0, 0, 1000, 36));
    Correct();
    const CamContour& c = *qvtest::ContourRecords(1).at(0);
    const CamLine& a = *c.First;
    const CamLine& f = *a.ChainNext;
    ASSERT_TRUE(IsDot(a));
    EXPECT_EQ(a.ExactX2, f.ExactX1);
    EXPECT_EQ(a.ExactY2, f.ExactY1);
    // e across and e back along the contour: slanted, from the waste side outside.
    EXPECT_NEAR(a.ExactLength, kLead * std::sqrt(2.0), 1e-6);
    EXPECT_GT(std::hypot(a.ExactX1, a.ExactY1), std::hypot(f.ExactX1, f.ExactY1) + kLead * 0.9);
    EXPECT_NEAR(std::fabs(AngleStep(a.Direction, f.Direction)), qvtest::kPi / 4, 1e-6);
    const CamLine& b = *a.ChainPrev;
    // With plasma, the chain ends on a real contour line at the start point. Without it, a second
    // inserted line of 50 * sqrt(2) leads out from the start away from the centre.
    if (plasma) {
      EXPECT_FALSE(IsDot(b));
      EXPECT_NEAR(Dist(b.ExactX2, b.ExactY2, f.ExactX1, f.ExactY1), 0, 1e-6);
    } else {
      ASSERT_TRUE(IsDot(b));
      EXPECT_EQ(b.ExactX1, f.ExactX1);
      EXPECT_NEAR(b.ExactLength, kLead * std::sqrt(2.0), 1e-6);
      EXPECT_GT(std::hypot(b.ExactX2, b.ExactY2), std::hypot(f.ExactX1, f.ExactY1) + kLead * 0.9);
    }
  }
}

TEST_F(ContourApproach, AHoleLeadsInFromItsInside) {
  Square(1, 0, 0, 1000);
  Square(1, 400, 400, 200);
  // Nesting is on, so Depth tells the hole from the outer square. The hole's path lies at
  // 410..590, and its lead-in must start strictly within it.
  Correct(true);
  for (const CamContour* c : qvtest::ContourRecords(1)) {
    const CamLine& a = *c->First;
    if (c->Depth == 0) {
      EXPECT_FALSE(IsDot(a));  // the corner approach
      continue;
    }
    ASSERT_TRUE(IsDot(a));
    for (double v : {a.ExactX1, a.ExactY1}) {
      EXPECT_GT(v, 410);
      EXPECT_LT(v, 590);
    }
    EXPECT_TRUE(IsDot(*a.ChainPrev));
  }
}

// The full engine runs with search and radii on. The output's "M 500 -10" is the middle of the
// bottom side offset by 10, and it appears only when the approach distance is 0.
TEST_F(ContourApproach, WithoutAnApproachDistanceTheStageDoesNotRun) {
  Set(P::KMSUCHEN, 1);
  Set(P::KMRADIEN, 1);
  Square(1, 0, 0, 1000);
  for (const int32_t lead : {0, 50}) {
    Set(P::KMANFAHR, lead);
    CamCancelled = 0;
    RunContourCam();
    const std::string text = qvtest::ReadFile(dir_ + "part.OPT");
    // The corrected path starts in the middle of its longest side, or at a corner's lead-in.
    EXPECT_EQ(text.find("M 500 -10\r\n") != std::string::npos, lead == 0) << text;
  }
}

}  // namespace
