// The option pages' handlers: one row per rule, each a change made as the user makes it and
// what must follow; the notices while the dialog fills; the USB keypads' key codes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "components/VarEdit.h"
#include "run/JobRun.h"
#include "settings/KeyFile.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamReloadFlagNames.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/TestEnv.h"
#include "ui/params/PagesDlg.h"

namespace {

// Every test starts with a freshly reset parameter table, ExeDir pointing at a new temp directory,
// and a dialog that has already run FormShow. The boxes member records the kind of each question a
// handler raises.
class OptionPages : public testing::Test {
 protected:
  void SetUp() override {
    ResetParamTable();
    ExeDir = qvtest::MakeTempDir("prog");
    dialog = std::make_unique<TPagesDlg>();
    dialog->FormShow();
  }
  // Resetting here destroys the dialog while boxes and questions still exist. Members are
  // destroyed in reverse declaration order, so without this the dialog would go last, after both.
  void TearDown() override { dialog.reset(); }
  // Looks a control up by object name through the dialog's Control. It is used for the controls
  // the tests reach only by name.
  QWidget* C(const char* name) const { return dialog->Control(name); }
  // QComboBox::setCurrentIndex does not emit activated, which Qt raises only for a user's pick.
  // The signal is therefore emitted by hand, so the handler runs as it would for a real selection.
  static void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
  }

  std::unique_ptr<TPagesDlg> dialog;
  // The Kind of each TFrage handed to the lambda below, in the order the dialogs appeared.
  std::vector<int32_t> questions;
  // The lambda returns 1 for every dialog it is handed, but records a kind only for TFrage
  // dialogs.
  ModalAnswers boxes{[this](QDialog* d) {
    if (auto* q = qobject_cast<TFrage*>(d)) questions.push_back(q->Kind);
    return 1;
  }};
};

// Rules run in table order on one dialog, act then check, so each rule starts from the control
// states the earlier rules left. SCOPED_TRACE tags any failure with the rule's name.
TEST_F(OptionPages, EachRuleFollowsItsControl) {
  TPagesDlg& d = *dialog;
  const struct {
    const char* rule;
    std::function<void()> act;
    std::function<void()> check;
  } rules[] = {
      {"global brake angle",
       [&] {
         // Unticking first makes the tick a real change, so the toggled handler runs whatever
         // state the box started in.
         d.cbUseGlobalBrakeAngle->setChecked(false);
         d.cbUseGlobalBrakeAngle->setChecked(true);
       },
       [&] {
         // With the global angle in use, gbBremswinkel hides and the global value and its unit
         // label enable; unticking reverses this.
         EXPECT_TRUE(C("gbBremswinkel")->isHidden());
         EXPECT_TRUE(d.vGlobalBrakeAngle->isEnabled());
         EXPECT_TRUE(C("lUnitGlobalBrakeAngle")->isEnabled());
         d.cbUseGlobalBrakeAngle->setChecked(false);
         EXPECT_FALSE(C("gbBremswinkel")->isHidden());
         EXPECT_FALSE(C("lGlobalBrakeAngle")->isEnabled());
       }},
      {"basic settings",
       [&] {
         // 17 is only a marker. Ticking basic settings must leave the page number alone, and
         // unticking must set it to 2.
         ShownPageNumber = 17;
         d.cbBasicSettings->setChecked(true);
         EXPECT_EQ(ShownPageNumber, 17);
         d.cbBasicSettings->setChecked(false);
       },
       [&] { EXPECT_EQ(ShownPageNumber, 2); }},
      {"three notices",
       [&] {
         // Each box is flipped from whatever state it has, so each emits one change. The check
         // expects one question of kind 28 per flip, three in all.
         d.cbNeueAnsicht->setChecked(!d.cbNeueAnsicht->isChecked());
         d.cbTastaturPanel->setChecked(!d.cbTastaturPanel->isChecked());
         d.cbGrafikBeschleunigungInactive->setChecked(!d.cbGrafikBeschleunigungInactive->isChecked());
       },
       [&] { EXPECT_EQ(questions, (std::vector<int32_t>{28, 28, 28})); }},
      {"probe plate page", [&] { d.TSAbtastPlatteShow(); }, [&] { EXPECT_EQ(ShownPageNumber, 37); }},
      {"probe speed",
       [&] {
         // The flag is cleared first, so the check proves that editing the probe speed text is
         // what sets it.
         ParamReloadFlags[ManualParamsChanged] = 0;
         d.vAbtastSpeedX->setText(QStringLiteral("12.000"));
       },
       [&] { EXPECT_EQ(ParamReloadFlags[ManualParamsChanged], 1); }},
      {"fixed probe block",
       [&] {
         // Length measurement is off for this half; the second half repeats the untick with it on.
         d.CBMLaenge->setChecked(false);
         d.cbTaserblockFestMontiert->setChecked(true);
         for (QWidget* w : {C("wfixlenx"), C("cbUseMaterialDicke"), C("cbSetMaxZ"), C("cbMonitorSensor")})
           EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
         // The dependents are ticked so that unticking the block can be seen to untick them.
         d.cbUseMaterialDicke->setChecked(true);
         d.cbSetMaxZ->setChecked(true);
         d.cbMonitorSensor->setChecked(true);
         d.cbTaserblockFestMontiert->setChecked(false);
       },
       [&] {
         // Unticking the block disables all six controls and unticks material thickness and
         // monitoring; the tick of cbSetMaxZ is not asserted.
         for (QWidget* w : {C("lUnitTasterblockFestMontiert"), C("wfixlenz"), C("cbUseMaterialDicke"), C("cbSetMaxZ"),
                            C("cbMonitorSensor"), C("vMaterialDicke")})
           EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
         EXPECT_FALSE(d.cbUseMaterialDicke->isChecked());
         EXPECT_FALSE(d.cbMonitorSensor->isChecked());
         // With the length measurement on, the probe monitoring stays as it was.
         d.cbTaserblockFestMontiert->setChecked(true);
         d.cbMonitorSensor->setChecked(true);
         d.CBMLaenge->setChecked(true);
         d.cbTaserblockFestMontiert->setChecked(false);
         EXPECT_TRUE(d.cbMonitorSensor->isEnabled());
         EXPECT_TRUE(d.cbMonitorSensor->isChecked());
         // Another sender changes nothing.
         d.cbTaserblockFestMontiertClick(d.CBMLaenge);
         EXPECT_FALSE(d.wfixlenx->isEnabled());
       }},
      {"material thickness",
       [&] {
         // The fixed-block rule left this box disabled and unticked. It is enabled first, so the
         // tick is a real change.
         d.cbUseMaterialDicke->setEnabled(true);
         d.cbUseMaterialDicke->setChecked(true);
       },
       [&] {
         EXPECT_TRUE(C("lMaterialDicke")->isEnabled());
         EXPECT_TRUE(C("lKoordMaterialDickeUnit")->isEnabled());
         d.cbUseMaterialDicke->setChecked(false);
         EXPECT_FALSE(C("vMaterialDicke")->isEnabled());
       }},
      {"job storing page",
       [&] {
         // A label that names an assignment for I255 leaves the start box usable and
         // StartInputUnassigned at 0. On the next show, the n/a text sets the field to 14 and
         // disables and unticks the box, even though it was ticked in between.
         d.lStartEingang->setText(QStringLiteral("I255 Start = LPT1 Pin10"));
         d.TSJobSpeicherungShow();
         EXPECT_TRUE(d.cbJobStartWithI255->isEnabled());
         EXPECT_EQ(d.StartInputUnassigned, 0);
         d.cbJobStartWithI255->setChecked(true);
         d.lStartEingang->setText(QStringLiteral("I255 Start = n/a"));
         d.TSJobSpeicherungShow();
       },
       [&] {
         EXPECT_EQ(d.StartInputUnassigned, 14);
         EXPECT_FALSE(d.cbJobStartWithI255->isEnabled());
         EXPECT_FALSE(d.cbJobStartWithI255->isChecked());
       }},
      {"job storing tab",
       [&] { d.cbJobSpeicherung->setChecked(true); },
       [&] {
         // The sheet's tab follows the box in both directions.
         EXPECT_TRUE(d.TabVisible(d.Sheet("TSJobSpeicherung")));
         d.cbJobSpeicherung->setChecked(false);
         EXPECT_FALSE(d.TabVisible(d.Sheet("TSJobSpeicherung")));
       }},
      {"save next job",
       [&] { d.cbSaveNextJob->setChecked(true); },
       [&] {
         EXPECT_EQ(SaveNextJobRequest, 1);
         d.cbSaveNextJob->setChecked(false);
         EXPECT_EQ(SaveNextJobRequest, 0);
       }},
      {"minimum laser power",
       [&] {
         // White is set to 40, then a minimum of 150 arrives. The minimum is cut to 100 and white
         // is lifted to 100.
         d.vWeiss->SetInitialWert(40);
         d.vGraustufenMin->SetInitialWert(150);
       },
       [&] {
         EXPECT_EQ(d.vGraustufenMin->GetErgebnis().toDouble(), 100);
         EXPECT_EQ(d.vWeiss->GetErgebnis().toDouble(), 100);
         // Here white is 60 and then the minimum is set to 50. The minimum is below white, so
         // white stays at 60.
         d.vWeiss->SetInitialWert(60);
         d.vGraustufenMin->SetInitialWert(50);
         EXPECT_EQ(d.vWeiss->GetErgebnis().toDouble(), 60) << "a higher white level stays";
       }},
      {"measuring offsets",
       [&] {
         // With all three sources off, gbMessOffsets hides. The check shows that the camera alone,
         // and the laser accessory alone, each bring it back.
         for (QCheckBox* b : {d.cbLaser, d.cbKamera, d.CBMLaser}) b->setChecked(false);
         EXPECT_TRUE(C("gbMessOffsets")->isHidden());
         d.cbKamera->setChecked(true);
       },
       [&] {
         EXPECT_FALSE(C("gbMessOffsets")->isHidden());
         d.cbKamera->setChecked(false);
         d.CBMLaser->setChecked(true);
         EXPECT_FALSE(C("gbMessOffsets")->isHidden());
       }},
      {"rotation angle",
       [&] { d.vWinkel->SetInitialWert(25.0); },
       [&] {
         // The angle is limited to 20 in magnitude, and the edit value holds it times 100. So 25
         // gives 20 and 2000, and -30 gives -20 and -2000.
         EXPECT_EQ(ParamTable[P::WTAST].editValue, 2000);
         EXPECT_EQ(d.vWinkel->GetErgebnis().toDouble(), 20.0);
         d.vWinkel->SetInitialWert(-30.0);
         EXPECT_EQ(ParamTable[P::WTAST].editValue, -2000);
         EXPECT_EQ(d.vWinkel->GetErgebnis().toDouble(), -20.0);
       }},
      {"combos",
       [&] {
         // Each combo is paired with the parameter index its activated handler writes.
         const std::pair<QComboBox*, int> combos[] = {
             {d.startend, P::SEP},  {d.werkwech, P::WW},     {d.gameport, P::JSTCK}, {d.keypad, P::SS_},
             {d.USBKeypad, P::USBKEYPAD}, {d.richtx, P::FX}, {d.richty, P::FY},      {d.richtz, P::FZ},
             {d.x4richt, P::X4F},   {d.refreihe, P::RR},     {d.x4refreihe, P::X4RF}, {d.refrichtx, P::RRX},
             {d.refrichty, P::RRY}, {d.refrichtz, P::RRZ},   {d.x4refricht, P::X4RR}, {d.com, P::CC}};
         for (const auto& [box, n] : combos) {
           // Index 1 must exist. editValue is zeroed so that reading 1 proves the write, and value
           // must not move, because choosing only edits and leaves the stored value to OK.
           ASSERT_GT(box->count(), 1) << box->objectName().toStdString();
           ParamTable[n].editValue = 0;
           const int32_t stored = ParamTable[n].value;
           Choose(box, 1);
           EXPECT_EQ(ParamTable[n].editValue, 1) << box->objectName().toStdString();
           EXPECT_EQ(ParamTable[n].value, stored) << box->objectName().toStdString();
         }
       },
       [] {}},
      {"serial port",
       [&] {
         // The combo is padded to 13 entries so index 12 exists. Choosing 12 leaves the adapter
         // box enabled; choosing 3 stores 3 and disables it.
         d.com->addItem(QStringLiteral("COM9"));
         while (d.com->count() < 13) d.com->addItem(QStringLiteral("Ethernet"));
         d.cB_EthernetAdapter->setEnabled(true);
         Choose(d.com, 12);
         EXPECT_TRUE(d.cB_EthernetAdapter->isEnabled());
         Choose(d.com, 3);
       },
       [&] {
         EXPECT_EQ(ParamTable[P::CC].editValue, 3);
         EXPECT_FALSE(d.cB_EthernetAdapter->isEnabled());
       }},
  };
  for (const auto& r : rules) {
    SCOPED_TRACE(r.rule);
    r.act();
    r.check();
  }
}

TEST_F(OptionPages, NoNoticeWhileTheDialogFillsItsControls) {
  // NEU's stored value is set against the box's current state, so filling the pages must move the
  // box. Any notice raised by that fill would land in questions.
  ParamTable[P::NEU].value = dialog->cbNeueAnsicht->isChecked() ? 0 : 1;
  dialog->FormShow();
  dialog->FillAllPages();
  EXPECT_TRUE(questions.empty());
  // The laser minimum acts only once the dialog has been shown: a fresh dialog leaves it.
  ParamDialogShown = 0;
  // With ParamDialogShown at 0, the 100 limit from the minimum laser power rule does not apply, so
  // 150 stays.
  dialog->vGraustufenMin->SetInitialWert(150);
  EXPECT_EQ(dialog->vGraustufenMin->GetErgebnis().toDouble(), 150);
}

TEST_F(OptionPages, TheKeypadCodesFollowTheStoredKeypadKind) {
  const struct {
    int32_t stored, edited;
    int32_t backspace, enter;
  } cases[] = {{4, 1, 114, 27}, {1, 4, 8, 13}, {0, 5, 8, 13}, {5, 4, 8, 13}};
  for (const auto& c : cases) {
    // Slots 100 to 128 are zeroed each round, so every expected code must have been written by
    // this call.
    for (int n = 100; n <= 128; ++n) KeyCodeTable[n] = 0;
    ParamTable[P::USBKEYPAD].value = c.stored;
    ParamTable[P::USBKEYPAD].editValue = c.edited;
    dialog->SetKeypadKeyCodes();
    EXPECT_EQ(KeyCodeTable[117], c.backspace) << c.stored;
    EXPECT_EQ(KeyCodeTable[124], c.enter) << c.stored;
    // Slots 100 to 116 get these seventeen codes in order for every kind.
    const std::vector<int32_t> fixed = {144, 111, 106, 109, 103, 36, 104, 38, 105, 33, 107, 100, 37, 101, 12, 102, 39};
    for (size_t i = 0; i < fixed.size(); ++i) EXPECT_EQ(KeyCodeTable[100 + i], fixed[i]) << 100 + i;
    // Slots 118, 125, 127 and 128 are fixed too; slots 119 to 123 and 126 are not checked.
    EXPECT_EQ((std::vector<int32_t>{KeyCodeTable[118], KeyCodeTable[125], KeyCodeTable[127], KeyCodeTable[128]}),
              (std::vector<int32_t>{97, 96, 110, 46}));
  }
}

}  // namespace
