// Digitizing runs against the simulated controller's probe plane.
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>

#include "app/FileNames.h"
#include "components/Image.h"
#include "job/JobLoadFlags.h"
#include "operations/MesFile.h"
#include "operations/SurfaceMap.h"

#include "operations/DigitizeGrid.h"
#include "tests/operations/DigitizeTestSupport.h"

namespace {
using Lines = std::vector<std::string>;

// A rectangle of 3 columns and 2 rows from (0, 0), steps of 1 mm, probing from Z 20 mm.
class RectangleRun : public DigitizeAgainstSim {
 protected:
  // Runs whole digitizing passes against the simulated controller's sloped plane and checks the
  // moves sent and the heights measured. The cases are a 3 by 2 rectangle run back and forth and
  // row by row, and a circle whose outer points are filled afterwards. A last case follows the
  // operator's route from the dialog to a saved measuring file loaded as the height map.
  // RectangleRun's Start sets up the link, area and retract and runs to idle;
  // ExpectHeightsOnThePlane then compares each grid point with Plane at its position.
  void Start(bool backAndForth, int32_t retract) {
    Open();
    Enter();
    Area(0, 0, 2000, 1000, 1000);
    MessForm->ShowMicrons(MessForm->startz, 20000);
    MessForm->ShowMicrons(MessForm->hochz, retract);
    MessForm->cbmvorrueck->setChecked(backAndForth);
    ASSERT_TRUE(Run());
    EXPECT_EQ(DigitizeStatus, 2);
    EXPECT_EQ(errors.count, 0);
  }
  void ExpectHeightsOnThePlane() {
    const DigitizeGridData& g = DigitizeGrid;
    ASSERT_EQ(g.rows, 2);
    ASSERT_EQ(g.columns, 3);
    for (int32_t r = 0; r < 2; ++r)
      for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(g.heights[r][c], Plane(c * 1000, r * 1000)) << c << "," << r;
  }
};

// Back and forth, the run goes along row 0 to X2000, moves to Y1000 at that end and comes back.
// Between points it lifts only by the 2 mm retract. Each probing is an "@I221" check followed by
// the "$I88" move.
TEST_F(RectangleRun, ForwardsAndBackwardsMeandersWithRetractsOnly) {
  Start(true, 2000);
  const Lines probe = {"@I221", "$I88,Z100000"};
  auto point = [&](const std::string& move) {
    Lines l = {move};
    l.insert(l.end(), probe.begin(), probe.end());
    l.push_back("$E3,z-2000");
    return l;
  };
  Lines expected = {"$E3,Z0", "$E2,X0,Y0", "$E3,Z20000"};
  expected.insert(expected.end(), probe.begin(), probe.end());
  expected.push_back("$E3,z-2000");
  for (const Lines& p : {point("$E1,X1000,Y0"), point("$E1,X2000,Y0"), point("$E2,X2000,Y1000"),
                         point("$E1,X1000,Y1000"), point("$E1,X0,Y1000")})
    expected.insert(expected.end(), p.begin(), p.end());
  expected.push_back("$E3,Z0");
  EXPECT_EQ(RunLines({"$E", "$I", "@I221"}), expected);
  ExpectHeightsOnThePlane();
  EXPECT_EQ(MessForm->Label11->text(), "0 / 6") << "the counter starts again for the next run";
}

// With probings and retracts dropped from the list, each row begins with a lift to Z0, a move to
// X0 and a descent to the start Z of 20000.
TEST_F(RectangleRun, RowByRowLiftsToTheReferenceHeightBeforeEachRow) {
  Start(false, 2000);
  Lines moves;
  for (const std::string& m : Moves())
    if (m.rfind("$I88", 0) != 0 && m != "$E3,z-2000") moves.push_back(m);
  EXPECT_EQ(moves, (Lines{"$E3,Z0", "$E2,X0,Y0", "$E3,Z20000", "$E1,X1000,Y0", "$E1,X2000,Y0", "$E3,Z0",
                          "$E2,X0,Y1000", "$E3,Z20000", "$E1,X1000,Y1000", "$E1,X2000,Y1000", "$E3,Z0"}));
  ExpectHeightsOnThePlane();
}

TEST_F(DigitizeAgainstSim, ACircleRunSkipsThePointsOutsideAndFillsThemAtTheEnd) {
  Open();
  Enter();
  // Centre (3000, 3000), a point at 600 um: radius 603, the square 2397..3603 with steps of 600.
  Area(3000, 3000, 3600, 3000, 600, true);
  MessForm->ShowMicrons(MessForm->startz, 20000);
  std::vector<std::vector<int32_t>> before;
  int probings = 0;
  RequestDigitizeStart();
  Beat();
  // The radius and the square are set at the start: 3000 - 603 = 2397 and 3000 + 603 = 3603, with
  // points 603 um apart.
  EXPECT_EQ(CircleRadius, 603);
  EXPECT_EQ(DigitizeGrid.minX, 2397);
  EXPECT_EQ(DigitizeGrid.maxY, 3603);
  ASSERT_TRUE(BeatUntil([&] {
    // The copy taken while in substate 97 is the grid before its corners are filled, so it still
    // holds -1 there.
    if (DigitizeSubstate == 97) before = DigitizeGrid.heights;
    return DigitizeSubstate == 10;
  }));
  for (const std::string& m : Moves()) probings += m.rfind("$I88", 0) == 0;
  EXPECT_EQ(probings, 5) << "the centre and the four points on the axes";
  ASSERT_EQ(before.size(), 3u);
  const std::vector<std::vector<int32_t>> outside = {{-1, 0, -1}, {0, 0, 0}, {-1, 0, -1}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      if (outside[r][c] == -1) {
        EXPECT_EQ(before[r][c], -1) << c << "," << r;
      } else {
        EXPECT_NEAR(before[r][c], Plane(2397 + 603 * c, 2397 + 603 * r), 1) << c << "," << r;
      }
    }
  const auto& after = DigitizeGrid.heights;
  // Each corner becomes the mean of its two neighbours on the centre lines, as FillGridGaps does
  // for a 3 by 3 grid.
  EXPECT_EQ(after[0][0], (before[0][1] + before[1][0]) / 2);
  EXPECT_EQ(after[2][2], (before[2][1] + before[1][2]) / 2);
  EXPECT_EQ(DigitizeStatus, 2);
}

}  // namespace

namespace {

// The operator's road: the dialog, shown by its timer through the modal helper, starts a run,
// saves the measuring file and ends; the main window then loads the file as its height map.
TEST_F(DigitizeAgainstSim, ARunFromTheDialogMeasuresThePlaneIntoAHeightMap) {
  Open();
  TQuorvex window;
  const std::string file = qvtest::MakeTempDir("mes") + "plate.MES";
  ZustandOp(PUSH, ZsDigitize);
  Beat();
  ASSERT_NE(MessForm, nullptr);
  TMessForm* form = MessForm;
  int dialogs = 0;
  // The answer callback plays the operator while Timer1Timer shows the dialog. In the file dialog
  // it picks the measuring file. For the digitizing dialog it waits for idle, sets a 3 by 3 area
  // and starts, waits for the run to leave idle and reach it again, then saves and ends.
  ModalAnswers answers([&](QDialog* d) {
    if (auto* files = qobject_cast<QFileDialog*>(d)) {
      files->selectFile(QString::fromStdString(file));
      return static_cast<int>(QDialog::Accepted);
    }
    if (d != form) return 0;
    ++dialogs;
    BeatUntil([] { return DigitizeSubstate == 10; }, 5000);
    Area(0, 0, 2000, 2000, 1000);
    form->ShowMicrons(form->startz, 20000);
    form->StartBtn->Click();
    // The run gets up to 10 beats to leave idle, then as many as it needs to become idle again.
    BeatUntil([] { return DigitizeSubstate != 10; }, 10);
    BeatUntil([] { return DigitizeSubstate == 10; });
    form->ImageMessDateiSave->Click();
    form->ImageEnde->Click();
    return form->result();
  });
  form->Timer1Timer();
  EXPECT_EQ(dialogs, 1);
  // Closing the dialog clears MessForm, and the state then leaves digitizing.
  EXPECT_EQ(MessForm, nullptr);
  ASSERT_TRUE(BeatUntil([] { return CurrentZustand != ZsDigitize; }, 2000));
  EXPECT_EQ(DigitizeSubstate, 0);
  ASSERT_TRUE(FileReadable(file));
  window.imMoveGitterOff->hide();
  LoadHeightMap(file);
  ASSERT_EQ(SurfaceMapLoaded, 1);
  EXPECT_FALSE(window.imMoveGitterOff->isHidden());
  // The map follows the plane's slopes (the main window's parameters put the core's Z origin
  // elsewhere than the bare core's).
  const int32_t origin = SurfaceMap.heights[1][1] - Plane(0, 0);
  for (int32_t c = 1; c <= 3; ++c)
    for (int32_t r = 1; r <= 3; ++r)
      EXPECT_EQ(SurfaceMap.heights[c][r] - origin, Plane((c - 1) * 1000, (r - 1) * 1000)) << c << "," << r;
  // The X positions are framed by -999999999 and 999999999 around the measured 0, 1000 and 2000.
  EXPECT_EQ(SurfaceMap.xPositions, (std::vector<int32_t>{-999999999, 0, 1000, 2000, 999999999}));
  // Runs the pending deferred deletions, so objects scheduled with deleteLater are destroyed
  // before the test ends.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
