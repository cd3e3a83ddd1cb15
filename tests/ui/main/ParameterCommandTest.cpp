// The parameters button and the page items of the Parameter menu: the page the dialog opens
// on, whether the basic settings may be seen, and what the window takes over afterwards.
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

#include "app/LanguageTexts.h"
#include "components/HemisphereButton.h"
#include "settings/UserLevels.h"
#include "tests/ui/main/CommandFixture.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/SignalOutputFlags.h"

namespace {

using qvtest::CommandTest;

class ParameterCommands : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    dialog = std::make_unique<TPagesDlg>(window_.get());
    // When PagesDlg is shown modally, the answerer records the current page's name, whether the
    // TSMaschine tab is visible, and the open count. It then runs onShow and returns 1. Any other
    // form goes to Answer.
    SetModalAnswerer([this](QDialog* form) {
      if (form == PagesDlg) {
        QWidget* page = dialog->ParamFenster->currentWidget();
        shownPage = page ? page->objectName().toStdString() : std::string();
        basicShown = dialog->TabVisible(dialog->Sheet("TSMaschine"));
        ++opened;
        if (onShow) onShow();
        return 1;
      }
      return Answer(form);
    });
  }
  void TearDown() override {
    // The answerer is cleared before the dialog it refers to is released.
    SetModalAnswerer(nullptr);
    dialog.reset();
    CommandTest::TearDown();
  }

  std::unique_ptr<TPagesDlg> dialog;
  std::function<void()> onShow;
  std::string shownPage;
  bool basicShown = false;
  int opened = 0;
};

using Handler = void (TQuorvex::*)();

TEST_F(ParameterCommands, EachPageCommandChoosesItsPageAndTheBasicSettingsByItsRule) {
  struct Setting {
    int basicSet, oem;
    bool touch;
    int level;  // -1: no user levels
  };
  struct Case {
    const char* name;
    Handler handler;
    Setting setting;
    bool basicShownBefore;
    bool basicShown;
    const char* page;  // the page shown; "" for the page it showed before (TSFormat here)
  };
  // The level is -1 when user levels are off. Level 1 and level 2 are named expert and service
  // here.
  const Setting plain{1, 0, false, -1}, hidden{0, 0, false, -1}, oem{1, 3, false, -1}, oemTouch{1, 3, true, -1},
      expert{1, 0, false, 1}, service{1, 0, false, 2};
  const Case cases[] = {
      {"button plain", &TQuorvex::ParameterBtnClick, plain, false, true, ""},
      {"button BASICSET 0", &TQuorvex::ParameterBtnClick, hidden, true, false, ""},
      {"button OEM", &TQuorvex::ParameterBtnClick, oem, true, false, ""},
      {"button expert", &TQuorvex::ParameterBtnClick, expert, true, false, ""},
      {"coordinates plain", &TQuorvex::Koordinaten1Click, plain, false, true, "TSKoord"},
      {"coordinates OEM touch", &TQuorvex::Koordinaten1Click, oemTouch, false, true, "TSKoord"},
      {"coordinates OEM", &TQuorvex::Koordinaten1Click, oem, true, false, "TSKoord"},
      {"coordinates expert touch", &TQuorvex::Koordinaten1Click, {1, 0, true, 1}, true, false, "TSKoord"},
      {"miscellaneous", &TQuorvex::Sonstige1Click, oem, true, false, "TSSonst"},
      {"technology", &TQuorvex::Technologie1Click, plain, false, true, "TSTechnologie"},
      {"machine service", &TQuorvex::Maschine1Click, service, false, true, "TSMaschine"},
      {"machine expert", &TQuorvex::Maschine1Click, expert, true, false, ""},
      {"machine OEM", &TQuorvex::Maschine1Click, oem, false, true, "TSMaschine"},
      {"tools OEM", &TQuorvex::Werkzeuge1Click, oem, true, false, "TSWerk"},
      {"tools OEM touch", &TQuorvex::Werkzeuge1Click, oemTouch, true, true, "TSWerk"},
      {"tools plain", &TQuorvex::Werkzeuge1Click, plain, false, false, "TSWerk"},
      {"format BASICSET 0", &TQuorvex::ParameterFormatClick, hidden, true, false, "TSFormat"},
      {"macro service", &TQuorvex::Makro1Click, service, false, false, "TSMakro"},
      {"macro expert", &TQuorvex::Makro1Click, expert, false, false, "TSSonst"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParamTable[P::BASICSET].value = c.setting.basicSet;
    ParamTable[P::OEM].value = c.setting.oem;
    TouchUiActive = c.setting.touch;
    UserLevelsOn = c.setting.level >= 0;
    CurrentUserLevel = c.setting.level;
    // Before each command, the basic tab is set to basicShownBefore and the dialog is put on
    // TSFormat. An empty page in a case therefore means the command did not choose one.
    dialog->SetTabVisible(dialog->Sheet("TSMaschine"), c.basicShownBefore);
    dialog->ShowSheet(dialog->Sheet("TSFormat"));
    opened = 0;
    (W().*c.handler)();
    // Each command must open the dialog exactly once.
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(basicShown, c.basicShown);
    EXPECT_EQ(shownPage, *c.page ? c.page : "TSFormat");
  }
  // TouchUiActive is global and is set back for later tests.
  TouchUiActive = false;
}

TEST_F(ParameterCommands, AtTheOperatorLevelEveryCommandShowsOnlyTheNotice) {
  UserLevelsOn = 1;
  CurrentUserLevel = 0;
  const Handler handlers[] = {&TQuorvex::ParameterBtnClick, &TQuorvex::Koordinaten1Click, &TQuorvex::Sonstige1Click,
                              &TQuorvex::Technologie1Click, &TQuorvex::Maschine1Click,    &TQuorvex::Werkzeuge1Click,
                              &TQuorvex::ParameterFormatClick, &TQuorvex::Makro1Click};
  for (Handler h : handlers) (W().*h)();
  EXPECT_EQ(opened, 0);
  // At level 0, each of the eight commands asks with notice kind 37 instead of opening the dialog.
  EXPECT_EQ(Kinds(), std::vector<int32_t>(std::size(handlers), 37));
  // Without user levels nothing is refused.
  UserLevelsOn = 0;
  asked.clear();
  // With user levels off, the same button opens the dialog without asking.
  W().ParameterBtnClick();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(asked.empty());
}

TEST_F(ParameterCommands, TheWindowTakesOverWhatTheDialogChanged) {
  // The after-steps: G takes the graphics switch, C the caption by the OEM mode.
  ParamTable[P::OEM].value = 0;
  W().setWindowTitle("old");
  // onShow ticks the graphics-switch box while the dialog is open, as a user would.
  onShow = [this] { dialog->cbGrafikBeschleunigungInactive->setChecked(true); };
  GraphicsAccelerationOff = 0;
  // The technology command leaves GraphicsAccelerationOff at 0 but still sets the caption anew.
  // The tools command takes the switch.
  W().Technologie1Click();
  EXPECT_EQ(GraphicsAccelerationOff, 0) << "the technology command has no step G";
  EXPECT_NE(W().windowTitle(), "old");
  W().Werkzeuge1Click();
  EXPECT_EQ(GraphicsAccelerationOff, 1);

  // The parameters button: the lamps follow the options and the assigned outputs.
  struct Case {
    bool laserOption, cameraPointer, machineLaser;
    int32_t ul;
    bool laserOutput, camera, spindle, coolant;
    bool pilotShown;
  };
  // The pilot lamp shows in cases 1 and 3 and hides in cases 2 and 4.
  const Case cases[] = {
      {true, true, false, 0, false, true, true, false, true},
      {true, false, false, 0, false, false, false, true, false},
      {false, false, true, 1, true, false, false, false, true},
      {false, false, true, 0, true, true, true, true, false},
  };
  // The button rebuilds the pin lists after the dialog: the outputs are assigned by their
  // rows (4 spindle, 5 coolant, 6 dosing and laser, 34 camera pointer), on a pin of LPT1.
  for (int k = 0; k <= 34; ++k) TextTable[9][74 + k][LanguageIndex] = "Q" + std::to_string(k + 1) + " Ausgang";
  for (const Case& c : cases) {
    onShow = [&] {
      dialog->cbLaser->setChecked(c.laserOption);
      dialog->CBMLaser->setChecked(c.machineLaser);
      dialog->cbKamera->setChecked(c.camera);
      const std::pair<int, bool> rows[] = {{4, c.spindle}, {5, c.coolant}, {6, c.laserOutput}, {34, c.cameraPointer}};
      for (auto [row, assigned] : rows) {
        // Port 890 bit 0 assigns a row's output, and port 0 leaves it unassigned.
        dialog->OutputAssignments[row].port = assigned ? 890 : 0;
        dialog->OutputAssignments[row].bit = 0;
      }
      ParamTable[P::UL].value = c.ul;
    };
    W().ParameterBtnClick();
    // The lamps sit on the left panel, which may be closed.
    EXPECT_EQ(!W().alUsePilotLaser->isHidden(), c.pilotShown);
    EXPECT_EQ(!W().lUsePilotLaser->isHidden(), c.pilotShown);
    EXPECT_EQ(!W().alUseMessgeraet->isHidden(), c.camera);
    EXPECT_EQ(W().alSpindelSignal->isEnabled(), c.spindle);
    // An assigned spindle output gives an enabled blue lamp, and an unassigned one a grey lamp.
    EXPECT_EQ(W().alSpindelSignal->FaceColor(), c.spindle ? QColor(Qt::blue) : QColor(Qt::gray));
    EXPECT_EQ(W().alKuehlerSignal->isEnabled(), c.coolant);
  }
}

}  // namespace
