/*
 * Drives the job loader end to end against a real main window. A test writes a job file, and
 * Request sets the file name, format and reload flags and moves the program to the job-loaded
 * state. LoadJobFile then reads the file and sets JobLoadState: 1 once loaded, 0 after an empty or
 * failed load, 2 while reloading a changed file, 3 during a job-text refresh. The fixture points
 * the program, listing and title at temporary paths and turns off the window's timer.
 * FinishListing runs the listing step the loader leaves pending.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/ThreadedTimer.h"
#include "components/Koordinaten.h"
#include "core/host/Protocol.h"
#include "job/JobCharReader.h"
#include "job/JobFormatDetect.h"
#include "job/JobLoader.h"
#include "job/JobReaderTable.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecordPool.h"
#include "job/JobRecords.h"
#include "operations/CommandSequencer.h"
#include "platform/Clock.h"
#include "run/FeedPointer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/job/DxfTestFiles.h"
#include "tests/job/JobTestSupport.h"
#include "tests/support/GeneratedJobFiles.h"
#include "tests/support/ReaderFuzz.h"
#include "tests/support/StateStackReset.h"
#include "ui/aux/FileListWindow.h"
#include "ui/main/NcListing.h"
#include "components/Image.h"
#include "ui/main/Quorvex.h"
#include "ui/params/ToolCount.h"

namespace {

// Builds a job in the program's own text format: a three-line header, tool 1, a move to the
// origin, cut lines "L i (i mod 7)" and tool 0, all ending in CRLF. OptJob(5) therefore has 11
// lines.
std::string OptJob(int cuts) {
  std::string s = "* QUORVEX DATA\r\n* 01.02.2026   10:11:12\r\n*\r\nT 1\r\nM 0 0\r\n";
  for (int i = 1; i <= cuts; ++i) s += "L " + std::to_string(i) + " " + std::to_string(i % 7) + "\r\n";
  return s + "T 0\r\n";
}

class JobLoader : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = qvtest::MakeTempDir("jobs");
    const std::string prog = qvtest::MakeTempDir("prog");
    ExeDir = prog;
    ExePath = prog + "QUORVEX";
    JobListingFileName = prog + "QUORVEX.NCF";
    window_ = std::make_unique<TQuorvex>();
    window_->SystemTimer->SetEnabled(false);  // the test runs the beats
    qvtest::BackToIdle();  // the window's connection check
    ProgramTitle = "Quorvex 4";
    ToolCount = 10;
    ParamTable[P::GUPD2].value = 100000;
    ParamTable[P::AUTOSORT].value = 0;
    ParamTable[P::AL].value = 0;
    ParamTable[P::KORVANIT].value = 0;
    ParamTable[P::NCFENSTER].value = 0;
    ParamTable[P::UX].value = ParamTable[P::UY].value = ParamTable[P::UZ].value = 0;
    JobLoadState = 0;
  }
  void TearDown() override {
    CloseJobFile();
    FreeAllJobLists();
    window_.reset();
  }
  // What a load road does: the file, the format, the request and program state 1.
  void Request(const std::string& path, int32_t format = 9) {
    JobFileName = path;
    ParamTable[P::SP].value = format;
    JobReloadRequest = 1;
    JobLoadActive = 1;
    ZustandOp(REPLACE, ZsJobLoaded);
  }
  std::string Write(const std::string& name, const std::string& content) {
    return qvtest::WriteFile(dir_ + name, content);
  }
  // Runs the listing timer's work when the loader started it.
  void FinishListing() {
    if (NcListingPending) window_->NcListTimerTimer();
  }
  std::string dir_;
  std::unique_ptr<TQuorvex> window_;
  ErrorBoxes errors_;
};

TEST_F(JobLoader, AJobLoadsOnceIntoStateOneWithItsWindowEffects) {
  // One request loads the job into state 1, clears both request flags, shows 1:1 in status panel
  // 5, hides Panel4 and shows Panel2.
  const std::string path = Write("part.opt", OptJob(5));
  Request(path);
  LoadJobFile();
  EXPECT_EQ(JobLoadState, 1);
  EXPECT_EQ(JobLoadActive, 0);
  EXPECT_EQ(JobReloadRequest, 0);
  EXPECT_EQ(CurrentZustand, ZsJobLoaded);
  EXPECT_EQ(JobEmpty, 0);
  EXPECT_EQ(window_->windowTitle(), "Quorvex 4");
  EXPECT_EQ(window_->StatusBarPanels[5]->text(), "1:1");
  EXPECT_EQ(window_->StatusBarPanels[6]->text(), "");
  EXPECT_TRUE(window_->Panel4->isHidden());
  EXPECT_FALSE(window_->Panel2->isHidden());
  // The fit of the view sets the plot up and shows it.
  EXPECT_FALSE(window_->Koordinaten->isHidden());
  EXPECT_EQ(NcListingPending, 1);
  FinishListing();
  EXPECT_EQ(window_->NcLines.size(), 11);
  EXPECT_EQ(window_->NcLines[3], "T 1");
  EXPECT_TRUE(errors_.Shown().empty());
  // One request reads the file once: the next steps serve the loaded job.
  const int32_t records = JobRecordCount;
  // Three more calls without a new request leave the record count unchanged.
  for (int i = 0; i < 3; ++i) LoadJobFile();
  EXPECT_EQ(JobLoadState, 1);
  EXPECT_EQ(JobRecordCount, records);
  // Each listing line starts with a five-digit number and two spaces and ends in CRLF.
  EXPECT_EQ(qvtest::ReadFile(JobListingFileName).substr(0, 23), "00001  * QUORVEX DATA\r\n");
  // Nothing was written beside the job.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(JobLoader, AnEmptyJobShowsError10AndFallsBackToStateZero) {
  // A job of comment lines alone yields error 10 and a return to idle with JobEmpty set. The file
  // name is cleared, and both start controls end up disabled even though the test enabled them
  // first.
  Request(Write("empty.opt", "* QUORVEX DATA\r\n* only comments\r\n"));
  window_->Start1->setEnabled(true);
  window_->StartBtn->setEnabled(true);
  LoadJobFile();
  EXPECT_EQ(errors_.Shown(), (std::vector<int32_t>{10}));
  EXPECT_EQ(JobLoadState, 0);
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_EQ(JobEmpty, 1);
  EXPECT_EQ(JobLoadActive, 0);
  EXPECT_TRUE(JobFileName.empty());
  EXPECT_FALSE(window_->Start1->isEnabled());
  EXPECT_FALSE(window_->StartBtn->isEnabled());
  EXPECT_EQ(window_->StatusBarPanels[5]->text(), "0:0");
  EXPECT_FALSE(window_->Panel4->isHidden());
  EXPECT_EQ(window_->NcLines.size(), 1);
}

// Readers that number no lines (a drawing; a plotter file while no listing is shown) still
// load a job with drawable points: only an empty box makes a job empty.
TEST_F(JobLoader, AJobFromAReaderThatNumbersNoLinesIsNotEmpty) {
  ParamTable[P::AI].value = 1;
  struct Case {
    const char* name;
    std::string content;
    int32_t format;
  } cases[] = {
      {"part.dxf", qvtest::DxfEntities(qvtest::DxfLine(0, 0, 10, 5)), 8},
      {"part.plt", "IN;SP1;PU0,0;PD400,0,400,400;PU;", 0},
  };
  for (const Case& c : cases) {
    errors_.Clear();
    JobLoadState = 0;
    JobSourceLine = 0;  // as the previous job may leave it
    Request(Write(c.name, c.content), c.format);
    LoadJobFile();
    EXPECT_TRUE(errors_.Shown().empty()) << c.name;
    EXPECT_EQ(JobEmpty, 0) << c.name;
    EXPECT_EQ(JobLoadState, 1) << c.name;
    EXPECT_EQ(CurrentZustand, ZsJobLoaded) << c.name;
  }
}

TEST_F(JobLoader, AFileThatDoesNotOpenEndsWithoutAMessage) {
  // A file that cannot be opened drops back to idle without any error box.
  Request(dir_ + "missing.opt");
  LoadJobFile();
  EXPECT_TRUE(errors_.Shown().empty());
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_EQ(JobLoadState, 0);
  EXPECT_TRUE(JobFileName.empty());
  EXPECT_EQ(JobLoadActive, 0);
}

TEST_F(JobLoader, AnAbortedLoadDiscardsTheJob) {
  // A record limit of 10 makes the 50-cut job too large. The modal hook counts the single message
  // and answers 1. The job is then discarded and the abort flag is cleared again.
  SetJobRecordLimitForTest(10);
  Request(Write("big.opt", OptJob(50)));
  int messages = 0;
  {
    ModalAnswers answers([&](QDialog*) {
      ++messages;
      return 1;
    });
    LoadJobFile();
  }
  // Reset so that the record limit does not carry into later tests.
  SetJobRecordLimitForTest(0);
  EXPECT_EQ(messages, 1) << "the too-large message";
  EXPECT_EQ(JobLoadState, 0);
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_EQ(JobLoadAbort, 0);
  EXPECT_EQ(JobEmpty, 1);
  EXPECT_FALSE(window_->Panel4->isHidden());
  EXPECT_TRUE(window_->Panel2->isHidden());
  EXPECT_EQ(window_->windowTitle(), "Quorvex 4");
}

TEST_F(JobLoader, TransferredFileGetsItsTitle) {
  // A job named QUORVEX.TMP gets the transfered-file suffix in the window title.
  Request(Write("QUORVEX.TMP", OptJob(2)));
  LoadJobFile();
  EXPECT_EQ(window_->windowTitle(), "Quorvex 4 [transfered file]");
}

TEST_F(JobLoader, LineEndsOfEveryKindGiveTheSameJobAndListing) {
  // Removing the CRs and then the LFs from the CRLF job gives LF and lone-CR versions. All three
  // must yield the same listing and record count.
  const std::string crlf = OptJob(20);
  std::string lf, cr;
  for (char c : crlf)
    if (c != '\r') lf += c;
  for (char c : crlf)
    if (c != '\n') cr += c;
  std::vector<std::string> listings;
  std::vector<int32_t> counts;
  for (const std::string* content : {&crlf, const_cast<const std::string*>(&lf), const_cast<const std::string*>(&cr)}) {
    JobLoadState = 0;
    Request(Write("ends.opt", *content));
    LoadJobFile();
    FinishListing();
    listings.push_back(qvtest::ReadFile(JobListingFileName));
    counts.push_back(JobRecordCount);
  }
  EXPECT_EQ(listings[0], listings[1]);
  EXPECT_EQ(listings[0], listings[2]);
  EXPECT_EQ(counts, (std::vector<int32_t>(3, counts[0])));
}

TEST_F(JobLoader, ChangedFileReloadsThroughStateTwo) {
  const std::string path = Write("part.opt", OptJob(3));
  Request(path);
  LoadJobFile();
  FinishListing();
  // AL on and an active application let the loader check the file's age. The write time is pushed
  // 5 seconds ahead, and Tick is advanced before the next call.
  ParamTable[P::AL].value = 1;
  SetApplicationActiveForTest(1);
  Write("part.opt", OptJob(8));
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
  Tick += 1000;
  // The first call notices the change and enters state 2. The second call reads the new file and
  // returns to state 1 with 14 source lines, the 5 + 8 + 1 lines of OptJob(8).
  LoadJobFile();
  EXPECT_EQ(JobLoadState, 2);
  LoadJobFile();
  EXPECT_EQ(JobLoadState, 1);
  EXPECT_EQ(JobSourceLine, 14) << "the new file's lines";
  SetApplicationActiveForTest(-1);
}

TEST_F(JobLoader, CheckFileAgeReloadsAnUnchangedFileOnlyWithKorvanit) {
  Request(Write("part.opt", OptJob(3)));
  LoadJobFile();
  FinishListing();
  ProtocolCapture protocol;
  // On an unchanged file, CheckFileAge logs "same". With KORVANIT on, it reads the file again
  // anyway, sets JobRedrawRequest and counts the 9 lines of OptJob(3).
  CheckFileAge();
  EXPECT_TRUE(protocol.Has("CheckFileAge : same"));
  ParamTable[P::KORVANIT].value = 1;
  JobRedrawRequest = 0;
  CheckFileAge();
  EXPECT_TRUE(protocol.Has("CheckFileAge : different"));
  EXPECT_EQ(JobLoadState, 1);
  EXPECT_EQ(JobRedrawRequest, 1) << "the file was read again";
  EXPECT_EQ(JobSourceLine, 9);
  // The preview set-up waits for the job-text list.
  FinishListing();
  // The first load step after the listing clears the redraw request.
  LoadJobFile();
  EXPECT_EQ(JobRedrawRequest, 0);
}

// A plotter job counts its lines only into a listing; with no listing (no viewer, or a
// listing that cannot be written) it still loads as a job, not as an empty one.
TEST_F(JobLoader, APlotterJobWithoutAListingIsNotEmpty) {
  struct Case {
    int32_t viewer;
    bool listingWritable;
  };
  // The cases cover no viewer, a viewer with its listing path in a folder that does not exist, and
  // a viewer with a writable listing.
  for (const Case c : {Case{0, true}, Case{1, false}, Case{1, true}}) {
    SCOPED_TRACE(testing::Message() << "viewer " << c.viewer << " writable " << c.listingWritable);
    ParamTable[P::NCFENSTER].value = c.viewer;
    if (!c.listingWritable) JobListingFileName = dir_ + "missing/QUORVEX.NCF";
    JobSourceLine = 0;
    JobLoadState = 0;
    Request(Write("part.plt", "IN;SP1;PU0,0;PD4000,0,4000,4000;PU;\n"), 0);
    LoadJobFile();
    EXPECT_EQ(JobEmpty, 0);
    EXPECT_EQ(JobLoadState, 1);
    EXPECT_TRUE(errors_.Shown().empty());
    EXPECT_GT(JobRecordCount, 0);
    FinishListing();
    CloseJobFile();
  }
  ParamTable[P::NCFENSTER].value = 0;
}

TEST_F(JobLoader, JobTextRefreshGoesThroughStateThree) {
  Request(Write("part.opt", OptJob(3)));
  LoadJobFile();
  FinishListing();
  // With the listing viewer and the left panel shown, a refresh request moves to state 3. The next
  // call returns to state 1 and opens the file list.
  ParamTable[P::NCFENSTER].value = 1;
  LeftPanelShown = 1;
  FileListOpen = 0;
  JobTextRefreshRequest = 1;
  LoadJobFile();
  EXPECT_EQ(JobLoadState, 3);
  LoadJobFile();
  EXPECT_EQ(JobLoadState, 1);
  EXPECT_EQ(FileListOpen, 1);
  LeftPanelShown = 0;
}

TEST_F(JobLoader, ProgressBoxCountsPerBatchWithOneHeartbeatEach) {
  // Each beat pops one of these states: what is left counts the beats.
  ZustandOp(REPLACE, ZsJobLoaded);
  for (int i = 0; i < 10; ++i) ZustandOp(PUSH, ZsStartNotice);
  JobFileName = Write("long.opt", OptJob(10000));
  ParamTable[P::SP].value = 9;
  std::vector<QString> counts;
  // Records each new text of Label1 in a TFahrMeldung window when it paints, so repeated paints of
  // the same count are kept once.
  struct Watch : QObject {
    std::vector<QString>* seen;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Paint)
        if (auto* l = qobject_cast<QLabel*>(o); l && l->objectName() == "Label1" && qobject_cast<TFahrMeldung*>(l->window()))
          if (seen->empty() || seen->back() != l->text()) seen->push_back(l->text());
      return false;
    }
  } watch;
  watch.seen = &counts;
  qApp->installEventFilter(&watch);
  LoadJobFile();
  qApp->removeEventFilter(&watch);
  // The 10000 cuts give 10003 records.
  EXPECT_EQ(JobRecordCount, 10003);
  EXPECT_EQ(JobLoadState, 1) << "the whole file in one call";
  int left = 0;
  while (CurrentZustand == ZsStartNotice) ZustandOp(POP, 0), ++left;
  // Two beats were used. The label painted two counts ending in 3757 and 7514, one batch apart.
  EXPECT_EQ(10 - left, 2) << "one heartbeat per batch";
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_TRUE(counts[0].endsWith(" 3757")) << counts[0].toStdString();
  EXPECT_TRUE(counts[1].endsWith(" 7514")) << counts[1].toStdString();
  EXPECT_EQ(LargeJob, 0);
}

TEST_F(JobLoader, ASmallJobShowsNoProgressBox) {
  int boxes = 0;
  struct Watch : QObject {
    int* n;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Show && qobject_cast<TFahrMeldung*>(o)) ++*n;
      return false;
    }
  } watch;
  watch.n = &boxes;
  qApp->installEventFilter(&watch);
  // GUPD2 is lowered to 10, yet a job of 3700 cuts still shows no progress box.
  ParamTable[P::GUPD2].value = 10;
  Request(Write("small.opt", OptJob(3700)));
  LoadJobFile();
  qApp->removeEventFilter(&watch);
  EXPECT_EQ(boxes, 0);
  EXPECT_EQ(LargeJob, 0) << "GUPD2 is checked per batch";
}

TEST_F(JobLoader, RefillReadsOneMoreBatchAndMovesTheFeeder) {
  const std::string path = Write("feed.opt", OptJob(5000));
  JobFileName = path;
  ParamTable[P::SP].value = 9;
  // The reader is set up by hand: parser selection, open, init and 100 steps, so the file is only
  // partly read into the list.
  SelectJobParser();
  ASSERT_TRUE(OpenJobFile(path));
  JobReaderInit();
  for (int i = 0; i < 100; ++i) JobReaderStep();
  JobRecord* const tail = JobListTail;
  const int32_t count = JobRecordCount;
  // Cleared so the refill itself must point it at the first new record after the old tail.
  FeedPointer = nullptr;
  RefillJobRecords();
  ASSERT_NE(FeedPointer, nullptr);
  EXPECT_EQ(FeedPointer, tail->Next);
  // One refill adds kJobBatchRecords plus one record. The second refill reaches the end, sets the
  // data-end, streamed and redraw flags, and closes the file.
  EXPECT_EQ(JobRecordCount, count + kJobBatchRecords + 1);
  EXPECT_EQ(JobStreamed, 0);
  RefillJobRecords();
  EXPECT_EQ(JobDataEnd, 1);
  EXPECT_EQ(JobStreamed, 1);
  EXPECT_EQ(JobRedrawRequest, 1);
  EXPECT_FALSE(JobFileIsOpen());
  JobStreamed = 0;
}

TEST_F(JobLoader, ContourCamIsOfferedByAutosortAndNeverForOwnFiles) {
  int questions = 0, pushedQuestion = 0;
  // Counts question boxes and how many appeared while the state was ZsQuestion; every question is
  // answered with cancel.
  ModalAnswers answers([&](QDialog* d) {
    if (qobject_cast<TFrage*>(d)) ++questions, pushedQuestion += CurrentZustand == ZsQuestion;
    return QuestionCancel;
  });
  DataFormat = 0;
  JobFileName = dir_ + "part.plt";
  struct Case {
    int autosort, ask, want;
  };
  // For a plotter file, the question comes only with AUTOSORT 2 or when it is asked for directly.
  // Both times it appears in the question state.
  for (const Case c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{2, 0, 1}, Case{0, 1, 1}}) {
    questions = 0;
    ParamTable[P::AUTOSORT].value = c.autosort;
    AskRunContourCam(c.ask);
    EXPECT_EQ(questions, c.want) << c.autosort << " " << c.ask;
  }
  EXPECT_EQ(pushedQuestion, 2);
  ParamTable[P::AUTOSORT].value = 2;
  questions = 0;
  // An .opt file, and a .nc file with DataFormat 3, are never asked about, even with AUTOSORT 2.
  JobFileName = dir_ + "part.opt";
  AskRunContourCam(0);
  DataFormat = 3;
  JobFileName = dir_ + "part.nc";
  AskRunContourCam(0);
  EXPECT_EQ(questions, 0);
}

TEST_F(JobLoader, PostScriptWithABinaryHeaderIsReadFromByte30) {
  // An .eps file with 30 bytes before %!PS is read from byte 30, while a file starting with the
  // header is read from 0. A .plt file gets no offset, and PrepareJobFile returns 1 without making
  // a temporary copy.
  JobFileName = Write("art.eps", std::string(30, '\xC5') + "%!PS");
  EXPECT_EQ(JobFileDataOffset(), 30);
  JobFileName = Write("art2.EPS", "%!PS-Adobe");
  EXPECT_EQ(JobFileDataOffset(), 0);
  JobFileName = Write("art.plt", std::string(30, '\xC5'));
  EXPECT_EQ(JobFileDataOffset(), 0);
  EXPECT_EQ(PrepareJobFile(), 1);
  EXPECT_TRUE(JobTempCopyName.empty());
}

TEST_F(JobLoader, AFormatWithoutItsReaderEndsAsAnEmptyJob) {
  // Format 4 gets a null reader pair, so loading it ends with error 10 like an empty job. The call
  // with -1 resets the pair afterwards.
  SetJobReaderPairForTest(4, {nullptr, nullptr});
  Request(Write("part.nc", "G1 X10 Y10\n"), 4);
  LoadJobFile();
  EXPECT_EQ(errors_.Shown(), (std::vector<int32_t>{10}));
  EXPECT_EQ(CurrentZustand, ZsIdle);
  SetJobReaderPairForTest(-1, {nullptr, nullptr});
}

TEST_F(JobLoader, AGCodeJobLoadsInMicrometresWithItsIncludes) {
  ProtocolFileName = dir_ + "QUORVEX.PRO";
  // MA starts at 0, and the G-code load sets it to 3. The protocol must show the parameter line,
  // the " 3 (0)" text and the include load.
  ParamTable[P::MA].value = 0;
  Write("part2.nc", "G1 X20 Y5\n");
  Request(Write("main.nc", "%\nT1 M6\nG0 X0 Y0\nG1 X10 Y10 F100\n#INCL part2.nc\nG1 X0 Y0\nM30\n%\n"), 3);
  LoadJobFile();
  EXPECT_TRUE(errors_.Shown().empty());
  EXPECT_EQ(JobLoadState, 1);
  EXPECT_EQ(CurrentZustand, ZsJobLoaded);
  EXPECT_EQ(ParamTable[P::MA].value, 3);
  FlushProtocol();
  const std::string protocol = qvtest::ReadFile(ProtocolFileName);
  EXPECT_NE(protocol.find("Param  27 "), std::string::npos) << protocol;
  EXPECT_NE(protocol.find(" 3 (0)"), std::string::npos) << protocol;
  EXPECT_NE(protocol.find("Load #incl file"), std::string::npos);
  // Both files' moves are in the job: its extents reach the included point.
  EXPECT_EQ(JobBoundingBox.MaxX, 20000);
  EXPECT_EQ(JobBoundingBox.MaxY, 10000);
  ProtocolFileName.clear();
}

TEST_F(JobLoader, AnUnusableGCodeWordShowsError58AndFallsBackToStateZero) {
  // M200 on the third line makes the load show error 58 alone and drop back to idle in state 0.
  Request(Write("bad.nc", "G1 X10 Y10\nG1 X5\nM200\nG1 X0\n"), 3);
  LoadJobFile();
  EXPECT_EQ(errors_.Shown(), (std::vector<int32_t>{58}));
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_EQ(JobLoadState, 0);
}

// MultiCAM and NCP files are detected and load into state 1, their records in the dump; an
// NCP output number out of range shows error 53 and the load goes on.
TEST_F(JobLoader, MultiCamAndNcpFilesAreDetectedAndLoad) {
  ParamTable[P::AI].value = 1;
  ProtocolFileName = dir_ + "QUORVEX.PRO";
  JobDumpFileName = dir_ + "QUORVEX.DATA";
  struct Case {
    const char* name;
    std::string content;
    int32_t format;
    std::vector<int32_t> errors;
  } cases[] = {
      {"part.plt", qvtest::GenerateMultiCam3D(300, 5), 4, {}},
      {"part.ncp", "IMF_PBL_V1.0\nFASTABS X1000 Y2000\nSETBIT 200\nMOVEABS X3000 Y4000\nPROGEND\n", 6, {53}},
  };
  // Each file is detected first, then loaded. The dump must start with "Quorvex Data" and hold
  // more than three lines. In the NCP case SETBIT 200 shows error 53, yet the MOVEABS after it
  // still reaches the dump as 3000.
  for (const Case& c : cases) {
    errors_.Clear();
    JobLoadState = 0;
    JobFileName = Write(c.name, c.content);
    DetectJobFormat();
    ASSERT_EQ(ParamTable[P::SP].value, c.format) << c.name;
    Request(JobFileName, c.format);
    LoadJobFile();
    EXPECT_EQ(errors_.Shown(), c.errors) << c.name;
    EXPECT_EQ(CurrentZustand, ZsJobLoaded) << c.name;
    EXPECT_EQ(JobLoadState, 1) << c.name;
    EXPECT_EQ(JobEmpty, 0) << c.name;
    const std::string dump = qvtest::ReadFile(JobDumpFileName);
    EXPECT_EQ(dump.rfind("Quorvex Data", 0), 0u) << c.name;
    EXPECT_GT(std::count(dump.begin(), dump.end(), '\n'), 3) << c.name;
    if (c.format == 6) {
      EXPECT_NE(dump.find("3000"), std::string::npos) << "the move after the error";
    }
  }
  ProtocolFileName.clear();
}

}  // namespace
