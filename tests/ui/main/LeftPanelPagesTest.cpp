// The left panel's pages: which page each page button opens from each open page, the page
// flags and highlighted buttons, the refusals, the go-to-zero strip's reset, the captions by
// unit and fourth axis, and the panel switch.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/LanguageTexts.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "tests/ui/main/LeftPanelFixture.h"

namespace {
using qvtest::LeftPanelTest;
using LeftPanelPages = LeftPanelTest;

// Each page is described by pointers to members: its click slot, its panel, its plain and
// highlighted button images, and its open flag.
struct Page {
  const char* name;
  void (TQuorvex::*click)();
  QFrame* TQuorvex::*panel;
  TImage* TQuorvex::*normal;
  TImage* TQuorvex::*lit;
  uint8_t TQuorvex::*flag;  // null for the pages without one
};
// The order is the page index used below. Index 0, the jog page, is where a refused or repeated
// click lands; indices 3 to 5 need a handwheel or probe.
const Page kPages[] = {
    {"jog", &TQuorvex::bLeftManuellClick, &TQuorvex::FahrPanel, &TQuorvex::bLeftManuell,
     &TQuorvex::bLeftManuellEnabled, nullptr},
    {"softstick", &TQuorvex::SoftstickBtnClick, &TQuorvex::SoftstickPanel, &TQuorvex::SoftstickBtn,
     &TQuorvex::SoftstickBtnEnabled, &TQuorvex::SoftstickPageOpen},
    {"go-to", &TQuorvex::GezFahrBtnClick, &TQuorvex::GezFahrPanel, &TQuorvex::GezFahrBtn,
     &TQuorvex::GezFahrBtnEnabled, &TQuorvex::GoToPageOpen},
    {"handwheel", &TQuorvex::HandradBtnClick, &TQuorvex::HandradPanel, &TQuorvex::HandradBtn,
     &TQuorvex::HandradBtnEnabled, nullptr},
    {"edge finder", &TQuorvex::KantenTasterBtnClick, &TQuorvex::KantenPanel, &TQuorvex::KantenTasterBtn,
     &TQuorvex::KantenTasterBtnEnabled, &TQuorvex::EdgeFinderPageOpen},
    {"probe plate", &TQuorvex::bAbtastPlatteClick, &TQuorvex::pAbtastPplatte, &TQuorvex::bAbtastPlatte,
     &TQuorvex::bAbtastPlatteEnabled, &TQuorvex::ProbePlatePageOpen},
};
// This count must equal the length of kPages, since the loops index kPages with it.
constexpr int kPageCount = 6;

TEST_F(LeftPanelPages, EachPageButtonFromEachOpenPage) {
  ProbeInputAvailable = 1;
  HandwheelInput.Present = 1;
  // With the probe input, the handwheel and both probe offers on, every page button can open its
  // page.
  Offer(true, true);
  for (int from = 0; from < kPageCount; ++from)
    for (int to = 0; to < kPageCount; ++to) {
      // Every pair starts from the jog page, so "from" is the only page open before the second
      // click.
      W().bLeftManuellClick();
      (W().*kPages[from].click)();
      // The zero-point box is shown first, so the check at the end proves that every page switch
      // hides it.
      W().gbNullpunktEinstellung->show();
      (W().*kPages[to].click)();
      // Clicking the open page's button again goes back to the jog page. For example, go-to then
      // go-to gives 0, while jog then softstick gives 1.
      const int expected = to == 0 || to == from ? 0 : to;
      const std::string at = std::string(kPages[from].name) + " then " + kPages[to].name;
      for (int k = 0; k < kPageCount; ++k) {
        const Page& p = kPages[k];
        EXPECT_EQ(Shown(W().*p.panel), k == expected) << at << ": page " << p.name;
        EXPECT_EQ(Shown(W().*p.lit), k == expected) << at << ": highlight of " << p.name;
        EXPECT_EQ(Shown(W().*p.normal), k != expected) << at << ": button of " << p.name;
        if (p.flag) EXPECT_EQ(W().*p.flag, k == expected) << at << ": flag of " << p.name;
      }
      EXPECT_FALSE(Shown(W().gbNullpunktEinstellung)) << at;
    }
}

TEST_F(LeftPanelPages, WithoutProbeOrHandwheelTheirButtonsStayDark) {
  // The connection check hides the probe's buttons when the probe input is not assigned.
  for (TImage* b : {W().KantenTasterBtn, W().bAbtastPlatte}) b->hide();
  for (int k = 0; k < kPageCount; ++k) {
    // Only the jog, softstick and go-to pages are clicked. Their page switches must not bring back
    // the hidden probe buttons or their highlights.
    if (k == 3 || k == 4 || k == 5) continue;  // their buttons are not offered
    (W().*kPages[k].click)();
    for (TImage* b : {W().KantenTasterBtn, W().KantenTasterBtnEnabled, W().bAbtastPlatte, W().bAbtastPlatteEnabled})
      EXPECT_FALSE(Shown(b)) << kPages[k].name << ": " << b->objectName().toStdString();
  }
  // Without a handwheel its button closes the open page and opens nothing.
  const size_t mark = Mark();
  // The go-to page is opened first, so that a refused handwheel click can be seen returning to the
  // jog panel.
  W().GezFahrBtnClick();
  W().HandradBtnClick();
  EXPECT_TRUE(Shown(W().FahrPanel));
  EXPECT_FALSE(Shown(W().HandradPanel));
  EXPECT_FALSE(LoggedSince(mark, "Handrad Dialog ein"));
  W().ResetGoToZeroButtons();
  EXPECT_FALSE(W().KantenTasterBtn->isEnabled());
  // With no probe input, resetting the strip leaves both probe buttons disabled and the block
  // hidden, like the last row of the table below.
  EXPECT_FALSE(W().bAbtastPlatte->isEnabled());
  EXPECT_FALSE(Shown(W().bFahrenBlk));
}

TEST_F(LeftPanelPages, HandwheelPageAsksForHandwheelOperationAndLogs) {
  HandwheelInput.Present = 1;
  W().HandradBtnClick();
  EXPECT_TRUE(Shown(W().HandradPanel));
  // Opening the handwheel page sets the wheel count to 1.
  EXPECT_EQ(HandwheelInput.WheelCount, 1);
  W().HandradBtnClick();
  EXPECT_TRUE(Shown(W().FahrPanel));
  const auto lines = protocol.WithoutTraces();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Handrad Dialog ein"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "HandradBtnClick"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Handrad Dialog aus"), lines.end());
}

TEST_F(LeftPanelPages, SoftstickModeStartsFromIdleAndEndsBeforeTheJogPage) {
  W().SoftstickBtnClick();
  // The first click sets state 1 and a softstick speed. Afterwards the side panel reports state 6.
  EXPECT_EQ(side.Take(), (std::vector<std::string>{"SetState 1", "SetSoftstickSpeed 0 0 0"}));
  EXPECT_EQ(side.GetState(), 6);
  W().SoftstickBtnClick();
  // The second click sends a speed with a 1 in the middle and returns to the jog panel.
  EXPECT_EQ(side.Take(), (std::vector<std::string>{"SetSoftstickSpeed 0 1 0"}));
  EXPECT_TRUE(Shown(W().FahrPanel));
  // The touch design only switches the mode; its own pages clear the flag.
  TouchUiActive = true;
  W().SoftstickBtnClick();
  W().SoftstickBtnClick();
  EXPECT_EQ(side.Take(), (std::vector<std::string>{"SetState 1", "SetSoftstickSpeed 0 0 0", "SetSoftstickSpeed 0 1 0"}));
  // Under the touch design the same three calls are sent, but the second click leaves
  // SoftstickPageOpen at 1.
  EXPECT_EQ(W().SoftstickPageOpen, 1);
}

TEST_F(LeftPanelPages, RefusedWhileTheAxesMoveAndDuringTheEmergencyStop) {
  AxesMoving = 1;
  // While the axes move, every page click is refused silently: the jog panel stays and no error is
  // set.
  for (const Page& p : kPages) (W().*p.click)();
  EXPECT_TRUE(Shown(W().FahrPanel));
  EXPECT_EQ(ControllerErrorNo, 0);
  AxesMoving = 0;
  MachineLocked = 1;
  for (int k = 1; k < kPageCount; ++k) {
    ControllerErrorNo = 0;
    (W().*kPages[k].click)();
    // During the emergency stop, each page but the jog page is refused with error 14.
    EXPECT_EQ(ControllerErrorNo, 14) << kPages[k].name;
    EXPECT_TRUE(Shown(W().FahrPanel)) << kPages[k].name;
  }
  // The jog page is the way back and stays open to it.
  ControllerErrorNo = 0;
  W().bLeftManuellClick();
  EXPECT_EQ(ControllerErrorNo, 0);
  EXPECT_TRUE(errors.empty());
}

// The rows show that the block needs the probe input and the tool probe, that the probe plate
// needs all three, and that the edge finder needs the probe input alone.
TEST_F(LeftPanelPages, GoToZeroStripBackToRestingByProbeSettings) {
  struct Case {
    bool probe, toolProbe, plate;
    bool block, plateEnabled, edgeEnabled;
  } const cases[] = {
      {true, true, true, true, true, true},
      {true, true, false, true, false, true},
      {true, false, true, false, false, true},
      {false, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    ProbeInputAvailable = c.probe;
    Offer(c.plate, c.toolProbe);
    // The lit X image is shown and the plain one hidden first, so that the reset is seen putting
    // the strip back to rest.
    W().bFahrenXEnabled->show();
    W().bFahrenX->hide();
    W().ResetGoToZeroButtons();
    EXPECT_TRUE(Shown(W().bFahrenX));
    EXPECT_FALSE(Shown(W().bFahrenXEnabled));
    EXPECT_EQ(Shown(W().bFahrenBlk), c.block) << c.probe << c.toolProbe << c.plate;
    EXPECT_EQ(W().bAbtastPlatte->isEnabled(), c.plateEnabled) << c.probe << c.toolProbe << c.plate;
    EXPECT_EQ(W().KantenTasterBtn->isEnabled(), c.edgeEnabled);
  }
  W().bFahren4->hide();
  FourthAxisOn = 1;
  // With the fourth axis on, the reset shows its go-to button too.
  W().ResetGoToZeroButtons();
  EXPECT_TRUE(Shown(W().bFahren4));
}

TEST_F(LeftPanelPages, UnitAndAxisCaptions) {
  // The captions are read from text table 4 by id, so a check compares against the current
  // language's texts.
  auto text = [](int id) { return QString::fromStdString(GetText(4, id)); };
  struct Case {
    int32_t einh, speed, length;
  } const cases[] = {{0, 82, 81}, {1, 83, 81}, {2, 85, 84}};
  for (const Case& c : cases) {
    ParamTable[P::EINH].value = c.einh;
    W().ApplyPanelUnitLabels();
    for (QLabel* l : {W().Label20, W().Label37}) EXPECT_EQ(l->text(), text(c.speed)) << c.einh;
    for (QLabel* l : {W().Label14, W().Label9, W().Label10, W().Label27, W().Label35})
      EXPECT_EQ(l->text(), text(c.length)) << c.einh;
  }
  ParamTable[P::EINH].value = 7;  // unknown: the captions stay
  W().ApplyPanelUnitLabels();
  // EINH 7 matches no row, so Label20 keeps the id 85 text left by EINH 2.
  EXPECT_EQ(W().Label20->text(), text(85));

  EXPECT_EQ(W().Label5->text(), "Z-");
  ParamTable[P::ZTINVERT].value = 1;
  FourthAxisOn = 1;
  ParamTable[P::X4PROG].value = 3;
  W().ApplyPanelUnitLabels();
  // ZTINVERT swaps the Z captions, so Label5 reads Z+ and Label6 reads Z-.
  EXPECT_EQ(W().Label5->text(), "Z+");
  EXPECT_EQ(W().Label6->text(), "Z-");
  EXPECT_EQ(W().lManuellAchsbezeichnungAchse4->text(), "A");
  EXPECT_EQ(W().lManuellAchsbezeichnungPlusAchse4->text(), "A+");
  EXPECT_EQ(W().lManuellAchsbezeichnungMinusAchse4->text(), "A-");
  EXPECT_EQ(W().Label26->text(), "A");
  EXPECT_EQ(W().LeftJobPanelAchse4Text->text(), "A");
  // Axis kind 3 gives A captions everywhere and a degree sign as the fourth axis's length unit.
  EXPECT_EQ(W().Label27->text(), QString::fromUtf8("° "));
  // E names the axis on the position strips only; an unknown kind writes U there and no jog labels.
  ParamTable[P::X4PROG].value = 6;
  W().ApplyPanelUnitLabels();
  EXPECT_EQ(W().Label26->text(), "E");
  EXPECT_EQ(W().lManuellAchsbezeichnungPlusAchse4->text(), "E+");
  ParamTable[P::X4PROG].value = 9;
  W().ApplyPanelUnitLabels();
  // Kind 9 writes U on the position strip, while the jog captions keep the E+ left by kind 6.
  EXPECT_EQ(W().Label26->text(), "U");
  EXPECT_EQ(W().lManuellAchsbezeichnungPlusAchse4->text(), "E+");
}

// The switch changes LEFTP; the heartbeat shows or hides the panel once from it.
TEST_F(LeftPanelPages, PanelSwitchGoesThroughTheSettingAndTheHeartbeat) {
  ParamTable[P::LEFTP].value = ParamTable[P::LEFTP].editValue = 1;
  W().pLeft->show();
  // The click writes 0 to both the value and the edit value of LEFTP but does not hide the panel
  // itself.
  W().bLeftPanelBtn->click();
  EXPECT_EQ(ParamTable[P::LEFTP].value, 0);
  EXPECT_EQ(ParamTable[P::LEFTP].editValue, 0);
  EXPECT_TRUE(W().pLeft->isVisibleTo(&W()));
  // The first heartbeat hides the panel and clears LeftPanelShown.
  W().SystemTimerTimer();
  EXPECT_FALSE(W().pLeft->isVisibleTo(&W()));
  EXPECT_EQ(LeftPanelShown, 0);
  W().SystemTimerTimer();
  // A second heartbeat with LEFTP still 0 keeps the panel hidden.
  EXPECT_FALSE(W().pLeft->isVisibleTo(&W()));
  W().bLeftPanelBtn->click();
  W().SystemTimerTimer();
  // A click and one heartbeat bring the panel back and set LeftPanelShown.
  EXPECT_TRUE(W().pLeft->isVisibleTo(&W()));
  EXPECT_EQ(LeftPanelShown, 1);
}

}  // namespace
