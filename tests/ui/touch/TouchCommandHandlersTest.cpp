// The touch window's short handlers: softstick locks, the handwheel page's flags, the cursor,
// the position panel's hover close and the handlers that forward to other windows.
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "app/ProgramStateStack.h"
#include "components/ColorBut.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "job/JobLoadFlags.h"
#include "run/dialogs/PlottenPanel.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/aux/Stopwatch.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/SplitView.h"

namespace {

// Fixture giving each test a cleared handwheel input, a manual panel and the touch window at
// design size; the manual panel is made before the window, and the forwarding test reads its
// checkboxes.
class TouchHandlers : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    TouchUiActive = true;
    HandwheelInput = THandwheelInput{};
    manual = std::make_unique<TManuellPanel>();
    MakeTouchAtDesignSize();
  }
  void TearDown() override {
    // The window is destroyed before the manual panel, the reverse of creation, so it never
    // outlives the panel its checkboxes forward to.
    touch.reset();
    manual.reset();
    TouchWindowTest::TearDown();
  }
  // A label's letter and whether it is greyed.
  std::pair<QString, bool> Letter(const char* label) const {
    QLabel* l = touch->Text(label);
    // Greyed means the text colour is exactly 0x808080; any other colour counts as not greyed.
    return {l->text(), l->palette().color(QPalette::WindowText) == QColor(0x80, 0x80, 0x80)};
  }
  std::unique_ptr<TManuellPanel> manual;
};

// A letter click leaves only its own axis on the pad and locks the other one; clicking a letter
// again while its axis is already free releases every lock, so at most one axis is locked at any
// time.
TEST_F(TouchHandlers, SoftstickLettersLockAtMostOneAxis) {
  using L = std::pair<QString, bool>;
  touch->Label31Click();  // "Y": only Y stays on the pad
  EXPECT_EQ(touch->SoftstickXLocked, 1);
  EXPECT_EQ(touch->SoftstickYLocked, 0);
  EXPECT_EQ(Letter("Label30"), L("x", true));
  touch->Label30Click();  // "X": now Y is locked and X free again
  EXPECT_EQ(touch->SoftstickXLocked, 0);
  EXPECT_EQ(touch->SoftstickYLocked, 1);
  EXPECT_EQ(Letter("Label30"), L("X", false));
  EXPECT_EQ(Letter("Label31"), L("y", true));
  touch->Label30Click();  // again: both free
  EXPECT_EQ(touch->SoftstickYLocked, 0);
  EXPECT_EQ(Letter("Label31"), L("Y", false));
  EXPECT_EQ(touch->SoftstickXLocked, 0);
}

// Each button is checked against all four flags, so raising a neighbour's flag as well would fail.
TEST_F(TouchHandlers, HandwheelPageButtonsRaiseTheirOwnFlag) {
  struct Row {
    const char* button;
    int32_t THandwheelInput::*flag;
  };
  const Row rows[] = {{"HRRefBtn", &THandwheelInput::HRGOTOREF},
                      {"Set0Btn", &THandwheelInput::HRSETAX0},
                      {"Set000Btn", &THandwheelInput::HRSET0},
                      {"Goto0Btn", &THandwheelInput::HRGOTO0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.button);
    // Cleared per row so a flag raised by the previous button cannot count for this one.
    HandwheelInput = THandwheelInput{};
    qobject_cast<QPushButton*>(touch->Control(r.button))->click();
    // Member pointers compare equal only for the same field, so exactly the clicked button's flag
    // must be 1 and the other three 0.
    for (const Row& other : rows) EXPECT_EQ(HandwheelInput.*other.flag, other.flag == r.flag ? 1 : 0) << other.button;
  }
}

TEST_F(TouchHandlers, LeavingTheTargetFieldRestoresTheDefaultCursor) {
  // Two override cursors are stacked; undoing only one would leave the wait cursor, so a null
  // result proves the exit clears the whole stack.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QGuiApplication::setOverrideCursor(Qt::CrossCursor);
  touch->VarEdit1Exit();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(TouchHandlers, PositionPanelClosesOnlyAnUnheldIdlePanel) {
  struct Row {
    const char* name;
    uint8_t moving, held;
    bool staysOpen;
  };
  // The panel stays open while a manual move runs or while it is pinned; only an idle, unpinned
  // panel closes, and the global open flag follows it to 0.
  for (const Row& r : {Row{"a manual move runs", 1, 0, true}, Row{"held open", 0, 1, true}, Row{"idle", 0, 0, false}}) {
    SCOPED_TRACE(r.name);
    // Reopened on every row so a close in the previous row does not decide this one.
    touch->svManuell->SetOpened(true);
    TouchSidePanelOpen = 1;
    touch->ManualMoveActive = r.moving;
    touch->SidePanelPinned = r.held;
    touch->pPositionenMouseEnter(touch->Control("pPositionen"));
    EXPECT_EQ(touch->svManuell->Opened(), r.staysOpen);
    EXPECT_EQ(TouchSidePanelOpen, r.staysOpen ? 1 : 0);
  }
}

// Each handler with the effect its target shows.
TEST_F(TouchHandlers, ForwardingHandlersReachTheirTarget) {
  ShowStopwatch();
  ASSERT_NE(uhrform, nullptr);
  TPlottenPanel runDialog;
  struct Row {
    const char* name;
    std::function<void()> act;
    std::function<bool()> reached;
  };
  // The rows share one window and one stopwatch and run in order: the stop row needs the running
  // state the start row left, and the reset row first sets 42 so a zero proves the reset.
  const Row rows[] = {
      {"stopwatch start", [&] { Im("UhrStartBtn")->OnClick(nullptr); }, [] { return StopwatchRunning == 1; }},
      {"stopwatch stop", [&] { Im("UhrStopBtnEnabled")->OnClick(nullptr); }, [] { return StopwatchRunning == 0; }},
      {"stopwatch reset",
       [&] {
         StopwatchSeconds = 42;
         Im("UhrResetBtn")->OnClick(nullptr);
       },
       [] { return StopwatchSeconds == 0; }},
      {"no coolant",
       [&] { touch->cbKeineKuehlung->setChecked(true); },
       [&] { return manual->cbKeineKuehlung->isChecked(); }},
      {"no spindle",
       [&] { touch->cbKeineSpindel->setChecked(true); },
       [&] { return manual->cbKeineSpindel->isChecked(); }},
      {"single step off",
       [&] {
         runDialog.CBEinzelschritt->setChecked(true);
         touch->SingleStep = 1;
         touch->cbStopEinzelschritt->Click();
       },
       [&] { return !runDialog.CBEinzelschritt->isChecked() && touch->SingleStep == 0; }},
      {"spindle warm-up",
       [&] {
         MachineLocked = MachineStopLatched = 0;
         touch->Control("pSonderfunktionen")->show();
         touch->SpindelWarmlaufClick();
       },
       [&] {
         // Warm-up must enter the special-functions state, hide the special-functions panel and
         // show the disabled reference picture, all three together.
         return ZustandOp(REQUEST, 0) == ZsSpecialFunctions && touch->Control("pSonderfunktionen")->isHidden() &&
                Shown("ImageReferenzButtonDisabled");
       }},
      {"measuring file removed",
       [&] {
         SurfaceMapLoaded = 1;
         touch->EntferneMessdatenClick(touch->Control("EntferneMessdaten"));
       },
       [] { return SurfaceMapLoaded == 0; }},
      {"key timer",
       [&] {
         // Under the parameters dialog the classic key timer only drains the event codes.
         TPagesDlg parameters;
         parameters.show();
         PushBackEventCode(7);
         touch->KeyTimerWTimer();
       },
       [] { return !HasEventCode(); }},
      {"graphic left", [&] {
         touch->MouseOverGraphic = 1;
         touch->pGrafiShowMouseLeave();
       },
       [&] { return touch->MouseOverGraphic == 0; }},
  };
  // Each row acts and then checks at once, so a failure is traced to the named row.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    r.act();
    EXPECT_TRUE(r.reached());
  }
  // Closes the stopwatch the test opened at its start.
  CloseStopwatch();
}

// Opening the side panel only matters in the menu view: there it returns to the overview, with
// main view 0, the travel panel hidden and the menu view left.
TEST_F(TouchHandlers, OpeningTheSidePanelInTheMenuViewReturnsToTheOverview) {
  touch->cbMainMenueClick();
  ASSERT_TRUE(touch->MenuViewActive());
  touch->MainView = 1;
  touch->Control("pFahren")->show();
  touch->svManuellOpened();
  EXPECT_EQ(touch->MainView, 0);
  EXPECT_TRUE(touch->Control("pFahren")->isHidden());
  EXPECT_FALSE(touch->MenuViewActive());
  // Outside the menu view the opening changes nothing.
  touch->Control("pFahren")->show();
  touch->MainView = 1;
  touch->svManuellOpened();
  EXPECT_EQ(touch->MainView, 1);
  EXPECT_FALSE(touch->Control("pFahren")->isHidden());
}

}  // namespace
