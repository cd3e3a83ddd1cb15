/*
 * Checks the position display window held in the global PosInfo. ShowPositionDisplay makes or
 * replaces it, and ClosePositionDisplay clears both the pointer and PositionDisplayShown. A
 * replaced window writes its place to the stored values that the new one starts from. The
 * parameter KORVANIT, FourthAxisOn and ShowFourthAxisLetter decide which axis rows show, and
 * ApplyStyle colours the two pages and can switch the application style.
 */
#include "ui/aux/PosInfo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>

#include "app/LanguageTexts.h"
#include "app/PositionDisplay.h"
#include "core/host/ReceiveState.h"
#include "operations/ConnectionFacts.h"
#include "tests/ui/aux/WindowPlaces.h"

namespace {

class PositionDisplayWindow : public testing::Test {
 protected:
  void SetUp() override { UseKnownScreen(); }
  // Closes the window and puts KORVANIT and FourthAxisOn back, so later tests start with the
  // default rows.
  void TearDown() override {
    ClosePositionDisplay();
    ParamTable[P::KORVANIT].value = 0;
    FourthAxisOn = 0;
  }
  // Reads the window colour from the palette of the first tab's page.
  static QColor PageColour(QTabWidget* page) { return page->widget(0)->palette().color(QPalette::Window); }
};

// Positions are shown divided by 1000 with three decimals: 12500 becomes "12.500" and -3000
// becomes "-3.000". By default the Z row shows and the fourth-axis row stays hidden.
TEST_F(PositionDisplayWindow, ShowsAtItsStoredPlaceWithTheMachinePosition) {
  MachinePosition[0] = 12500;
  MachinePosition[1] = -3000;
  ShowPositionDisplay();
  ASSERT_NE(PosInfo, nullptr);
  EXPECT_EQ(PositionDisplayShown, 1);
  EXPECT_TRUE(PosInfo->isVisible());
  EXPECT_EQ(PosInfo->pos(), QPoint(1, 100)) << "nothing stored yet";
  EXPECT_GE(PosInfo->width(), 234);
  EXPECT_GE(PosInfo->height(), 353);
  EXPECT_EQ(PosInfo->PosX->text(), "12.500");
  EXPECT_EQ(PosInfo->PosY->text(), "-3.000");
  EXPECT_EQ(PosInfo->MachinePage->tabText(0).toStdString(), GetText(6, 4));
  EXPECT_EQ(PosInfo->WorkpiecePage->tabText(0).toStdString(), GetText(6, 5));
  EXPECT_LT(PosInfo->MachinePage->y(), PosInfo->WorkpiecePage->y());
  for (QLabel* l : {PosInfo->Label13, PosInfo->Pos4, PosInfo->Label19, PosInfo->RPos4}) EXPECT_TRUE(l->isHidden());
  for (QLabel* l : {PosInfo->Label12, PosInfo->PosZ, PosInfo->Label18, PosInfo->RPosZ}) EXPECT_FALSE(l->isHidden());

  PosInfo->move(300, 200);
  ShowPositionDisplay();  // replaces the window; the old one stored its place
  EXPECT_EQ(RegNumber(RegValueId::PosInfoLeft), 300);
  EXPECT_EQ(RegNumber(RegValueId::PosInfoTop), 200);
  EXPECT_EQ(PosInfo->pos(), QPoint(300, 200));
  ClosePositionDisplay();
  EXPECT_EQ(PosInfo, nullptr);
  EXPECT_EQ(PositionDisplayShown, 0);
}

// With KORVANIT at 1, the Z and fourth-axis rows are hidden even with the fourth axis on. The
// letter call then shows only the fourth row, lettered "A" for X4PROG 3, while Z stays hidden.
TEST_F(PositionDisplayWindow, OnlyXAndYForTheCustomerUntilTheFourthAxisHasALetter) {
  ParamTable[P::KORVANIT].value = 1;
  FourthAxisOn = 1;
  ParamTable[P::X4PROG].value = 3;
  ShowPositionDisplay();
  for (QLabel* l : {PosInfo->Label12, PosInfo->PosZ, PosInfo->Label13, PosInfo->Pos4, PosInfo->Label18,
                    PosInfo->RPosZ, PosInfo->Label19, PosInfo->RPos4})
    EXPECT_TRUE(l->isHidden()) << l->objectName().toStdString();
  ShowFourthAxisLetter();
  for (QLabel* l : {PosInfo->Label13, PosInfo->Pos4, PosInfo->Label19, PosInfo->RPos4})
    EXPECT_FALSE(l->isHidden()) << l->objectName().toStdString();
  EXPECT_EQ(PosInfo->Label13->text(), "A");
  for (QLabel* l : {PosInfo->Label12, PosInfo->PosZ, PosInfo->Label18, PosInfo->RPosZ}) EXPECT_TRUE(l->isHidden());
  // Without a fourth axis the letter call leaves the row hidden.
  FourthAxisOn = 0;
  ShowPositionDisplay();
  ShowFourthAxisLetter();
  EXPECT_TRUE(PosInfo->Pos4->isHidden());
}

TEST_F(PositionDisplayWindow, StylesColourThePagesAndAboveSixteenTheApplicationTurnsPlain) {
  ShowPositionDisplay();
  const QColor buttonText = QApplication::palette().color(QPalette::ButtonText);
  // Styles 0, 4 and 16 give the pair A0A0A4 and C0C0C0. The others listed give the button text
  // colour and 808080.
  const struct {
    int32_t style;
    QColor machine, workpiece;
  } styles[] = {
      {0, QColor(0xA0, 0xA0, 0xA4), QColor(0xC0, 0xC0, 0xC0)}, {2, buttonText, QColor(0x80, 0x80, 0x80)},
      {3, buttonText, QColor(0x80, 0x80, 0x80)},              {4, QColor(0xA0, 0xA0, 0xA4), QColor(0xC0, 0xC0, 0xC0)},
      {7, buttonText, QColor(0x80, 0x80, 0x80)},              {10, buttonText, QColor(0x80, 0x80, 0x80)},
      {11, buttonText, QColor(0x80, 0x80, 0x80)},             {13, buttonText, QColor(0x80, 0x80, 0x80)},
      {16, QColor(0xA0, 0xA0, 0xA4), QColor(0xC0, 0xC0, 0xC0)},
  };
  for (const auto& s : styles) {
    SCOPED_TRACE(s.style);
    PosInfo->ApplyStyle(s.style);
    EXPECT_EQ(PageColour(PosInfo->MachinePage), s.machine);
    EXPECT_EQ(PageColour(PosInfo->WorkpiecePage), s.workpiece);
  }
  // Style 16 leaves Fusion in place. Numbers above it make the application fall back to "windows".
  QApplication::setStyle(QStringLiteral("Fusion"));
  PosInfo->ApplyStyle(16);
  EXPECT_EQ(QApplication::style()->name(), "fusion");
  for (int32_t above : {17, -1}) {  // taken as unsigned, -1 is above 16 too
    QApplication::setStyle(QStringLiteral("Fusion"));
    PosInfo->ApplyStyle(above);
    EXPECT_EQ(QApplication::style()->name(), "windows") << above;
  }
  // A window made while the style number is 17 switches the application at once.
  QApplication::setStyle(QStringLiteral("Fusion"));
  ParamTable[P::WINST].value = 17;
  ShowPositionDisplay();
  EXPECT_EQ(QApplication::style()->name(), "windows");
  // Put back, so later windows are not made under style 17.
  ParamTable[P::WINST].value = 0;
}

}  // namespace
