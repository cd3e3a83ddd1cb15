// The touch window's NC listing, a virtual list over the classic window's job text: a loaded
// job's lines with the row count after each load, the search, the controller's command number
// followed, and a click showing the command number of the chosen line.
#include <QListView>
#include <QScrollBar>
#include <QApplication>
#include <QMouseEvent>

#include "components/VarEdit.h"
#include "job/JobLoadFlags.h"
#include "run/JobRun.h"
#include "run/JobSeek.h"
#include "job/JobRecords.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/main/NcListModel.h"
#include "ui/main/NcListing.h"

namespace {

class TouchNcListing : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    MakeTouchAtDesignSize();
    list = touch->LBNCFile;
    ASSERT_EQ(list, touch->Control("LBNCFile"));
    // A hundred listing lines, numbered from 10 in steps of 10; command n sits on line n / 10.
    QStringList lines;
    for (int i = 1; i <= 100; ++i) lines << QStringLiteral("%1 G1 X%2").arg(i * 10, 7).arg(i);
    SetLines(lines);
    SourceLineTable.assign(1001, 1);
    for (int i = 1; i <= 100; ++i) SourceLineTable[i * 10] = i;
    SourceLineTableValid = 1;
    touch->show();
    touch->MirrorTimer->SetEnabled(false);
    rows = list->viewport()->height() / list->sizeHintForRow(0);
    NcListingReady = 1;
    JobLoadActive = 0;
    DataFormat = 0;
    classic->JobRunning = 1;
    classic->JobLoaded = 1;
  }
  void TearDown() override {
    SourceLineTable.clear();
    TouchWindowTest::TearDown();
  }
  void SetLines(const QStringList& lines) {
    classic->NcLines = lines;
    touch->SetNcListCount(static_cast<int>(lines.size()), false);
  }
  int Top() const { return list->verticalScrollBar()->value(); }
  int Row() const { return list->currentIndex().row(); }
  void Select(int row) { list->setCurrentIndex(list->model()->index(row, 0)); }
  QString Text(int row) const { return list->model()->index(row, 0).data().toString(); }
  int32_t Shown() const { return touch->vAktBefehl->GetErgebnis().toInt(); }
  QListView* list = nullptr;
  int rows = 0;
};

// With the touch interface the classic window's load gives the touch list its rows, each load
// anew, from the top with the first line selected; an unreadable file lists the two notices.
TEST_F(TouchNcListing, ShowsTheLoadedJobsLinesWithTheRowCountOfEachLoad) {
  TouchUiActive = true;
  ParamTable[P::NONCWIN].value = 0;
  ParamTable[P::NCFENSTER].value = 0;
  SetText(6, 180, "Datei nicht lesbar");
  SetText(6, 209, "kein Listing");
  const std::string dir = qvtest::MakeTempDir("listing");
  struct Case {
    const char* what;
    std::string file;
    QStringList shown;
  };
  const Case cases[] = {
      {"five lines", qvtest::WriteFile(dir + "/a.nc", "N10 G0 X1\nN20 G1 X2\r\nN30 G1 Y3\nN40 G1 Z-1\nN50 M30\n"),
       {"N10 G0 X1", "N20 G1 X2", "N30 G1 Y3", "N40 G1 Z-1", "N50 M30"}},
      {"a shorter reload", qvtest::WriteFile(dir + "/b.nc", "G0 X0\nG1 X5 Y5\n"), {"G0 X0", "G1 X5 Y5"}},
      {"unreadable", dir, {"Datei nicht lesbar", "kein Listing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select(1);
    list->verticalScrollBar()->setValue(1);
    JobFileName = c.file;
    JobSourceLine = static_cast<int32_t>(c.shown.size());
    LoadNcListing();
    ASSERT_EQ(list->model()->rowCount(), c.shown.size());
    for (int i = 0; i < c.shown.size(); ++i) EXPECT_EQ(Text(i), c.shown[i]) << i;
    EXPECT_EQ(Top(), 0);
    if (c.file != dir) EXPECT_EQ(Row(), 0);
  }
}

TEST_F(TouchNcListing, SearchFindsTheFirstEqualLineRegardlessOfCase) {
  SetLines({"G0 X0", "G1 X5", "g1 x5", "M30"});
  const std::pair<const char*, int> cases[] = {{"G0 X0", 0}, {"g1 X5", 1}, {"m30", 3}, {"G1", -1}, {"", -1}};
  for (const auto& [text, index] : cases) EXPECT_EQ(touch->LBNCFileDataFind(QString::fromLatin1(text)), index) << text;
}

TEST_F(TouchNcListing, ClickingALineShowsItsCommandNumber) {
  classic->JobRunning = 0;
  touch->vAktBefehl->SetInitialWert(7);
  const QRect third = list->visualRect(list->model()->index(2, 0));
  ASSERT_TRUE(third.isValid());
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const bool press = type == QEvent::MouseButtonPress;
    QMouseEvent event(type, QPointF(third.center()), list->viewport()->mapToGlobal(QPointF(third.center())),
                      Qt::LeftButton, press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &event);
  }
  EXPECT_EQ(Row(), 2);
  EXPECT_EQ(Shown(), 30);
}

TEST_F(TouchNcListing, FollowsTheControllerAndScrollsOnlyWhenTheLineLeavesTheRows) {
  ASSERT_GT(rows, 5);
  ASSERT_LT(rows, 30);
  touch->ShowNcLine(10);
  EXPECT_EQ(Row(), 0);
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(Shown(), 10);
  EXPECT_EQ(classic->ShownSourceLine, 1);
  EXPECT_EQ(classic->CurrentLineText, QStringLiteral("     10 G1 X1"));
  // Inside the rows shown the selection moves without scrolling.
  touch->ShowNcLine(50);
  EXPECT_EQ(Row(), 4);
  EXPECT_EQ(Top(), 0);
  // The first line at the last row's end scrolls it to the fourth row.
  touch->ShowNcLine(rows * 10);
  EXPECT_EQ(Top(), rows - 3);
  EXPECT_EQ(Row(), rows - 1);
  EXPECT_EQ(Shown(), rows * 10);
  // The same number again does nothing, even after the listing was moved by hand.
  Select(0);
  touch->ShowNcLine(rows * 10);
  EXPECT_EQ(Row(), 0);
  // 0 returns to the top, also while the listing is not complete and no job runs.
  NcListingReady = 0;
  classic->JobRunning = 0;
  touch->ShowNcLine(0);
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(Row(), 0);
  EXPECT_EQ(classic->ShownSourceLine, 0);
  // An incomplete listing does not follow other numbers.
  classic->JobRunning = 1;
  touch->ShowNcLine(100);
  EXPECT_EQ(Row(), 0);
  EXPECT_EQ(touch->ShownNcLine, 100);
}

TEST_F(TouchNcListing, IgnoredWhileLoadingAndForPostScriptAndDxf) {
  for (const auto& [loading, format] : {std::pair{1, 0}, std::pair{0, 7}, std::pair{0, 8}}) {
    JobLoadActive = static_cast<uint8_t>(loading);
    DataFormat = format;
    touch->ShowNcLine(300);
    EXPECT_EQ(Row(), -1) << loading << " " << format;
    EXPECT_EQ(touch->ShownNcLine, -99);
  }
}

// Lines that do not begin with a 32-bit number leave the field alone and throw nothing.
TEST_F(TouchNcListing, ClickShowsTheLinesCommandNumber) {
  struct Case {
    const char* line;
    int32_t shown;  // 7: unchanged
  };
  const Case cases[] = {
      {"   125 G1 X1", 125}, {"1 2 3  X", 123},         {"       G0 X0", 7}, {"ABCDEFG", 7},
      {"12A45 G1", 7},      {"9999999999", 9999999}, {"-42    G1", 7},  {"", 7},
  };
  classic->JobRunning = 0;
  for (const Case& c : cases) {
    touch->vAktBefehl->SetInitialWert(7);
    SetLines({QString::fromLatin1(c.line)});
    Select(0);
    EXPECT_NO_THROW(touch->LBNCFileClick());
    EXPECT_EQ(Shown(), c.shown) << c.line;
  }
  // Nothing while a job runs or with none loaded; a malformed current line in ShowNcLine is
  // harmless too.
  SetLines({"   555 G1"});
  Select(0);
  for (const auto& [running, loaded] : {std::pair{1, 1}, std::pair{0, 0}}) {
    classic->JobRunning = static_cast<uint8_t>(running);
    classic->JobLoaded = static_cast<uint8_t>(loaded);
    touch->vAktBefehl->SetInitialWert(7);
    touch->LBNCFileClick();
    EXPECT_EQ(Shown(), 7);
  }
  classic->JobRunning = 1;
  SetLines({"X1 Y2 Z3"});
  EXPECT_NO_THROW(touch->ShowNcLine(10));
  EXPECT_EQ(Shown(), 7);
}

}  // namespace
