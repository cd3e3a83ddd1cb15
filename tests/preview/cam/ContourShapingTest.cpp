/*
 * Checks the stages that shape contours after the search. Shape runs them in a fixed order: read,
 * search, collinear merge, start at the longest line, then start at a touch point. What the last
 * two change depends on OEM, so the tests compare the whole ring of segments from First.
 */
#include "preview/cam/ContourSearch.h"
#include "preview/cam/ContourShaping.h"
#include "tests/preview/cam/CamTestSupport.h"

namespace {

using qvtest::Seg;
using Ring = std::vector<Seg>;

class ContourShaping : public qvtest::CamTest {
 protected:
  void Shape() {
    ReadModel();
    SearchContours();
    MergeContoursCollinear();
    StartContoursAtLongest();
    StartContoursAtTouch();
  }
};

TEST_F(ContourShaping, ASquareStartsInTheMiddleOfItsFirstLongestSide) {
  Square(1, 0, 0, 10);
  Shape();
  // The first longest side, (0,0) to (10,0), is split at (5,0). The ring then has five lines
  // starting there.
  EXPECT_EQ(qvtest::Contours(1),
            (std::vector<Ring>{{{5, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}, {0, 0, 5, 0}}}));
  const CamLine* first = CamModel.Rows[1].Contours->Next->First;
  // The chain ring on the exact points matches the list ring segment for segment.
  EXPECT_EQ(qvtest::RingSegs(first, true), qvtest::Contours(1)[0]);
  EXPECT_EQ(first->ExactX1, 5);
}

TEST_F(ContourShaping, OemModesMergeCollinearLinesAndStartAtTheLongestOrTheTouch) {
  struct Case {
    int oem;
    Ring want;
  };
  // With OEM 0 the pieces at (5,0) stay apart and the ring starts in the middle of the longest
  // side, at (10,15). With OEM 5 and 8 the bottom pieces merge into one line and the ring starts
  // at the corner (10,0).
  const Case cases[] = {
      {0, {{10, 15, 10, 30}, {10, 30, 0, 30}, {0, 30, 0, 0}, {0, 0, 5, 0}, {5, 0, 10, 0}, {10, 0, 10, 15}}},
      {5, {{10, 0, 10, 30}, {10, 30, 0, 30}, {0, 30, 0, 0}, {0, 0, 10, 0}}},
      {8, {{10, 0, 10, 30}, {10, 30, 0, 30}, {0, 30, 0, 0}, {0, 0, 10, 0}}},
  };
  for (const Case& c : cases) {
    FreeCamModel();
    FreeAllJobLists();
    SelectJobParser();
    Set(P::OEM, c.oem);
    Polyline(1, {{0, 0}, {5, 0}, {10, 0}, {10, 30}, {0, 30}, {0, 0}});
    Shape();
    EXPECT_EQ(qvtest::Contours(1), (std::vector<Ring>{c.want})) << "OEM " << c.oem;
  }
}

TEST_F(ContourShaping, TouchStartSplitsTheFirstLineThatMeetsAnotherElement) {
  Set(P::OEM, 8);
  Square(1, 0, 0, 10);
  // This line crosses the square's bottom side at (5,0). Under OEM 8 that side is split there, and
  // the ring starts at the crossing.
  Polyline(1, {{5, -5}, {5, 5}});
  Shape();
  ASSERT_EQ(qvtest::Contours(1).size(), 1u);
  const CamLine* first = CamModel.Rows[1].Contours->Next->First;
  EXPECT_EQ(qvtest::RingSegs(first).size(), 5u);
  EXPECT_EQ(first->ExactX1, 5);
  EXPECT_EQ(first->ExactY1, 0);
  EXPECT_EQ(first->ExactX2, 10);
  EXPECT_EQ(first->Prev->ExactX2, 5);
  EXPECT_EQ(first->Prev->ExactX1, 0);
}

TEST_F(ContourShaping, SmallLoopsAreCutAndEveryElementNumbered) {
  Polyline(1, {{0, 0}, {10, 0}, {8, 2}, {8, -2}, {20, -2}, {20, 20}, {0, 20}, {0, 0}});
  Polyline(1, {{50, 50}, {60, 50}, {60, 60}});
  ReadModel();
  SearchContours();
  SimplifyContours();
  NumberCamElements();
  // The loop through (10,0) is cut, so the ring goes straight from (0,0) to (8,2).
  EXPECT_EQ(qvtest::Contours(1), (std::vector<Ring>{{{0, 0, 8, 2}, {8, 2, 8, -2}, {8, -2, 20, -2}, {20, -2, 20, 20},
                                                     {20, 20, 0, 20}, {0, 20, 0, 0}}}));
  const CamLine* first = CamModel.Rows[1].Contours->Next->First;
  EXPECT_EQ(first->Next->Id, 2);
  EXPECT_EQ(first->Prev->Id, 6);
  EXPECT_EQ(first->Prev->ChainId, 6);
  // Numbering gives the contour's lines ids 1 to 6 in ring order. The path gets Id 1, and its two
  // lines get 1 and 2.
  EXPECT_EQ(CamModel.Rows[1].Paths->Next->Id, 1);
  EXPECT_EQ(CamModel.Rows[1].Paths->Next->First->Prev->Id, 2);
}

}  // namespace
