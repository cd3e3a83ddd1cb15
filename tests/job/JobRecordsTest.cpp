/*
 * Checks the record emitters on the global job list: coordinate mirroring and turning, axis masks,
 * tool selection, pen-up and pen-down records, bounding box, subprogram lists, snapshot and
 * restore, work offsets, the dump file, the record limit and returning records to the pool. Each
 * test emits records and reads them back with Records. SetUp sets ten tools and restarts the
 * parser; TearDown frees every list and closes the dump file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "job/JobEmitters.h"
#include "job/JobLoader.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "job/JobRecordPool.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"
#include "operations/ConnectionFacts.h"
#include "ui/params/ToolCount.h"

namespace {

std::vector<const JobRecord*> Records(const JobRecord* head = JobList) {
  std::vector<const JobRecord*> out;
  for (const JobRecord* r = head; r; r = r->Next) out.push_back(r);
  return out;
}

class JobRecords : public testing::Test {
 protected:
  void SetUp() override {
    ToolCount = 10;
    ParamTable[P::SP].value = 0;
    SelectJobParser();
  }
  void TearDown() override {
    FreeAllJobLists();
    // Closes a dump file a test may have opened, so it is not left open for the next test.
    CloseJobDumpFile();
  }
};

TEST_F(JobRecords, TransformMirrorsAndTurnsWithoutNegativeZero) {
  struct Case {
    int spx, spy, turn;
    double x, y, wantX, wantY;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 5, 0, 5},    {0, 0, 90, 10, 5, -5, 10}, {0, 0, 270, 10, 5, 5, -10},
      {0, 0, 180, 10, 5, -10, -5}, {1, 1, 0, 3, 4, -3, -4},  {0, 1, 90, 0, 0, 0, 0},
      {0, 0, 45, 10, 5, 10, 5},
  };
  for (const Case& c : cases) {
    ParamTable[P::SPX].value = c.spx, ParamTable[P::SPY].value = c.spy, ParamTable[P::NCDREHEN].value = c.turn;
    // The transform is recomputed only here, so it must follow every change to SPX, SPY or
    // NCDREHEN. The SelectJobParser after it empties the list, so JobListTail is this case's
    // record.
    UpdateJobTransformOn();
    SelectJobParser();
    PenDownMove();
    EmitMove2D(c.x, c.y);
    const JobRecord* r = JobListTail;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->V1, c.wantX) << c.turn;
    EXPECT_EQ(r->V2, c.wantY) << c.turn;
    // EXPECT_EQ counts -0 equal to 0, so the sign bit is checked on its own.
    if (c.wantX == 0) {
      EXPECT_FALSE(std::signbit(r->V1)) << "x of " << c.x << " under " << c.turn;
    }
    if (c.wantY == 0) {
      EXPECT_FALSE(std::signbit(r->V2));
    }
  }
}

TEST_F(JobRecords, AxesMaskSwapsXAndYOnlyUnderQuarterTurns) {
  struct Case {
    int turn;
    uint32_t mask, want;
  };
  for (const Case& c : {Case{90, 1, 2}, Case{270, 1, 2}, Case{90, 2, 1}, Case{90, 3, 3}, Case{180, 1, 1},
                        Case{90, 0xD, 0xE}, Case{0, 1, 1}}) {
    // Only 90 and 270 swap the X and Y bits: 0xD becomes 0xE because bit 1 moves to bit 2 while
    // the upper bits 0xC stay. 180 and 0 leave the mask as it is.
    ParamTable[P::NCDREHEN].value = c.turn;
    UpdateJobTransformOn();
    EmitAxesMove(1, 2, 3, 4, c.mask);
    // The axis mask sits in bits 8 to 11 of TypeWord, above the type byte.
    EXPECT_EQ((JobListTail->TypeWord >> 8) & 0xF, c.want) << c.turn << " " << c.mask;
    EXPECT_EQ(JobListTail->TypeWord & 0xFF, 1u);
    EXPECT_EQ(JobListTail->V4, 4);
  }
}

TEST_F(JobRecords, SelectToolWrapsMarksAndSwitchesOff) {
  SelectTool(150);
  EXPECT_EQ(CurrentJobTool, 99);
  EXPECT_EQ(JobToolsUsed[0], 1);
  SelectTool(23);
  // With ten tools, 23 wraps to 3; once ToolCount is 30 it stays 23.
  EXPECT_EQ(CurrentJobTool, 3);
  EXPECT_EQ(JobToolsUsed[3], 1);
  EXPECT_EQ(JobList, nullptr) << "selecting a tool appends nothing";
  ToolCount = 30;
  SelectTool(23);
  EXPECT_EQ(CurrentJobTool, 23);
  PenDownMove();
  // Switching to tool 0 while the pen is down emits a pen-up power record of 0 for tool 0 and sets
  // PenUp.
  SelectTool(0);
  ASSERT_NE(JobListTail, nullptr);
  EXPECT_EQ(JobListTail->TypeWord & 0xFF, static_cast<uint32_t>(JrPower));
  EXPECT_EQ(JobListTail->V1, 0);
  EXPECT_EQ(JobListTail->Tool, 0);
  EXPECT_TRUE(JobListTail->TypeWord & kJobPenUpBit);
  EXPECT_EQ(PenUp, 1);
}

TEST_F(JobRecords, ToolsWrapByTheThirtyToolSettingBeforeTheDialogSetsTheCount) {
  ToolCount = 0;
  ParamTable[P::WERK30].value = 0;
  SelectTool(23);
  EXPECT_EQ(CurrentJobTool, 3);
}

TEST_F(JobRecords, PenLogicAtAndAwayFromTheStartPoint) {
  // Start point is the machine zero: a pen change there emits nothing.
  PenDownMove();
  EXPECT_EQ(CurrentJobTool, 1) << "a plunge without a tool selects tool 1";
  EXPECT_EQ(JobList, nullptr);
  EmitMove2D(10, 20);
  PenUpMove();
  // The pen is already up here, so this lift adds nothing.
  PenUpMove();
  auto r = Records();
  ASSERT_EQ(r.size(), 2u) << "two lifts in a row append one record";
  EXPECT_TRUE(r[1]->TypeWord & kJobPenUpBit);
  EXPECT_EQ(r[1]->V1, 10);
  EXPECT_EQ(r[1]->TypeWord & 0xFF, 0u) << "a lift after a 2D move stays a 2D move";
  EmitMove2D(30, 40);
  PenDownMove();
  r = Records();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_FALSE(r[3]->TypeWord & kJobPenUpBit);
  EXPECT_EQ(r[3]->V1, 30);
  // After an arc a lift is a move in space.
  EmitArc(1, 1, -1, 1.0, 1);
  PenUpMove();
  EXPECT_EQ(JobListTail->TypeWord & 0xFF, 1u);
}

TEST_F(JobRecords, KnifeTechnologyLeavesOutThePlunge) {
  TangentialOn = 1;
  ParamTable[P::SCHNENA].value = 1;
  EmitMove2D(5, 5);
  PenDownMove();
  // The only record is the up-move to (5, 5); the plunge is left out.
  EXPECT_EQ(Records().size(), 1u);
}

TEST_F(JobRecords, BoxKeepsItsSentinelsForUpMovesOnly) {
  EmitMove2D(5, 5);
  EmitMove3D(7, 8, 9);
  // The up-moves leave every bound at its sentinel.
  EXPECT_EQ(JobBoundingBox.MaxX, kBoxMaxSentinel);
  EXPECT_EQ(JobBoundingBox.MinY, kBoxMinSentinel);
  EXPECT_EQ(JobBoundingBox.MaxZ, kBoxMaxSentinel);
  PenDownMove();
  EmitMove3D(-2, 3, -4);
  EXPECT_EQ(JobBoundingBox.MinX, -2);
  // The plunge at (7, 8, 9) updates the box, so MaxX is 7 even though the cut moves to x -2.
  EXPECT_EQ(JobBoundingBox.MaxX, 7) << "the plunge at the pending point counts";
  EXPECT_EQ(JobBoundingBox.MinZ, -4);
}

TEST_F(JobRecords, SubprogramFillsItsListOnce) {
  EmitMove2D(1, 1);
  BeginSubprogram(5);
  EXPECT_EQ(CurrentJobTool, -1);
  EmitMove2D(2, 2);
  EmitMove2D(3, 3);
  // A second BeginSubprogram(5) appends to the same list, so it ends with 2, 3 and 4.
  BeginSubprogram(5);
  EmitMove2D(4, 4);
  BeginSubprogram(101);
  EmitSubprogramCall(101);
  EmitSubprogramCall(-1);
  EXPECT_EQ(Records().size(), 1u);
  const auto sub = Records(SubprogramLists[5]);
  ASSERT_EQ(sub.size(), 3u);
  EXPECT_EQ(sub[0]->Prev, nullptr) << "a subprogram's head is not linked to the main list";
  EXPECT_EQ(sub[2]->V1, 4);
  // The count covers all lists: 1 main record plus 3 subprogram records. The 101 and -1 calls add
  // none.
  EXPECT_EQ(JobRecordCount, 4);
}

TEST_F(JobRecords, SnapshotAndRestoreKeepTheList) {
  EmitMove2D(1, 1);
  EmitMove2D(2, 2);
  SnapshotJobList();
  EmitMove2D(3, 3);
  // The copy has its own head and keeps only the two records present at snapshot time.
  ASSERT_EQ(Records(JobCopyList).size(), 2u);
  EXPECT_NE(JobCopyList, JobList);
  RestoreJobList();
  const auto r = Records();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1]->V1, 2);
  EXPECT_EQ(r[1]->Prev, r[0]);
  EXPECT_EQ(JobCopyList, nullptr);
  EmitMove2D(9, 9);
  // RestoreJobList also restores the tail pointer, so the next record links after (2, 2).
  EXPECT_EQ(Records().size(), 3u) << "appending goes on at the restored tail";
}

TEST_F(JobRecords, WorkOffsetsCarryTheSlotAndTheRange) {
  EmitWorkOffset(100, -50, 3, 4, 2, 1);
  // The -1 values of this call leave the range at the 100 and -50 set by the first call.
  EmitWorkOffset(-1, -1, 0, 0, 3, 1);
  EmitWorkOffset(0, 0, 0, 0, 4, 0);
  const auto r = Records();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0]->TypeWord & 0xFF, 14u);
  EXPECT_EQ(r[0]->Tool, 2);
  EXPECT_TRUE(r[2]->TypeWord & kJobPenUpBit);
  EXPECT_EQ(r[2]->TypeWord & 0xFF, 15u);
  EXPECT_EQ(WorkOffsetRange[1], 100);
  EXPECT_EQ(WorkOffsetRange[2], -50);
}

TEST_F(JobRecords, DumpRowsInTheirFormat) {
  ProtocolFileName = qvtest::ScratchDir() + "QUORVEX.PRO";
  JobDumpFileName = qvtest::ScratchDir() + "QUORVEX.DATA";
  SelectJobParser();
  EmitAxesMove(1.5, -2.25, 0, 0, 3);
  EmitOutput(0);
  EmitPower(12);
  // Closing flushes the dump so ReadFile sees every row; EmitOutput(0) adds no row.
  CloseJobDumpFile();
  const std::string dump = qvtest::ReadFile(JobDumpFileName);
  EXPECT_EQ(dump,
            "Quorvex Data\r\nTyp Achsen Typ+Achsen Wkzg Oben X Y Z U Zeile\r\n"
            " 1 3 49921  0 1        1.500       -2.250        0.000        0.000     0\r\n"
            " 3 0 16387  0 0       12.000        0.000        0.000        0.000     0\r\n");
  // ProtocolFileName is global, so it is cleared for later tests.
  ProtocolFileName.clear();
}

TEST_F(JobRecords, RecordsBeyondTheLimitEndTheLoad) {
  SetJobRecordLimitForTest(3);
  for (int i = 0; i < 5; ++i) EmitMove2D(i, i);
  EXPECT_EQ(Records().size(), 3u);
  EXPECT_EQ(JobLoadAbort, 1);
  EXPECT_EQ(JobRecordLimitHit, 1);
  // The list stops at 3 records while the count still includes all 5 emitted.
  EXPECT_EQ(JobRecordCount, 5);
  // JobLoadAbort is global and would stop later loads, so it is cleared here.
  JobLoadAbort = 0;
  SetJobRecordLimitForTest(0);
}

TEST_F(JobRecords, FreedRecordsGoBackToThePool) {
  for (int i = 0; i < 20000; ++i) EmitMove2D(i, i);
  EXPECT_EQ(LiveJobRecords(), 20000);
  SelectJobParser();
  // Restarting the parser hands all 20000 records back to the pool and clears both the head and
  // the tail.
  EXPECT_EQ(LiveJobRecords(), 0);
  EXPECT_EQ(JobList, nullptr);
  EXPECT_EQ(JobListTail, nullptr);
}

}  // namespace
