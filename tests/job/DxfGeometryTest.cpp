/*
 * Tests how the DXF reader turns geometry into micrometre cuts. Each case is read as a format 8
 * file made of an ENTITIES section, and its pen-down records are compared with counts, end points
 * or radii. Some tests call the geometry helpers directly: removal of doubled spline joints, and
 * Catmull-Rom sampling. Warnings are checked in two places, DxfLoadNotice and the QUORVEX.DXFLOG
 * file in the test directory.
 */
#include <cmath>
#include <string>
#include <vector>

#include "job/readers/DxfGeometry.h"
#include "job/readers/DxfReader.h"
#include "tests/job/DxfTestFiles.h"
#include "tests/job/ReaderTestRecords.h"

namespace {
using qvtest::DxfEntities;
using qvtest::DxfLines;
using qvtest::Row;

class DxfGeometry : public qvtest::ReaderTest {
 protected:
  // Wraps the groups in an ENTITIES section with the EOF marker and reads them as g.dxf in format
  // 8.
  void ReadEntities(const std::string& groups) { Read(8, "g.dxf", DxfEntities(groups)); }
  // Planar distance of a record from a point, both in micrometres.
  static double Dist(const Row& r, double x, double y) { return std::hypot(r.v1 - x, r.v2 - y); }
};

TEST_F(DxfGeometry, ChordCountsOfCirclesAndArcs) {
  struct Case {
    const char* what;
    std::string groups;
    size_t chords;
  } cases[] = {
      {"radius 10", qvtest::DxfCircle(0, 0, 10), 315},  // chord 200 um: asin(0.02)
      {"radius 0.1 raised to 16", qvtest::DxfCircle(0, 0, 0.1), 16},
      {"arc 350 to 10 through 0", DxfLines({"0", "ARC", "10", "0", "20", "0", "40", "10", "50", "350", "51", "10"}),
       17},  // 20 degrees of 315 per circle
      {"equal angles: full circle", DxfLines({"0", "ARC", "10", "0", "20", "0", "40", "10", "50", "30", "51", "30"}), 315},
      {"radius too large", qvtest::DxfCircle(0, 0, 1000000), 0},
      {"radius zero", qvtest::DxfCircle(0, 0, 0), 0},
  };
  for (const Case& c : cases) {
    ReadEntities(c.groups);
    const auto cuts = qvtest::CutRows();
    // The first pen-down record is the plunge at the arc's start.
    EXPECT_EQ(cuts.empty() ? 0 : cuts.size() - 1, c.chords) << c.what;
  }
}

TEST_F(DxfGeometry, ArcRunsCounterClockwiseFromItsStartAngle) {
  ReadEntities(DxfLines({"0", "ARC", "10", "0", "20", "0", "40", "10", "50", "350", "51", "10"}));
  const auto rows = qvtest::JobRows();
  EXPECT_NEAR(Dist(rows[0], 10000 * std::cos(-10 * M_PI / 180), 10000 * std::sin(-10 * M_PI / 180)), 0, 1e-6);
  const auto cuts = qvtest::CutRows();
  // A counter-clockwise run from 350 to 10 degrees passes 0 degrees near (10000, 0). Running
  // clockwise would instead reach x of about -10000 at its middle.
  EXPECT_GT(cuts[cuts.size() / 2].v2, -600);  // passes 0 degrees on the right
  EXPECT_GT(cuts[cuts.size() / 2].v1, 9900);
  EXPECT_NEAR(Dist(cuts.back(), 10000 * std::cos(10 * M_PI / 180), 10000 * std::sin(10 * M_PI / 180)), 0, 1e-6);
}

// A polyline of two vertices 10 units apart in +X with the given bulge on the first.
std::string BulgePolyline(const char* bulge) {
  // The bulge group 42 sits on the first vertex, so it shapes the one segment from (0,0) to
  // (10,0).
  return DxfLines({"0", "POLYLINE", "70", "0", "0", "VERTEX", "10", "0", "20", "0", "42", bulge, "0", "VERTEX", "10",
                   "10", "20", "0", "0", "SEQEND"});
}

TEST_F(DxfGeometry, BulgesGiveArcsOnTheirSide) {
  struct Case {
    const char* bulge;
    double startX, endX;  // micrometres
    double midY;          // the sign of the arc's middle
    double halfWidth;  // of the arc's extent in X
  } cases[] = {
      {"1", 0, 10000, -5000, 5000},  // below the chord, from the first vertex
      {"-1", 10000, 0, 5000, 5000},  // above the chord, from the second vertex back
      {"2", 0, 10000, -10000, 6250}, // more than a half circle
      {"-2", 10000, 0, 10000, 6250},
  };
  for (const Case& c : cases) {
    ReadEntities(BulgePolyline(c.bulge));
    const auto rows = qvtest::JobRows();
    const auto cuts = qvtest::CutRows();
    ASSERT_GT(cuts.size(), 10u) << c.bulge;
    EXPECT_NEAR(rows[0].v1, c.startX, 1e-6) << c.bulge;
    EXPECT_NEAR(cuts.back().v1, c.endX, 1e-6) << c.bulge;
    double extreme = 0;
    // Keeps the Y of largest magnitude with its sign, so the sign shows which side of the chord
    // the arc lies on.
    for (const Row& r : cuts) extreme = std::fabs(r.v2) > std::fabs(extreme) ? r.v2 : extreme;
    EXPECT_NEAR(extreme, c.midY, 20) << c.bulge;
    double maxX = 0;
    for (const Row& r : cuts) maxX = std::max(maxX, r.v1);
    // The chord's middle is at x 5000, so the largest X minus 5000 is how far the arc reaches past
    // the middle. That equals the radius once the arc is at least a half circle.
    EXPECT_NEAR(maxX - 5000, c.halfWidth, 20) << c.bulge;
  }
}

TEST_F(DxfGeometry, PolylinesOpenAndClosed) {
  // Four vertices as 10/20 pairs: (0,0), (10,0), (10,10) and (0,10).
  const std::string square = "10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n10\n10\n0\n20\n10\n";
  struct Case {
    const char* what;
    std::string groups;
    std::vector<std::pair<double, double>> cuts;
  } cases[] = {
      {"closed LWPOLYLINE", "0\nLWPOLYLINE\n90\n4\n70\n1\n" + square,
       {{10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}}},
      {"open LWPOLYLINE", "0\nLWPOLYLINE\n90\n4\n70\n0\n" + square, {{10000, 0}, {10000, 10000}, {0, 10000}}},
      {"closed POLYLINE",
       DxfLines({"0", "POLYLINE", "70", "1", "0", "VERTEX", "10", "0", "20", "0", "0", "VERTEX", "10", "10", "20", "0",
                 "0", "VERTEX", "10", "10", "20", "10", "0", "SEQEND"}),
       {{10000, 0}, {10000, 10000}, {0, 0}}},
  };
  for (const Case& c : cases) {
    ReadEntities(c.groups);
    std::vector<std::pair<double, double>> got;
    for (const Row& r : qvtest::CutRows()) got.push_back({r.v1, r.v2});
    EXPECT_EQ(got, c.cuts) << c.what;
    bool cutSeen = false, liftBetween = false;
    // Any pen-up record that comes after the first cut while cuts still remain would mean the
    // polyline was split into several strokes.
    size_t cutsLeft = qvtest::CutRows().size();
    for (const Row& r : qvtest::JobRows()) {
      if (r.type != 0) continue;
      if (!r.up) cutSeen = true, --cutsLeft;
      else if (cutSeen && cutsLeft > 0) liftBetween = true;
    }
    EXPECT_FALSE(liftBetween) << c.what << ": one stroke";
  }
}

TEST_F(DxfGeometry, PointIsAOneMicrometreCut) {
  ReadEntities(DxfLines({"0", "POINT", "10", "3", "20", "4"}));
  // The point becomes a move to 3000/4000, a plunge, a 1 µm cut in both X and Y to 3001/4001, and
  // a lift, all with tool 1.
  EXPECT_EQ(qvtest::JobRows(), (std::vector<Row>{{0, true, 1, 3000, 4000}, {0, false, 1, 3000, 4000},
                                                 {0, false, 1, 3001, 4001}, {0, true, 1, 3001, 4001}}));
}

TEST_F(DxfGeometry, EllipseIsACircularArcWithAWarning) {
  // Major axis 10 along X, ratio 0.5, the whole ellipse: a circle of the major radius.
  ReadEntities(DxfLines({"0", "ELLIPSE", "10", "0", "20", "0", "11", "10", "21", "0", "40", "0.5", "41", "0", "42",
                         "6.283185307179586"}));
  const auto cuts = qvtest::CutRows();
  ASSERT_FALSE(cuts.empty());
  // A ratio of 0.5 is drawn at the major radius, so every cut lies 10000 µm from the centre.
  for (const Row& r : cuts) EXPECT_NEAR(std::hypot(r.v1, r.v2), 10000, 1e-6);
  EXPECT_NE(DxfLoadNotice.find("ellipses"), std::string::npos);
  EXPECT_NE(qvtest::ReadFile(dir_ + "QUORVEX.DXFLOG").find("*** ELLIPSE ( 0.000 / 0.000 ) drawn as a circular arc"),
            std::string::npos);
  // A quarter around 90 degrees takes the minor radius.
  ReadEntities(DxfLines({"0", "ELLIPSE", "10", "0", "20", "0", "11", "10", "21", "0", "40", "0.5", "41", "1.0", "42",
                         "2.0"}));
  // Parameters 1.0 to 2.0 radians lie around 90 degrees, so this quarter is drawn at the minor
  // radius of 5 units, which is 5000 µm.
  for (const Row& r : qvtest::CutRows()) EXPECT_NEAR(std::hypot(r.v1, r.v2), 5000, 1e-6);
  ReadEntities(DxfLines({"0", "ELLIPSE", "10", "0", "20", "0", "11", "10", "21", "0", "40", "1", "41", "0", "42", "6.3"}));
  EXPECT_TRUE(DxfLoadNotice.empty()) << "a circle drawn as a circle needs no warning";
}

std::string ControlSpline(int degree, int flags, const std::vector<std::pair<double, double>>& points) {
  // Group 70 holds the flags (1 closes the spline), 71 the degree, 73 the control-point count, and
  // 74 a fit-point count of 0. Each point gets a Z of 0.
  std::string s = DxfLines({"0", "SPLINE", "70", std::to_string(flags), "71", std::to_string(degree), "73",
                            std::to_string(points.size()), "74", "0"});
  for (auto [x, y] : points) s += "10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n30\n0\n";
  return s;
}

TEST_F(DxfGeometry, ControlPointSplinesAsBezierChains) {
  struct Case {
    const char* what;
    std::string groups;
    size_t lines;
    std::pair<double, double> end;
    bool warned;
  } cases[] = {
      {"short cubic is one line", ControlSpline(3, 0, {{0, 0}, {0.05, 0.05}, {0.05, 0.05}, {0.1, 0.1}}), 1, {100, 100}, false},
      {"cubic of one segment", ControlSpline(3, 0, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}), 64, {10000, 0}, false},
      {"doubled joint removed", ControlSpline(3, 0, {{0, 0}, {0, 0.1}, {0.1, 0.1}, {0.1, 0}, {0.1, 0}, {0.1, 0.05}, {0.15, 0}, {0.15, 0.1}}),
       2, {150, 100}, true},
      {"closed cubic ends at its start", ControlSpline(3, 1, {{0, 0}, {0.05, 0}, {0.1, 0}, {0.1, 0.1}, {0.05, 0.1}, {0, 0.1}}),
       2, {0, 0}, true},
      {"quadratic", ControlSpline(2, 0, {{0, 0}, {5, 10}, {10, 0}}), 64, {10000, 0}, false},
  };
  for (const Case& c : cases) {
    ReadEntities(c.groups);
    const auto cuts = qvtest::CutRows();
    EXPECT_EQ(cuts.size(), c.lines) << c.what;
    ASSERT_FALSE(cuts.empty()) << c.what;
    EXPECT_NEAR(cuts.back().v1, c.end.first, 1e-6) << c.what;
    EXPECT_NEAR(cuts.back().v2, c.end.second, 1e-6) << c.what;
    EXPECT_EQ(!DxfLoadNotice.empty(), c.warned) << c.what;
  }
}

TEST_F(DxfGeometry, JointRemovalStopsAtTheFirstJointThatDiffers) {
  // The joint at index 3 is doubled and is removed by shifting the later points down, so p[4]
  // becomes (4,0). The next joint, (5,0) against (6,0), differs, so the doubled (7,0) pair further
  // on is left alone.
  DxfPoint2 p[10] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {7, 0}};
  EXPECT_EQ(RemoveDoubledCubicJoints(p, 10), 1);
  EXPECT_EQ(p[4].X, 4);
  DxfPoint2 q[6] = {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 0}, {4, 0}};
  EXPECT_EQ(RemoveDoubledQuadraticJoints(q, 6), 1);
}

std::string FitSpline(const std::vector<std::pair<double, double>>& fit) {
  // Degree 3 with no control points; the fit points use codes 11, 21 and 31.
  std::string s = DxfLines({"0", "SPLINE", "71", "3", "73", "0", "74", std::to_string(fit.size())});
  for (auto [x, y] : fit) s += "11\n" + std::to_string(x) + "\n21\n" + std::to_string(y) + "\n31\n0\n";
  return s;
}

TEST_F(DxfGeometry, FitPointSplinesPassThroughTheirPoints) {
  ReadEntities(FitSpline({{0, 0}, {5, 5}, {10, 0}, {15, 5}}));
  const auto cuts = qvtest::CutRows();
  // Two samples per unit of span length; each span ends on its fit point.
  bool hitsMiddle = false;
  for (const Row& r : cuts) hitsMiddle = hitsMiddle || Dist(r, 5000, 5000) < 1e-3 || Dist(r, 10000, 0) < 1e-3;
  EXPECT_TRUE(hitsMiddle);
  EXPECT_NEAR(Dist(cuts.back(), 15000, 5000), 0, 1e-3);
  // Each span is about 7.07 units long. At two samples per unit that is about 14 samples per span,
  // and three spans give more than 40.
  EXPECT_GT(cuts.size(), 40u);
}

TEST_F(DxfGeometry, ShortFitSplinesBecomeLinesOrNothing) {
  ReadEntities(FitSpline({{0, 0}, {3, 4}}));
  // Two fit points give one straight cut from (0,0) to (3,4), with tool 1 and a log line. A single
  // fit point below gives nothing.
  EXPECT_EQ(qvtest::CutRows(), (std::vector<Row>{{0, false, 1, 3000, 4000}}));
  EXPECT_NE(qvtest::ReadFile(dir_ + "QUORVEX.DXFLOG").find("SPLINE with 2 fit points drawn as straight lines"),
            std::string::npos);
  ReadEntities(FitSpline({{1, 1}}));
  EXPECT_TRUE(qvtest::CutRows().empty());
}

TEST_F(DxfGeometry, CatmullRomSamplesInSinglePrecision) {
  const DxfPoint2 p = CatmullRomPoint(0.1, {0, 0}, {1, 0}, {2, 0}, {3, 0});
  const float t = 0.1f;
  // For evenly spaced collinear points the curve point is 1 + t. The test expects t rounded to
  // float before the sum, which gives a value different from 1.1.
  EXPECT_DOUBLE_EQ(p.X, 0.5 * (2 + 2 * static_cast<double>(t)));
  EXPECT_NE(p.X, 1.1);
}

TEST_F(DxfGeometry, HugeArcIsBoundedAndNamed) {
  // With KR at 10, a radius of 999999 units is capped at kDxfMaxChords chords plus the plunge
  // record, and the cap is logged as "chords only". The radius-1000000 case above gave no chords
  // at all.
  ParamTable[P::KR].value = 10;
  ReadEntities(qvtest::DxfCircle(0, 0, 999999));
  EXPECT_EQ(qvtest::CutRows().size(), static_cast<size_t>(kDxfMaxChords) + 1);
  EXPECT_NE(qvtest::ReadFile(dir_ + "QUORVEX.DXFLOG").find("chords only"), std::string::npos);
}

}  // namespace
