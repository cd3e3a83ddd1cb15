// The touch window's manual side panel: its opener, pages, manual mode, jog buttons,
// functions, softstick, switches and hover rules, against the manual dialog and engine.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QMouseEvent>
#include <functional>

#include "app/CursorPosition.h"
#include "components/Softstick.h"
#include "app/FormScaling.h"
#include "app/ModalForms.h"
#include "app/LanguageTexts.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "platform/SettingsStore.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "settings/UserLevels.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/manual/ManualPageState.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/SplitView.h"
#include "ui/touch/TouchColours.h"

namespace {

// A mouse event as the window system delivers it to the widget.
void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  // A release reports no buttons held, a move reports no button of its own but the held one (a
  // drag), and a press reports the button both ways.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  // The global position is mapped from the widget, so a handler that reads global coordinates gets
  // a value that matches the local one.
  QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held, {});
  QApplication::sendEvent(w, &e);
}
void Press(QWidget* w, QPoint at) { Mouse(w, QEvent::MouseButtonPress, at); }
void Drag(QWidget* w, QPoint at) { Mouse(w, QEvent::MouseMove, at); }
void Release(QWidget* w, QPoint at = {}) { Mouse(w, QEvent::MouseButtonRelease, at); }

// The keypad values are write-only for the program; an outside reader sees them in the store.
int32_t Reg(const char* name) { return store::ReadDword(RegProgramKey, name).value_or(-1); }

// The touch window at its design size with a manual dialog beside it; the machine counts as homed
// and the handwheel input is reset for each test.
class TouchSidePanel : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    TouchUiActive = true;
    // The entry gets the same words that the "axes-moving text" case writes into the status bar,
    // so that case finds the two equal.
    SetText(6, 29, "Achsen fahren");
    MachineHomed = 1;
    HandwheelInput = THandwheelInput{};
    MakeTouchAtDesignSize();
    manual = std::make_unique<TManuellPanel>();
  }
  void TearDown() override {
    // The screen size provider that KeypadsArePlacedFromTheScreenAndThePanel installs is taken
    // away, so later tests see the real screen again.
    SetScreenSizeProvider(nullptr);
    manual.reset();
    TouchWindowTest::TearDown();
  }
  QObject* Sender(const char* name) const { return touch->Control(name); }
  void OpenByButton() { touch->Panel3Click(Sender("bManuellOpen")); }
  // The protocol lines written since the last Clear.
  void Clear() { mark_ = protocol.Texts().size(); }
  std::vector<std::string> Lines() const {
    const auto all = protocol.Texts();
    // The mark is clamped to the protocol's size, so a protocol shorter than the mark gives an
    // empty list and no bad iterator.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark_, all.size())), all.end()};
  }
  bool Has(const std::string& line) const {
    const auto t = Lines();
    return std::find(t.begin(), t.end(), line) != t.end();
  }
  int Count(const std::string& line) const {
    const auto t = Lines();
    return static_cast<int>(std::count(t.begin(), t.end(), line));
  }
  size_t mark_ = 0;
  // qobject_cast gives null when the named control is not a TVarEdit.
  TVarEdit* Field(const char* name) const { return qobject_cast<TVarEdit*>(touch->Control(name)); }

  std::unique_ptr<TManuellPanel> manual;
};

// The opener's two roads, each with the state that refuses or changes it.
struct OpenCase {
  const char* name;
  // mouse picks the hover road, Panel3MouseMove, over the click road, Panel3Click; setup may be
  // null.
  bool mouse;
  const char* sender;
  // The setup receives both windows, because some cases change the classic window's job state or
  // status bar.
  std::function<void(TFNewQuorvex&, TQuorvex&)> setup;
  bool opens, pinned;
};

TEST_F(TouchSidePanel, OpenerRoadsRefuseOrOpenAndPinBySender) {
  QuestionAnswers answers;
  // On the click road the button and the arrow pin the panel while the opener strip only opens it;
  // on the hover road only an unreferenced machine pins it.
  const OpenCase cases[] = {
      {"open button pins", false, "bManuellOpen", nullptr, true, true},
      {"open arrow pins", false, "ImagePfeilRechtsEnabled", nullptr, true, true},
      {"opener strip", false, "pOpenManuell", nullptr, true, false},
      {"axes moving", false, "bManuellOpen", [](TFNewQuorvex&, TQuorvex&) { AxesMoving = 1; }, false, false},
      {"menu view", false, "pOpenManuell", [](TFNewQuorvex& t, TQuorvex&) { SetSelected(t.cbMainMenue); }, false, false},
      {"program state 5", false, "pOpenManuell", [](TFNewQuorvex&, TQuorvex&) { ZustandOp(PUSH, ZsCommand); }, false, false},
      {"a job runs", false, "pOpenManuell", [](TFNewQuorvex&, TQuorvex& c) { c.JobRunning = 1; }, false, false},
      {"axes-moving text", false, "bManuellOpen",
       [](TFNewQuorvex&, TQuorvex& c) { c.StatusBarPanels[2]->setText("Achsen fahren"); }, false, true},
      {"mouse, referenced", true, "pOpenManuell", nullptr, true, false},
      {"mouse, unreferenced", true, "pOpenManuell", [](TFNewQuorvex&, TQuorvex&) { MachineHomed = 0; }, true, true},
      {"mouse, a job runs", true, "pOpenManuell", [](TFNewQuorvex&, TQuorvex& c) { c.JobRunning = 1; }, false, false},
      {"mouse, axes moving", true, "pOpenManuell", [](TFNewQuorvex&, TQuorvex&) { AxesMoving = 1; }, false, false},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the same state: nothing moves, the machine is homed, no job runs, the
    // state stack is empty and the panel is neither pinned nor locked.
    AxesMoving = 0, MachineHomed = 1, classic->JobRunning = 0;
    while (ZustandDepth > 0) ZustandOp(POP, 0);
    classic->StatusBarPanels[2]->setText("");
    SetNotSelected(touch->cbMainMenue);
    touch->SidePanelPinned = 0;
    touch->Image("ImageManuellPanelLocked")->hide();
    if (c.setup) c.setup(*touch, *classic);
    Clear();
    if (c.mouse)
      touch->Panel3MouseMove(Sender(c.sender));
    else
      touch->Panel3Click(Sender(c.sender));
    EXPECT_EQ(touch->svManuell->Opened(), c.opens);
    EXPECT_EQ(touch->SidePanelOpen, c.opens);
    EXPECT_EQ(TouchSidePanelOpen, c.opens);
    EXPECT_EQ(touch->SidePanelPinned, c.pinned);
    // The lock picture is shown exactly when the panel is pinned.
    EXPECT_EQ(!touch->Image("ImageManuellPanelLocked")->isHidden(), c.pinned);
    // The opening line is logged only on the click road; the hover road opens without it.
    EXPECT_EQ(Has("svManuell- Open(true) - FNewQuorvex::Panel3Click"), c.opens && !c.mouse);
    // Only the close arrow closes; a manual move keeps the panel open.
    if (c.opens) {
      // The unreferenced opening leaves its reference command on the stack.
      while (ZustandDepth > 0) ZustandOp(POP, 0);
      touch->Panel3Click(Sender("pOpenManuell"));
      EXPECT_TRUE(touch->svManuell->Opened());
      AxesMoving = 0;
      // With a manual move active, the plain close arrow leaves the panel open; the enabled close
      // arrow closes it once the move is over.
      touch->ManualMoveActive = 1;
      touch->Panel3Click(Sender("ImagePfeilLinks"));
      EXPECT_TRUE(touch->svManuell->Opened());
      touch->ManualMoveActive = 0;
      touch->Panel3Click(Sender("ImagePfeilLinksEnabled"));
      EXPECT_FALSE(touch->svManuell->Opened());
      EXPECT_EQ(TouchSidePanelOpen, 0);
    }
  }
}

TEST_F(TouchSidePanel, KeypadsArePlacedFromTheScreenAndThePanel) {
  for (const QSize screen : {QSize(1920, 1080), QSize(1366, 768)}) {
    SetScreenSizeProvider([screen] { return screen; });
    // The panel is closed between screens, so each screen size starts from a closed panel and
    // NewManuellPanelActive reads 0.
    if (touch->svManuell->Opened()) touch->Panel3Click(Sender("ImagePfeilLinks"));
    EXPECT_EQ(Reg("NewManuellPanelActive"), 0);
    OpenByButton();
    // Width is 250/800 and height 300/600 of the screen: 1920 by 1080 gives 600 by 540, and 1366
    // by 768 gives 426 by 384, because 341500 / 800 rounds down to 426.
    const int w = screen.width() * 250 / 800, h = screen.height() * 300 / 600;
    EXPECT_EQ(touch->KeypadWidth, w);
    EXPECT_EQ(touch->KeypadHeight, h);
    const QWidget* sv = touch->svManuell;
    // The keypad is centred on the panel's height and on the targeted-move page's width, in window
    // coordinates, which is why the panel's x is added to the page's x.
    EXPECT_EQ(touch->KeypadTop, sv->y() + sv->height() / 2 - h / 2);
    EXPECT_EQ(touch->KeypadLeft, sv->x() + touch->GezFahrPanel->x() + touch->GezFahrPanel->width() / 2 - w / 2);
    EXPECT_EQ(Reg("NewManuellPanelActive"), 1);
    EXPECT_EQ(Reg("NewManuellPanelEingabeLeft"), touch->KeypadLeft);
    EXPECT_EQ(Reg("NewManuellPanelEingabeTop"), touch->KeypadTop);
  }
  EXPECT_EQ(touch->KeypadWidth, 426);
}

TEST_F(TouchSidePanel, ClosingTellsTheAngleRunAndUnticksTheCameraSilently) {
  // Closing moves AngleScaleStep from 1 to 2 and from 3 to 4, and leaves 0 as it is.
  for (const auto& [before, after] : {std::pair{1, 2}, std::pair{3, 4}, std::pair{0, 0}}) {
    OpenByButton();
    touch->cbUseMessgeraet->setChecked(true);
    AngleScaleStep = before;
    touch->Panel3Click(Sender("ImagePfeilLinks"));
    EXPECT_EQ(AngleScaleStep, after);
    EXPECT_FALSE(touch->cbUseMessgeraet->isChecked());
    EXPECT_FALSE(touch->Image("ImageKameraAus")->isHidden());
    // The camera is unticked with the sync guard down again, and the camera-off picture is shown.
    EXPECT_EQ(touch->CheckBoxSyncGuard, 0);
  }
}

TEST_F(TouchSidePanel, AHandwheelOpensItsPageOnTheClickRoad) {
  // A handwheel is present while the remembered page is 1: the handwheel page is opened and not
  // the remembered one.
  HandwheelInput.Present = 1;
  LastManualPage = 1;
  OpenByButton();
  EXPECT_FALSE(touch->HandradPanel->isHidden());
  EXPECT_TRUE(touch->FunctionButton(4)->isEnabled());
  EXPECT_FALSE(touch->Image("ImageHandradEin")->isHidden());
  touch->Panel3Click(Sender("ImagePfeilLinks"));
  // Without a handwheel the never-chosen page is the jog page and the handwheel is grey.
  HandwheelInput.Present = 0;
  // -1 stands for a page never chosen.
  LastManualPage = -1;
  OpenByButton();
  EXPECT_FALSE(touch->FahrPanel->isHidden());
  EXPECT_FALSE(touch->FunctionButton(4)->isEnabled());
  EXPECT_FALSE(touch->Image("ImageHandradEinDisabled")->isHidden());
}

TEST_F(TouchSidePanel, PageSwitchSetsOneFlagAndTheChoice) {
  for (uint32_t page : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 99u}) {
    SCOPED_TRACE(page);
    touch->VisibleInVisiblePanel(page);
    // Any page above 5, such as 6 or 99, shows the jog page and is remembered as 0.
    const uint32_t shown = page > 5 ? 0 : page;
    QWidget* const pages[] = {touch->FahrPanel,    touch->GezFahrPanel,   touch->HandradPanel,
                              touch->KantenPanel, touch->SoftstickPanel, touch->pAbtastPplatte};
    for (uint32_t p = 0; p < 6; ++p) EXPECT_EQ(!pages[p]->isHidden(), p == shown) << p;
    EXPECT_EQ(LastManualPage, static_cast<int32_t>(shown));
    EXPECT_EQ(touch->TargetedMovePageShown, shown == 1);
    EXPECT_EQ(touch->EdgeFinderPageShown, shown == 3);
    EXPECT_EQ(touch->SoftstickPageShown, shown == 4);
    EXPECT_EQ(touch->ProbePlatePageShown, shown == 5);
  }
  // Page 1 also chooses its start picture by the speed field: 0 gives the disabled picture, and
  // 100 the enabled one.
  for (const auto& [speed, picture] : {std::pair{0, "ImageStartGezieltFahrenDisabled"}, std::pair{100, "ImageStartGezieltFahren"}}) {
    touch->VarEdit5->SetInitialWert(speed);
    touch->VisibleInVisiblePanel(1);
    EXPECT_TRUE(touch->Image(picture)->InFront()) << speed;
  }
}

TEST_F(TouchSidePanel, FunctionButtonsDoNothingWhileTheAxesMove) {
  using H = void (TFNewQuorvex::*)(QObject*);
  const H handlers[] = {&TFNewQuorvex::sbManuellClick,      &TFNewQuorvex::sbGezieltFahrenClick,
                        &TFNewQuorvex::sbHandradClick,      &TFNewQuorvex::sbKantentasterClick,
                        &TFNewQuorvex::sbSoftstickClick,    &TFNewQuorvex::sbAbtastPlatteClick,
                        &TFNewQuorvex::sbGXXClick};
  // Every function handler is called while the axes move; none may log a line, change a control or
  // pin the panel.
  AxesMoving = 1;
  touch->VisibleInVisiblePanel(0);
  // A snapshot of the window's controls, compared with a second one taken after the handlers ran.
  const ControlStates before = ControlStates::Of(*touch);
  Clear();
  for (H h : handlers) (touch.get()->*h)(touch.get());
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(ControlStates::Of(*touch), before);
  EXPECT_EQ(touch->SidePanelPinned, 0);
}

TEST_F(TouchSidePanel, FunctionButtonsLogAndHandTheirModeToTheDialog) {
  touch->sbSoftstickClick(touch.get());
  touch->sbSoftstickClick(touch.get());
  // A second click keeps the softstick shown, and each click logs its own line.
  EXPECT_EQ(manual->SoftstickShown, 1) << "twice keeps the softstick on";
  EXPECT_EQ(Count("Funktionsbutton ^Softstick"), 2);
  EXPECT_EQ(ManuellZustand, 200) << "softstick mode starts";
  // 203 becomes 213 when another page is chosen while the softstick mode runs.
  ManuellZustand = 203;
  touch->sbManuellClick(touch.get());
  EXPECT_EQ(ManuellZustand, 213) << "another page ends the softstick";
  EXPECT_TRUE(Has("Funktionsbutton Manuell"));

  // The probe plate page pins the panel, as the shown lock picture confirms.
  touch->sbAbtastPlatteClick(touch.get());
  EXPECT_EQ(touch->SidePanelPinned, 1);
  EXPECT_FALSE(touch->Image("ImageManuellPanelLocked")->isHidden());
  EXPECT_TRUE(touch->ProbePlatePageShown);
  OpenByButton();
  touch->SidePanelPinned = 1;
  // While pinned, entering the graphic, the top panel or the operating modes panel leaves the
  // panel open; the graphic's entry still marks MouseOverGraphic.
  for (auto enter : {&TFNewQuorvex::pGrafiShowMouseEnter, &TFNewQuorvex::TopPanelMouseEnter,
                     &TFNewQuorvex::pBetriebsartenMouseEnter})
    (touch.get()->*enter)();
  EXPECT_TRUE(touch->svManuell->Opened()) << "a pinned panel stays open";
  EXPECT_EQ(touch->MouseOverGraphic, 1);
  touch->SidePanelPinned = 0;
  // Once unpinned, entering the operating modes panel closes the panel.
  touch->pBetriebsartenMouseEnter();
  EXPECT_FALSE(touch->svManuell->Opened());
}

TEST_F(TouchSidePanel, EdgeFinderFieldsFollowTheDisplayUnitBothWays) {
  struct Case {
    int unit;
    double diameter, speed;
  };
  // A stored diameter of 3000 and speed of 1000 show as 3 and 1 in unit 0, 3 and 60 in unit 1, and
  // 3/25.4 = 0.118 and 60/25.4 = 2.362 in unit 2.
  ParamTable[P::TASTDIA].value = 3000;
  ParamTable[P::TASTGES].value = 1000;
  for (const Case& c : {Case{0, 3, 1}, Case{1, 3, 60}, Case{2, 3 / 25.4, 60 / 25.4}}) {
    SCOPED_TRACE(c.unit);
    ParamTable[P::EINH].value = c.unit;
    touch->sbKantentasterClick(touch.get());
    EXPECT_NEAR(Field("VETastDia")->GetErgebnis().toDouble(), c.diameter, 1e-3);
    EXPECT_NEAR(Field("VETastGes")->GetErgebnis().toDouble(), c.speed, 1e-3);
    // Leaving the field unchanged keeps the stored diameter, within the shown digits.
    touch->VETastGesExit(Field("VETastDia"));
    // The shown digits round the value, so writing it back may move it by a few units; in unit 2,
    // 0.118 times 25.4 gives 2997 and not 3000.
    EXPECT_NEAR(ParamTable[P::TASTDIA].value, 3000, 13);
    ParamTable[P::TASTDIA].value = 3000;
  }
}

TEST_F(TouchSidePanel, WorkOffsetTableToggles) {
  for (const bool handwheel : {false, true}) {
    SCOPED_TRACE(handwheel);
    HandwheelInput.Present = handwheel;
    // The work offset table disables all function buttons while it is open; closing it enables
    // button 4 only with a handwheel, and button 0 in every case.
    QWidget* table = touch->Control("gbNullpunktEinstellung");
    touch->sbGXXClick(touch.get());
    EXPECT_FALSE(table->isHidden());
    for (int i = 0; i < TFNewQuorvex::kFunctionButtons; ++i) EXPECT_FALSE(touch->FunctionButton(i)->isEnabled());
    touch->sbGXXClick(touch.get());
    EXPECT_TRUE(table->isHidden());
    EXPECT_EQ(touch->FunctionButton(4)->isEnabled(), handwheel);
    // Without a handwheel the greyed handwheel picture stays shown.
    EXPECT_EQ(touch->Image("ImageHandradEinDisabled")->isHidden(), handwheel);
    EXPECT_TRUE(touch->FunctionButton(0)->isEnabled());
  }
}

TEST_F(TouchSidePanel, OpeningStartsManualModeOncePerOpening) {
  OpenByButton();
  // The opening pushes manual mode, and the panel marks that it started it.
  EXPECT_EQ(ZustandOp(REQUEST, 0), ZsManual);
  EXPECT_EQ(touch->ManualModeFromPanel, 1);
  EXPECT_FALSE(touch->Image("ImagePfeilLinks")->isHidden());
  EXPECT_TRUE(touch->Image("ImagePfeilRechts")->isHidden());
  const int32_t depth = ZustandDepth;
  // The opening event is raised again with the panel already open; the state stack must not grow.
  touch->svManuellOpening();
  EXPECT_EQ(ZustandDepth, depth) << "a second opening event starts nothing";
  touch->Panel3Click(Sender("ImagePfeilLinks"));
  EXPECT_EQ(touch->ManualModeFromPanel, 0);
  while (ZustandDepth > 0) ZustandOp(POP, 0);
  OpenByButton();
  EXPECT_EQ(ZustandOp(REQUEST, 0), ZsManual) << "the next opening starts it again";
}

TEST_F(TouchSidePanel, OpeningClearsKeptControlsOfAnEarlierManualMode) {
  touch->KeepManualControls = 1;
  OpenByButton();
  // An opening clears controls kept from an earlier manual mode.
  EXPECT_EQ(touch->KeepManualControls, 0);
}

TEST_F(TouchSidePanel, ACancelledReferenceQuestionClosesThePanelAgain) {
  MachineHomed = 0;
  ControllerOffline = 0;
  HomingAvailable = 1;
  int asked = 0;
  // The answerer rejects every dialog and counts them; the only one expected is the reference
  // question.
  SetModalAnswerer([&](QDialog*) { return ++asked, static_cast<int>(QDialog::Rejected); });
  OpenByButton();
  SetModalAnswerer(nullptr);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(touch->svManuell->Opened());
  EXPECT_EQ(TouchSidePanelOpen, 0);
  EXPECT_EQ(touch->ManualModeFromPanel, 0);
  // After the refusal no manual mode is left on the stack: the requested state is idle again.
  EXPECT_EQ(ZustandOp(REQUEST, 0), ZsIdle);
}

TEST_F(TouchSidePanel, ClosingEndsAPositionMoveFirstAndRemembersThePage) {
  OpenByButton();
  // The targeted-move page is chosen and a position move is pushed, so closing has a move to end.
  touch->sbGezieltFahrenClick(touch.get());
  ZustandOp(PUSH, ZsPosMove);
  Clear();
  touch->Panel3Click(Sender("ImagePfeilLinks"));
  const auto lines = Lines();
  const auto forced = std::find(lines.begin(), lines.end(), "Position move end, forced");
  const auto end = std::find(lines.begin(), lines.end(), "Manual move dialog end");
  ASSERT_NE(forced, lines.end());
  // The forced end of the position move is logged before the end of the manual dialog, if that is
  // logged at all.
  EXPECT_TRUE(end == lines.end() || forced < end);
  // Page 1, the targeted-move page, is remembered as the page shown at the close.
  EXPECT_EQ(LastManualPage, 1);
  EXPECT_EQ(Reg("NewManuellPanelActive"), 0);
  // The pages are swapped by hand, so only the remembered page can bring the targeted-move page
  // back at the next opening.
  touch->GezFahrPanel->hide();
  touch->FahrPanel->show();
  OpenByButton();
  EXPECT_FALSE(touch->GezFahrPanel->isHidden()) << "the page shown at the close comes back";
  EXPECT_TRUE(touch->FahrPanel->isHidden());
}

TEST_F(TouchSidePanel, AClosingDuringCreationChangesOnlyBarsStripAndRegistry) {
  OpenByButton();
  touch->svManuellFunctions->SetOpened(true);
  // The registry value is set to 1 first, so reading 0 afterwards shows that the closing wrote it.
  RegWriteValue(RegValueId::NewManuellPanelActive, 1, 0, nullptr);
  touch->InFormCreate = 1;
  touch->svManuellClosing();
  touch->InFormCreate = 0;
  // During creation the closing leaves manual mode and the pin alone; only the function strip and
  // the registry value change.
  EXPECT_EQ(touch->ManualModeFromPanel, 1);
  EXPECT_EQ(touch->SidePanelPinned, 1);
  EXPECT_FALSE(touch->svManuellFunctions->Opened());
  EXPECT_EQ(Reg("NewManuellPanelActive"), 0);
}

TEST_F(TouchSidePanel, JogButtonsHandTheirPressToTheDialogsTwin) {
  QWidget* button = touch->Control("BtnXPYPFast");
  // A release with no press before it logs no stop.
  touch->BtnXPYPFastMouseUp(button, Qt::LeftButton, {}, 1, 1);
  EXPECT_FALSE(Has("Neue Ansicht ManStoppen - BtnXPYPFast")) << "a release without a press";
  touch->BtnXPlusFastMouseActivate(button, Qt::LeftButton, {}, 3, 4);
  EXPECT_EQ(Count("Fahren - BtnXPYPFast"), 1) << "the dialog's own jog handler takes the press";
  // The pressed button is remembered, so its release or leave knows what to stop.
  EXPECT_EQ(touch->HeldJogButton, button);
  Clear();
  touch->BtnXPYPFastMouseUp(button, Qt::LeftButton, {}, 3, 4);
  EXPECT_TRUE(Has("Neue Ansicht ManStoppen - BtnXPYPFast"));
  EXPECT_EQ(Count("StopMan Manuell Dialog"), 1);
  EXPECT_EQ(touch->JogButtonActive, 0);
  EXPECT_EQ(touch->HeldJogButton, nullptr);

  // The right button reaches the twin but starts nothing there; its release still stops.
  touch->BtnXPlusFastMouseActivate(button, Qt::RightButton, {}, 3, 4);
  // A right-button press logs no jog, yet its release still stops once.
  EXPECT_EQ(Count("Fahren - BtnXPYPFast"), 0);
  Clear();
  touch->BtnXPYPFastMouseUp(button, Qt::RightButton, {}, 3, 4);
  EXPECT_EQ(Count("StopMan Manuell Dialog"), 1);

  // A second press while one is active ends the first; the leave stops a held button.
  touch->BtnXPlusFastMouseActivate(button, Qt::LeftButton, {}, 3, 4);
  Clear();
  // A press on a second button while the first is active stops the first and clears the active
  // mark.
  touch->BtnXPlusFastMouseActivate(touch->Control("BtnZPlusFast"), Qt::LeftButton, {}, 3, 4);
  EXPECT_TRUE(Has("Neue Ansicht ManStoppen - BtnXPYPFast"));
  EXPECT_EQ(touch->JogButtonActive, 0);
  touch->BtnXPlusFastMouseLeave(button);
  // The first button is no longer held, so leaving it logs no stop.
  EXPECT_FALSE(Has("ManStoppen - BtnXPYPFast")) << "leaving an unpressed button stops nothing";
  touch->BtnXPlusFastMouseActivate(button, Qt::LeftButton, {}, 3, 4);
  Clear();
  // Leaving a held button stops it just as its release does.
  touch->BtnXPlusFastMouseLeave(button);
  EXPECT_TRUE(Has("ManStoppen - BtnXPYPFast"));
  EXPECT_EQ(Count("StopMan Manuell Dialog"), 1);
}

TEST_F(TouchSidePanel, CoordinateRadiosFillTheTargetsInTheDisplayUnit) {
  // Unit 2 divides micrometres by 25400: 25400 shows as 1, 50800 as 2 and -2540 as -0.1.
  ParamTable[P::EINH].value = 2;
  MachinePosition[0] = 25400, MachinePosition[1] = 50800, MachinePosition[2] = -2540, MachinePosition[3] = 0;
  ParamTable[P::UX].value = 25400, ParamTable[P::UY].value = 0, ParamTable[P::UZ].value = 0;
  struct Case {
    QRadioButton* radio;
    double x, y, z;
  };
  auto r = [this](const char* n) { return qobject_cast<QRadioButton*>(touch->Control(n)); };
  // RadioButton5 shows X as 0 where the position and UX are both 25400, while Y stays 2 with UY 0;
  // RadioButton6 shows zero for all three.
  for (const Case& c : {Case{r("RadioButton4"), 1, 2, -0.1}, Case{r("RadioButton5"), 0, 2, -0.1},
                        Case{r("RadioButton6"), 0, 0, 0}}) {
    SCOPED_TRACE(c.radio->objectName().toStdString());
    c.radio->setChecked(true);
    EXPECT_NEAR(touch->VarEdit1->GetErgebnis().toDouble(), c.x, 1e-3);
    EXPECT_NEAR(touch->VarEdit2->GetErgebnis().toDouble(), c.y, 1e-3);
    EXPECT_NEAR(touch->VarEdit3->GetErgebnis().toDouble(), c.z, 1e-3);
    // The radio of the same name in the manual dialog follows the touch radio.
    EXPECT_TRUE(manual->findChild<QRadioButton*>(c.radio->objectName())->isChecked());
  }
}

TEST_F(TouchSidePanel, ProbeFieldExitsStoreAtOnceAndMirrorTheDialog) {
  struct Case {
    const char* field;
    const char* typed;
    int param;
    int32_t stored;
    // A pointer to the dialog's twin field, so one loop can compare its text with the touch
    // field's.
    TVarEdit* TManuellPanel::*twin;
  };
  ParamTable[P::EINH].value = 0;
  // In unit 0, "4" is stored as 4000 and "2.5" as 2500, while the angle keeps two decimals,
  // "12.34" giving 1234, and "25" is clamped to 2000.
  const Case cases[] = {{"VETastDia", "4", P::TASTDIA, 4000, &TManuellPanel::VETastDia},
                        {"vAbtastPlatteDia", "2.5", P::TASTABDIA, 2500, &TManuellPanel::vAbtastPlatteDia},
                        {"VETastGes", "2", P::TASTGES, 2000, &TManuellPanel::VETastGes},
                        {"vWinkel", "12.34", P::WTAST, 1234, &TManuellPanel::vWinkel},
                        {"vWinkel", "25", P::WTAST, 2000, &TManuellPanel::vWinkel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    ParamsModified = 0;
    Field(c.field)->setText(c.typed);
    touch->VETastGesExit(Field(c.field));
    // The exit writes the value and the edit value at once and marks the parameters as changed.
    EXPECT_EQ(ParamTable[c.param].value, c.stored);
    EXPECT_EQ(ParamTable[c.param].editValue, c.stored);
    EXPECT_EQ(ParamsModified, 1);
    EXPECT_EQ((manual.get()->*c.twin)->text(), Field(c.field)->text());
  }
  // After the clamped 25 the field shows 20, the value actually stored.
  EXPECT_NEAR(Field("vWinkel")->GetErgebnis().toDouble(), 20, 1e-9) << "the clamped angle is shown back";
}

TEST_F(TouchSidePanel, ZeroStripPicturesLogAndStartTheirMove) {
  const std::pair<const char*, const char*> rows[] = {
      {"bFahrenXY", "Button Fahre XY0"},      {"bFahrenXEnabled", "Button Fahre X0"},
      {"bFahrenY", "Button Fahre Y0"},        {"bFahrenZ", "Button Fahre Z0"},
      {"bFahrenP", "Button Fahre Parkposition"}, {"bFahren4", "Button Fahre 4.Achse 0"},
      {"bFahrenBlk", "Button Fahre TasterBlk"}};
  for (const auto& [picture, line] : rows) {
    // The flag is cleared before each picture, so each click must set it again on its own.
    touch->NoStopOnKeyUp = 0;
    Clear();
    // The picture is passed as sender; one handler serves all of them, and each logs its own line.
    touch->bFahrenXClick(touch->Control(picture));
    EXPECT_TRUE(Has(line)) << picture;
    EXPECT_EQ(touch->NoStopOnKeyUp, 1) << picture;
  }
}

TEST_F(TouchSidePanel, FunctionStripStaysShutDuringAJobAndRemembersTheSoftstickPage) {
  // While a job runs the strip does not open; once the job ends the same click opens it and the
  // side panel too.
  classic->JobRunning = 1;
  touch->bOpenManuellFunctionsClick();
  EXPECT_FALSE(touch->svManuellFunctions->Opened());
  classic->JobRunning = 0;
  touch->bOpenManuellFunctionsClick();
  EXPECT_TRUE(touch->svManuellFunctions->Opened());
  EXPECT_EQ(touch->FunctionStripOpen, 1);
  EXPECT_TRUE(touch->svManuell->Opened());
  touch->VisibleInVisiblePanel(4);
  // The remembered page is set to 0 while the softstick page is shown; closing the strip puts 4
  // back.
  LastManualPage = 0;
  touch->bOpenManuellFunctionsClick();
  EXPECT_FALSE(touch->svManuellFunctions->Opened());
  EXPECT_EQ(touch->FunctionStripOpen, 0);
  EXPECT_EQ(LastManualPage, 4);
}

TEST_F(TouchSidePanel, SpindleSwitchHoldsItsPictureUnderUserLevels) {
  struct Case {
    int matinst;
    bool levels, held;
  };
  // The picture is held only with MATINST 1 and user levels on; then ImageSpindelEin stays hidden.
  for (const Case& c : {Case{0, true, false}, Case{1, false, false}, Case{1, true, true}}) {
    SCOPED_TRACE(c.matinst * 10 + c.levels);
    ParamTable[P::MATINST].value = c.matinst;
    UserLevelsOn = c.levels;
    touch->SpindleImageHeld = 0;
    touch->SpindelSignalClick();
    EXPECT_TRUE(qobject_cast<QCheckBox*>(touch->Control("SpindelSignal"))->isChecked());
    EXPECT_EQ(touch->SpindleImageHeld, c.held);
    EXPECT_EQ(touch->Image("ImageSpindelEin")->isHidden(), c.held);
    // The second click unticks the switch and puts the off picture in front in every case.
    touch->SpindelSignalClick();
    EXPECT_FALSE(qobject_cast<QCheckBox*>(touch->Control("SpindelSignal"))->isChecked());
    EXPECT_TRUE(touch->Image("ImageSpindelAus")->InFront());
  }
}

TEST_F(TouchSidePanel, RasterBoxesAndTheEngineStayEqual) {
  touch->RefreshDisplay();
  ASSERT_GT(touch->RasterBox->count(), 3);
  // Choosing index 3 in the touch box sets the dialog's box and the engine's raster to 3.
  touch->RasterBox->setCurrentIndex(3);
  touch->RasterBoxChange();
  EXPECT_EQ(manual->RasterBox->currentIndex(), 3);
  EXPECT_EQ(GetJogRaster(), 3);
  // The entry that the double click's text comes from is set to "endlos"; the double click goes
  // back to index 0 in both boxes and in the engine.
  SetText(6, 12, "endlos");
  touch->RasterBoxDblClick();
  EXPECT_EQ(manual->RasterBox->currentIndex(), 0);
  EXPECT_EQ(touch->RasterBox->currentIndex(), 0);
  EXPECT_EQ(touch->RasterBox->currentText(), "endlos");
  EXPECT_EQ(GetJogRaster(), 0);
}

TEST_F(TouchSidePanel, ClosedPanelBringsBackArrowsAndListing) {
  OpenByButton();
  touch->Panel3Click(Sender("ImagePfeilLinks"));
  // After the close the program listing is shown again, the open arrow is in front, and the lock
  // and the handwheel page are hidden.
  EXPECT_FALSE(touch->Control("LBNCFile")->isHidden());
  EXPECT_TRUE(touch->Image("ImagePfeilLinks")->isHidden());
  EXPECT_TRUE(touch->Image("ImagePfeilRechts")->InFront());
  EXPECT_TRUE(touch->Image("ImageManuellPanelLocked")->isHidden());
  EXPECT_TRUE(touch->HandradPanel->isHidden());
}

TEST_F(TouchSidePanel, HoverRowsCloseOrEndByTheirCondition) {
  struct Case {
    const char* name;
    void (TFNewQuorvex::*enter)();
    std::function<void(TFNewQuorvex&)> hold;
  };
  // Each row holds a condition that keeps the panel open when its area is entered; once the
  // condition is gone the same entry closes the panel.
  const Case closers[] = {
      {"feed panel", &TFNewQuorvex::pVorschubSpindelMouseEnter, [](TFNewQuorvex& t) { t.ManualMoveActive = 1; }},
      {"work offsets", &TFNewQuorvex::pGxxButtonsMouseEnter,
       [](TFNewQuorvex& t) { t.Image("ImageManuellPanelLocked")->show(); }},
  };
  for (const Case& c : closers) {
    SCOPED_TRACE(c.name);
    touch->Panel3Click(Sender("pOpenManuell"));
    ASSERT_TRUE(touch->svManuell->Opened());
    c.hold(*touch);
    (touch.get()->*c.enter)();
    EXPECT_TRUE(touch->svManuell->Opened());
    touch->ManualMoveActive = 0;
    // Both conditions are cleared, whichever one the row set.
    touch->Image("ImageManuellPanelLocked")->hide();
    (touch.get()->*c.enter)();
    EXPECT_FALSE(touch->svManuell->Opened());
    EXPECT_EQ(TouchSidePanelOpen, 0);
  }
  // The graphic strip keeps manual mode during the two-point run and always marks the hover.
  touch->ManualModeFromPanel = 1;
  // A set AngleScaleStep keeps manual mode on the graphic strip; once it is 0 the entry ends the
  // mode, and the hover mark follows entry and leave.
  AngleScaleStep = 1;
  touch->pGrafikFunkMouseEnter();
  EXPECT_EQ(touch->ManualModeFromPanel, 1);
  EXPECT_EQ(GraphicToolbarHover, 1);
  AngleScaleStep = 0;
  touch->pGrafikFunkMouseEnter();
  EXPECT_EQ(touch->ManualModeFromPanel, 0);
  touch->pGrafikFunkMouseLeave();
  EXPECT_EQ(GraphicToolbarHover, 0);
  touch->ManualModeFromPanel = 1;
  touch->Image("ImageManuellPanelLocked")->show();
  touch->pButtonsRightMouseEnter();
  EXPECT_EQ(touch->ManualModeFromPanel, 1) << "a pinned panel keeps its manual mode";
  touch->Image("ImageManuellPanelLocked")->hide();
  Clear();
  touch->pButtonsRightMouseEnter();
  EXPECT_EQ(touch->ManualModeFromPanel, 0);
  // Ending manual mode from the right buttons logs the timer stop.
  EXPECT_TRUE(Has("ManuellTimer false"));
}

// The softstick pictures with real mouse events.
class TouchSoftstick : public TouchSidePanel {
 protected:
  void SetUp() override {
    // The fourth axis is switched on before the base SetUp, so the window is built with it.
    FourthAxisOn = 1;
    TouchSidePanel::SetUp();
    // The cursor mover records where the code puts the pointer instead of moving it.
    SetCursorMover([this](int x, int y) { cursor = QPoint(x, y); });
    ShowTouch();
    touch->sbSoftstickClick(touch.get());
    // Fast twice slow: a target speed shows the deflection and the level it came with.
    for (int p : {P::GM1X, P::GM1Y, P::GM1Z, P::X4GM1}) ParamTable[p].value = 2000;
    for (int p : {P::GM2X, P::GM2Y, P::GM2Z, P::X4GM2}) ParamTable[p].value = 1000;
    Target() = {};
  }
  // A reference into the engine's softstick targets, so the tests can read and write them
  // directly.
  static std::array<int32_t, 4>& Target() { return ManualEngine.Softstick.TargetSpeed; }
  void TearDown() override {
    SetCursorMover(nullptr);
    TouchSidePanel::TearDown();
  }
  QWidget* Pic(const char* name) const { return touch->Control(name); }
  QPoint cursor{-1, -1};
};

TEST_F(TouchSoftstick, PadDragsGiveSignedDeflectionsAndTheReleaseStopsItsAxes) {
  QWidget* pad = Pic("Image1");
  const int w = pad->width(), h = pad->height();
  const QImage resting = touch->Softsticks[0]->Canvas();
  Press(pad, QPoint(2, 2));
  // A press at (2, 2) lies outside the inner half of the pad: no drag starts and the cursor is not
  // moved.
  EXPECT_EQ(touch->Softstick1Dragging, 0) << "outside the inner half";
  EXPECT_EQ(cursor, QPoint(-1, -1));
  Press(pad, QPoint(w / 2, h / 2));
  EXPECT_EQ(touch->Softstick1Dragging, 1);
  // A press inside starts the drag and puts the cursor at the pad's centre, in screen coordinates.
  EXPECT_EQ(cursor, pad->mapToGlobal(QPoint(w / 2, h / 2)));
  touch->RadioButton3Click();
  Drag(pad, QPoint(w + 30, h / 4));
  // X past the right edge is limited to 980, twice at the fast level; Y a quarter up, on a pad 200
  // high, gives 50 * 1000 / 100 = 500, twice 1000.
  EXPECT_EQ(Target()[0], 2 * 980) << "about 1000 at the edge, limited, fast";
  EXPECT_EQ(Target()[1], 2 * ((h / 2 - h / 4) * 1000 / (h / 2)));
  // The knob's centre stops at the pad's right edge, w.
  EXPECT_EQ(touch->Softstick1CentreX, w);
  // With X locked a diagonal drag changes Y only.
  touch->Label31Click();
  // With X locked, a drag to the bottom left moves only Y, to -980 at the bottom edge, twice
  // -1960.
  Drag(pad, QPoint(w / 4, h));
  EXPECT_EQ(Target()[0], 2 * 980);
  EXPECT_EQ(Target()[1], 2 * -980);
  // Z is set by hand, so the release can be seen to leave it alone.
  Target()[2] = 77;
  Release(pad, QPoint(w / 4, h));
  EXPECT_EQ(Target()[0], 0);
  EXPECT_EQ(Target()[1], 0);
  EXPECT_EQ(Target()[2], 77) << "only the pad's axes";
  EXPECT_EQ(touch->Softstick1Dragging, 0);
  EXPECT_EQ(touch->Softstick1CentreX, w / 2);
  // The pad's picture after the release equals the one taken before the press.
  EXPECT_EQ(touch->Softsticks[0]->Canvas(), resting) << "the knob back at the centre, no rod left";
}

TEST_F(TouchSoftstick, BarsDriveZDownwardAndTheFourthAxisOnlyWhenPresent) {
  QWidget* z = Pic("Image2");
  Press(z, QPoint(0, z->height() / 2));
  Drag(z, QPoint(0, z->height()));
  // Dragging the Z bar from its middle to its bottom gives a positive target above 900.
  EXPECT_GT(Target()[2], 900) << "down is positive";
  Release(z, QPoint(0, z->height()));
  EXPECT_EQ(Target()[2], 0);

  QWidget* fourth = Pic("Image3");
  // Without the fourth axis its bar starts no drag, and its target stays 0.
  FourthAxisOn = 0;
  Press(fourth, QPoint(fourth->width() / 2, 0));
  Drag(fourth, QPoint(fourth->width(), 0));
  EXPECT_EQ(touch->Softstick3Dragging, 0);
  EXPECT_EQ(Target()[3], 0);
  FourthAxisOn = 1;
  Press(fourth, QPoint(fourth->width() / 2, 0));
  Drag(fourth, QPoint(0, 0));
  // With the axis on, a drag to the bar's left edge gives -980, half the 1960 that the pad test
  // gets after RadioButton3Click.
  EXPECT_EQ(Target()[3], -980);
}

// The panel in its states, as a user sees it.
class TouchSidePanelScreenshots : public TouchSidePanel {
 protected:
  // The panel's pictures, taken at the size the window is shown at and saved under
  // TOUCH_ARTIFACT_DIR.
  void SetUp() override {
    TouchSidePanel::SetUp();
    QDir().mkpath(TOUCH_ARTIFACT_DIR);
    ShowTouch();
  }
  void Save(const char* file) {
    const QImage shot = touch->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString(TOUCH_ARTIFACT_DIR) + file)) << file;
  }
};

TEST_F(TouchSidePanelScreenshots, Pages) {
  // The panel is opened by the strip, which does not pin it, so only the last picture shows a
  // pinned panel.
  touch->Panel3Click(Sender("pOpenManuell"));
  touch->sbManuellClick(touch.get());
  Save("touch-side-panel-jog.png");
  touch->sbGezieltFahrenClick(touch.get());
  Save("touch-side-panel-targeted-move.png");
  touch->sbHandradClick(touch.get());
  Save("touch-side-panel-handwheel.png");
  touch->sbKantentasterClick(touch.get());
  Save("touch-side-panel-edge-finder.png");
  touch->sbSoftstickClick(touch.get());
  QWidget* pad = touch->Control("Image1");
  // The knob is dragged from the centre towards the upper right and is pictured before the
  // release.
  Press(pad, QPoint(pad->width() / 2, pad->height() / 2));
  Drag(pad, QPoint(pad->width() * 7 / 8, pad->height() / 4));
  Save("touch-side-panel-softstick-dragged.png");
  Release(pad);
  touch->sbAbtastPlatteClick(touch.get());
  Save("touch-side-panel-probe-plate.png");
  // The work offset table is opened for its picture and closed again by a second click.
  touch->sbGXXClick(touch.get());
  Save("touch-side-panel-work-offset-table.png");
  touch->sbGXXClick(touch.get());
  touch->Panel3Click(Sender("ImagePfeilLinks"));
  // Closing by the arrow and opening again by the button pins the panel for the last picture.
  OpenByButton();
  touch->sbManuellClick(touch.get());
  Save("touch-side-panel-pinned.png");
}

}  // namespace
