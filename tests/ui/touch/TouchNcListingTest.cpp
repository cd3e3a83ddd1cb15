// The touch window's NC listing: it follows the controller's command number, and a click
// shows the command number of the chosen line.
#include <QListWidget>
#include <QScrollBar>

#include "components/VarEdit.h"
#include "job/JobLoadFlags.h"
#include "run/JobRun.h"
#include "run/JobSeek.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/main/NcListing.h"

namespace {

class TouchNcListing : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    MakeTouchAtDesignSize();
    list = qobject_cast<QListWidget*>(touch->Control("LBNCFile"));
    // A hundred listing lines, numbered from 10 in steps of 10; command n sits on line n / 10.
    for (int i = 1; i <= 100; ++i) list->addItem(QStringLiteral("%1 G1 X%2").arg(i * 10, 7).arg(i));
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
  int Top() const { return list->verticalScrollBar()->value(); }
  int32_t Shown() const { return touch->vAktBefehl->GetErgebnis().toInt(); }
  QListWidget* list = nullptr;
  int rows = 0;
};

TEST_F(TouchNcListing, FollowsTheControllerAndScrollsOnlyWhenTheLineLeavesTheRows) {
  ASSERT_GT(rows, 5);
  ASSERT_LT(rows, 30);
  touch->ShowNcLine(10);
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(Shown(), 10);
  EXPECT_EQ(classic->ShownSourceLine, 1);
  EXPECT_EQ(classic->CurrentLineText, list->item(0)->text());
  // Inside the rows shown the selection moves without scrolling.
  touch->ShowNcLine(50);
  EXPECT_EQ(list->currentRow(), 4);
  EXPECT_EQ(Top(), 0);
  // The first line at the last row's end scrolls it to the fourth row.
  touch->ShowNcLine(rows * 10);
  EXPECT_EQ(Top(), rows - 3);
  EXPECT_EQ(list->currentRow(), rows - 1);
  EXPECT_EQ(Shown(), rows * 10);
  // The same number again does nothing, even after the listing was moved by hand.
  list->setCurrentRow(0);
  touch->ShowNcLine(rows * 10);
  EXPECT_EQ(list->currentRow(), 0);
  // 0 returns to the top, also while the listing is not complete and no job runs.
  NcListingReady = 0;
  classic->JobRunning = 0;
  touch->ShowNcLine(0);
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(classic->ShownSourceLine, 0);
  // An incomplete listing does not follow other numbers.
  classic->JobRunning = 1;
  touch->ShowNcLine(100);
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(touch->ShownNcLine, 100);
}

TEST_F(TouchNcListing, IgnoredWhileLoadingAndForPostScriptAndDxf) {
  for (const auto& [loading, format] : {std::pair{1, 0}, std::pair{0, 7}, std::pair{0, 8}}) {
    JobLoadActive = static_cast<uint8_t>(loading);
    DataFormat = format;
    touch->ShowNcLine(300);
    EXPECT_EQ(list->currentRow(), -1) << loading << " " << format;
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
    list->clear();
    list->addItem(QString::fromLatin1(c.line));
    list->setCurrentRow(0);
    EXPECT_NO_THROW(touch->LBNCFileClick());
    EXPECT_EQ(Shown(), c.shown) << c.line;
  }
  // Nothing while a job runs or with none loaded; a malformed current line in ShowNcLine is
  // harmless too.
  list->setCurrentRow(0);
  list->item(0)->setText("   555 G1");
  for (const auto& [running, loaded] : {std::pair{1, 1}, std::pair{0, 0}}) {
    classic->JobRunning = static_cast<uint8_t>(running);
    classic->JobLoaded = static_cast<uint8_t>(loaded);
    touch->vAktBefehl->SetInitialWert(7);
    touch->LBNCFileClick();
    EXPECT_EQ(Shown(), 7);
  }
  classic->JobRunning = 1;
  list->item(0)->setText("X1 Y2 Z3");
  EXPECT_NO_THROW(touch->ShowNcLine(10));
  EXPECT_EQ(Shown(), 7);
}

}  // namespace
