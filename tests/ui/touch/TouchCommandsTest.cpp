// The touch window's command controls: each reaches its classic, job-run or manual command
// with the right sender, inside a bracket that leaves the window as it found it.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <fstream>
#include <QPushButton>

#include "app/DocumentOpen.h"
#include "app/LogFile.h"
#include "app/ModalForms.h"
#include "app/RecentFiles.h"
#include "components/ColorBut.h"
#include "components/VarEdit.h"
#include "app/WorkOffsets.h"
#include "core/host/ReceiveState.h"
#include "manual/LeftManuell.h"
#include "manual/ManualMove.h"
#include "run/JobRun.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/main/CommandBinding.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/SplitView.h"
#include "core/host/EventCodeQueue.h"
#include "operations/CommandSequencer.h"
#include "manual/HandwheelInput.h"
#include "settings/KeyFile.h"

namespace {

// What a user sees of each named control: shown, usable, and for a picture whether it is
// the front one of its place.
std::map<QString, std::tuple<bool, bool, bool>> Seen(const QWidget& window) {
  // Keys each entry by object name and skips unnamed widgets; a later widget with the same name
  // overwrites an earlier one. The third flag is false for anything that is not a TTouchImage.
  std::map<QString, std::tuple<bool, bool, bool>> seen;
  for (const QWidget* w : window.findChildren<const QWidget*>()) {
    if (w->objectName().isEmpty()) continue;
    const auto* picture = qobject_cast<const TTouchImage*>(w);
    seen[w->objectName()] = {!w->isHidden(), w->isEnabled(), picture && picture->InFront()};
  }
  return seen;
}

class TouchCommands : public TouchWindowTest {
 protected:
  // Replaces the document opener so each click that would open a file only appends its path to
  // `opened`.
  void SetUp() override {
    TouchWindowTest::SetUp();
    TouchUiActive = true;
    MakeTouchAtDesignSize();
    SetDocumentOpener([this](const std::string& path) { opened.push_back(path); });
  }
  // Clears the opener and the modal answerer before the base teardown, so no later test runs
  // lambdas that capture this fixture.
  void TearDown() override {
    SetDocumentOpener(nullptr);
    SetModalAnswerer(nullptr);
    TouchWindowTest::TearDown();
  }
  // The protocol from here on only.
  static void ClearProtocol() { std::ofstream(ProtocolFileName, std::ios::trunc); }
  // A click as the user makes it: a picture reports itself as sender, a button its click.
  void Click(const char* name) {
    // A missing control fails the test at once.
    QWidget* w = touch->Control(name);
    ASSERT_NE(w, nullptr) << name;
    // The button is enabled first because QPushButton::click does nothing on a disabled button. A
    // picture has no click of its own, so its OnClick is called with the picture itself as sender,
    // and a picture with no handler fails.
    if (auto* button = qobject_cast<QPushButton*>(w)) {
      button->setEnabled(true);
      button->click();
    } else {
      auto* picture = qobject_cast<TTouchImage*>(w);
      ASSERT_TRUE(picture && picture->OnClick) << name << " has no handler";
      picture->OnClick(picture);
    }
  }
  // The classic menu items the touch window reaches; each records that its command ran.
  void RecordClassicItems() {
    // Pairs each classic action with the name its recording command writes.
    const std::pair<QAction*, const char*> items[] = {
        {classic->Startab1, "Startab1"},       {classic->StartEinzelschritt1, "StartEinzelschritt1"},
        {classic->Werkzeugwaehlen1, "Werkzeugwaehlen1"}, {classic->NullpunktXY1, "NullpunktXY1"},
        {classic->Manuell1, "Manuell1"},       {classic->Motortest1, "Motortest1"},
        {classic->N2DCAM1, "N2DCAM1"},         {classic->Steuerung1, "Steuerung1"},
        {classic->rehoming, "rehoming"},       {classic->flaeche, "flaeche"},
        {classic->teachin, "teachin"},         {classic->WasIstNeu, "WasIstNeu"},
        {classic->Haftung1, "Haftung1"},       {classic->UeberQuorvex1, "UeberQuorvex1"},
        {classic->Editor1, "Editor1"},         {classic->SIGNALTEST1, "SIGNALTEST1"},
        {classic->Lasertest1, "Lasertest1"},   {classic->Laserschneidtest1, "Laserschneidtest1"}};
    // Rebinds each action so it only appends its name to `ran`; the name is copied into the
    // closure.
    for (const auto& [item, name] : items) BindCommand(item, [this, name = name] { ran.push_back(name); });
  }
  std::vector<std::string> opened, ran;
};

TEST_F(TouchCommands, EveryControlReachesItsCommand) {
  RecordClassicItems();
  QObject* refSender = nullptr;
  // Replaces the classic reference button's handler so the test sees which sender the touch
  // controls pass on.
  classic->RefBtn->OnClick = [&](QObject* sender) { refSender = sender; };
  TPagesDlg pages;
  std::vector<QString> shown;
  // Records the object name of every modal dialog shown. TFrage confirmations are answered through
  // their OK handler, and each dialog's own result is returned.
  ModalAnswers answers([&](QDialog* d) {
    shown.push_back(d->objectName());
    // The confirmations of the classic commands are answered OK.
    if (auto* box = qobject_cast<TFrage*>(d)) box->B1FrageClick();
    return d->result();
  });
  // The kind picks what proves a case: a protocol line, a state, a classic item that ran, an
  // opened document, a shown dialog, the reference sender or pick mode.
  enum Kind { Line, State, Item, Document, Dialog, RefSender, PickMode };
  struct Case {
    const char* control;
    Kind kind;
    std::string expected;
    // Only State cases read this value.
    int32_t state = 0;
  };
  // A fresh program directory, so the two Document cases expect paths inside it: the manual file
  // there and the directory itself.
  ExeDir = qvtest::MakeTempDir("program");
  ExePath = ExeDir + "QUORVEX";
  const std::string manual = ExeDir + classic->ManualFileName.toStdString();
  const Case cases[] = {
      {"ImageNullFahrenButton", State, "Nullpunkt-XY Button", ZsPosMove},
      {"ImageNullFahrenButtonEnabled", State, "Nullpunkt-XY Button", ZsPosMove},
      {"bNullpunktXY", State, "Nullpunkt-XY Button", ZsPosMove},
      {"ImageParkButton", State, "Parken Button", ZsPosMove},
      {"ImageParkButtonEnabled", State, "Parken Button", ZsPosMove},
      {"bParken", State, "Parken Button", ZsPosMove},
      {"bAuslieferungszustand", State, "", ZsCommand},
      {"ImageReferenzButton", RefSender, ""},
      {"ImageReferenzButtonEnabled", RefSender, ""},
      {"bReferenz", RefSender, ""},
      {"bParameterSichern", Line, "Save parameters"},
      {"posbtn", PickMode, ""},
      {"posbtnEnabled", PickMode, ""},
      {"bIndex", Document, manual},
      {"bInstallationsVerzeichnis", Document, ExeDir},
      {"ImageDateiOeffnen", Dialog, "FOpen"},
      {"ImageDateiOeffnenEnabled", Dialog, "FOpen"},
      {"bDateiOeffnen", Dialog, "FOpen"},
      {"bDateiOeffnenOhneParameter", Dialog, "FOpen"},
      {"ImageParameter", Dialog, "PagesDlg"},
      {"ImageParameterEnabled", Dialog, "PagesDlg"},
      {"bParameterAendern", Dialog, "PagesDlg"},
      {"ImageStartAb", Item, "Startab1"},
      {"bStartAb", Item, "Startab1"},
      {"bStartEinzelSchritt", Item, "StartEinzelschritt1"},
      {"ImageWerkzeug", Item, "Werkzeugwaehlen1"},
      {"bWerkzeugWaehlen", Item, "Werkzeugwaehlen1"},
      {"bMainNullenXY", Item, "NullpunktXY1"},
      {"bManuellFahren", Item, "Manuell1"},
      {"bMotorTest", Item, "Motortest1"},
      {"b2DCAM", Item, "N2DCAM1"},
      {"bSteuerung", Item, "Steuerung1"},
      {"bPositionPruefen", Item, "rehoming"},
      {"bDigitalisieren", Item, "flaeche"},
      {"bTeachIn", Item, "teachin"},
      {"bNeu", Item, "WasIstNeu"},
      {"bHaftung", Item, "Haftung1"},
      {"bUeberQuorvex", Item, "UeberQuorvex1"},
      {"ImageEdit", Item, "Editor1"},
      {"bEditor", Item, "Editor1"},
      {"bSignalTest", Item, "SIGNALTEST1"},
      {"bLaserGraustufenTest", Item, "Lasertest1"},
      {"bLaserSchneidTest", Item, "Laserschneidtest1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    while (ZustandDepth > 0) ZustandOp(POP, 0);
    CurrentZustand = ZsIdle;
    opened.clear(), ran.clear(), shown.clear();
    refSender = nullptr;
    classic->SetPositionMode = 0;
    ClearProtocol();
    // The capture is made after the truncation, so it only holds lines written by this click.
    ProtocolCapture lines;
    Click(c.control);
    switch (c.kind) {
      case Line: EXPECT_TRUE(lines.Has(c.expected)); break;
      case State:
        EXPECT_EQ(CurrentZustand, c.state);
        // An empty expected line, as for bAuslieferungszustand, checks the state alone.
        EXPECT_TRUE(c.expected.empty() || lines.Has(c.expected));
        break;
      // An exact one-element vector, so a control that ran two classic commands, or none, fails.
      case Item: EXPECT_EQ(ran, std::vector<std::string>{c.expected}); break;
      case Document: EXPECT_EQ(opened, std::vector<std::string>{c.expected}); break;
      case Dialog:
        // The expected dialog only has to be among those shown, because confirmations can come
        // before it.
        EXPECT_NE(std::find(shown.begin(), shown.end(), QString::fromStdString(c.expected)), shown.end());
        break;
      case RefSender: EXPECT_EQ(refSender, classic->RefBtn); break;
      case PickMode: EXPECT_EQ(classic->SetPositionMode, 1); break;
    }
  }
}

// The job controls reach the job-run dialog; with no job running they only set pictures.
TEST_F(TouchCommands, StopPauseAndOverridesActOnTheRunningJobOnly) {
  TPlottenPanel dialog;
  // Each of the four stop controls, with a running job, a paused and resumable window and
  // plzustand 80, must log the three lines in this order, drop plzustand to 40, set stop, clear
  // pause and bring both disabled pictures to the front.
  for (const char* stop : {"ImageStop", "ImageStopEnabled", "ImageNotAus", "ImageQuorvex"}) {
    SCOPED_TRACE(stop);
    ClearProtocol();
    ProtocolCapture lines;
    classic->JobRunning = 1;
    plzustand = 80;
    touch->PausePressed = touch->ResumeEnabled = 1;
    Click(stop);
    EXPECT_EQ(lines.WithoutTraces(), (std::vector<std::string>{"MainformNew StopBtn", "Job canceled 5", "Cancel job"}));
    EXPECT_EQ(plzustand, 40);
    EXPECT_EQ(touch->StopPressed, 1);
    EXPECT_EQ(touch->PausePressed, 0);
    EXPECT_TRUE(Im("ImageStopDisabled")->InFront());
    EXPECT_TRUE(Im("ImageStartPauseDisabled")->InFront());
  }
  {
    ClearProtocol();
    ProtocolCapture lines;
    // With no job running, a stop only logs its own click.
    classic->JobRunning = 0;
    Click("ImageStop");
    EXPECT_EQ(lines.WithoutTraces(), std::vector<std::string>{"MainformNew StopBtn"});
  }
  // The pause picture sets the pause flags and its red picture whether or not a job runs. Only
  // with a running job does it also log the cancel line and its click line.
  for (const bool running : {false, true}) {
    ClearProtocol();
    ProtocolCapture lines;
    classic->JobRunning = running;
    touch->PausePressed = touch->PauseShown = 0;
    Click("ImageStartPause");
    EXPECT_TRUE(Im("ImageStartPauseRot")->InFront());
    EXPECT_EQ(touch->PausePressed, 1);
    EXPECT_EQ(touch->PauseShown, 1);
    EXPECT_EQ(lines.Has("Job canceled 5"), running);
    EXPECT_EQ(lines.Has("MainformNew ImageStartPauseClick"), running);
  }
  // The dialog's own Stop shows the pause but stops the job only once.
  {
    // With RESUME on, the run dialog's own Stop must show the touch pause picture, log "Job
    // canceled 3" exactly once and never the touch stop's "Job canceled 5".
    ParamTable[P::RESUME].value = 1;
    classic->JobRunning = 1;
    ClearProtocol();
    ProtocolCapture lines;
    dialog.StopBtnClick(dialog.StopBtn);
    EXPECT_TRUE(Im("ImageStartPauseRot")->InFront());
    const auto texts = lines.WithoutTraces();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Job canceled 3"), 1);
    EXPECT_FALSE(lines.Has("Job canceled 5"));
  }
  // Each override button is pressed first with no job, where the request must stay 0, then with a
  // running job, where it must become that button's value, for example -1 for BtnFOMinus.
  const std::pair<const char*, int32_t> overrides[] = {{"BtnFOPlus", 1}, {"BtnFOMinus", -1}, {"BtnSOPlus", 2}, {"BtnSOMinus", -2}};
  for (const auto& [button, request] : overrides) {
    SetJobOverrideRequest(0);
    classic->JobRunning = 0;
    Click(button);
    EXPECT_EQ(GetJobOverrideRequest(), 0) << button;
    classic->JobRunning = 1;
    Click(button);
    EXPECT_EQ(GetJobOverrideRequest(), request) << button;
  }
}

TEST_F(TouchCommands, StartImageTakesOneOfThreeRoads) {
  RecordClassicItems();
  classic->JobLoaded = 1;
  ParamTable[P::RESUME].value = 1;
  // The classic start commands' questions are answered No, so no job starts.
  SetModalAnswerer([](QDialog*) { return static_cast<int>(QDialog::Rejected); });
  // No run dialog: the classic start (no run is left waiting or stepping).
  Click("ImageStart");
  // With no run dialog, the click is taken as a classic start: StartPressed and ResumeEnabled are
  // both set.
  EXPECT_EQ(touch->StartPressed, 1);
  EXPECT_EQ(touch->ResumeEnabled, 1);

  TPlottenPanel dialog;
  // Single steps shown by the touch window: exactly one more step.
  dialog.CBEinzelschritt->setChecked(true);
  Click("bStartEinzelSchritt");
  EXPECT_EQ(ran, std::vector<std::string>{"StartEinzelschritt1"});
  EXPECT_EQ(touch->SingleStep, 1);
  EXPECT_FALSE(touch->cbStopEinzelschritt->isHidden());
  EXPECT_FALSE(touch->Control("lArbeitsProzessZuruecksetzen")->isHidden());
  // Clears the step mode and the run request and puts the red pause in front, so the next start
  // click shows both that it requests a step and that it hides the red pause.
  SingleStepMode = 0;
  ShowInFront(Im("ImageStartPauseRot"));
  JobRunRequest = 0;
  Click("ImageStartEnabled");
  EXPECT_NE(JobRunRequest, 0) << "the next step is requested";
  EXPECT_TRUE(Im("ImageStartPauseRot")->isHidden());

  // Waiting at a stop: "Fortsetzen" once and both start pictures hidden.
  touch->cbStopEinzelschritt->hide();
  // With single step off and the run waiting at a stop, bStart must request the run, clear the
  // waiting flag and hide both start pictures.
  dialog.CBEinzelschritt->setChecked(false);
  JobAwaitingContinue = 1;
  Im("ImageStart")->show();
  JobRunRequest = 0;
  Click("bStart");
  EXPECT_NE(JobRunRequest, 0) << "the run is asked to continue";
  EXPECT_EQ(JobAwaitingContinue, 0);
  EXPECT_TRUE(Im("ImageStart")->isHidden());
  EXPECT_TRUE(Im("ImageStartEnabled")->isHidden());

  // The move page's start does nothing without a job.
  classic->JobLoaded = 0;
  // Without a loaded job, the move page's start sets nothing and leaves the move page open.
  touch->StartPressed = 0;
  touch->Control("pFahren")->show();
  Click("bStart");
  EXPECT_EQ(touch->StartPressed, 0);
  EXPECT_FALSE(touch->Control("pFahren")->isHidden());
  SetModalAnswerer(nullptr);
}

TEST_F(TouchCommands, SetZeroByPictureAndSidePanel) {
  TManuellPanel manual;
  TLeftManuellClass side;
  // The side panel is reached through this global pointer, which is cleared again at the end of
  // the test.
  LeftManuellClass = &side;
  struct Case {
    const char* picture;
    bool panelOpen;
    const char* line;  // the zero point's protocol line; nullptr: none
  };
  // Each case names a picture, whether the side panel is open and the line it must log. With the
  // panel closed, b0SetzenManuellX logs no zero point; with it open, b0SetzenManuellP and
  // bMainNullenX log none.
  const Case cases[] = {
      {"bMainNullenX", false, "SetZeropointX"},          {"bMainNullenXEnabled", false, "SetZeropointX"},
      {"bMainNullenY", false, "SetZeropointY"},          {"bMainNullenZ", false, "SetZeropointZ"},
      {"b0SetzenManuellXY", false, "SetZeropointXY"},    {"b0SetzenManuellX", false, nullptr},
      {"b0SetzenManuellXYZ", true, "Button Setze XYZ0"}, {"b0SetzenManuellXY", true, "Button Setze XY0"},
      {"b0SetzenManuellX", true, "Button Setze X0"},     {"b0SetzenManuellYEnabled", true, "Button Setze Y0"},
      {"b0SetzenManuellZ", true, "Button Setze Z0"},     {"b0SetzenManuell4", true, "Button Setze Achse 4 0"},
      {"b0SetzenManuellP", true, nullptr},               {"bMainNullenX", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + (c.panelOpen ? " open" : " closed"));
    touch->svManuell->SetOpened(c.panelOpen);
    SetManuellIdle();
    // SetManuellIdle and state 1 are restored before every click, so one case's zeroing cannot
    // leave the next one busy.
    side.SetState(1);  // the side panel sets zero points only while idle
    ClearProtocol();
    ProtocolCapture lines;
    Click(c.picture);
    const auto texts = lines.WithoutTraces();
    if (c.line)
      EXPECT_NE(std::find(texts.begin(), texts.end(), c.line), texts.end());
    else
      EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [](const std::string& t) {
        // rfind with position 0 matches only at the start, so this checks that no line starts with
        // either zero-point prefix.
        return t.rfind("SetZeropoint", 0) == 0 || t.rfind("Button Setze", 0) == 0;
      }));
  }
  // Z with a lift keeps the next key-up from stopping it; without one it does not.
  touch->svManuell->SetOpened(false);
  for (const int32_t lift : {0, 5000}) {
    // With lift 5000 the Z zero must set NoStopOnKeyUp to 1; with lift 0 it must leave it at 0.
    ParamTable[P::TLIFT].value = lift;
    touch->NoStopOnKeyUp = 0;
    SetManuellIdle();
    side.SetState(1);
    Click("bMainNullenZ");
    EXPECT_EQ(touch->NoStopOnKeyUp, lift != 0 ? 1 : 0) << lift;
  }
  // Not ready: error 14 through the display, no zero set, the work offset still stored.
  MachineStopLatched = 1;
  // Error number and modified flag are cleared first, so 14 and the 1 can only come from this
  // click. ActiveZeroX must then equal the 11000 written to UX.
  ControllerErrorNo = 0;
  touch->Control("bMultipleZero")->show();
  ParamTable[P::UX].value = 11000;
  ParamsModified = 0;
  ClearProtocol();
  ProtocolCapture lines;
  Click("bMainNullenY");
  EXPECT_EQ(ControllerErrorNo, 14);
  EXPECT_FALSE(lines.Has("SetZeropointY"));
  EXPECT_EQ(ParamsModified, 1);
  EXPECT_EQ(ActiveZeroX, 11000);
  MachineStopLatched = 0;
  // Clears the stop latch and the global side-panel pointer, since `side` is about to go out of
  // scope.
  LeftManuellClass = nullptr;
}

TEST_F(TouchCommands, TargetedMoveStartsWithTheTouchValues) {
  TManuellPanel manual;
  // Values typed into the touch window's edits must reach the manual panel's edits when StartBtn
  // starts the targeted move.
  touch->VarEdit1->SetInitialWert(12.5);
  touch->VarEdit5->SetInitialWert(30.0);
  ProtocolCapture lines;
  Click("StartBtn");
  EXPECT_DOUBLE_EQ(manual.VarEdit1->GetErgebnis().toDouble(), 12.5);
  EXPECT_DOUBLE_EQ(manual.VarEdit5->GetErgebnis().toDouble(), 30.0);
  EXPECT_TRUE(lines.Has("Gezielt Fahren Start"));
}

// Operators are refused; the basic-settings page follows the rule; the window comes back to
// the view it showed.
TEST_F(TouchCommands, ParameterPictureGatesAndReturnsToTheView) {
  TPagesDlg pages;
  int dialogs = 0;
  // Counts only showings of the parameter dialog itself. Confirmations are answered OK, and every
  // dialog is answered 0.
  ModalAnswers answers([&](QDialog* d) {
    dialogs += d == &pages;
    if (auto* box = qobject_cast<TFrage*>(d)) box->B1FrageClick();
    return 0;
  });
  UserLevelsOn = 1;
  // User levels on with level 0: the click opens no dialog and the menu window stays hidden.
  CurrentUserLevel = 0;
  Click("ImageParameter");
  EXPECT_EQ(dialogs, 0);
  EXPECT_TRUE(touch->pMenueWindow->isHidden());

  struct Case {
    int32_t basicSet, oem;
    uint8_t atMachinePage, levelsOn;
    int32_t level;
    bool shown;
  };
  // Rows give basic set, OEM, machine-page flag, levels on, level and whether the TSMaschine tab
  // shows. The first row shows it; the third, the same but with OEM 3, hides it.
  const Case cases[] = {{1, 0, 0, 0, 0, true},  {0, 0, 0, 0, 0, false}, {1, 3, 0, 0, 0, false},
                        {0, 0, 1, 0, 0, true},  {1, 0, 0, 1, 1, false}, {1, 0, 0, 1, 2, true},
                        {0, 2, 1, 1, 2, true},  {0, 2, 1, 1, 1, false}};
  // Starts in the graphic view, so each click must hand it back to that view after the dialog
  // closes.
  touch->cbGrafikClick();
  for (const Case& c : cases) {
    ParamTable[P::BASICSET].value = c.basicSet;
    ParamTable[P::OEM].value = c.oem;
    touch->ShowBasicSettingsPage = c.atMachinePage;
    UserLevelsOn = c.levelsOn;
    CurrentUserLevel = c.level;
    Click("ImageParameter");
    EXPECT_EQ(pages.TabVisible(pages.Sheet("TSMaschine")), c.shown) << c.basicSet << c.oem << int(c.atMachinePage) << c.level;
    EXPECT_TRUE(touch->GraphicViewActive());
    EXPECT_TRUE(touch->pMenueWindow->isHidden());
  }
  // One dialog per table row; the refused first click adds none.
  EXPECT_EQ(dialogs, 8);
  // With a language change marked on the dialog, the next click must clear the flag and give the
  // button the text just set again.
  pages.LanguageChanged = 1;
  touch->Control("bPositionPruefen")->setProperty("Tag", 10052);
  SetText(1, 52, "Position checken");
  Click("ImageParameter");
  EXPECT_EQ(pages.LanguageChanged, 0);
  EXPECT_EQ(touch->bPositionPruefen->text(), "Position checken");
  // UserLevelsOn is a global, so it is turned off before the next test.
  UserLevelsOn = 0;
}

// After each modal action the bars, the menu window and the view are as before.
TEST_F(TouchCommands, BracketsRestoreWhatTheyCover) {
  RecordClassicItems();
  TPagesDlg pages;
  touch->show();
  touch->MirrorTimer->SetEnabled(false);
  bool backdrop = false;
  ModalAnswers answers([&](QDialog*) {
    // True only if, while the modal runs, the menu window is visible and the disabled reference
    // picture is in front.
    backdrop = !touch->pMenueWindow->isHidden() && Im("ImageReferenzButtonDisabled")->InFront();
    return 0;
  });
  // A modal dialog in place of the classic commands that are still to come.
  QDialog stand;
  for (QAction* item : {classic->Editor1, classic->Werkzeugwaehlen1, classic->UeberQuorvex1})
    BindCommand(item, [&] { ShowModalForm(&stand); });
  RecentFileCount = 1;
  for (const bool graphic : {false, true}) {
    // Runs every control first from the overview, then from the graphic view.
    graphic ? touch->cbGrafikClick() : touch->cbMainClick();
    for (const char* control : {"ImageEdit", "ImageDateiOeffnen", "ImageDateiZuletztGeoeffnet", "ImageParameter",
                                "ImageWerkzeug", "bWerkzeugWaehlen", "bUeberQuorvex", "bDateiOeffnen"}) {
      SCOPED_TRACE(std::string(control) + (graphic ? " graphic" : " overview"));
      const auto before = Seen(*touch);
      backdrop = false;
      Click(control);
      // Controls named with a leading "b" are not checked for the backdrop, only for the restore
      // below.
      EXPECT_TRUE(backdrop || qstrncmp(control, "b", 1) == 0);
      const auto after = Seen(*touch);
      // Only names seen before the click are compared; at() throws for a control missing
      // afterwards, which also fails the test.
      for (const auto& [name, state] : before) EXPECT_EQ(after.at(name), state) << name.toStdString();
      EXPECT_EQ(touch->GraphicViewActive(), graphic);
    }
  }
  EXPECT_TRUE(Im("ImageEdit")->isVisible());
  EXPECT_FALSE(Im("ImageEditEnabled")->isVisible());
}

TEST_F(TouchCommands, TestWindowsKeepTheBarsOffUntilTheyEnd) {
  RecordClassicItems();
  touch->show();
  touch->MirrorTimer->SetEnabled(false);
  for (const char* button : {"bSignalTest", "bMotorTest", "bSteuerung"}) {
    SCOPED_TRACE(button);
    touch->cbMainClick();
    Click(button);
    EXPECT_TRUE(Im("ImageReferenzButtonDisabled")->InFront());
    touch->MirrorTimerTimer();
    EXPECT_TRUE(Im("ImageReferenzButtonDisabled")->InFront());
    // Until the closed flag is set, ticks keep the bars off. The first tick after it brings the
    // reference picture back.
    TestWindowClosed = 1;
    touch->MirrorTimerTimer();
    EXPECT_TRUE(Im("ImageReferenzButton")->InFront());
  }
  // A declined digitize brings the menu bar back at once; an accepted one keeps it off.
  Click("bDigitalisieren");
  EXPECT_TRUE(Im("ImageReferenzButtonDisabled")->InFront());
  // Rebinding flaeche to decline shows the bar returning at once, with the declined flag consumed
  // back to 0.
  BindCommand(classic->flaeche, [this] { touch->DigitizeDeclined = 1; });
  Click("bDigitalisieren");
  EXPECT_TRUE(Im("ImageReferenzButton")->InFront());
  EXPECT_EQ(touch->DigitizeDeclined, 0);
}

}  // namespace

// The classic key timer hands the handwheel and the controller's start input to the touch
// window while the touch interface is on.
class TouchKeyTimer : public TouchCommands {
 protected:
  // Every key gets the code n+1, so none is 0. A loaded job, a homed machine and a present
  // handwheel are the starting state of each test.
  void SetUp() override {
    TouchCommands::SetUp();
    // The start's own questions are answered No: only the road to it is looked at here.
    SetModalAnswerer([](QDialog*) { return static_cast<int>(QDialog::Rejected); });
    for (int n = 0; n < kKeyNames; ++n) KeyCodeTable[n] = n + 1;
    ZustandOp(PUSH, ZsJobLoaded);
    MachineHomed = 1;
    ParamTable[P::HANDRAD].value = 1;
    HandwheelInput = THandwheelInput{};
    HandwheelInput.Present = 1;
  }
};

TEST_F(TouchKeyTimer, AWheelTurnOpensTheSidePanelOnceAndTheStartsGoToTheStartPicture) {
  touch->svManuell->SetOpened(false);
  // A wheel turn with the panel closed opens it, logs that once and pushes manual mode.
  HandwheelInput.WheelCount = 2;
  classic->KeyTimerTimer();
  EXPECT_TRUE(touch->svManuell->Opened());
  EXPECT_TRUE(protocol.Has("Handrad öffnet Touch Sidepanel"));
  EXPECT_EQ(ZustandOp(REQUEST, 0), ZsManual) << "the panel's opening starts manual mode";
  // An open panel stays open on the next turn.
  classic->KeyTimerTimer();
  EXPECT_TRUE(touch->svManuell->Opened());
  // The manual dialog, absent here, would end manual mode; the job is loaded again.
  ZustandOp(POP, 0);

  // The handwheel's start closes the panel and starts through the touch window.
  HandwheelInput.HRSTART = 1;
  // The handwheel start must close the panel and press the touch start.
  classic->KeyTimerTimer();
  EXPECT_FALSE(touch->svManuell->Opened());
  EXPECT_EQ(touch->StartPressed, 1);

  // The controller's start input, without a keypad.
  ParamTable[P::HANDRAD].value = 0;
  KeypadActive = 0;
  touch->StartPressed = 0;
  QueueEventCode(552);
  classic->KeyTimerTimer();
  EXPECT_EQ(touch->StartPressed, 1);
}

TEST_F(TouchKeyTimer, AHandwheelStopTakesBackThePausePicture) {
  // The pause is pressed without a sender, then a handwheel stop must take it back and consume
  // HRSTOPP.
  touch->ImageStartPauseClick(nullptr);
  ASSERT_EQ(touch->PauseShown, 1);
  HandwheelInput.HRSTOPP = 1;
  classic->KeyTimerTimer();
  EXPECT_EQ(touch->PauseShown, 0);
  EXPECT_EQ(HandwheelInput.HRSTOPP, 0);
  EXPECT_TRUE(Im("ImageStartPauseRot")->isHidden());
  EXPECT_FALSE(Im("ImageStartPauseDisabled")->isHidden());
  EXPECT_TRUE(Im("ImageStartAb")->InFront());
  EXPECT_TRUE(Im("ImageStop")->isHidden());
  EXPECT_FALSE(Im("ImageStopDisabled")->isHidden());
  EXPECT_EQ(ZustandOp(REQUEST, 0), ZsJobLoaded);
}
