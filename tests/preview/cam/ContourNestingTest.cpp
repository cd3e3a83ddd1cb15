/*
 * Checks DetectNesting and ScaleCamModel on contours built by the search stages. Build order
 * matters: ReadModel, SearchContours, StartContoursAtLongest and NumberCamElements run before
 * DetectNesting, which fills Depth, Parent and ParentSize on contour, path and line records.
 */
#include "preview/cam/CamScaling.h"
#include "preview/cam/ContourNesting.h"
#include "preview/cam/ContourSearch.h"
#include "preview/cam/ContourShaping.h"
#include "tests/preview/cam/CamTestSupport.h"

namespace {

using qvtest::Seg;

class ContourNesting : public qvtest::CamTest {};

TEST_F(ContourNesting, AHoleInAPartInAFrameAndAContourOnTheFrameEdge) {
  Square(1, 0, 0, 100);     // frame
  Square(1, 10, 10, 80);    // part
  Square(1, 40, 40, 20);    // hole
  Polyline(1, {{0, 20}, {5, 20}, {5, 30}, {0, 30}, {0, 20}});  // on the frame's left edge
  Polyline(1, {{45, 45}, {50, 50}, {55, 45}});                 // a path in the hole
  Polyline(1, {{20, 20}, {30, 25}});                           // a single line in the part
  ReadModel();
  SearchContours();
  StartContoursAtLongest();
  NumberCamElements();
  DetectNesting();
  const auto c = qvtest::ContourRecords(1);
  ASSERT_EQ(c.size(), 4u);
  struct Want {
    int32_t depth, parent;
  };
  // The frame is at depth 0. The part inside it is at depth 1 under 1, and the hole at depth 2
  // under 2. The small contour on the frame's left edge stays at depth 0 with parent 0.
  const Want want[] = {{0, 0}, {1, 1}, {2, 2}, {0, 0}};
  for (size_t i = 0; i < c.size(); ++i) {
    EXPECT_EQ(c[i]->Depth, want[i].depth) << "contour " << i;
    EXPECT_EQ(c[i]->Parent, want[i].parent) << "contour " << i;
  }
  EXPECT_EQ(c[2]->ParentSize, 160);
  const CamPath* path = CamModel.Rows[1].Paths->Next;
  // The path inside the hole (contour 3) sits one level deeper at 3. The single line inside the
  // part (contour 2) gets depth 2 and parent 2.
  EXPECT_EQ(path->Depth, 3);
  EXPECT_EQ(path->Parent, 3);
  const CamLine* single = CamModel.Rows[1].Lines->Next;
  EXPECT_EQ(single->Depth, 2);
  EXPECT_EQ(single->Parent, 2);
}

TEST_F(ContourNesting, ScalingHalvesWithTruncationTowardZero) {
  Set(P::KMSKALIERENX, 500);
  Polyline(1, {{-3, 7}, {3, -7}, {9, 9}, {-3, 7}});
  Polyline(1, {{-5, 1}, {5, 1}});
  ReadModel();
  SearchContours();
  ScaleCamModel(500, 0);
  const CamLine* first = CamModel.Rows[1].Contours->Next->First;
  // Scaling by 500 halves each integer end and truncates toward zero: -3 gives -1, 3 gives 1 and 9
  // gives 4. The exact start keeps -1.5.
  EXPECT_EQ(qvtest::RingSegs(first), (std::vector<Seg>{{-1, 7, 1, -7}, {1, -7, 4, 9}, {4, 9, -1, 7}}));
  EXPECT_EQ(first->ExactX1, -1.5);
  EXPECT_EQ(qvtest::SingleLines(1), (std::vector<Seg>{{-2, 1, 2, 1}}));
}

}  // namespace
