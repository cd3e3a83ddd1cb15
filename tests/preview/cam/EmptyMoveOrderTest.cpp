/*
 * Checks OrderEmptyMoves, which links single lines, paths and contours of a row into its order
 * list. Build first runs the search stages and DetectNesting, because the order uses contour
 * depth. Entries walks the circular order list from its Orders head and names each entry by its
 * start x or its contour id and depth. Ordering goes from the current position to the nearest
 * start or end, reversing an element when its end is nearer.
 */
#include "preview/cam/ContourNesting.h"
#include "preview/cam/ContourSearch.h"
#include "preview/cam/ContourShaping.h"
#include "preview/cam/EmptyMoveOrder.h"
#include "tests/preview/cam/CamTestSupport.h"

namespace {

using qvtest::Seg;

// The order list of a row as "L<x1>", "P<id>" or "C<id>(depth)".
std::vector<std::string> Entries(int row) {
  std::vector<std::string> out;
  const CamOrderEntry* s = CamModel.Rows[row].Orders;
  // Orders is a head entry. The walk stops when it comes back to it.
  for (const CamOrderEntry* e = s->Next; e != s; e = e->Next) {
    if (e->Line) out.push_back("L" + std::to_string(e->Line->X1));
    if (e->Path) out.push_back("P" + std::to_string(e->Path->First->X1));
    if (e->Contour) out.push_back("C" + std::to_string(e->Contour->Id) + "(" + std::to_string(e->Contour->Depth) + ")");
  }
  return out;
}

class EmptyMoveOrder : public qvtest::CamTest {
 protected:
  void Build() {
    ReadModel();
    SearchContours();
    StartContoursAtLongest();
    NumberCamElements();
    DetectNesting();
  }
};

TEST_F(EmptyMoveOrder, ALineIsReversedWhenItsFarEndIsNearer) {
  Polyline(1, {{30, 0}, {20, 0}});
  Polyline(1, {{0, 0}, {10, 0}});
  Build();
  OrderEmptyMoves();
  // From the origin, (0,0)-(10,0) comes first. From (10,0) the end at x 20 is nearer than the
  // start at 30, so that line is reversed to run 20 to 30.
  EXPECT_EQ(Entries(1), (std::vector<std::string>{"L0", "L20"}));
  EXPECT_EQ(CamModel.Rows[1].Orders->Prev->Line->X2, 30);
  // The order carries its position on into the next row.
  FreeCamModel();
  FreeAllJobLists();
  SelectJobParser();
  Polyline(1, {{0, 0}, {100, 0}});
  Polyline(2, {{0, 0}, {90, 0}});
  Build();
  OrderEmptyMoves();
  // Row 1 ends at (100,0), so row 2's line is reversed to start at 90.
  EXPECT_EQ(CamModel.Rows[2].Orders->Next->Line->X1, 90);
}

TEST_F(EmptyMoveOrder, AStartWinsATieAgainstAnEnd) {
  Polyline(1, {{100, 100}, {0, 10}});  // its end is 10 away
  Polyline(1, {{10, 0}, {200, 200}});  // its start is 10 away
  Build();
  OrderEmptyMoves();
  // From the origin, the end (0,10) and the start (10,0) are both 10 away. The start wins, and
  // that line comes first.
  EXPECT_EQ(Entries(1), (std::vector<std::string>{"L10", "L100"}));
}

TEST_F(EmptyMoveOrder, NormalModeTakesLinesAndPathsFirstThenContoursFromTheInnermost) {
  Set(P::KMLEERWEGE, 1);
  Square(1, 0, 0, 100);   // 1, depth 0
  Square(1, 10, 10, 80);  // 2, depth 1
  Square(1, 40, 40, 20);  // 3, depth 2
  Square(1, 200, 0, 10);  // 4, depth 0
  Polyline(1, {{300, 0}, {310, 0}, {310, 10}});
  Polyline(1, {{150, 0}, {160, 5}});
  Build();
  OrderEmptyMoves();
  // With KMLEERWEGE, the single line and the path come first, then the contours from the innermost
  // out: 3, 2, 1, then 4.
  EXPECT_EQ(Entries(1), (std::vector<std::string>{"L150", "P300", "C3(2)", "C2(1)", "C1(0)", "C4(0)"}));
}

TEST_F(EmptyMoveOrder, FinishingPartsPutsEachHoleDirectlyBeforeItsPart) {
  Set(P::KMEFERTIG, 1);
  Square(1, 0, 0, 50);     // part 1
  Square(1, 10, 10, 10);   // its holes
  Square(1, 30, 30, 10);
  Square(1, 100, 0, 50);   // part 4
  Square(1, 110, 10, 10);  // its hole
  Build();
  OrderEmptyMoves();
  // Under KMEFERTIG the list runs backwards, with each part's holes just before it: 5 then 4, then
  // 3, 2 then 1.
  EXPECT_EQ(Entries(1), (std::vector<std::string>{"C5(1)", "C4(0)", "C3(1)", "C2(1)", "C1(0)"}));
  // Without nesting the elements come in the reverse of their nearest-neighbour order.
  FreeCamModel();
  FreeAllJobLists();
  SelectJobParser();
  Polyline(1, {{0, 0}, {10, 0}});
  Polyline(1, {{50, 0}, {40, 0}});
  Polyline(1, {{20, 0}, {30, 0}});
  Build();
  OrderEmptyMoves();
  EXPECT_EQ(Entries(1), (std::vector<std::string>{"L40", "L20", "L0"}));
  // Ordered lines are taken out of the row's single-line list.
  EXPECT_TRUE(qvtest::SingleLines(1).empty());
}

}  // namespace
