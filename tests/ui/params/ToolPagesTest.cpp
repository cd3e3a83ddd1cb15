// The tool sheets: the fill of one window of ten tools, the notices, the rows a loaded job
// does not use, the window radios of the five sheets and the 30-tools box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "components/ColorBut.h"
#include "components/VarEdit.h"
#include "job/JobRecords.h"
#include "platform/Clock.h"
#include "run/JobRun.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/params/ParamsDialogFixture.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ToolCount.h"

namespace {

// Suffixes of the three tool-window radios, ten tools each; joined with kRadioPrefixes they give
// names such as rbGes11bis20.
const char* const kWindows[] = {"1bis10", "11bis20", "21bis30"};
// Prefixes of the window radios on the five tool sheets; index 0..4 is the sheet argument of
// Radio().
const char* const kRadioPrefixes[] = {"rb", "rbGes", "rbMass", "rbLaengeK", "rbWechsler"};

class ToolPages : public ParamsDialogFixture {
 protected:
  // Stores 30 tools whose values differ by tool number t, so each row shows which tool it holds:
  // WT 25400*t, WV 1000*t, WD 1000+t, WWX -500*t, WA on for odd t, WF 0x010203*t, and a name
  // ending in t.
  void SetUp() override {
    ParamsDialogFixture::SetUp();
    LanguageIndex = 0;
    ParamTable[P::WERK30].value = 1;
    ParamTable[P::WW].value = 1;
    for (int t = 1; t <= 30; ++t) {
      ParamTable[P::WT1 + t - 1].value = 25400 * t;
      ParamTable[P::WV1 + t - 1].value = 1000 * t;
      ParamTable[P::WD1 + t - 1].value = 1000 + t;
      ParamTable[P::WWX1 + t - 1].value = -500 * t;
      ParamTable[P::WA1 + t - 1].value = t % 2;
      ParamTable[P::WF1 + t - 1].value = 0x010203 * t;
      ToolNameTable[t - 1] = "Fräser " + std::to_string(t);
    }
    ActiveTool = 0;
    // ToolCount is set before Open together with WERK30, so the dialog opens with all three
    // windows available.
    ToolCount = 30;
    Open(true);
    // The main window's creation loads its own texts.
    TextTable[4][483][0] = "Kein Werkzeugwechsel definiert, aktuelles Werkzeug ";
  }
  // Example: Radio(2, 1) finds "rbMass11bis20".
  QRadioButton* Radio(int sheet, int window) const {
    return dialog->findChild<QRadioButton*>(QString::fromLatin1(kRadioPrefixes[sheet]) + kWindows[window]);
  }
  // The sixteen controls of row r (0..9), the four magazine places last.
  std::vector<QWidget*> RowControls(int r) const {
    // The order matters: indices 12..15 are the magazine places, which the enable-pass test
    // expects to be treated apart from the other twelve.
    TPagesDlg& d = *dialog;
    return {d.wvges[r], d.weges[r], d.waus[r], d.wbd[r], d.wtief[r], d.zust[r], d.wied[r], d.wlen[r],
            d.wbez[r],  d.wakt[r],  d.wfarb[r], d.wdreh[r], d.wwx[r], d.wwy[r], d.wwz[r], d.wwu[r]};
  }
  // Rows 0..9 must show tools offset+1..offset+10 on all five sheets' number labels, the name, the
  // speed field and the active box. Example: offset 10, row 0 shows tool 11, so the labels read
  // "11", wdreh 1011, and wakt is checked because 11 is odd.
  void ExpectWindowShown(int offset) {
    for (int r = 0; r < 10; ++r) {
      const int t = offset + r + 1;
      SCOPED_TRACE(t);
      for (QLabel* label : {dialog->lAkt[r], dialog->lGes[r], dialog->lMass[r], dialog->lLaengeK[r], dialog->lAutoW[r]})
        EXPECT_EQ(label->text(), QString::number(t));
      EXPECT_EQ(dialog->wbez[r]->text().toStdString(), ToolNameTable[t - 1]);
      EXPECT_NEAR(dialog->wdreh[r]->GetErgebnis().toDouble(), 1000 + t, 1e-9);
      EXPECT_EQ(dialog->wakt[r]->isChecked(), t % 2 == 1);
    }
  }
};

// While SuppressCheck is set, FillToolPage must not touch the rows or the notice.
TEST_F(ToolPages, WhileTheDialogIsFilledTheFillChangesNothing) {
  dialog->SuppressCheck = 1;
  dialog->lAkt[0]->setText(QStringLiteral("x"));
  dialog->wbez[0]->setText(QStringLiteral("y"));
  dialog->Label67->setText(QStringLiteral("z"));
  // WW 0 would normally put the notice text on Label67, so an unchanged "z" shows the notice was
  // skipped too.
  ParamTable[P::WW].value = 0;
  dialog->FillToolPage(10);
  EXPECT_EQ(dialog->lAkt[0]->text(), QStringLiteral("x"));
  EXPECT_EQ(dialog->wbez[0]->text(), QStringLiteral("y"));
  EXPECT_EQ(dialog->Label67->text(), QStringLiteral("z"));
}

TEST_F(ToolPages, TheNoticesNameTheToolInTheMachineWithoutToolChange) {
  struct Case {
    int ww, active;
    bool shown;
    const char* last;
  };
  // With WW 0 the three notices end with ActiveTool, and ActiveTool 0 reads as 1. With WW 2 they
  // are hidden and their text is not checked.
  for (const Case& c : {Case{0, 0, true, "1"}, Case{0, 7, true, "7"}, Case{0, 23, true, "23"}, Case{2, 7, false, ""}}) {
    SCOPED_TRACE(testing::Message() << c.ww << " " << c.active);
    ParamTable[P::WW].value = c.ww;
    ActiveTool = c.active;
    dialog->FillToolPage(0);
    for (QLabel* notice : {dialog->Label67, dialog->Label85, dialog->Label87}) {
      EXPECT_EQ(!notice->isHidden(), c.shown);
      if (c.shown) {
        EXPECT_EQ(notice->text().toStdString(), std::string("Kein Werkzeugwechsel definiert, aktuelles Werkzeug ") + c.last);
      }
    }
  }
}

TEST_F(ToolPages, TheRowsShowTheStoredValuesInEachUnitSystem) {
  // Pending edits of 7 must never reach the rows; the rows show value.
  for (int t = 1; t <= 30; ++t) ParamTable[P::WT1 + t - 1].editValue = 7;  // pending, never shown
  for (int einh : {0, 1, 2}) {
    ParamTable[P::EINH].value = einh;
    for (int offset : {0, 10, 20}) {
      SCOPED_TRACE(testing::Message() << einh << " " << offset);
      dialog->FillToolPage(offset);
      ExpectWindowShown(offset);
      for (int r = 0; r < 10; ++r) {
        const int t = offset + r + 1;
        // Worked numbers for t = 3: EINH 0 gives depth 76.2 and feed 3; EINH 1 gives depth 76.2
        // and feed 180; EINH 2 gives depth 3 and feed 7.0866.
        const double depth = einh == 2 ? t : 25.4 * t;
        EXPECT_NEAR(dialog->wtief[r]->InitialWert().toDouble(), depth, 1e-9);
        const double feed = einh == 0 ? t : einh == 1 ? 60.0 * t : 2.3622 * t;
        EXPECT_NEAR(dialog->wvges[r]->InitialWert().toDouble(), feed, 1e-9);
        // The stored -500*t is shown as -0.5*t, and divided by 25.4 when EINH is 2.
        EXPECT_NEAR(dialog->wwx[r]->InitialWert().toDouble(), einh == 2 ? -0.5 * t / 25.4 : -0.5 * t, 1e-9);
        const int32_t colour = 0x010203 * t;
        // The stored colour keeps red in the low byte: for t = 1, 0x010203 shows as red 3, green
        // 2, blue 1.
        EXPECT_EQ(dialog->wfarb[r]->Color(), QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
      }
    }
  }
  // The shown text by the fields' formats: two decimals, the plain number for an integer.
  ParamTable[P::EINH].value = 2;
  dialog->FillToolPage(0);
  // Tool 1's depth reads exactly 1.0 with EINH 2, shown with two decimals.
  EXPECT_EQ(dialog->wtief[0]->GetErgebnis().toDouble(), 1.0);
  EXPECT_EQ(dialog->wtief[0]->NachKommaStellen(), 2);
  EXPECT_EQ(dialog->wdreh[0]->Typ(), typInteger);
  EXPECT_TRUE(dialog->wwx[0]->Vorzeichen());
  // Filling leaves the pending edit in the table.
  EXPECT_EQ(ParamTable[P::WT1].editValue, 7);
}

TEST_F(ToolPages, TheEnablePassFollowsTheToolsTheLoadedJobUses) {
  struct Case {
    bool jobLoaded;
    int ww, offset, toolCount;
    // Tool numbers marked in JobToolsUsed for this case.
    std::set<int> used;
    bool runs;
  };
  // With no job loaded the pass does not run. Offset 20 with ToolCount 10 does not run, while the
  // same offset with 30 tools does. Offset 10 with ToolCount 10 runs, and WW 0 runs.
  const Case cases[] = {
      {false, 1, 0, 30, {1, 3}, false}, {true, 1, 0, 30, {1, 3}, true}, {true, 0, 0, 30, {1, 3}, true},
      {true, 1, 10, 10, {12}, true},    {true, 1, 20, 10, {25}, false}, {true, 1, 20, 30, {25}, true},
  };
  for (const Case& c : cases) {
    // Each case starts once with every row control disabled and once with every control enabled,
    // which separates what the pass sets from what it leaves alone.
    for (bool before : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.jobLoaded << " ww " << c.ww << " offset " << c.offset << " count "
                                      << c.toolCount << " before " << before);
      classic->JobLoaded = c.jobLoaded ? 1 : 0;
      ParamTable[P::WW].value = c.ww;
      ToolCount = c.toolCount;
      // JobToolsUsed is indexed by tool number; entry 0 is never marked by these cases.
      for (int t = 0; t < 32; ++t) JobToolsUsed[t] = c.used.count(t) ? 1 : 0;
      for (int r = 0; r < 10; ++r)
        for (QWidget* w : RowControls(r)) w->setEnabled(before);
      dialog->FillToolPage(c.offset);
      for (int r = 0; r < 10; ++r) {
        // With WW 0 every row counts as used.
        const bool used = c.ww == 0 || c.used.count(c.offset + r + 1) > 0;
        const std::vector<QWidget*> controls = RowControls(r);
        for (size_t i = 0; i < controls.size(); ++i) {
          const bool magazine = i >= 12;
          // When the pass runs, a used row is fully enabled, and an unused row is disabled except
          // for its magazine places, which keep their earlier state. When it does not run, every
          // control keeps its earlier state.
          const bool expected = !c.runs ? before : used ? true : magazine ? before : false;
          EXPECT_EQ(controls[i]->isEnabled(), expected) << "row " << r + 1 << " " << controls[i]->objectName().toStdString();
        }
      }
    }
  }
}

TEST_F(ToolPages, TheWindowRadiosKeepTheFiveSheetsInStep) {
  // The order 1, 2, 0, 1 moves forward, back to the first window and forward again.
  for (int window : {1, 2, 0, 1}) {
    // Clicking on sheets 2 and 4 shows that a click on any sheet moves all five sheets and the
    // offset.
    for (int sheet : {2, 4}) {
      SCOPED_TRACE(testing::Message() << window << " on " << sheet);
      Radio(sheet, window)->click();
      EXPECT_EQ(dialog->ToolGroupOffset, 10 * window);
      for (int s = 0; s < 5; ++s) EXPECT_TRUE(Radio(s, window)->isChecked()) << s;
      ExpectWindowShown(10 * window);
    }
  }
  // A pending edit stays in the table while the rows show the stored value again.
  ParamTable[P::WT11].editValue = 999;
  Radio(0, 0)->click();
  Radio(0, 1)->click();
  // Row 0 of the window 11..20 is tool 11: 25.4 * 11 = 279.4, taken from value and not from the
  // 999 edit.
  EXPECT_NEAR(dialog->wtief[0]->InitialWert().toDouble(), 25.4 * 11, 1e-9);
  EXPECT_EQ(ParamTable[P::WT11].editValue, 999);
}

TEST_F(ToolPages, TheThirtyToolsBoxShowsOrHidesTheWindows) {
  ASSERT_TRUE(dialog->cb30Werkzeuge->isChecked());
  // Moves to the window 21..30 before the box is unticked.
  Radio(1, 2)->click();
  ASSERT_EQ(dialog->ToolGroupOffset, 20);
  // Unticking resets the offset to 0 and hides all fifteen radios, but leaves the hidden radios'
  // checks as they were, as Radio(3, 2) shows.
  dialog->cb30Werkzeuge->setChecked(false);
  EXPECT_EQ(dialog->ToolGroupOffset, 0);
  ExpectWindowShown(0);
  for (int s = 0; s < 5; ++s)
    for (int w = 0; w < 3; ++w) EXPECT_TRUE(Radio(s, w)->isHidden());
  EXPECT_TRUE(Radio(3, 2)->isChecked());
  // Re-ticking shows the radios again with the first window checked on every sheet; the offset
  // stays 0.
  dialog->cb30Werkzeuge->setChecked(true);
  EXPECT_EQ(dialog->ToolGroupOffset, 0);
  for (int s = 0; s < 5; ++s) {
    EXPECT_TRUE(Radio(s, 0)->isChecked()) << s;
    for (int w = 0; w < 3; ++w) EXPECT_FALSE(Radio(s, w)->isHidden());
  }
  ExpectWindowShown(0);
}

TEST_F(ToolPages, TheActivationSheetIsSavedAsPicturesForBothWindows) {
  ParamTable[P::WW].value = 0;
  ActiveTool = 4;
  classic->JobLoaded = 1;
  // Tools 2 and 14 are used, one in each of the first two windows, so both pictures show used and
  // unused rows.
  for (int t = 0; t < 32; ++t) JobToolsUsed[t] = t == 2 || t == 14;
  ParamTable[P::WW].value = 0;
  dialog->show();
  dialog->ShowSheet(dialog->Sheet("TSWerk"));
  dialog->ShowSheet(dialog->Sheet("TSWerkzeugAktivierung"));
  dialog->FillToolPage(0);
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
  QApplication::processEvents();
  EXPECT_TRUE(dialog->grab().toImage().save(QStringLiteral("artifacts/params-tools-activation.png")));
  // WW goes back to 1 before the window switch, so the second picture is taken without the notice.
  ParamTable[P::WW].value = 1;
  Radio(0, 1)->click();
  QApplication::processEvents();
  EXPECT_TRUE(dialog->grab().toImage().save(QStringLiteral("artifacts/params-tools-second-window.png")));
}

}  // namespace
