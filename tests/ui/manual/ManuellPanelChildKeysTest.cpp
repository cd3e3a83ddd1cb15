// The manual dialog's child-key stage: the layout tables, the pre-keys, the gate by the edit
// fields and the handwheel page, and the page switch.
#include <QCheckBox>
#include <QComboBox>

#include "app/ProgramGlobals.h"
#include "app/WorkOffsets.h"
#include "components/VarEdit.h"
#include "tests/ui/manual/DialogKeyFixture.h"
#include "ui/main/Quorvex.h"

namespace {

using qvtest::Pad;
using qvtest::PadDigit;
using qvtest::QtKey;
using Lines = std::vector<std::string>;

// Fields are filled by position, so a trailing value needs every field before it. For example, the
// Shift case's final 1 lands in fastAfter, meaning the key leaves FastJogModifier set.
struct Case {
  QtKey key;
  Lines requests;
  std::string line;  // the key line; empty: none
  bool started = false, keep = false;
  bool fast = false;
  int32_t to = 0, zaxdis = 0, uslayout = 0, no5 = 0, tlift = 0;
  int fastAfter = -1;  // the modifier afterwards; -1: as before
};

// Run sets the layout once, then sets up and checks each case in turn. It compares the engine
// requests, the started flag, the keep mark, the modifier afterwards and the key lines.
class ChildKeys : public qvtest::DialogKeys {
 protected:
  void Run(int32_t layout, const std::vector<Case>& cases) {
    Layout(layout);
    for (const Case& c : cases) {
      SCOPED_TRACE("key " + std::to_string(c.key.key) + " line " + c.line);
      ParamTable[P::TO].value = c.to;
      ParamTable[P::ZAXDIS].value = c.zaxdis;
      ParamTable[P::USLAYOUT].value = c.uslayout;
      ParamTable[P::NO5MOVE0].value = c.no5;
      ParamTable[P::TLIFT].value = c.tlift;
      FastJogModifier = c.fast ? 1 : 0;
      KeyMoveStarted = 0;
      panel.KeepMoveOnRelease = 0;
      // The last-key fields are cleared so nothing from the previous case's key remains when the
      // same key is pressed again.
      panel.LastChildKey = panel.LastFormKey = 0;
      NewLines();
      Press(c.key);
      EXPECT_EQ(Taken(), c.requests);
      EXPECT_EQ(KeyMoveStarted, c.started ? 1 : 0);
      EXPECT_EQ(panel.KeepMoveOnRelease, c.keep ? 1 : 0);
      EXPECT_EQ(FastJogModifier, c.fastAfter >= 0 ? c.fastAfter : (c.fast ? 1 : 0));
      EXPECT_EQ(KeyLines(), c.line.empty() ? Lines{} : Lines{c.line});
      Release(c.key);
      // Whatever the release asked for is drained here, so it cannot appear in the next case's
      // requests.
      Taken();
    }
  }
};

TEST_F(ChildKeys, PavlenTable) {
  // With X and Y both on their zero, a modified N goes to zero Z ("move 4"). At X 5001, one µm
  // off, it goes to zero XY ("move 1") instead.
  ReportedPosition[0] = 5000;
  ParamTable[P::UX].value = 5000;
  ReportedPosition[1] = ParamTable[P::UY].value = 0;
  // Arrow keys turn with TO: under TO 2 Left gives "slow 0+", and under TO 1 Up does too. Shift
  // only sets the modifier. A modified F3 sets the park position and clears the modifier.
  Run(4,
      {
          {{Qt::Key_Right}, {"slow 0+"}, "Pavlen Keypad 39X langsam fahren rechts", true},
          {{Qt::Key_Right}, {"fast 0+"}, "Pavlen Keypad 39X schnell fahren rechts", true, false, true},
          {{Qt::Key_Left}, {"slow 0+"}, "Pavlen Keypad 37X langsam fahren rechts", true, false, false, 2},
          {{Qt::Key_Up}, {"slow 0+"}, "Pavlen Keypad 38X langsam fahren rechts", true, false, false, 1},
          {{Qt::Key_PageUp}, {"diag slow 2"}, "Pavlen Keypad 33-X -Y langsam fahren rechts", true, false, false, 2},
          {{Qt::Key_Home}, {"diag fast 1"}, "Pavlen Keypad 36-X +Y schnell fahren rechts", true, false, true},
          {{Qt::Key_Insert}, {"slow 3+"}, "Pavlen Keypad 454.Achse langsam fahren rechts", true},
          {{Qt::Key_Delete}, {"fast 3-"}, "Pavlen Keypad 464.Achse schnell fahren links", true, false, true},
          {{Qt::Key_Shift}, {}, "Pavlen Keypad 16Shift bzw. Numlock gedrückt", false, false, false, 0, 0, 0, 0, 0, 1},
          {{Qt::Key_X}, {"move 2"}, "Pavlen Keypad 88Nullfahren X", true, true},
          {{Qt::Key_W}, {"move 20"}, "Pavlen Keypad 87Tasterblock Z", true, true},
          {{Qt::Key_N}, {"set 0"}, "Pavlen Keypad 78Nullsetzen XYZ", true, true, false, 0, 0, 0, 0, 10000},
          {{Qt::Key_N}, {"set 0"}, "Pavlen Keypad 78Nullsetzen XYZ", true},
          // Standing on the XY zero point the modified N goes to zero Z.
          {{Qt::Key_N}, {"move 4"}, "Pavlen Keypad 78Nullfahren Z", true, true, true},
          {{Qt::Key_F3}, {"set 5"}, "Pavlen Keypad 114Parkposition setzen", true, true, true, 0, 0, 0, 0, 0, 0},
          {{Qt::Key_F9}, {"move 5"}, "Pavlen Keypad 120Parkposition fahren", true, true},
      });
  // Off the zero point it goes to zero XY.
  ReportedPosition[0] = 5001;
  Run(4, {{{Qt::Key_N}, {"move 1"}, "Pavlen Keypad 78 - Nullfahren XY", true, true, true}});
  ReportedPosition[0] = ParamTable[P::UX].value = 0;
}

TEST_F(ChildKeys, NumericTable) {
  for (int32_t layout : {3, 5}) {
    SCOPED_TRACE(layout);
    // Layouts 3 and 5 share this table. With NO5MOVE0 1, pad 5 logs an empty key name and asks for
    // nothing. With ZAXDIS 1, pad + gives "slow 2-". A modified asterisk asks for "set 24".
    Run(layout,
        {
            {{Qt::Key_Left}, {"slow 0-"}, "Numeric Keypad 37X langsam fahren links", true},
            {{Qt::Key_Up}, {"slow 1+"}, "Numeric Keypad 38Y langsam fahren hoch", true},
            {PadDigit(8), {"fast 0+"}, "Numeric Keypad 104X schnell fahren hoch", true, false, true, 1},
            {PadDigit(8), {"slow 1-"}, "Numeric Keypad 104Y langsam fahren links", true, false, false, 2},
            {PadDigit(6), {"slow 0+"}, "Numeric Keypad 102X langsam fahren rechts", true},
            {{Qt::Key_PageUp}, {"diag slow 2"}, "Numeric Keypad 33-X -Y langsam fahren ", true, false, false, 2},
            {PadDigit(9), {"diag fast 2"}, "Numeric Keypad 105-X -Y schnell fahren", true, false, true, 2},
            {PadDigit(3), {"diag slow 3"}, "Numeric Keypad 99+X -Y langsam fahren", true},
            {Pad(Qt::Key_Plus), {"slow 2+"}, "Numeric Keypad 107Z nach Unten", true},
            {Pad(Qt::Key_Plus), {"slow 2-"}, "Numeric Keypad 107Z nach Unten", true, false, false, 0, 1},
            {Pad(Qt::Key_Minus), {"fast 2-"}, "Numeric Keypad 109Z nach Oben", true, false, true},
            {PadDigit(0), {"slow 3-"}, "Numeric Keypad 964.Achse langsam fahren links", true},
            {Pad(Qt::Key_Period), {"slow 3+"}, "Numeric Keypad 1104.Achse langsam fahren rechts", true},
            {PadDigit(5), {"move 1"}, "Numeric Keypad 101 - Nullfahren XY", true, true},
            {PadDigit(5), {}, "Numeric Keypad ", true, false, false, 0, 0, 0, 1},
            {{Qt::Key_Clear}, {"set 1"}, "Numeric Keypad 12Nullsetzen XY", true, false, true},
            {Pad(Qt::Key_Asterisk), {"move 4"}, "Numeric Keypad 106 - Nullfahren Z", true, true},
            {Pad(Qt::Key_Asterisk), {"set 24"}, "Numeric Keypad 106Null setzen Z", true, false, true},
            {{Qt::Key_N}, {"move 1"}, "Numeric Keypad 78 - Nullfahren XY", true, true},
            {{Qt::Key_N}, {"set 1"}, "Numeric Keypad 78Nullsetzen XY", true, false, true},
            {{Qt::Key_F3}, {}, "Numeric Keypad ", true},
            {{Qt::Key_F3}, {"set 5"}, "Numeric Keypad 114Parkposition setzen", true, true, true},
            {{Qt::Key_F9}, {"move 5"}, "Numeric Keypad 120Parkposition anfahren", true, true},
            {{Qt::Key_Tab}, {}, "Numeric Keypad 9Shift bzw. Numlock gedrückt", false, false, false, 0, 0, 0, 0, 0, 1},
        });
  }
  // With HRTOOLLIFT 1 the modified asterisk asks for "set 4" instead of "set 24".
  ParamTable[P::HRTOOLLIFT].value = 1;
  Run(3, {{Pad(Qt::Key_Asterisk), {"set 4"}, "Numeric Keypad 106Null setzen Z", true, false, true}});
  ParamTable[P::HRTOOLLIFT].value = 0;
}

TEST_F(ChildKeys, TolmikTable) {
  // The line shows the key as received even when USLAYOUT has exchanged its axis.
  Run(1, {
             {{Qt::Key_Right}, {"slow 0+"}, "Tolmik Keypad 39X langsam fahren rechts", true},
             {{Qt::Key_End}, {"diag slow 2"}, "Tolmik Keypad 35-X -Y langsam fahren rechts", true},
             {{Qt::Key_Insert}, {"slow 3-"}, "Tolmik Keypad 454.Achse langsam fahren links", true},
             {{Qt::Key_X}, {"set 2"}, "Tolmik Keypad 88Nullsetzen X", true, false, true},
             {{Qt::Key_Y}, {"move 3"}, "Tolmik Keypad 89Nullfahren Y", true, true},
             // USLAYOUT exchanges Y and Z; the line shows the key as received.
             {{Qt::Key_Z}, {"move 3"}, "Tolmik Keypad 90Nullfahren Y", true, true, false, 0, 0, 1},
             {{Qt::Key_Y}, {"move 4"}, "Tolmik Keypad 89Nullfahren Z", true, true, false, 0, 0, 1},
             {{Qt::Key_Z}, {"set 4"}, "Tolmik Keypad 90Nullsetzen Z", true, true, true, 0, 0, 0, 0, 10000},
             {{Qt::Key_Tab}, {}, "Tolmik Keypad 9Shift bzw. Numlock gedrückt", false, false, false, 0, 0, 0, 0, 0, 1},
             // N is not in the Tolmik table: the default table, without a line.
             {{Qt::Key_N}, {"set 0"}, "", true, true, false, 0, 0, 0, 0, 10000},
             {{Qt::Key_N}, {"move 1"}, "", true, true, true},
             // The space bar only stops; it is consumed in any case.
             {{Qt::Key_Space}, {}, "Tolmik Keypad ", false},
         });
}

TEST_F(ChildKeys, DefaultTableWritesNoLines) {
  for (int32_t layout : {0, 2}) {
    SCOPED_TRACE(layout);
    // In layouts 0 and 2 the keys still act, but no key line is written. Under TO 1 a modified
    // Down gives "fast 0-".
    Run(layout, {
                    {{Qt::Key_Right}, {"slow 0+"}, "", true},
                    {{Qt::Key_Down}, {"fast 0-"}, "", true, false, true, 1},
                    {{Qt::Key_Insert}, {"slow 3+"}, "", true},
                    {{Qt::Key_Shift}, {}, "", false, false, false, 0, 0, 0, 0, 0, 1},
                    {{Qt::Key_N}, {"set 0"}, "", true},
                    {{Qt::Key_N}, {"move 1"}, "", true, true, true},
                    {{Qt::Key_Y}, {"move 3"}, "", true, true},
                    {{Qt::Key_F3}, {"set 5"}, "", true, true, true},
                    {{Qt::Key_F9}, {"move 5"}, "", true, true},
                });
  }
}

TEST_F(ChildKeys, StopKeysWhileTheAxesMoveLogAtOnce) {
  // While the axes move, Space on Tolmik and Return on Numeric each ask for one "stop button" but
  // write their key line twice. Return does not close the dialog.
  ZustandOp(PUSH, ZsManual);
  Layout(1);
  AxesMoving = 1;
  NewLines();
  Press({Qt::Key_Space});
  EXPECT_EQ(Taken(), Lines{"stop button"});
  EXPECT_EQ(KeyLines(), (Lines{"Tolmik Keypad 32Stop fahren", "Tolmik Keypad 32Stop fahren"}));
  Release({Qt::Key_Space});
  Layout(3);
  AxesMoving = 1;
  Press({Qt::Key_Return});
  EXPECT_EQ(Taken(), Lines{"stop button"});
  EXPECT_EQ(KeyLines(), (Lines{"Numeric Keypad 13Stop fahren", "Numeric Keypad 13Stop fahren"}));
  EXPECT_TRUE(panel.isVisible());
}

TEST_F(ChildKeys, OutputKeysToggleTheBoxesOnce) {
  // In each of these layouts a press and release of S or K toggles its box exactly once.
  for (int32_t layout : {0, 1, 3, 4}) {
    SCOPED_TRACE(layout);
    Layout(layout);
    const bool spindle = panel.SpindelSignal->isChecked(), coolant = panel.KuehlerSignal->isChecked();
    Press({Qt::Key_S});
    Release({Qt::Key_S});
    Press({Qt::Key_K});
    Release({Qt::Key_K});
    EXPECT_NE(panel.SpindelSignal->isChecked(), spindle);
    EXPECT_NE(panel.KuehlerSignal->isChecked(), coolant);
  }
  Layout(3);
  const bool coolant = panel.KuehlerSignal->isChecked();
  NewLines();
  // On the numeric layout the pad slash also toggles coolant, with its own key line.
  Press(Pad(Qt::Key_Slash));
  EXPECT_NE(panel.KuehlerSignal->isChecked(), coolant);
  EXPECT_EQ(KeyLines(), Lines{"Numeric Keypad 111Kühlung an/aus"});
}

TEST_F(ChildKeys, AHeldKeyActsOncePerPress) {
  Layout(4);
  NewLines();
  Press({Qt::Key_Right});
  for (int i = 0; i < 3; ++i) Repeat({Qt::Key_Right});
  EXPECT_EQ(Taken(), Lines{"slow 0+"});
  // Each repeat passes the child-key stage; the first repeat reaches the form stage.
  EXPECT_EQ(NewLines(), (Lines{"ManuellForm:WndProc", "Pavlen Keypad 39X langsam fahren rechts", "ManuellForm:WndProc",
                               "FormKeyDown", "ManuellForm:WndProc", "ManuellForm:WndProc"}));
  // AxesMoving is set before the release so that the release is seen asking for a stop.
  AxesMoving = 1;
  Release({Qt::Key_Right});
  EXPECT_EQ(Taken(), Lines{"stop"});
  // Pressed again, the key acts again.
  AxesMoving = 0;
  Press({Qt::Key_Right});
  EXPECT_EQ(Taken(), Lines{"slow 0+"});
}

TEST_F(ChildKeys, EscapeClosesOnTheTimerWhileStandingAndStopsWhileMoving) {
  Layout(0);
  // While standing, Escape only sets CloseRequested. The timer tick does the closing, logs the end
  // and clears the flag.
  Press({Qt::Key_Escape});
  EXPECT_EQ(panel.CloseRequested, 1);
  EXPECT_TRUE(Taken().empty());
  Release({Qt::Key_Escape});
  panel.Timer1Timer();
  EXPECT_EQ(panel.CloseRequested, 0);
  EXPECT_TRUE(protocol.Has("Manual move dialog end"));

  // The panel is shown again because the timer closed it.
  panel.show();
  AxesMoving = 1;
  panel.KeepMoveOnRelease = 1;
  // While moving, Escape asks for a stop, clears the keep mark and does not request a close.
  Press({Qt::Key_Escape});
  EXPECT_EQ(Taken(), Lines{"stop button"});
  EXPECT_EQ(panel.KeepMoveOnRelease, 0);
  EXPECT_EQ(panel.CloseRequested, 0);
  // Held, its repeats do not end the dialog.
  Repeat({Qt::Key_Escape});
  EXPECT_TRUE(panel.isVisible());
  EXPECT_EQ(panel.CloseRequested, 0);
}

TEST_F(ChildKeys, AAndPAskForTheMenusAlsoFromAnEditField) {
  Layout(4);
  panel.ShowPage(1);
  panel.VarEdit1->setFocus();
  ASSERT_EQ(panel.focusWidget(), panel.VarEdit1);
  // A and P ask for their menus even with an edit field focused, and P also sets KeyMoveStarted.
  Press({Qt::Key_A});
  EXPECT_EQ(panel.ApproachMenuRequested, 1);
  Release({Qt::Key_A});
  Press({Qt::Key_P});
  EXPECT_EQ(panel.SaveMenuRequested, 1);
  EXPECT_EQ(KeyMoveStarted, 1);
  Release({Qt::Key_P});
  // Everything else reaches the field: digits, and arrows that jog nothing.
  panel.VarEdit1->setText("");
  for (QtKey k : {QtKey{Qt::Key_1}, QtKey{Qt::Key_2}}) {
    Press(k);
    Release(k);
  }
  EXPECT_TRUE(panel.VarEdit1->text().contains("12")) << panel.VarEdit1->text().toStdString();
  const QString before = panel.VarEdit1->text();
  // Arrows and pad digits typed in the field change its text rather than jogging.
  for (QtKey k : {QtKey{Qt::Key_Left}, PadDigit(5)}) {
    Press(k);
    Release(k);
  }
  EXPECT_NE(panel.VarEdit1->text(), before);
  Press({Qt::Key_X});
  EXPECT_TRUE(Taken().empty());
  EXPECT_TRUE(panel.GezFahrPanel->isVisible());
}

TEST_F(ChildKeys, AnotherPageIsLeftForTheJogPage) {
  Layout(4);
  panel.ShowPage(1);
  // From page 1 an arrow jogs and switches back to the jog page.
  Press({Qt::Key_Up});
  EXPECT_EQ(Taken(), Lines{"slow 1+"});
  EXPECT_TRUE(panel.FahrPanel->isVisible());
  Release({Qt::Key_Up});
  // On the handwheel page the tables are skipped: the key only brings the jog page.
  panel.ShowPage(2);
  NewLines();
  // On page 2 the first press only brings the jog page, with no request and no line. The next
  // press jogs.
  Press({Qt::Key_Up});
  EXPECT_TRUE(Taken().empty());
  EXPECT_TRUE(panel.FahrPanel->isVisible());
  EXPECT_EQ(KeyLines(), Lines{});
  Release({Qt::Key_Up});
  Press({Qt::Key_Up});
  EXPECT_EQ(Taken(), Lines{"slow 1+"});
}

TEST_F(ChildKeys, APreKeyWithoutATableWritesAnEmptyLine) {
  Layout(0);
  NewLines();
  // The P pre-key on the default layout writes one empty key line after the window-procedure line.
  Press({Qt::Key_P});
  EXPECT_EQ(NewLines(), (Lines{"ManuellForm:WndProc", ""}));
}

TEST_F(ChildKeys, ASetZeroByKeyIsStoredInTheActiveWorkOffsetWhileTheTableIsShown) {
  Layout(4);
  ParamTable[P::UX].value = 1234;
  ParamTable[P::UY].value = 2345;
  ActiveWorkOffset = 2;
  ActiveZeroX = ActiveZeroY = 0;
  // With the table hidden the key press asks for "set 0" but stores nothing. That request is not
  // drained, so the check below sees two "set 0" lines.
  Press({Qt::Key_N});
  Release({Qt::Key_N});
  EXPECT_EQ(ActiveZeroX, 0);  // the table is hidden
  panel.pGXX->show();
  ParamsModified = 0;
  // With the table shown, the press stores UX and UY into the active zero, marks the parameters
  // modified and leaves WorkOffsetStoring at 0.
  Press({Qt::Key_N});
  EXPECT_EQ(Taken(), (Lines{"set 0", "set 0"}));
  EXPECT_EQ(ParamsModified, 1);
  EXPECT_EQ(ActiveZeroX, 1234);
  EXPECT_EQ(ActiveZeroY, 2345);
  EXPECT_EQ(panel.WorkOffsetStoring, 0);
  ParamTable[P::UX].value = ParamTable[P::UY].value = 0;
}

}  // namespace
