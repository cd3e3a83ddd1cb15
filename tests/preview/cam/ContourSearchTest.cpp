#include "preview/cam/ContourSearch.h"
#include "tests/preview/cam/CamTestSupport.h"

namespace {

using qvtest::Seg;
using Ring = std::vector<Seg>;

class ContourSearch : public qvtest::CamTest {};

TEST_F(ContourSearch, SnapWindowIncludesItsEdge) {
  // 40 file units per millimetre: KMFANG 100 gives a window of 4 units.
  Set(P::MA, 1);
  Set(P::KMFANG, 100);
  EXPECT_EQ(CamSnapDistance(), 4);
  struct Case {
    int gapX, gapY;
    size_t contours, paths;
  };
  const Case cases[] = {{0, 0, 1, 0}, {4, 4, 1, 0}, {-4, 4, 1, 0}, {5, 0, 0, 1}, {0, 5, 0, 1}};
  for (const Case& c : cases) {
    FreeCamModel();
    FreeAllJobLists();
    SelectJobParser();
    // A triangle whose last line ends beside its start.
    Polyline(1, {{0, 0}, {100, 0}, {50, 80}, {double(c.gapX), double(c.gapY)}});
    ReadModel();
    SearchContours();
    EXPECT_EQ(qvtest::Contours(1).size(), c.contours) << c.gapX << "," << c.gapY;
    EXPECT_EQ(qvtest::Paths(1).size(), c.paths) << c.gapX << "," << c.gapY;
    if (c.contours == 1) {
      const CamLine* first = CamModel.Rows[1].Contours->Next->First;
      EXPECT_EQ(first->ExactX1, first->Prev->ExactX2);
      EXPECT_EQ(first->ExactY1, first->Prev->ExactY2);
    }
  }
}

TEST_F(ContourSearch, WithoutSnapOnlyExactEndsJoin) {
  Polyline(1, {{0, 0}, {10, 0}});
  Polyline(1, {{10, 1}, {20, 1}});  // one unit off: no join
  Polyline(1, {{20, 1}, {30, 1}});  // exact: joins the line before
  ReadModel();
  SearchContours();
  EXPECT_EQ(qvtest::Paths(1), (std::vector<Ring>{{{10, 1, 20, 1}, {20, 1, 30, 1}}}));
  EXPECT_EQ(qvtest::SingleLines(1), (std::vector<Seg>{{0, 0, 10, 0}}));
}

TEST_F(ContourSearch, ReversedAndSnappedCandidatesAreTurnedAndMoved) {
  Set(P::KMFANG, 3);  // 3 units at micrometres
  Polyline(1, {{0, 0}, {10, 0}});
  Polyline(1, {{20, 0}, {10, 0}});      // exact but reversed
  Polyline(1, {{22, 10}, {21, 2}});     // reversed, its end within the window of (20, 0)
  ReadModel();
  SearchContours();
  EXPECT_EQ(qvtest::Paths(1), (std::vector<Ring>{{{0, 0, 10, 0}, {10, 0, 20, 0}, {20, 0, 22, 10}}}));
  const CamLine* last = CamModel.Rows[1].Paths->Next->First->Prev;
  EXPECT_EQ(last->ExactX1, 20);
  EXPECT_EQ(last->ExactY1, 0);
}

TEST_F(ContourSearch, ThreeLinesInOnePointTakeTheFirstInListOrder) {
  Polyline(1, {{0, 0}, {10, 0}});
  Polyline(1, {{10, 0}, {10, 10}});
  Polyline(1, {{10, 0}, {20, 0}});
  ReadModel();
  SearchContours();
  EXPECT_EQ(qvtest::Paths(1), (std::vector<Ring>{{{0, 0, 10, 0}, {10, 0, 10, 10}}}));
  EXPECT_EQ(qvtest::SingleLines(1), (std::vector<Seg>{{10, 0, 20, 0}}));
}

TEST_F(ContourSearch, TwoLinesNeverCloseAndChainsGrowAtBothEnds) {
  Polyline(1, {{0, 0}, {10, 0}, {0, 0}});  // a back-and-forth
  Polyline(2, {{10, 0}, {10, 10}});        // the middle of a path, read first
  Polyline(2, {{0, 0}, {10, 0}});
  Polyline(2, {{10, 10}, {0, 10}});
  Polyline(3, {{5, 5}, {6, 6}});           // a single line alone in its row
  ReadModel();
  SearchContours();
  EXPECT_TRUE(qvtest::Contours(1).empty());
  EXPECT_EQ(qvtest::Paths(1).size(), 1u);
  EXPECT_EQ(qvtest::Paths(2), (std::vector<Ring>{{{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}}}));
  EXPECT_EQ(qvtest::SingleLines(3), (std::vector<Seg>{{5, 5, 6, 6}}));
  // After the search every line is free and its list ring is its chain ring.
  const CamLine* first = CamModel.Rows[2].Paths->Next->First;
  const CamLine* l = first;
  do {
    EXPECT_EQ(l->Used, 0);
    EXPECT_EQ(l->Next, l->ChainNext);
    l = l->Next;
  } while (l != first);
}

}  // namespace
