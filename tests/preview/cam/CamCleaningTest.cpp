#include "preview/cam/CamCleaning.h"
#include "tests/preview/cam/CamTestSupport.h"

namespace {

using qvtest::Seg;

class CamCleaning : public qvtest::CamTest {};

TEST_F(CamCleaning, NullVectorsGoAndDuplicatesSameOrReversedGoInTheirRowOnly) {
  Polyline(1, {{0, 0}, {10, 0}, {10, 0}, {10, 10}});  // a null vector in the middle
  Polyline(1, {{10, 10}, {10, 0}});                   // the second line reversed
  Polyline(1, {{0, 0}, {10, 0}});                     // the first line again
  Polyline(1, {{0, 0}, {0, 10}, {0, 0}});             // a back-and-forth: reversed within one polyline
  Polyline(1, {{0, 0}, {10, 1}});                     // sharing only its start: kept
  Polyline(2, {{0, 0}, {10, 0}});                     // the same line in another row
  ReadModel();
  RemoveNullVectors();
  EXPECT_EQ(qvtest::SingleLines(1),
            (std::vector<Seg>{{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 10, 0}, {0, 0, 10, 0}, {0, 0, 0, 10}, {0, 10, 0, 0}, {0, 0, 10, 1}}));
  EXPECT_EQ(CamModel.Rows[1].Lines->Next->Length, 10);
  RemoveDuplicateLines();
  EXPECT_EQ(qvtest::SingleLines(1), (std::vector<Seg>{{0, 0, 10, 0}, {10, 0, 10, 10}, {0, 0, 0, 10}, {0, 0, 10, 1}}));
  EXPECT_EQ(qvtest::SingleLines(2), (std::vector<Seg>{{0, 0, 10, 0}}));
}

}  // namespace
