// The status information dialog: the controller's model line, the counter table and its
// editor, the restart by the controller number, the close controls, the touch placement
// and the help key.
#include "ui/aux/StatusInformationDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>
#include <string>
#include <vector>

#include "app/DocumentOpen.h"
#include "app/FormScaling.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "core/host/ReceiveState.h"
#include "core/host/OnlineState.h"
#include "operations/CommandSequencer.h"
#include "tests/support/StateStackReset.h"
#include "tests/ui/aux/WindowPlaces.h"
#include "tests/ui/params/ShippedTexts.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/aux/OperatingCounters.h"
#include "ui/aux/ServiceFunctions.h"

namespace {

// Builds a path in the test artifacts directory and creates that directory first, so saving a
// screenshot does not fail on a missing folder.
QString Artifact(const char* name) {
  const QString dir = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
  QDir().mkpath(dir);
  return dir + "/" + name;
}

// Delivers a left-button double click at local point (2,2), with the matching global position,
// straight to the widget.
void DoubleClick(QWidget* w) {
  QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

// Fixture with a classic (non-touch, unscaled) layout, controller number 51876, and all eight
// counters 900 to 907 set to zero.
class StatusDialog : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    FormScalingOn = 0;
    TouchUiActive = false;
    ControllerHardwareNumber = 51876;
    ControllerIdNumber = 0;
    for (int32_t id = 900; id <= 907; ++id) SetBDZ(id, 0);
  }
  // The dialog is destroyed before the base teardown, and the layout flags are reset because they
  // are globals.
  void TearDown() override {
    dialog.reset();
    TouchUiActive = false;
    FormScalingOn = 0;
    TouchWindowTest::TearDown();
  }
  // Replaces any earlier dialog, which destroys it. The new dialog reads the globals as they are
  // at construction.
  TSteuerung& Make() {
    dialog = std::make_unique<TSteuerung>(nullptr);
    return *dialog;
  }
  std::unique_ptr<TSteuerung> dialog;
};

// Below 50000 the model is "TarUSB", 50000 to 89999 is "TesUSB", and 90000 and above is "Tar100".
// Numbers are padded to five digits (42 becomes 00042), while longer numbers such as 1234567 are
// shown whole. Revisions 1 and 2, and 666651876, add "-2"; revision 0 adds nothing.
TEST_F(StatusDialog, TheModelNameFollowsTheNumberRangeAndTheRevision) {
  const struct {
    int32_t number, revision;
    const char* shown;
  } cases[] = {{49999, 0, "TarUSB 49999"}, {50000, 0, "TesUSB 50000"},   {89999, 0, "TesUSB 89999"},
               {90000, 0, "Tar100 90000"}, {7, 2, "TarUSB-2 00007"},   {815, 1, "TarUSB-2 00815"},
               {42, 0, "TarUSB 00042"},    {51876, 666651876, "TesUSB-2 51876"}, {1234567, 0, "Tar100 1234567"}};
  for (const auto& c : cases) {
    ControllerHardwareNumber = c.number;
    ControllerIdNumber = c.revision;
    EXPECT_EQ(Make().lUSBHardwareString->text(), c.shown);
  }
}

// Hours are not wrapped or limited in width. 360000 s is 100 hours, and 4294967295 s gives 1193046
// h with 1695 s left over, which is 28:15.
TEST_F(StatusDialog, CounterTimesShowHoursOfAnyLength) {
  const struct {
    uint32_t seconds;
    const char* shown;
  } cases[] = {{0, "00:00:00"},        {59, "00:00:59"},        {3725, "01:02:05"},
               {35999, "09:59:59"},    {36000, "10:00:00"},     {360000, "100:00:00"},
               {4294967295u, "1193046:28:15"}};
  for (const auto& c : cases) EXPECT_EQ(TSteuerung::FormatCounterTime(c.seconds), c.shown) << c.seconds;
}

// The counter labels in order are 900 lbwzg, 901 lbmzg, 902 lbszg, 903 lbkzg, 904 lbdzg, 905
// lbssg, 906 lbksg and 907 lbdsg. For example, 5415 s is 01:30:15.
TEST_F(StatusDialog, TheTableShowsTotalsAndSessionCounters) {
  const int32_t totals[] = {7200, 5415, 3725, 59, 36000, 17, 3, 0};
  for (int i = 0; i < 8; ++i) SetBDZ(900 + i, totals[i]);
  // A spindle start in this session.
  Output242On = 1;
  // With output 242 on, the accumulation counts one spindle start. That start appears as session
  // count lbss 1 and raises total lbssg from 17 to 18, while the session times stay at zero.
  AccumulateBDZ(150);
  Output242On = 0;
  TSteuerung& d = Make();
  const std::vector<std::pair<QLabel*, const char*>> shown = {
      {d.lbwzg, "02:00:00"}, {d.lbmzg, "01:30:15"}, {d.lbszg, "01:02:05"}, {d.lbkzg, "00:00:59"},
      {d.lbdzg, "10:00:00"}, {d.lbssg, "18"},       {d.lbksg, "3"},        {d.lbdsg, "0"},
      {d.lbss, "1"},         {d.lbks, "0"},         {d.lbmz, "00:00:00"},  {d.lbsz, "00:00:00"}};
  for (const auto& [label, text] : shown) EXPECT_EQ(label->text(), text) << label->objectName().toStdString();
}

// The stored value is hours × 3600 + minutes × 60 + seconds. For example, 1/30/15 gives 5415,
// 0/90/0 gives 5400, and 100/0/0 gives 360000. Only counter 901, behind lbmzg (edit index 1),
// changes.
TEST_F(StatusDialog, EditingATimeStoresTheSumIntoThatTotalOnly) {
  SetBDZ(902, 100);
  const struct {
    int hours, minutes, seconds;
    int32_t stored;
    const char* shown;
  } cases[] = {{1, 30, 15, 5415, "01:30:15"}, {0, 90, 0, 5400, "01:30:00"}, {0, 0, 75, 75, "00:01:15"},
               {100, 0, 0, 360000, "100:00:00"}};
  for (const auto& c : cases) {
    TSteuerung& d = Make();
    const QString session = d.lbmz->text();
    DoubleClick(d.lbmzg);
    EXPECT_EQ(d.CounterEditIndex, 1);
    EXPECT_FALSE(d.editHour->isHidden());
    EXPECT_FALSE(d.EditYes->isHidden());
    d.editHour->SetInitialWert(c.hours);
    d.editMin->SetInitialWert(c.minutes);
    d.editSec->SetInitialWert(c.seconds);
    d.EditYes->click();
    EXPECT_EQ(GetBDZ(901), c.stored);
    EXPECT_EQ(d.lbmzg->text(), c.shown);
    EXPECT_EQ(d.lbmz->text(), session);
    EXPECT_EQ(GetBDZ(902), 100) << "another total";
    EXPECT_TRUE(d.editHour->isHidden());
    EXPECT_TRUE(d.EditNo->isHidden());
  }
}

// A time total is offered split into fields: 5415 becomes 1 h, 30 min and 15 s. A start count
// (index 5, counter 905) is offered in the seconds field only, with the hour and minute fields
// left without digits.
TEST_F(StatusDialog, AStoredTimeIsOfferedSplitAndAStartCountAlone) {
  SetBDZ(904, 5415);
  SetBDZ(905, 17);
  TSteuerung& d = Make();
  DoubleClick(d.lbdzg);
  EXPECT_EQ(d.editHour->GetErgebnis().toInt(), 1);
  EXPECT_EQ(d.editMin->GetErgebnis().toInt(), 30);
  EXPECT_EQ(d.editSec->GetErgebnis().toInt(), 15);
  // Another total re-targets the open editor.
  DoubleClick(d.lbssg);
  EXPECT_EQ(d.CounterEditIndex, 5);
  EXPECT_EQ(d.editSec->GetErgebnis().toInt(), 17);
  for (TVarEdit* empty : {d.editHour, d.editMin}) EXPECT_FALSE(empty->text().contains(QRegularExpression("[0-9]")));
  d.editSec->SetInitialWert(23);
  d.EditYes->click();
  EXPECT_EQ(GetBDZ(905), 23);
  EXPECT_EQ(d.lbssg->text(), "23");
  EXPECT_EQ(GetBDZ(904), 5415);
}

// Declining leaves the 600 s counter as it was (shown 00:10:00) and hides the editor.
TEST_F(StatusDialog, DecliningAnEditChangesNothing) {
  SetBDZ(903, 600);
  TSteuerung& d = Make();
  DoubleClick(d.lbkzg);
  d.editMin->SetInitialWert(55);
  d.EditNo->click();
  EXPECT_EQ(GetBDZ(903), 600);
  EXPECT_EQ(d.lbkzg->text(), "00:10:00");
  EXPECT_TRUE(d.editMin->isHidden());
}

// The double click sets command 4 and pushes the command state above the special functions state.
// The dialog is then closed as accepted.
TEST_F(StatusDialog, ADoubleClickOnTheControllerNumberRestartsTheLinkAndCloses) {
  qvtest::BackToIdle();
  ZustandOp(PUSH, ZsSpecialFunctions);
  TSteuerung& d = Make();
  d.show();
  CommandOp = 0;
  DoubleClick(d.Label8);
  EXPECT_EQ(CommandOp, 4);
  EXPECT_EQ(CurrentZustand, ZsCommand);
  EXPECT_EQ(ZustandStack[ZustandDepth - 1], ZsSpecialFunctions);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

// BitBtn1 is hidden in both layouts, and the end picture is shown only when scaling is on. After
// the loop, the dialog in use is the scaled one.
TEST_F(StatusDialog, TheCloseControlsAreThePicturesOnlyWithTheScaledLayout) {
  for (uint8_t scaled : {0, 1}) {
    FormScalingOn = scaled;
    TSteuerung& d = Make();
    EXPECT_TRUE(d.BitBtn1->isHidden());
    EXPECT_EQ(d.ImageEnde->isHidden(), scaled == 0);
    EXPECT_TRUE(d.ImageEndeEnabled->isHidden());
  }
  TSteuerung& d = *dialog;
  d.ImageEndeMouseEnter();
  EXPECT_TRUE(d.ImageEnde->isHidden());
  EXPECT_FALSE(d.ImageEndeEnabled->isHidden());
  d.ImageEndeEnabledMouseLeave();
  EXPECT_FALSE(d.ImageEnde->isHidden());
  EXPECT_TRUE(d.ImageEndeEnabled->isHidden());
  // Clicking the lit picture stamps GuardTick with the current Tick (4321), sets the dialog guard
  // to 1 and closes the dialog.
  Tick = 4321;
  classic->DialogGuard = 0;
  d.show();
  d.ImageEndeEnabled->Click();
  EXPECT_EQ(GuardTick, 4321);
  EXPECT_EQ(classic->DialogGuard, 1);
  EXPECT_FALSE(d.isVisible());
}

// In the touch window, the dialog is frameless and as tall as the menu area. Its top is aligned
// with that area, and it is centred on the menu window to within 1 px. The graphic panel is hidden
// while the dialog is open.
TEST_F(StatusDialog, InTheTouchWindowItFillsTheMenuAreaAndGivesTheGraphicBack) {
  TFNewQuorvex& w = MakeTouchAtDesignSize();
  ShowTouch();
  TouchUiActive = true;
  FormScalingOn = 1;
  LoadShippedTexts();
  w.EnableMenuBar(false);
  ASSERT_FALSE(w.Image("ImageMinimizedDisabled")->isHidden());
  SetBDZ(900, 7200);
  SetBDZ(901, 5415);
  TSteuerung& d = Make();
  const QRect area = w.MenuArea;
  const QPoint origin = w.mapToGlobal(QPoint(0, 0));
  EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(d.height(), area.height());
  EXPECT_EQ(d.y(), origin.y() + area.top());
  EXPECT_NEAR(d.x() + d.width() / 2, origin.x() + area.left() + w.pMenueWindow->width() / 2, 1);
  EXPECT_TRUE(w.pGrafiShow->isHidden());
  EXPECT_TRUE(d.BitBtn1->isHidden());
  EXPECT_FALSE(d.ImageEnde->isHidden());
  d.Label6->setText("1.80/64U");
  d.show();
  // The screenshot is composed by painting the dialog's own grab onto the window's grab, offset by
  // the dialog's position relative to the window origin.
  QImage shot = w.grab().toImage();
  {
    QPainter p(&shot);
    p.drawImage(d.pos() - origin, d.grab().toImage());
  }
  EXPECT_TRUE(shot.save(Artifact("status-dialog-touch.png")));
  // Closing brings the graphic panel back at the menu window's place and enables the menu bar
  // again.
  d.BitBtn1Click();
  EXPECT_FALSE(w.pGrafiShow->isHidden());
  EXPECT_EQ(w.pGrafiShow->geometry().left(), w.MenuWindowPlace().left);
  EXPECT_TRUE(w.Image("ImageMinimizedDisabled")->isHidden()) << "the menu bar is enabled again";
  EXPECT_FALSE(d.isVisible());
}

TEST_F(StatusDialog, AQueryEndedUnseenGivesTheTouchWindowBack) {
  TFNewQuorvex& w = MakeTouchAtDesignSize();
  ShowTouch();
  TouchUiActive = true;
  FormScalingOn = 1;
  w.EnableMenuBar(false);
  qvtest::BackToIdle();
  ZustandOp(PUSH, ZsSpecialFunctions);
  Steuerung = new TSteuerung(nullptr);
  ASSERT_TRUE(w.pGrafiShow->isHidden());
  // With the state left as a time-out leaves it, one run of the special functions deletes the
  // unshown dialog, clears its pointer, restores the touch window and returns to idle.
  SpecialFunctionState = 17;  // as the time-out leaves it
  RunSpecialFunctions();
  EXPECT_EQ(Steuerung, nullptr);
  EXPECT_FALSE(w.pGrafiShow->isHidden());
  EXPECT_TRUE(w.Image("ImageMinimizedDisabled")->isHidden());
  EXPECT_EQ(CurrentZustand, ZsIdle);
}

TEST_F(StatusDialog, FOneOpensTheDialogsHelpOrFallsBack) {
  std::vector<std::string> opened;
  SetDocumentOpener([&opened](const std::string& path) { opened.push_back(path); });
  QuestionAnswers questions;
  TSteuerung& d = Make();
  // With no help file, F1 asks question 17. Once PdfDir holds 50009.pdf, F1 opens that file
  // instead, and the key passed as 113 does nothing.
  uint16_t f1 = 112;
  d.FormKeyDown(f1);
  EXPECT_EQ(questions.asked, std::vector<int32_t>{17});
  qvtest::WriteFile(PdfDir + "50009.pdf", "%PDF");
  d.FormKeyDown(f1);
  EXPECT_EQ(opened, std::vector<std::string>{PdfDir + "50009.pdf"});
  uint16_t other = 113;
  d.FormKeyDown(other);
  EXPECT_EQ(opened.size(), 1u);
  // In the counter editor's fields too.
  d.lbszgDblClick();
  // A Qt F1 press inside the open counter editor also reaches the help, which brings the count of
  // opened files to two.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(d.editMin, &press);
  EXPECT_EQ(opened.size(), 2u);
  // The opener is a process-wide hook, so it is removed before the test ends.
  SetDocumentOpener(nullptr);
}

}  // namespace
