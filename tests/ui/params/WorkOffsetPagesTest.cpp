// The workpiece-size box, the multiple-zero-points boxes and the work-offset fields of the
// parameters dialog, with the windows they switch present or missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>

#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "app/WorkOffsets.h"
#include "components/Image.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "platform/Clock.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/params/ShippedTexts.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchImage.h"

namespace {

// Builds its windows itself, so each test chooses which of the classic, manual and touch windows
// exist beside the parameters dialog.
class WorkOffsetPages : public testing::Test {
 protected:
  void SetUp() override {
    // The clock is manual and the monitor size is the touch window's design size, so the checks do
    // not depend on the real time or the screen.
    qvclock::UseManualClock(1000);
    PdfDir = qvtest::MakeTempDir("pdf");
    MonitorWidth = TFNewQuorvex::kDesignWidth;
    MonitorHeight = TFNewQuorvex::kDesignHeight;
  }
  // Also called inside a test loop before the windows are rebuilt; resetting a pointer that is
  // already empty does nothing.
  void TearDown() override {
    touch.reset();
    manual.reset();
    pages.reset();
    classic.reset();
  }
  // The windows the boxes reach, by bits: 1 classic, 2 manual dialog, 4 touch window.
  void Make(int windows) {
    // Examples: Make(3) builds the classic and manual windows, and Make(0) builds only the dialog.
    // The dialog is always created, after the classic and manual windows and before the touch
    // window.
    if (windows & 1) {
      classic = std::make_unique<TQuorvex>();
      // The system timer is switched off so its ticks cannot change the windows between the steps
      // and the checks.
      classic->SystemTimer->SetEnabled(false);
    }
    if (windows & 2) manual = std::make_unique<TManuellPanel>();
    pages = std::make_unique<TPagesDlg>();
    if (windows & 4) touch = std::make_unique<TFNewQuorvex>();
  }
  // True when w is shown and no later visible sibling overlaps it; Qt paints later children above
  // earlier ones, so this asks whether w is on top. A null or hidden w gives false, and w must
  // have a parent widget.
  static bool Front(QWidget* w) {
    if (!w || w->isHidden()) return false;
    const QObjectList& siblings = w->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
      auto* other = qobject_cast<QWidget*>(siblings[i]);
      if (other && !other->isHidden() && other->geometry().intersects(w->geometry())) return false;
    }
    return true;
  }

  // Collects the protocol lines that the tests query with Has and Texts.
  ProtocolCapture protocol;
  std::unique_ptr<TQuorvex> classic;
  std::unique_ptr<TManuellPanel> manual;
  std::unique_ptr<TPagesDlg> pages;
  std::unique_ptr<TFNewQuorvex> touch;
};

TEST_F(WorkOffsetPages, TheWorkpieceSizeSwitchesTheFieldsAndTheClassicFitPictures) {
  Make(1);
  TPagesDlg& d = *pages;
  TQuorvex& q = *classic;
  d.cbDefiniereGrenzen->setChecked(true);
  d.abcheck->setChecked(true);
  // Unticking the workpiece size must also clear and disable abcheck.
  d.cbDefiniereGrenzen->setChecked(false);
  EXPECT_FALSE(d.abcheck->isChecked());
  EXPECT_FALSE(d.abcheck->isEnabled());
  for (QWidget* w : std::initializer_list<QWidget*>{d.minx, d.maxz, d.Label24, d.lKoordWerkstueckBereichBisUnit})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // In the classic window the normal fit pictures become hidden and disabled and the disabled
  // pictures come on top, while the undo button is not affected.
  for (TImage* w : {q.acenterbtnNormal, q.a90btnNormal, q.a100btnNormal}) {
    EXPECT_TRUE(w->isHidden());
    EXPECT_FALSE(w->isEnabled());
  }
  for (TImage* w : {q.acenterbtn, q.a90btn, q.a100btn}) EXPECT_FALSE(w->isEnabled());
  for (TImage* w : {q.acenterbtnDisabled, q.a90btnDisabled, q.a100btnDisabled}) EXPECT_TRUE(Front(w));
  EXPECT_TRUE(q.aundobtn->isEnabled());
  EXPECT_TRUE(q.aundobtnNormal->isEnabled());

  d.cbDefiniereGrenzen->setChecked(true);
  EXPECT_TRUE(d.abcheck->isEnabled());
  EXPECT_FALSE(d.abcheck->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{d.minx, d.maxz, d.Label24, d.lKoordWerkstueckBereichBisUnit})
    EXPECT_TRUE(w->isEnabled());
  // After re-ticking, the normal pictures are on top again, including the undo one.
  for (TImage* w : {q.acenterbtnNormal, q.a90btnNormal, q.a100btnNormal, q.aundobtnNormal}) EXPECT_TRUE(Front(w));
  for (TImage* w : {q.acenterbtn, q.a90btn, q.a100btn}) EXPECT_TRUE(w->isEnabled());
  // The normal pictures keep the disabled state the untick gave them.
  EXPECT_FALSE(q.acenterbtnNormal->isEnabled());
}

TEST_F(WorkOffsetPages, MultipleZeroPointsReachEveryWindowThatExists) {
  struct Case {
    int32_t offset;
    const char* caption;
    int protocolNumber;
  };
  // Window sets: 7 is all three, then each alone, then none. Offset 2 gives G56 and offset 6 gives
  // G53.
  for (int windows : {7, 1, 2, 4, 0})
    for (const Case c : {Case{2, "G56", 56}, Case{6, "G53", 53}}) {
      // Each combination gets freshly built windows.
      TearDown();
      Make(windows);
      TPagesDlg& d = *pages;
      ActiveWorkOffset = c.offset;
      // Hidden first, so the tick itself must show them.
      if (classic) {
        classic->bMultipleZero->hide();
        classic->pGXX->hide();
      }
      d.cbUseMultipleZeroPoints->setChecked(true);
      const std::string at = std::to_string(windows) + " " + c.caption;
      EXPECT_TRUE(d.TabVisible(d.Sheet("TSDefinition"))) << at;
      for (QWidget* w : std::initializer_list<QWidget*>{d.nullx, d.nully, d.nullz, d.x4null, d.nullpunkt})
        EXPECT_FALSE(w->isEnabled()) << at;
      EXPECT_EQ(d.nullpunkt->currentIndex(), 1);
      EXPECT_TRUE(d.cbDontSaveMultipleZeroPointsToProfil->isEnabled());
      EXPECT_TRUE(protocol.Has("Nullpunkt-Button G" + std::to_string(c.protocolNumber))) << at;
      if (classic) {
        EXPECT_FALSE(classic->bMultipleZero->isHidden());
        EXPECT_FALSE(classic->pGXX->isHidden());
        EXPECT_EQ(classic->bMultipleZero->Caption(), c.caption);
        // For offsets below 6, bG is indexed by the offset.
        if (c.offset < 6) EXPECT_TRUE(Front(classic->bG[c.offset])) << at;
      }
      if (manual && c.offset < 6) EXPECT_TRUE(Front(manual->bG56)) << at;
      if (touch) {
        EXPECT_EQ(touch->sbGXX->Caption(), c.caption) << at;
        // Touch picture number: offset 6 gives ImageG53, otherwise 54 + offset; for example,
        // offset 2 gives ImageG56.
        const int shown = c.offset == 6 ? 53 : 54 + c.offset;
        EXPECT_FALSE(touch->Control(QStringLiteral("ImageG%1").arg(shown))->isHidden()) << at;
      }

      d.cbUseMultipleZeroPoints->setChecked(false);
      EXPECT_FALSE(d.TabVisible(d.Sheet("TSDefinition"))) << at;
      for (QWidget* w : std::initializer_list<QWidget*>{d.nullx, d.nully, d.nullz, d.x4null, d.nullpunkt})
        EXPECT_TRUE(w->isEnabled()) << at;
      EXPECT_FALSE(d.cbDontSaveMultipleZeroPointsToProfil->isEnabled());
      if (classic) {
        EXPECT_TRUE(classic->bMultipleZero->isHidden());
        EXPECT_TRUE(classic->pGXX->isHidden());
      }
    }
}

TEST_F(WorkOffsetPages, TheSecondBoxRepeatsTheHandler) {
  Make(1);
  TPagesDlg& d = *pages;
  ActiveWorkOffset = 1;
  d.cbUseMultipleZeroPoints->setChecked(true);
  // Counts exact G55 lines, since ActiveWorkOffset is 1.
  auto lines = [&] {
    int n = 0;
    for (const std::string& l : protocol.Texts()) n += l == "Nullpunkt-Button G55";
    return n;
  };
  EXPECT_EQ(lines(), 1);
  // Ticking the second box runs the same handler again, which writes a second line.
  d.cbDontSaveMultipleZeroPointsToProfil->setChecked(true);
  EXPECT_EQ(lines(), 2);
  // Unticking the first box unticks the second, which runs the unticked case once more.
  classic->pGXX->show();
  d.cbUseMultipleZeroPoints->setChecked(false);
  EXPECT_FALSE(d.cbDontSaveMultipleZeroPointsToProfil->isChecked());
  EXPECT_FALSE(d.cbDontSaveMultipleZeroPointsToProfil->isEnabled());
  EXPECT_TRUE(classic->pGXX->isHidden());
  // The rerun in the unticked case writes no further G55 line.
  EXPECT_EQ(lines(), 2);
}

TEST_F(WorkOffsetPages, AWorkOffsetFieldIsStoredOnlyOutsideItsGuards) {
  Make(3);
  TPagesDlg& d = *pages;
  ActiveWorkOffset = 0;
  struct Case {
    const char* guard;
    std::function<void(bool)> set;
  };
  // Each guard as a setter where true turns on the guarded state; for "dialog not shown", true
  // means ParamDialogShown 0.
  const Case guards[] = {{"dialog not shown", [](bool on) { ParamDialogShown = on ? 0 : 1; }},
                         {"offsets being written", [](bool on) { WorkOffsetUpdating = on; }},
                         {"manual dialog zeroing", [&](bool on) { manual->WorkOffsetStoring = on; }},
                         {"left panel zeroing", [&](bool on) {
                            LeftPanelShown = on;
                            classic->StoringWorkOffset = on;
                          }}};
  // As after a showing: the fields store when they change.
  d.SuppressCheck = 0;
  ParamTable[P::USEMULTIPLE0].value = 1;
  ParamTable[P::N1X].value = 7000;
  for (const Case& g : guards) {
    // All guards go off and then one comes on, so each guard must block the store by itself.
    for (const Case& other : guards) other.set(false);
    g.set(true);
    ParamTable[P::UX].value = 0;
    ParamTable[P::N1X].editValue = 0;
    d.WorkOffsetChanged = 0;
    // Typing a value must leave the change flag, the pending offset and the zero point untouched.
    d.vNull1X->setText("12.5");
    EXPECT_EQ(d.WorkOffsetChanged, 0) << g.guard;
    EXPECT_EQ(ParamTable[P::N1X].editValue, 0) << g.guard;
    EXPECT_EQ(ParamTable[P::UX].value, 0) << g.guard;
  }
  // The left panel alone, or zeroing without it, does not guard.
  for (const Case& other : guards) other.set(false);
  // LeftPanelShown 1 with StoringWorkOffset 0 is not a guard.
  LeftPanelShown = 1;
  struct Stored {
    int32_t useMultiple;
    int32_t zeroAfter;
  };
  // With USEMULTIPLE0 1, UX takes 7000 from the stored N1X; with 0, UX stays 0.
  for (const Stored s : {Stored{1, 7000}, Stored{0, 0}}) {
    ParamTable[P::USEMULTIPLE0].value = s.useMultiple;
    ParamTable[P::UX].value = 0;
    d.WorkOffsetChanged = 0;
    d.vNull1X->setText(s.useMultiple ? "12.75" : "-3.25");
    EXPECT_EQ(d.WorkOffsetChanged, 1);
    // The typed value is stored times 1000: 12.75 becomes 12750 and -3.25 becomes -3250.
    EXPECT_EQ(ParamTable[P::N1X].editValue, s.useMultiple ? 12750 : -3250);
    // The zero point comes from the stored offset, not from the typed value.
    EXPECT_EQ(ParamTable[P::UX].value, s.zeroAfter) << s.useMultiple;
  }
}

TEST_F(WorkOffsetPages, TheCoordinatesPageWithMultipleZeroPoints) {
  LoadShippedTexts();
  Make(1);
  TPagesDlg& d = *pages;
  ParamTable[P::USEMULTIPLE0].value = 1;
  ParamTable[P::NULLC].value = 2;
  // The 24 entries hold 1000*(n+1). The check below expects vNull3Y to end in 10.000, which is
  // entry 9 (10000 / 1000).
  for (int n = 0; n < 24; ++n) ParamTable[P::N1X + n].value = 1000 * (n + 1);
  d.FillAllPages();
  d.UpdateUnitLabels();
  d.cbUseMultipleZeroPoints->setChecked(true);
  d.show();
  // The parent sheet of TSDefinition's tab widget is shown first, then TSDefinition itself.
  d.ShowSheet(d.PageControlOf(d.Sheet("TSDefinition"))->parentWidget());
  d.ShowSheet(d.Sheet("TSDefinition"));
  QApplication::processEvents();
  EXPECT_TRUE(d.vNull3Y->text().endsWith("10.000")) << d.vNull3Y->text().toStdString();
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
  // An absolute path, so a failed save names the full location.
  const QString path = QDir::current().absoluteFilePath("artifacts/params-coordinates-multiple-zero-points.png");
  ASSERT_TRUE(d.grab().toImage().save(path)) << path.toStdString();
}

}  // namespace
