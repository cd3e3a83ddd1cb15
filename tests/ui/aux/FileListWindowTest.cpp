#include "ui/aux/FileListWindow.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QListView>
#include <QScrollBar>

#include "app/LanguageTexts.h"
#include "app/MotionMessageBox.h"
#include "core/engine/InProcessChannel.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "run/JobRun.h"
#include "run/JobSeek.h"
#include "tests/support/CoreChannel.h"
#include "tests/ui/aux/WindowPlaces.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/main/NcListModel.h"
#include "ui/main/NcListing.h"

namespace {

constexpr int kLines = 100;

// A loaded job text of 100 lines "N001 G1 X1" …, command n on listing line n, a running
// job and the window shown with 20 visible rows.
class FileListTest : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    UseKnownScreen();
    QStringList lines;
    for (int i = 1; i <= kLines; ++i) lines << QStringLiteral("N%1 G1 X%2").arg(i, 3, 10, QChar('0')).arg(i);
    lines[kLines - 1] = QStringLiteral("M30");
    classic->NcLines = lines;
    NcListingReady = 1;
    SourceLineTable.resize(kLines + 500);
    SourceLineTableValid = 1;
    for (size_t n = 0; n < SourceLineTable.size(); ++n) SourceLineTable[n] = static_cast<int32_t>(n);
    classic->JobRunning = 1;
    ParamTable[P::NCFENSTER].value = 1;
  }
  void TearDown() override {
    delete FileList;
    SourceLineTable.clear();
    LeftPanelShown = 0;
    TouchWindowTest::TearDown();
  }
  void ShowWindow() {
    ShowFileList();
    ASSERT_NE(FileList, nullptr);
    FileList->resize(238, 21 * 15);
    ASSERT_EQ(FileListVisibleRows, 20);
  }
  // The main window's list, shown with 20 whole rows.
  void ShowClassicList() {
    classic->show();
    classic->pLeft->show();
    classic->pLeftJob->show();
    LeftPanelShown = 1;
    classic->SetNcListCount(kLines, true);
    QListView* list = classic->LBNCFile;
    const int row = list->sizeHintForRow(0);
    list->resize(list->width(), 21 * row + 2 * list->frameWidth());
  }
  static int Top(const QListView* list) { return list->verticalScrollBar()->value(); }
  static int Selected(const QListView* list) { return list->currentIndex().row(); }
};

// Scrolled as far down as the list goes.
constexpr int kAtEnd = -1;

struct FollowStep {
  int32_t n;
  int top, selected;
  int32_t number;
  const char* text;
};

// With 20 visible rows from the top: a line inside them is selected in place, one below
// scrolls it to the fourth row, a jump back scrolls up, 0 goes back to the top, a line
// shorter than 7 characters is published whole, and a line past the list selects the last.
const FollowStep kFollow[] = {
    {15, 0, 14, 15, "N015 G1"}, {40, 37, 39, 40, "N040 G1"}, {41, 37, 40, 41, "N041 G1"},
    {2, 0, 1, 2, "N002 G1"},    {0, 0, 0, 0, "N001 G1"},    {100, kAtEnd, 99, 100, "M30"},
    {0, 0, 0, 0, "N001 G1"},    {450, kAtEnd, 99, 100, "M30"},  {3, 0, 2, 3, "N003 G1"},
};

TEST_F(FileListTest, TheWindowFollowsTheReportedLine) {
  ShowWindow();
  for (const FollowStep& s : kFollow) {
    SCOPED_TRACE(s.n);
    TrackFileListLine(s.n);
    EXPECT_EQ(Top(FileList->LBNCFile), s.top == kAtEnd ? FileList->LBNCFile->verticalScrollBar()->maximum() : s.top);
    EXPECT_EQ(Selected(FileList->LBNCFile), s.selected);
    EXPECT_EQ(GetFileListIndex(), s.selected);
    EXPECT_EQ(classic->CurrentCommandNo, s.number);
    EXPECT_EQ(classic->CurrentCommandText, s.text);
  }
}

TEST_F(FileListTest, TheMainWindowsListFollowsWithoutTheWindow) {
  ParamTable[P::NCFENSTER].value = 0;
  ShowClassicList();
  for (const FollowStep& s : kFollow) {
    SCOPED_TRACE(s.n);
    TrackFileListLine(s.n);
    EXPECT_EQ(classic->NcVisibleLines, 20);
    EXPECT_EQ(Top(classic->LBNCFile), s.top == kAtEnd ? classic->LBNCFile->verticalScrollBar()->maximum() : s.top);
    EXPECT_EQ(Selected(classic->LBNCFile), s.selected);
    EXPECT_EQ(classic->CurrentCommandNo, s.number);
    EXPECT_EQ(classic->CurrentCommandText, s.text);
  }
  EXPECT_EQ(FileList, nullptr);
  EXPECT_EQ(GetFileListIndex(), -1);
}

TEST_F(FileListTest, FollowingWaitsForTheListingARunningJobAndTheClassicInterface) {
  ShowWindow();
  ShowClassicList();
  TrackFileListLine(40);
  const struct {
    const char* what;
    std::function<void()> set;
    int32_t n;
    bool follows;
  } cases[] = {
      {"the listing not ready", [] { NcListingReady = 0; }, 15, false},
      {"the listing not ready, back to the top", [] { NcListingReady = 0; }, 0, false},
      {"the touch interface", [] { TouchUiActive = true; }, 15, false},
      {"no job running", [this] { classic->JobRunning = 0; }, 15, false},
      {"no job running, back to the top", [this] { classic->JobRunning = 0; }, 0, true},
      {"a running job", [] {}, 15, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TrackFileListLine(40);
    c.set();
    classic->CurrentCommandNo = -7;
    TrackFileListLine(c.n);
    const int expected = c.follows ? (c.n == 0 ? 0 : c.n - 1) : 39;
    EXPECT_EQ(Selected(FileList->LBNCFile), expected);
    EXPECT_EQ(Selected(classic->LBNCFile), expected);
    EXPECT_EQ(classic->CurrentCommandNo, c.follows ? c.n : -7);
    NcListingReady = 1;
    TouchUiActive = false;
    classic->JobRunning = 1;
  }
  // A hidden window stays where it was; the main window's list still follows.
  FileList->hide();
  TrackFileListLine(60);
  EXPECT_EQ(Selected(FileList->LBNCFile), 14);
  EXPECT_EQ(Selected(classic->LBNCFile), 59);
}

TEST_F(FileListTest, ShowingAppliesTheCaptionAndTheStoredPlaceThatLiesOnTheScreen) {
  ParamTable[P::NCFENSTER].value = 0;
  ShowFileList();
  EXPECT_EQ(FileList, nullptr) << "switched off: nothing is created";
  EXPECT_EQ(FileListOpen, 1);
  EXPECT_TRUE(FileListOpen);

  ParamTable[P::NCFENSTER].value = 1;
  RegWriteValue(RegValueId::FileListWidth, 300, 0, nullptr);
  RegWriteValue(RegValueId::FileListLeft, 5000, 0, nullptr);  // off the screen
  RegWriteValue(RegValueId::FileListHeight, 400, 0, nullptr);
  RegWriteValue(RegValueId::FileListTop, 120, 0, nullptr);
  ShowFileList();
  ASSERT_NE(FileList, nullptr);
  EXPECT_TRUE(FileList->isVisible());
  EXPECT_EQ(FileList->windowTitle().toStdString(), GetText(5, 20));
  EXPECT_EQ(FileList->size(), QSize(300, 400));
  EXPECT_EQ(FileList->y(), 120);
  EXPECT_NE(FileList->x(), 5000);
  EXPECT_EQ(FileList->LBNCFileModel->rowCount(), kLines);
  EXPECT_EQ(GetFileListIndex(), 0);

  // Hiding closes the job text's progress box and keeps the place.
  FahrMeldung = new TFahrMeldung(nullptr);
  FileList->move(30, 40);
  FileList->resize(250, 350);
  HideFileList();
  EXPECT_EQ(FahrMeldung, nullptr);
  EXPECT_FALSE(FileList->isVisible());
  EXPECT_EQ(RegNumber(RegValueId::FileListWidth), 250);
  EXPECT_EQ(RegNumber(RegValueId::FileListLeft), 30);
  EXPECT_EQ(RegNumber(RegValueId::FileListHeight), 350);
  EXPECT_EQ(RegNumber(RegValueId::FileListTop), 40);
  // Rows give no text while the window is hidden.
  QString text = "x";
  FileList->LBNCFileData(3, text);
  EXPECT_TRUE(text.isEmpty());

  // Showing again brings the same window back at the top of a new text.
  classic->NcLines = QStringList{"A", "B"};
  ShowFileList();
  EXPECT_EQ(FileList->LBNCFileModel->rowCount(), 2);
  EXPECT_EQ(FileList->pos(), QPoint(30, 40));
  FileList->LBNCFileData(1, text);
  EXPECT_EQ(text, "B");
  EXPECT_EQ(FileList->LBNCFileDataFind("a"), 0);

  // Its end stores the place and marks the listing as no longer there.
  FileList->move(50, 60);
  delete FileList;
  EXPECT_EQ(FileList, nullptr);
  EXPECT_EQ(NcListingReady, 0);
  EXPECT_EQ(RegNumber(RegValueId::FileListLeft), 50);
}

TEST_F(FileListTest, AMillionLinesOpenWithoutAWidgetPerRow) {
  TNcLineList lines;
  lines.Reserve(12'000'000, 1'000'000);
  for (int i = 0; i < 1'000'000; ++i) lines.append(std::string_view("G1 X10 Y20"));
  std::swap(classic->NcLines, lines);
  ShowWindow();
  EXPECT_EQ(FileList->LBNCFileModel->rowCount(), 1'000'000);
  EXPECT_LT(FileList->findChildren<QWidget*>().size(), 40);
  SourceLineTable.clear();
  SourceLineTable.push_back(1);
  SourceLineTable.resize(900'001, 900'000);
  TrackFileListLine(900'000);
  EXPECT_EQ(Selected(FileList->LBNCFile), 899'999);
  EXPECT_EQ(classic->CurrentCommandText, "G1 X10 ");
}

TEST_F(FileListTest, TheReceiveSideFollowsEachChangeOfTheReportedLineOnce) {
  OpenCoreChannel channel;
  ShowWindow();
  auto feed = [](const std::string& bytes) {
    for (char c : bytes) PutReplyByte(static_cast<uint8_t>(c));
    ReceivePump();
  };
  const struct {
    const char* bytes;
    int selected;
  } stream[] = {{"@N15\r", 14}, {"@N40\r", 39}, {"@N40\r", 39}, {"@N0\r", 0}, {"@N7\r", 6}};
  for (const auto& s : stream) {
    SCOPED_TRACE(s.bytes);
    // A selection made by hand shows whether the line was followed again.
    FileList->LBNCFile->setCurrentIndex(FileList->LBNCFileModel->index(50, 0));
    feed(s.bytes);
    const bool same = &s != &stream[0] && std::string(s.bytes) == (&s - 1)->bytes;
    EXPECT_EQ(Selected(FileList->LBNCFile), same ? 50 : s.selected);
  }
}

}  // namespace
