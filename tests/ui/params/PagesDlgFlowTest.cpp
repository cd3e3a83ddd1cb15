/*
 * Tests the order of steps when the parameters dialog is shown, closed with OK or Cancel, and
 * moved between sheets, together with the effects on globals and the main window. RecordingDlg
 * overrides the fill, check and commit steps so that they only append their names to calls, which
 * makes their order visible without running them. The page globals ShownPageNumber and
 * ReopenPageNumber link a showing to the next one: a showing sheet writes its number to the first,
 * and closing copies it to the second. SetUp resets both, and a ProtocolCapture collects the
 * protocol lines written during each test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTimer>
#include <string>
#include <vector>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "components/KeyGrabber.h"
#include "components/VarEdit.h"
#include "manual/LeftManuell.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/CoreChannel.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

namespace {

// The dialog with its later steps recorded, so the order of a showing and of OK can be seen.
class RecordingDlg : public TPagesDlg {
 public:
  // Names of the overridden steps in the order the dialog called them.
  std::vector<std::string> calls;

  // Adds "suppressed" when SuppressCheck is set during the call, which tells fills made during the
  // showing from later ones; the base step never runs.
  void SetParam(QWidget* sheet) override {
    calls.push_back("SetParam " + sheet->objectName().toStdString() + (SuppressCheck ? " suppressed" : ""));
  }
  void RBZHKKeineClick() override { calls.push_back("RBZHKKeineClick"); }
  void UpdateUnitLabels() override { calls.push_back("UpdateUnitLabels"); }
  void UpdatePageVisibility() override { calls.push_back("UpdatePageVisibility"); }
  void FillToolPage(int32_t offset) override {
    calls.push_back("FillToolPage " + std::to_string(offset) + (SuppressCheck ? " suppressed" : ""));
  }
  void CheckParam(QObject* sender) override {
    calls.push_back("CheckParam " + (sender ? sender->objectName().toStdString() : std::string("none")));
  }
  void ParamFormOK() override { calls.push_back("ParamFormOK"); }
  void StoreAllEdits() override { calls.push_back("StoreAllEdits"); }

  // Object name of the sheet shown on the top-level tab widget.
  QString MainPage() const { return ParamFenster->currentWidget()->objectName(); }
  QString PageOf(QTabWidget* pc) const { return pc->currentWidget()->objectName(); }
};

// Images react to a left-button release; the point 5, 5 lies inside the widget.
void SendMouseRelease(QWidget* w) {
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// An enter event at the same point, as a pointer moving onto the image would send.
void SendEnter(QWidget* w) {
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(w, &enter);
}

class PagesDlgFlow : public testing::Test {
 protected:
  void SetUp() override {
    // Both page numbers are globals and would otherwise carry over from earlier tests.
    ShownPageNumber = 1;
    ReopenPageNumber = 33;
  }
  ProtocolCapture protocol;
};

}  // namespace

// BASICSET 1 opens on the machine display sheet, which records 33; BASICSET 0 opens on the current
// coordinates sheet, which records 2.
TEST_F(PagesDlgFlow, TheFirstShowingOpensByTheBasicSettingsBoxAndRunsItsStepsInOrder) {
  const struct {
    int basicSet;
    const char *mainPage, *subPage;
    int shownPage;  // the basic settings sheet records its number through its own handler
  } cases[] = {{1, "TSMaschine", "TSMaschinenAnzeige", 33}, {0, "TSKoord", "TSAktKoordinaten", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.basicSet);
    ShownPageNumber = 1;
    ReopenPageNumber = 33;
    ParamTable[P::BASICSET].value = c.basicSet;
    RecordingDlg dialog;
    // The dialog is constructed with checking suppressed; the showing clears it only after every
    // sheet is filled.
    EXPECT_EQ(dialog.SuppressCheck, 1);
    dialog.show();
    EXPECT_EQ(dialog.MainPage(), c.mainPage);
    QTabWidget* sub = dialog.PageControlOf(dialog.Sheet(c.subPage));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(dialog.PageOf(sub), c.subPage);
    EXPECT_EQ(ShownPageNumber, c.shownPage);
    // The line lists' rebuild hands its sender (none) to CheckParam.
    const std::vector<std::string> expected = {
        "CheckParam none", "SetParam TSKoord suppressed", "SetParam TSMaschine suppressed", "SetParam TSWerk suppressed",
        "SetParam TSSonst suppressed", "RBZHKKeineClick", "SetParam TSFormat suppressed",
        "SetParam TSSystem suppressed", "SetParam TSMaschineSignalAssistent suppressed",
        "SetParam TSMakro suppressed", "SetParam TSMaschineMeldungen suppressed", "UpdateUnitLabels",
        "UpdatePageVisibility", "FillToolPage 0"};
    // The fills run with checking suppressed in this order, then units, visibility and the tool
    // page of group 0.
    EXPECT_EQ(dialog.calls, expected);
    EXPECT_EQ(dialog.SuppressCheck, 0);
    EXPECT_EQ(ParamDialogShown, 1);
    // Operated through the images from here on.
    EXPECT_FALSE(dialog.BitBtn1->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.ImageOK->isVisibleTo(&dialog));
  }
}

// Showing the X axis sheet records 18; Cancel rejects, hides the dialog and keeps 18 for the next
// showing, even though another sheet is chosen while hidden.
TEST_F(PagesDlgFlow, CancelOnAMachineSheetReopensOnIt) {
  RecordingDlg dialog;
  dialog.show();
  dialog.ShowSheet(dialog.Sheet("TSMaschine"));
  dialog.ShowSheet(dialog.Sheet("TSMaschineAchseX"));
  EXPECT_EQ(ShownPageNumber, 18);
  dialog.BitBtn2Click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(ReopenPageNumber, 18);
  // Changed while hidden: the reopening goes back to the sheet recorded.
  dialog.ShowSheet(dialog.Sheet("TSMaschineSpindel"));
  dialog.show();
  EXPECT_EQ(dialog.MainPage(), "TSMaschine");
  EXPECT_EQ(dialog.PageOf(dialog.PCMaschine), "TSMaschineAchseX");
}

TEST_F(PagesDlgFlow, AShowingSheetRecordsItsNumberAndResetsTheMacroList) {
  RecordingDlg dialog;
  dialog.show();
  // Row 5 is selected so that a showing sheet can be seen putting the macro list back to row 0.
  dialog.ListBox1->setCurrentRow(5);
  const struct {
    const char* sheet;
    int number;
  } cases[] = {{"TSWerkzeugMasse", 5}, {"TSFormat", 1}, {"TSSonstigeJobausfuehrung", 11}, {"TSMakro", 32},
               {"TSMaschineUeberwachung", 30}};
  for (const auto& c : cases) {
    QWidget* sheet = dialog.Sheet(c.sheet);
    // A sub-sheet is shown only after its parent sheet on the top-level tabs.
    if (QTabWidget* pc = dialog.PageControlOf(sheet); pc != dialog.ParamFenster)
      dialog.ShowSheet(pc->parentWidget());
    dialog.ShowSheet(sheet);
    EXPECT_EQ(ShownPageNumber, c.number) << c.sheet;
  }
  EXPECT_EQ(dialog.ListBox1->currentRow(), 0);
  // The technology sheets keep their own handlers: the first records 12, the laser sheet 35.
  dialog.ShowSheet(dialog.Sheet("TSTechnologie"));
  EXPECT_EQ(ShownPageNumber, 12);
  dialog.ShowSheet(dialog.Sheet("TSTechnologieLaser"));
  EXPECT_EQ(ShownPageNumber, 35);
  // TabShow is called directly on the probe plate sheet and records 37.
  dialog.TabShow(dialog.Sheet("TSAbtastPlatte"));
  EXPECT_EQ(ShownPageNumber, 37);
}

// With TechnologyPageRequest set, the showing clears it and opens the technology tab on the sheet
// of a ticked technology, recording its number: plasma takes 18 to 16, laser with rotary axis
// takes it to 13 on the rotary sheet. With none ticked the number is kept and picks the sheet: 35
// the laser sheet, 18 the multiple-use sheet.
TEST_F(PagesDlgFlow, TheTechnologyFieldOpensTheFirstTickedTechnology) {
  TQuorvex classic;
  const struct {
    std::vector<const char*> ticked;
    int before, after;
    const char* sheet;
  } cases[] = {
      {{"cbTechnologiePlasma"}, 18, 16, "TSTechnologiePlasma"},
      {{"cbTechnologieLaser", "cbTechnologieRundachse"}, 18, 13, "TSTechnologieRundachse"},
      {{}, 35, 35, "TSTechnologieLaser"},
      {{}, 18, 18, "TSTechnologieNutzen"},
      // Digitizing has no sheet of its own: the number stays as with none ticked.
      {{"cbTechnologieDigitalisieren"}, 35, 35, "TSTechnologieLaser"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    RecordingDlg dialog;
    for (const char* box : c.ticked) dialog.findChild<QCheckBox*>(box)->setChecked(true);
    ReopenPageNumber = c.before;
    classic.TechnologyPageRequest = 1;
    dialog.show();
    EXPECT_EQ(classic.TechnologyPageRequest, 0);
    EXPECT_EQ(dialog.MainPage(), "TSTechnologie");
    EXPECT_EQ(ReopenPageNumber, c.after);
    EXPECT_EQ(dialog.PageOf(dialog.PCTechnologie), c.sheet);
  }
}

TEST_F(PagesDlgFlow, OkThroughTheImageStoresTheFieldEnteredLastBeforeTheCommit) {
  RecordingDlg dialog;
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  // Focusing the field makes it LastSender, the field OK will store.
  dialog.skalx->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(dialog.LastSender.data(), dialog.skalx);
  dialog.calls.clear();
  SendMouseRelease(dialog.ImageOK);
  // A release on the OK image checks the last field entered before committing.
  EXPECT_EQ(dialog.calls, (std::vector<std::string>{"CheckParam skalx", "ParamFormOK"}));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Without a field entered, the OK image checks with no sender; the OK button instead stores every
// edit, then commits.
TEST_F(PagesDlgFlow, OkBeforeAnyFieldStoresNothingAndTheButtonStoresAll) {
  RecordingDlg dialog;
  dialog.show();
  dialog.calls.clear();
  dialog.ImageOKClick();
  EXPECT_EQ(dialog.calls, (std::vector<std::string>{"CheckParam none", "ParamFormOK"}));
  dialog.show();
  dialog.calls.clear();
  dialog.BitBtn1Click();
  EXPECT_EQ(dialog.calls, (std::vector<std::string>{"StoreAllEdits", "ParamFormOK"}));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PagesDlgFlow, EscAndCancelEndTheModalShowing) {
  RecordingDlg dialog;
  // Esc at the key catcher (the control FormShow makes active), in a field, and the image.
  const std::vector<std::function<void()>> answers = {
      [&] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dialog.KeyGrabber1, &esc);
      },
      [&] {
        QApplication::setActiveWindow(&dialog);
        dialog.gmaxx->setFocus();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dialog.gmaxx, &esc);
      },
      [&] { SendMouseRelease(dialog.ImageCancel); },
  };
  for (size_t i = 0; i < answers.size(); ++i) {
    SCOPED_TRACE(i);
    ShownPageNumber = 20 + static_cast<int>(i);
    // A zero timeout runs the answer inside the modal loop that ShowModalForm starts.
    QTimer::singleShot(0, &dialog, answers[i]);
    EXPECT_EQ(ShowModalForm(&dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    // Each way of closing copies the recorded page number (20, 21, 22) into the reopen number.
    EXPECT_EQ(ReopenPageNumber, ShownPageNumber);
  }
  EXPECT_TRUE(protocol.Has("Parameters dialog end"));
}

TEST_F(PagesDlgFlow, HoveringFromOneImageToAnotherLeavesOnlyThatOneLit) {
  RecordingDlg dialog;
  dialog.show();
  SendEnter(dialog.ImageOK);
  EXPECT_TRUE(dialog.ImageOKEnabled->isVisible());
  EXPECT_FALSE(dialog.ImageOK->isVisible());
  SendEnter(dialog.ImageParameterSave);  // straight from OK onto Save
  EXPECT_TRUE(dialog.ImageParameterSaveEnabled->isVisible());
  EXPECT_FALSE(dialog.ImageParameterSave->isVisible());
  EXPECT_FALSE(dialog.ImageOKEnabled->isVisible());
  EXPECT_TRUE(dialog.ImageOK->isVisible());
  EXPECT_FALSE(dialog.ImageCancelEnabled->isVisible());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(dialog.ImageParameterSaveEnabled, &leave);
  EXPECT_FALSE(dialog.ImageParameterSaveEnabled->isVisible());
  EXPECT_TRUE(dialog.ImageParameterSave->isVisible());
  EXPECT_EQ(dialog.ImageOK->toolTip().toStdString(), GetText(6, 201));
}

// A showing sends "@-\r" over the open core channel, and the protocol lines come in the order
// creation, showing, end.
TEST_F(PagesDlgFlow, ShowingTellsTheInProcessCoreAndWritesItsProtocolLines) {
  OpenCoreChannel channel;
  RecordingDlg dialog;
  dialog.show();
  std::string sent;
  while (QueryBytesWaiting()) sent += static_cast<char>(ReadQueryByte());
  EXPECT_EQ(sent, "@-\r");
  dialog.BitBtn2Click();
  const auto lines = protocol.Texts();
  // Position of a line in the protocol, or the line count when the line is absent, which the
  // ASSERT relies on.
  auto at = [&](const char* text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
  ASSERT_LT(at("Parameters dialog end"), static_cast<long>(lines.size()));
  EXPECT_LT(at("FParam : FormCreate"), at("Parameters dialog"));
  EXPECT_LT(at("Parameters dialog"), at("Parameters dialog end"));
}

// The graphic timer is off while the dialog is shown and on again after Cancel; the side panel
// state is reset to 0 only when the left panel is visible.
TEST_F(PagesDlgFlow, ThePreviewTimerPausesAndTheSidePanelRestartsAroundTheShowing) {
  TQuorvex classic;
  TThreadedTimer graphic;
  graphic.SetEnabled(true);
  classic.GraphicTimer = &graphic;
  TLeftManuellClass side;
  LeftManuellClass = &side;
  RecordingDlg dialog;
  for (bool panelShown : {true, false}) {
    SCOPED_TRACE(panelShown);
    classic.pLeft->setVisible(panelShown);
    side.SidePanelState = 7;
    dialog.show();
    EXPECT_FALSE(graphic.Enabled());
    dialog.BitBtn2Click();
    EXPECT_TRUE(graphic.Enabled());
    EXPECT_EQ(side.SidePanelState, panelShown ? 0 : 7);
  }
  classic.GraphicTimer = nullptr;
  LeftManuellClass = nullptr;
}

// Each case: tool sensor assigned, user levels on, current level, then whether the length
// correction sheet is shown and the box ticked. Without measuring the box is unticked; level 1
// with levels on hides the sheet but keeps the box.
TEST_F(PagesDlgFlow, TheLengthCorrectionSheetFollowsMeasuringAndTheUserLevel) {
  const struct {
    uint8_t measuring, levels;
    int level;
    bool tabShown, boxTicked;
  } cases[] = {{0, 0, 0, false, false}, {1, 0, 0, true, true}, {1, 1, 2, true, true}, {1, 1, 1, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    ToolSensorAssigned = c.measuring;
    UserLevelsOn = c.levels;
    CurrentUserLevel = c.level;
    RecordingDlg dialog;
    dialog.CBMLaenge->setChecked(true);  // the expert level leaves the box as it is
    dialog.show();
    EXPECT_EQ(dialog.TabVisible(dialog.Sheet("TSWerkzeugLaengenKorrektur")), c.tabShown);
    EXPECT_EQ(dialog.CBMLaenge->isChecked(), c.boxTicked);
  }
}

// The group buttons are shown only with WERK30 1, and then the first group's button is checked;
// the offset starts at 0 either way.
TEST_F(PagesDlgFlow, ThirtyToolsShowTheGroupButtonsOnTheFirstGroup) {
  for (int werk30 : {0, 1}) {
    ParamTable[P::WERK30].value = werk30;
    RecordingDlg dialog;
    EXPECT_EQ(dialog.ToolGroupOffset, 0);
    for (QRadioButton* rb : {dialog.rb1bis10, dialog.rbGes21bis30, dialog.rbWechsler11bis20})
      EXPECT_EQ(!rb->isHidden(), werk30 == 1) << rb->objectName().toStdString();
    EXPECT_EQ(dialog.rbMass1bis10->isChecked(), werk30 == 1);
  }
}

// All three password fields are masked and carry no tooltip even while text id hints are on; the
// hidden service pin field holds PW2.
TEST_F(PagesDlgFlow, PasswordFieldsAreMaskedAndTheServicePinHoldsItsPassword) {
  TextIdHintsOn = true;
  ParamTable[P::PW2].value = 4711;
  RecordingDlg dialog;
  dialog.show();
  for (QLineEdit* secret : {static_cast<QLineEdit*>(dialog.vExpertPassWort),
                            static_cast<QLineEdit*>(dialog.vServicePassWort),
                            static_cast<QLineEdit*>(dialog.vServicePin)}) {
    EXPECT_EQ(secret->echoMode(), QLineEdit::Password) << secret->objectName().toStdString();
    EXPECT_TRUE(secret->toolTip().isEmpty());
  }
  EXPECT_EQ(dialog.vServicePin->InitialWert().toInt(), 4711);
  EXPECT_TRUE(dialog.vServicePin->isHidden());
  EXPECT_TRUE(dialog.bTexteEdit->isVisibleTo(dialog.Sheet("TSMaschinenAnzeige")));
  TextIdHintsOn = false;
}

// The main window's machine command must show this dialog through ShowModalForm; the answerer
// stands in for the modal loop, shows the form and presses OK.
TEST_F(PagesDlgFlow, TheMainWindowsParameterCommandShowsTheDialogModally) {
  TQuorvex classic;
  RecordingDlg dialog;
  QAction* command = nullptr;
  command = classic.Maschine1;
  ASSERT_NE(command, nullptr);
  ASSERT_TRUE(command->isEnabled());
  bool shownWhenAsked = false;
  SetModalAnswerer([&](QDialog* form) {
    EXPECT_EQ(form, &dialog);
    form->show();
    shownWhenAsked = form->isVisible();
    dialog.ImageOKClick();
    return form->result();
  });
  command->trigger();
  SetModalAnswerer(nullptr);
  EXPECT_TRUE(shownWhenAsked);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The limit fields and the abcheck box follow the area box, the job storage sheet follows its box,
// and the COM port controls are disabled in both cases.
TEST_F(PagesDlgFlow, TheShowingFollowsTheAreaAndJobStorageBoxesAndLocksTheComPort) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    RecordingDlg dialog;
    dialog.cbDefiniereGrenzen->setChecked(on);
    dialog.cbJobSpeicherung->setChecked(on);
    dialog.abcheck->setChecked(true);
    dialog.show();
    EXPECT_EQ(dialog.abcheck->isChecked(), on);
    EXPECT_EQ(dialog.abcheck->isEnabled(), on);
    for (QWidget* w : {static_cast<QWidget*>(dialog.minx), static_cast<QWidget*>(dialog.maxz),
                       static_cast<QWidget*>(dialog.Label17)})
      EXPECT_EQ(w->isEnabled(), on) << w->objectName().toStdString();
    EXPECT_EQ(dialog.TabVisible(dialog.Sheet("TSJobSpeicherung")), on);
    for (QWidget* w : {static_cast<QWidget*>(dialog.com), static_cast<QWidget*>(dialog.cB_EthernetAdapter),
                       static_cast<QWidget*>(dialog.Label52), static_cast<QWidget*>(dialog.lComSchnittstelle)})
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  }
}
