/*
 * Runs the whole contour CAM process end to end and checks what it leaves behind. Each test sets
 * switches with Set, adds job elements with Square, Polyline and Move, then calls Run. It then
 * compares the body of part.OPT, the NewFile registry value, the dialog rows or the stage dump.
 * SetUp seeds NewFile with "earlier.plt", so a test can tell whether a run handed its result over.
 * Body strips the three header lines, so expected texts hold only tool, move and cut rows. Further
 * tests cover micrometre rounding, the failed-contour report, a failing atomic rename and a cancel
 * at every progress pump.
 */
#include <filesystem>
#include <set>

#include "app/LanguageTexts.h"

#include "core/host/Protocol.h"
#include "platform/TextFile.h"
#include "preview/cam/ContourCam.h"
#include "preview/cam/ContourOffset.h"
#include "preview/cam/FailedContourReport.h"
#include "preview/cam/OptFileWriter.h"
#include "settings/RegistryValues.h"
#include "app/ModalForms.h"
#include "tests/preview/cam/CamTestSupport.h"

namespace {

using qvtest::NewFileValue;

class ContourCam : public qvtest::CamTest {
 protected:
  void SetUp() override {
    CamTest::SetUp();
    // Any test that expects no handover compares NewFile against this seeded name. A successful
    // run replaces it with the full result path.
    RegWriteValue(RegValueId::NewFile, 0, 0, "earlier.plt");
  }
  std::string Result() const { return dir_ + "part.OPT"; }
  // The file without its three header lines.
  std::string Body() const {
    const std::string text = qvtest::ReadFile(Result());
    size_t at = 0;
    // Each pass finds the next '\n' and steps one past it. With CRLF line ends, the body starts
    // just after the third header line.
    for (int i = 0; i < 3 && at != std::string::npos; ++i) at = text.find('\n', at) + 1;
    return at == std::string::npos ? text : text.substr(at);
  }
  void Run() {
    // Clears the cancel flag so a value left by an earlier run does not carry over. The cancel
    // test reads CamCancelled after Run to learn whether its pump stopped the run.
    CamCancelled = 0;
    RunContourCam();
  }
};

// Even with KMEFERTIG and KMNESTING set and a square in row 1, no file is written and NewFile
// keeps the seeded name.
TEST_F(ContourCam, WithAllFiveSwitchesOffNothingHappens) {
  Set(P::KMEFERTIG, 1);
  Set(P::KMNESTING, 1);
  Square(1, 0, 0, 10);
  Run();
  EXPECT_FALSE(std::filesystem::exists(Result()));
  EXPECT_EQ(NewFileValue(), "earlier.plt");
}

// With only KMSUCHEN and no elements, the file holds the three header lines and the closing "T 0".
// Every line ends in CRLF. The run still hands over: NewFile gets the result path and
// CamSourceFileName takes JobFileName.
TEST_F(ContourCam, AnEmptyJobGivesTheHeaderAndTheClosingToolAndIsHandedOver) {
  Set(P::KMSUCHEN, 1);
  Run();
  const std::string text = qvtest::ReadFile(Result());
  const std::vector<std::string> lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 4u) << text;
  EXPECT_EQ(lines[0], "* QUORVEX DATA");
  // Only the shape of the second header line is checked: 23 characters, a "* " prefix and blanks
  // at columns 12 to 14.
  EXPECT_EQ(lines[1].size(), 23u);
  EXPECT_EQ(lines[1].substr(0, 2), "* ");
  EXPECT_EQ(lines[1].substr(12, 3), "   ");
  EXPECT_EQ(lines[2], "* xxxxxxx   " + GetText(0, 2));
  EXPECT_EQ(lines[3], "T 0");
  EXPECT_NE(text.find("T 0\r\n"), std::string::npos);
  EXPECT_EQ(NewFileValue(), Result());
  EXPECT_EQ(CamSourceFileName, JobFileName);
}

TEST_F(ContourCam, OrderedRowsWriteToolsEmptyMovesOnlyWhenNeededAndDotsAsDrillPoints) {
  Set(P::KMSUCHEN, 1);
  Set(P::KMLEERWEGE, 1);
  Square(1, 0, 0, 10);
  Polyline(2, {{20, 0}, {30, 0}});
  Move(2, 50, 50, true);
  Move(2, 50, 50, false);
  Run();
  // The square starts in the middle of its first side at (5,0) and closes back there. Every "T
  // <row>" is followed by an M row. Row 2's polyline ends at (30,0), so reaching the dot at
  // (50,50) needs another M. With KMLEERWEGE on, that dot is written as "D 50 50".
  EXPECT_EQ(Body(),
            "T 1\r\nM 5 0\r\nL 10 0\r\nL 10 10\r\nL 0 10\r\nL 0 0\r\nL 5 0\r\n"
            "T 2\r\nM 20 0\r\nL 30 0\r\nM 50 50\r\nD 50 50\r\nT 0\r\n");
  // Without the order list the dot is a cut to its own point.
  Set(P::KMLEERWEGE, 0);
  // The job lists are rebuilt so the second half starts from an empty job. Its elements come out
  // in input order.
  FreeAllJobLists();
  SelectJobParser();
  Move(2, 50, 50, true);
  Move(2, 50, 50, false);
  Polyline(2, {{60, 0}, {70, 0}});
  Run();
  EXPECT_EQ(Body(), "T 2\r\nM 50 50\r\nL 50 50\r\nM 60 0\r\nL 70 0\r\nT 0\r\n");
}

TEST_F(ContourCam, TheUncorrectedCopyComesUnderToolPlusHundred) {
  Set(P::KMSUCHEN, 1);
  Set(P::KMSCHLEPPWEG, 100);  // a knife offset without the knife pass: the copy and the path
  Square(3, 0, 0, 10);
  Run();
  const std::string contour = "L 10 0\r\nL 10 10\r\nL 0 10\r\nL 0 0\r\nL 5 0\r\n";
  // Row 3 is written twice, first under tool 103 and then under tool 3. Both copies carry the same
  // moves, so one contour string serves both.
  EXPECT_EQ(Body(), "T 103\r\nM 5 0\r\n" + contour + "T 3\r\nM 5 0\r\n" + contour + "T 0\r\n");
}

TEST_F(ContourCam, RowsAreWrittenByTheirOrderSettings) {
  Set(P::KMBEREINIGEN, 1);
  Polyline(1, {{1, 0}, {2, 0}});
  Polyline(2, {{3, 0}, {4, 0}});
  Polyline(3, {{5, 0}, {6, 0}});
  struct Case {
    int r1, r2, r3;
    std::string body;
  };
  // With {2,1,0}, row 2 is written before row 1 and row 3 is left out. With all three at zero,
  // rows come out in ascending order 1, 2, 3.
  const Case cases[] = {
      {2, 1, 0, "T 2\r\nM 3 0\r\nL 4 0\r\nT 1\r\nM 1 0\r\nL 2 0\r\nT 0\r\n"},
      {0, 0, 0, "T 1\r\nM 1 0\r\nL 2 0\r\nT 2\r\nM 3 0\r\nL 4 0\r\nT 3\r\nM 5 0\r\nL 6 0\r\nT 0\r\n"},
  };
  for (const Case& c : cases) {
    // All ten order settings are cleared first so a value from the previous case cannot leak into
    // this one.
    for (int n = 0; n < 10; ++n) Set(P::KMREIHE1 + n, 0);
    Set(P::KMREIHE1, c.r1), Set(P::KMREIHE2, c.r2), Set(P::KMREIHE3, c.r3);
    Run();
    EXPECT_EQ(Body(), c.body) << c.r1 << c.r2 << c.r3;
  }
}

TEST_F(ContourCam, MicrometresRoundHalfAwayFromZero) {
  struct Case {
    int ma;
    double v;
    int32_t want;
  };
  // With MA 3, -2.5 and 2.5 go to -3 and 3, while -2.4 goes to -2. One unit gives -25 under MA 1
  // and 4, and -3 under MA 5.
  const Case cases[] = {{3, -2.7, -3}, {3, -2.5, -3}, {3, 2.5, 3}, {3, -2.4, -2}, {1, -1, -25}, {4, -1, -25}, {5, -1, -3}};
  for (const Case& c : cases) {
    Set(P::MA, c.ma);
    EXPECT_EQ(ExactToMicrometres(c.v), c.want) << c.ma << " " << c.v;
    // Only whole values can also go through FileUnitsToMicrometres, which takes an int32_t. Both
    // conversions must agree on them.
    if (c.v == static_cast<int32_t>(c.v)) {
      EXPECT_EQ(FileUnitsToMicrometres(static_cast<int32_t>(c.v)), c.want);
    }
  }
}

TEST_F(ContourCam, ADrillJobIsOnlyOrdered) {
  DataFormat = 1;
  Set(P::KMSUCHEN, 1);
  Set(P::KMLEERWEGE, 1);
  Set(P::KMBEREINIGEN, 1);
  for (double x : {30.0, 10.0, 20.0}) {
    Move(1, x, 0, true);
    Move(1, x, 0, false);
  }
  Run();
  // The dots were added at x = 30, 10, 20 but come out as D rows in order 10, 20, 30. No M rows
  // appear between them.
  EXPECT_EQ(Body(), "T 1\r\nD 10 0\r\nD 20 0\r\nD 30 0\r\nT 0\r\n");
  // Under DataFormat 1 the third header line carries VersionText instead of GetText(0, 2).
  EXPECT_NE(qvtest::ReadFile(Result()).find("* xxxxxxx   " + VersionText()), std::string::npos);
}

TEST_F(ContourCam, ContoursLeftWithoutCorrectionAreReported) {
  Set(P::KMSUCHEN, 1);
  Set(P::KMRADIEN, 1);
  Set(P::KMRADIUS1, 4);
  Set(P::KMINNEN1, 1);
  // Too narrow for the tool inside; the square beside it is corrected.
  Polyline(1, {{0, 0}, {10, 0}, {10, 4}, {0, 4}, {0, 0}});
  Square(1, 100, 0, 50);
  ProtocolFileName = dir_ + "protocol.txt";
  SetProtocolBuffer(1);
  {
    qvtest::FakeCamDialog dialog;
    Run();
    EXPECT_EQ(dialog.failedText, FailedContoursText(1));
  }
  FlushProtocol();
  // A contour left without correction still lets the run hand the file over.
  EXPECT_EQ(NewFileValue(), Result());
  // Only the corrected square is written: its path lies 4 inside it.
  EXPECT_EQ(Body().find("L 0 "), std::string::npos) << Body();
  // The square at x 100 to 150 gets its path 4 inside, so a row reaches (104,4). No row at x 0
  // remains from the rectangle.
  EXPECT_NE(Body().find("L 104 4"), std::string::npos) << Body();
  EXPECT_NE(qvtest::ReadFile(ProtocolFileName).find("OffsetContours : 1 contours without correction"), std::string::npos);
  // Without the dialog the count comes in a message box.
  int boxes = 0;
  // No FakeCamDialog is alive here, so the answerer counts the modal boxes. Exactly one box
  // reports the failure.
  SetModalAnswerer([&](QDialog*) { return ++boxes, 1; });
  Run();
  SetModalAnswerer(nullptr);
  EXPECT_EQ(boxes, 1);
  // With KMINNEN1 cleared the path runs outside, so the narrow rectangle no longer fails.
  Set(P::KMINNEN1, 0);
  Run();
  EXPECT_EQ(CamFailedContours, 0);
}

TEST_F(ContourCam, AFailedWriteKeepsTheOlderFileAndHandsNothingOver) {
  Set(P::KMSUCHEN, 1);
  Square(1, 0, 0, 10);
  qvtest::WriteFile(Result(), "older");
  int boxes = 0;
  SetModalAnswerer([&](QDialog*) { return ++boxes, 1; });
  // Forces the final rename to fail. The older file must stay as it was, NewFile must keep the
  // seeded name, and one box reports the error.
  SetAtomicRenameFailureForTest(true);
  Run();
  SetAtomicRenameFailureForTest(false);
  SetModalAnswerer(nullptr);
  EXPECT_EQ(qvtest::ReadFile(Result()), "older");
  EXPECT_EQ(NewFileValue(), "earlier.plt");
  EXPECT_EQ(boxes, 1);
  // No temporary file is left beside it.
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    EXPECT_NE(e.path().filename().string().rfind("part.OPT.", 0), 0u) << e.path();
}

TEST_F(ContourCam, ACancelInAnyStageLeavesNoResultAndFreesEverything) {
  // The five switches are set, and 60 columns of nested squares plus doubled lines spread over
  // rows 1 to 3. That gives every stage enough work to pump the dialog. k picks the pump at which
  // to cancel, rising until a run finishes uncancelled.
  for (const int key : {P::KMBEREINIGEN, P::KMSUCHEN, P::KMNESTING, P::KMSKALIEREN, P::KMLEERWEGE}) Set(key, 1);
  for (int i = 0; i < 60; ++i) {
    Square(1 + i % 3, i * 20, 0, 10);
    Square(1 + i % 3, i * 20 + 2, 2, 6);
    Polyline(1, {{i * 20.0, 50}, {i * 20.0 + 5, 50}});
    Polyline(1, {{i * 20.0, 50}, {i * 20.0 + 5, 50}});
  }
  qvtest::WriteFile(Result(), "older");
  std::set<int> stagesHit;
  for (int k = 1;; ++k) {
    qvtest::FakeCamDialog dialog;
    dialog.cancelAtPump = k;
    Run();
    if (!CamCancelled) {
      // The loop must see more than ten cancellable pumps before a run gets through.
      EXPECT_GT(k, 10);
      break;
    }
    int opened = 0;
    // The highest dialog row whose caption is not "(hidden)" is taken as the stage that was open
    // when the cancel hit.
    for (int r = 1; r <= 9; ++r)
      if (dialog.captions[r] != "(hidden)") opened = r;
    stagesHit.insert(opened);
    EXPECT_EQ(qvtest::ReadFile(Result()), "older") << "cancel at pump " << k;
    EXPECT_EQ(NewFileValue(), "earlier.plt") << "cancel at pump " << k;
    // Guards against an endless loop if every run keeps being cancelled.
    ASSERT_LT(k, 100000);
  }
  EXPECT_GE(stagesHit.size(), 5u);
  // This is the last run of the loop, the one that was not cancelled, and it did hand its result
  // over.
  EXPECT_EQ(NewFileValue(), Result());
}

TEST_F(ContourCam, ARunFromTheLoaderLeavesTheFullPathInNewFile) {
  Set(P::KMSUCHEN, 1);
  Set(P::AUTOSORT, 1);
  Square(1, 0, 0, 10);
  // AskRunContourCam with AUTOSORT still writes the file and sets NewFile even though this stale
  // flag is 1.
  CamCancelled = 1;  // left from a cancelled run before
  AskRunContourCam(0);
  EXPECT_EQ(NewFileValue(), Result());
  EXPECT_TRUE(std::filesystem::exists(Result()));
}

TEST_F(ContourCam, TheStageListingShowsEveryRowKind) {
  CamStageDumpFile = dir_ + "QUORVEX.KON";
  Set(P::KMSUCHEN, 1);
  Set(P::KMLEERWEGE, 1);
  Square(1, 0, 0, 10);
  Polyline(1, {{20, 0}, {30, 0}, {30, 5}});
  Polyline(1, {{40, 0}, {41, 0}});
  {
    qvtest::FakeCamDialog hidden;
    Run();
    // With the dialog steps hidden, no stage dump is written even though CamStageDumpFile is set.
    EXPECT_FALSE(std::filesystem::exists(CamStageDumpFile));
  }
  qvtest::FakeCamDialog dialog;
  dialog.stepsVisible = true;
  Run();
  const std::string dump = qvtest::ReadFile(CamStageDumpFile);
  const char* rows[] = {
      "\r\n1 --- nach Einlesen\r\n",
      "     1  V       0 -      0       0      10       0\r\n",
      "     2  V       0 +     10       0      10      10\r\n",
      "1 --- nach Konturensuchen\r\nKontur  0\r\n"
      "     1  K       2 +      5       0      10       0       5       0  0.0000  0.0000\r\n"
      "     2  K       3 +     10       0      10      10       0      10  1.5708  1.5708\r\n",
      "Linie  0\r\n     5  L       6 -     20       0      30       0\r\n"
      "     6  L       5 +     30       0      30       5\r\n",
      "1 --- nach Leerwegen\r\nLinie  1\r\n",
      "Kontur  1\r\n"
      "     1  K       2 +      5       0      10       0  0.0000\r\n",
      "     7  V       0 -     40       0      41       0\r\n",
  };
  // Each expected fragment only has to occur somewhere in the dump. On a miss, the whole dump is
  // printed.
  for (const char* r : rows) EXPECT_NE(dump.find(r), std::string::npos) << r << "\n--- in ---\n" << dump;
  // Cleared so later tests do not write a dump.
  CamStageDumpFile.clear();
}

TEST_F(ContourCam, ResultRowsFollowTheStages) {
  qvtest::FakeCamDialog dialog;
  Set(P::KMBEREINIGEN, 1);
  // The polyline repeats (10,0), giving two lines where the second has zero length.
  Polyline(1, {{0, 0}, {10, 0}, {10, 0}});
  Run();
  EXPECT_EQ(dialog.captions[1], GetText(6, 134));
  EXPECT_EQ(dialog.values[1], "2");
  EXPECT_EQ(dialog.captions[2], GetText(6, 146));
  EXPECT_EQ(dialog.values[2], GetText(6, 145));
  EXPECT_EQ(dialog.captions[3], GetText(6, 161));
  EXPECT_EQ(dialog.values[3], "1");
  EXPECT_EQ(dialog.captions[4], GetText(6, 135));
  EXPECT_EQ(dialog.captions[5], GetText(6, 139));
  // Row 6 stays hidden because no further stage opened a row after row 5.
  EXPECT_EQ(dialog.captions[6], "(hidden)");
}

}  // namespace
