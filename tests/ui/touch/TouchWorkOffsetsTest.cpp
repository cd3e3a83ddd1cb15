// The touch window's work-offset strip, zero-point table and coordinate display mode.
#include <QLabel>
#include <QPushButton>

#include "app/PositionDisplay.h"
#include "app/ProgramStateStack.h"
#include "app/WorkOffsets.h"
#include "components/ColorBut.h"
#include "components/SpeedButton.h"
#include "core/host/ReceiveState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/ui/touch/TouchTestSupport.h"

namespace {

// Face colours of the strip: blue for the chosen offset, black for the rest, gray for disabled or
// untouched buttons, and lime for G53 or G54 in machine mode.
const QColor kBlue(0, 0, 255), kBlack(0, 0, 0), kGray(128, 128, 128), kLime(0, 255, 0);

class TouchWorkOffsets : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    MakeTouchAtDesignSize();
    // The current zero point is set to UX 10000, UY 20000, UZ 0.
    TouchUiActive = true;
    ParamTable[P::UX].value = 10000;
    ParamTable[P::UY].value = 20000;
    ParamTable[P::UZ].value = 0;
    // Fills 24 table entries with 1000 × (n + 1). For example, index 913 + 4 holds 5000 and 913 +
    // 5 holds 6000.
    for (int n = 0; n < 24; ++n) ParamTable[913 + n].value = 1000 * (n + 1);
  }
  // Finds the button named cbG followed by the number, for example cbG58 for 58.
  TColorBut* G(int g) const { return qobject_cast<TColorBut*>(touch->Control(QStringLiteral("cbG%1").arg(g))); }
  // Every strip button is enabled. Only the given one is blue, and all captions are white on the
  // dark faces.
  void ExpectStrip(int blue) const {
    for (int g = 53; g <= 59; ++g) {
      EXPECT_TRUE(G(g)->isEnabled()) << g;
      EXPECT_EQ(G(g)->Color(), g == blue ? kBlue : kBlack) << g;
      // Black and blue faces carry light captions.
      EXPECT_EQ(G(g)->palette().color(QPalette::WindowText), QColor(Qt::white)) << g;
    }
  }
  void MachineCoordsShown(bool machine) {
    // Exactly one of the two pictures is visible, matching the chosen coordinate mode.
    Im("ImageAbsolut")->setVisible(machine);
    Im("ImageRelativ")->setVisible(!machine);
  }
};

TEST_F(TouchWorkOffsets, TheStripMarksTheChosenOffsetWithMultipleZeroPoints) {
  ParamTable[P::USEMULTIPLE0].value = 1;
  struct Case {
    int32_t state;
    uint32_t kind;
    bool machineBefore;
    int blue;
    bool relativeAfter, machineCoordsAfter;
  };
  // The kind decides the blue button: 2 lights G56, 3 lights G57, and 6 lights G53.
  const Case cases[] = {
      {ZsJobLoaded, 2, true, 56, true, false},   // a job loaded: workpiece coordinates
      {0, 3, true, 57, false, true},             // any other state keeps the mode
      {ZsJobLoaded, 6, false, 53, false, true},  // G53: machine coordinates
  };
  for (const Case& c : cases) {
    while (ZustandDepth > 0) ZustandOp(POP, 0);
    // A state is pushed only when the case has a non-zero one.
    if (c.state) ZustandOp(PUSH, c.state);
    MachineCoordsShown(c.machineBefore);
    // Kind 6 goes through the G53 handler. Every other kind goes through cbGxxClick.
    c.kind == 6 ? touch->cbG53Click() : touch->cbGxxClick(int(c.kind));
    ExpectStrip(c.blue);
    EXPECT_EQ(Shown("ImageRelativ"), c.relativeAfter) << c.blue;
    EXPECT_EQ(Shown("ImageAbsolut"), !c.relativeAfter) << c.blue;
    // The classic window's selection called the strip back, so the mode caught up.
    EXPECT_EQ(touch->ShowMachineCoords, c.machineCoordsAfter ? 1 : 0) << c.blue;
    EXPECT_EQ(ActiveWorkOffset, int32_t(c.kind));
    EXPECT_EQ(touch->sbGXX->Caption(), QStringLiteral("G%1").arg(c.blue));
    // The chosen kind is also stored in the NULLC parameter.
    EXPECT_EQ(ParamTable[P::NULLC].value, int32_t(c.kind));
  }
  EXPECT_TRUE(protocol.Has("Nullpunkt-Button G56"));
  EXPECT_TRUE(protocol.Has("Nullpunkt-Button G53"));
  // The classic selection made the offset the current zero point.
  touch->cbGxxClick(1);
  // UX and UY change from 10000 and 20000 to 5000 and 6000, values held in the table filled in
  // SetUp.
  EXPECT_EQ(ParamTable[P::UX].value, 5000);
  EXPECT_EQ(ParamTable[P::UY].value, 6000);
}

TEST_F(TouchWorkOffsets, AnUnknownKindOnlyEnablesAndRefreshes) {
  ParamTable[P::USEMULTIPLE0].value = 1;
  for (int g = 53; g <= 59; ++g) {
    G(g)->setEnabled(false);
    G(g)->SetColor(kGray);
  }
  MachineCoordsShown(true);
  DisplayedPosition[0] = 42000;
  // Kind 7 enables the buttons but keeps their gray faces. The display mode stays on machine
  // coordinates.
  touch->SelectWorkOffset(7);
  for (int g = 53; g <= 59; ++g) {
    EXPECT_TRUE(G(g)->isEnabled());
    EXPECT_EQ(G(g)->Color(), kGray);
  }
  EXPECT_TRUE(Shown("ImageAbsolut"));
  EXPECT_EQ(touch->ShowMachineCoords, 1);
  // The refresh shows position 42000 as 42.000.
  EXPECT_TRUE(touch->RPosX->text().contains("42.000")) << touch->RPosX->text().toStdString();
}

TEST_F(TouchWorkOffsets, OneZeroPointLeavesOnlyG54AndG53TogglesTheDisplayMode) {
  ParamTable[P::USEMULTIPLE0].value = 0;
  ActiveWorkOffset = 0;
  for (bool machine : {true, false}) {
    MachineCoordsShown(machine);
    // G54 is reset to black in each round, so a lime face proves the call recoloured it.
    G(54)->SetColor(kBlack);
    // Kinds 0, 4 and 6 all give the same strip when only one zero point is used.
    for (uint32_t kind : {0u, 4u, 6u}) {
      touch->SelectWorkOffset(kind);
      for (int g : {53, 55, 56, 57, 58, 59}) {
        EXPECT_FALSE(G(g)->isEnabled()) << g;
        EXPECT_EQ(G(g)->Color(), kGray) << g;
        EXPECT_EQ(G(g)->palette().color(QPalette::WindowText), QColor(Qt::black)) << g;
      }
      EXPECT_TRUE(G(54)->isEnabled());
      // G54 is lime in machine mode and black in workpiece mode. The other six are disabled and
      // gray.
      EXPECT_EQ(G(54)->Color(), machine ? kLime : kBlack);
      EXPECT_EQ(touch->ShowMachineCoords, machine ? 1 : 0);
    }
  }
  // G54 still selects nothing in the classic window.
  touch->cbG54Click();
  EXPECT_EQ(touch->sbGXX->Caption(), "G54");
  // G54 sets the caption but writes no protocol line, so nothing is selected in the classic
  // window.
  EXPECT_FALSE(protocol.Has("Nullpunkt-Button G54"));

  // G53 switches between the two modes by its own colour.
  G(53)->SetColor(kBlue);
  // From blue, G53 turns lime and switches to machine coordinates.
  touch->cbG53Click();
  EXPECT_EQ(G(53)->Color(), kLime);
  EXPECT_EQ(G(53)->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(touch->ShowMachineCoords, 1);
  EXPECT_TRUE(Shown("ImageAbsolut"));
  // From lime, G53 turns blue again and switches back to workpiece coordinates.
  touch->cbG53Click();
  EXPECT_EQ(G(53)->Color(), kBlue);
  EXPECT_EQ(touch->ShowMachineCoords, 0);
  EXPECT_TRUE(Shown("ImageRelativ"));
  EXPECT_FALSE(Shown("ImageAbsolut"));
}

TEST_F(TouchWorkOffsets, TheTableButtonChoosesTheOffsetAndClosesTheTable) {
  ParamTable[P::USEMULTIPLE0].value = 1;
  touch->Control("gbNullpunktEinstellung")->show();
  // Six side-panel buttons are disabled before the table button is pressed.
  for (const char* b : {"sbHandrad", "sbKantentaster", "sbSoftstick", "sbGezieltFahren", "sbManuell", "sbAbtastPlatte"})
    touch->Control(b)->setEnabled(false);
  // Button5 selects kind 4, which lights G58.
  qobject_cast<QPushButton*>(touch->Control("Button5"))->click();
  EXPECT_EQ(ActiveWorkOffset, 4);
  ExpectStrip(58);
  EXPECT_EQ(touch->sbGXX->Caption(), "G58");
  EXPECT_FALSE(Shown("gbNullpunktEinstellung"));
  for (const char* b : {"sbHandrad", "sbKantentaster", "sbSoftstick", "sbGezieltFahren", "sbManuell"})
    EXPECT_TRUE(touch->Control(b)->isEnabled()) << b;
  // Closing the table re-enables five buttons. sbAbtastPlatte stays disabled.
  EXPECT_FALSE(touch->Control("sbAbtastPlatte")->isEnabled());
}

TEST_F(TouchWorkOffsets, TheDisplayModePicturesSwitchTheFourLabelsAtOnce) {
  ParamTable[P::USEMULTIPLE0].value = 1;
  ActiveWorkOffset = 0;
  ActiveZeroX = 10000;
  // Zero X is 10000 and the displayed position 15000. The machine text shows 15.000, and the
  // workpiece text differs from it.
  DisplayedPosition[0] = 15000;
  MachineCoordsShown(false);
  touch->ShowMachineCoords = 0;
  touch->ImageRelativClick();
  EXPECT_EQ(touch->ShowMachineCoords, 1);
  EXPECT_TRUE(Shown("ImageAbsolut"));
  EXPECT_FALSE(Shown("ImageRelativ"));
  const QString machine = touch->RPosX->text();
  touch->ImageAbsolutClick();
  EXPECT_EQ(touch->ShowMachineCoords, 0);
  EXPECT_TRUE(Shown("ImageRelativ"));
  EXPECT_NE(touch->RPosX->text(), machine);
  EXPECT_TRUE(machine.contains("15.000")) << machine.toStdString();
}

TEST_F(TouchWorkOffsets, TheStripHidesAndShowsItsSevenButtons) {
  for (bool show : {false, true}) {
    touch->ShowWorkOffsetButtons(show);
    // Hiding or showing the strip applies to all seven buttons, G53 through G59.
    for (int g = 53; g <= 59; ++g) EXPECT_EQ(!G(g)->isHidden(), show) << g;
  }
}

}  // namespace
