// The tool colour palette: the five colour sets, a pick into the row's tool, the close
// picture and its hover twin.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <memory>

#include "components/ColorBut.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/params/ParamsDialogFixture.h"
#include "ui/params/PagesDlg.h"

namespace {

// Builds a QColor from 0xRRGGBB. The stored tool colours keep red in the low byte, as a stored
// 0x112233 showing as Hex(0x332211) shows.
QColor Hex(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Every tool colour, stored and pending, is 0x112233, so any entry that changes stands out.
class ToolPalette : public ParamsDialogFixture {
 protected:
  void SetUp() override {
    ParamsDialogFixture::SetUp();
    ParamTable[P::WERK30].value = 1;
    for (int t = 1; t <= 30; ++t) ParamTable[P::WF1 + t - 1].value = ParamTable[P::WF1 + t - 1].editValue = 0x112233;
    Open(false);
  }
  // Switches the tool window by clicking the first sheet's radio; an offset of 0, 10 or 20 picks
  // index 0, 1 or 2.
  void Window(int offset) {
    const char* names[] = {"rb1bis10", "rb11bis20", "rb21bis30"};
    dialog->findChild<QRadioButton*>(QString::fromLatin1(names[offset / 10]))->click();
  }
};

TEST_F(ToolPalette, EachColourSetLoadsIntoTheGridFromTopLeftToBottomRight) {
  struct Case {
    void (TPagesDlg::*load)();
    uint32_t first, second, fifth, last;
  };
  const Case cases[] = {
      {&TPagesDlg::cbRedClick, 0xFF0000, 0xFF4040, 0xFF1493, 0xBF3EFF},
      {&TPagesDlg::cbBlueClick, 0x1E90FF, 0xC186EE, 0x00A9CD, 0x97CDCD},
      {&TPagesDlg::cbGreenClick, 0x54FF9F, 0x9AFF9A, 0x00FF7F, 0x8B864E},
      {&TPagesDlg::cbYellowClick, 0xFFFF00, 0xEEEE00, 0x8B7500, 0xEEDD82},
      {&TPagesDlg::cbNormClick, 0x000000, 0xFF0000, 0x0000FF, 0xFFFFFF},
  };
  // The palette is opened for row 0 first, so the panel is shown while the sets load.
  dialog->wfarb1Click(dialog->wfarb[0]);
  for (const Case& c : cases) {
    (dialog.get()->*c.load)();
    // The grid is indexed [row][column] in rows of four: the fifth colour is C[1][0] and the last
    // of the sixteen is C[3][3].
    EXPECT_EQ(dialog->C[0][0]->Color(), Hex(c.first));
    EXPECT_EQ(dialog->C[0][1]->Color(), Hex(c.second));
    EXPECT_EQ(dialog->C[1][0]->Color(), Hex(c.fifth));
    EXPECT_EQ(dialog->C[3][3]->Color(), Hex(c.last));
    EXPECT_FALSE(dialog->pColorPanel->isHidden());
  }
  // The standard set is the last one loaded in the loop.
  EXPECT_EQ(dialog->C[1][1]->Color(), Hex(0x008080));  // teal, the standard set's sixth
}

TEST_F(ToolPalette, APickBecomesThePendingColourOfTheRowsToolInEachWindow) {
  for (int offset : {0, 10, 20}) {
    SCOPED_TRACE(offset);
    Window(offset);
    dialog->wfarb1Click(dialog->wfarb[2]);
    // PaletteRow counts from 1, so wfarb[2] gives 3.
    EXPECT_EQ(dialog->PaletteRow, 3);
    EXPECT_FALSE(dialog->pColorPanel->isHidden());
    // Opening the palette always shows the standard set, even after red was loaded in an earlier
    // round.
    EXPECT_EQ(dialog->C[0][0]->Color(), Hex(0x000000));
    dialog->cbRedClick();
    dialog->C1_1Click(dialog->C[0][1]);
    const int n = P::WF1 + offset + 2;
    // 4210943 is 0x4040FF, which is #FF4040 with red in the low byte.
    EXPECT_EQ(ParamTable[n].editValue, 4210943);  // #FF4040
    // The stored value stays as it was until OK.
    EXPECT_EQ(ParamTable[n].value, 0x112233);
    EXPECT_EQ(dialog->wfarb[2]->Color(), Hex(0xFF4040));
    EXPECT_TRUE(dialog->pColorPanel->isHidden());
    // Leaves out this round's entry and those picked in the earlier rounds (WF1+2 for offset 0 and
    // WF1+12 for offset 10).
    for (int other = P::WF1; other < P::WF1 + 30; ++other)
      if (other != n && other != P::WF1 + 2 && other != P::WF1 + 12) {
        EXPECT_EQ(ParamTable[other].editValue, 0x112233);
      }
  }
  // Black, the first colour of the standard set, is the value 0.
  dialog->wfarb1Click(dialog->wfarb[9]);
  dialog->C1_1Click(dialog->C[0][0]);
  EXPECT_EQ(ParamTable[P::WF1 + 29].editValue, 0);
  // OK commits what the buttons show.
  dialog->BitBtn1Click();
  EXPECT_EQ(ParamTable[P::WF13].value, 4210943);
  EXPECT_EQ(ParamTable[P::WF1 + 29].value, 0);
}

TEST_F(ToolPalette, TheClosePictureStoresNothingAndTheNextOpeningShowsTheStandardSet) {
  dialog->wfarb1Click(dialog->wfarb[4]);
  dialog->cbGreenClick();
  // Hovering swaps the close picture for its enabled twin, and leaving swaps it back.
  dialog->ImageCloseColorPanelMouseEnter();
  EXPECT_FALSE(dialog->ImageCloseColorPanelEnabled->isHidden());
  dialog->ImageCloseColorPanelEnabledMouseLeave();
  EXPECT_TRUE(dialog->ImageCloseColorPanelEnabled->isHidden());
  EXPECT_FALSE(dialog->ImageCloseColorPanel->isHidden());
  dialog->ImageCloseColorPanelClick();
  EXPECT_TRUE(dialog->pColorPanel->isHidden());
  EXPECT_EQ(ParamTable[P::WF1 + 4].editValue, 0x112233);
  // The button still shows the stored 0x112233, with the bytes in reverse order.
  EXPECT_EQ(dialog->wfarb[4]->Color(), Hex(0x332211));
  // Reopening shows the standard set even though green was loaded before the close.
  dialog->wfarb1Click(dialog->wfarb[4]);
  EXPECT_EQ(dialog->C[0][0]->Color(), Hex(0x000000));
  EXPECT_EQ(dialog->C[3][3]->Color(), Hex(0xFFFFFF));
}

TEST_F(ToolPalette, TheOpenPaletteIsSavedAsAPicture) {
  dialog->show();
  dialog->ShowSheet(dialog->Sheet("TSWerk"));
  dialog->ShowSheet(dialog->Sheet("TSWerkzeugAktivierung"));
  dialog->wfarb1Click(dialog->wfarb[1]);
  dialog->cbBlueClick();
  dialog->ImageCloseColorPanelMouseEnter();
  QApplication::processEvents();
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
  EXPECT_TRUE(dialog->grab().toImage().save(QStringLiteral("artifacts/params-tool-palette.png")));
}

}  // namespace
