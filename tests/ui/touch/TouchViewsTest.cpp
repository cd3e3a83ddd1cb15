// The touch window's views, menu bar and graphic placement.
#include <QAction>

#include "components/ColorBut.h"
#include "components/PanelButton.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/touch/SplitView.h"
#include "ui/touch/TouchColours.h"

namespace {

// Each test starts from a touch window built at its design size, so the literal rectangles below
// (left 40, top 96, width 1062, height 540) hold. The helpers judge a colour button by its face
// and its caption colour together.
class TouchViews : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    // The base SetUp runs first and the window is built after it, so every pixel expectation
    // refers to the design-size form.
    MakeTouchAtDesignSize();
  }
  // Finds the control by object name and casts it to TColorBut. The callers pass only names of
  // colour buttons.
  TColorBut* But(const char* name) const { return qobject_cast<TColorBut*>(touch->Control(name)); }
  // The selected state needs the active tab colour and a white caption. Checking both catches a
  // button whose face changed while its caption did not.
  bool Selected(const char* name) const {
    return But(name)->Color() == ActiveTabColour && FontColour(But(name)) == QColor(Qt::white);
  }
  // The idle state of a view or menu button is a silver face with a black caption.
  bool Silver(const char* name) const {
    return But(name)->Color() == kSilverButton && FontColour(But(name)) == QColor(Qt::black);
  }
};

// PlaceGraphicPanel(show, left, width, height) has no top argument, so the frame always lands at y
// 96. The requested width and height size the drawing surface. In the graphic view, the frame and
// the function column grow by the readout height.
TEST_F(TouchViews, GraphicPlacementFollowsTheSelectedView) {
  TFNewQuorvex& t = *touch;
  // The readout height is read before any view switch, because the graphic view adds exactly this
  // amount below the drawing surface.
  const int readout = t.pPosPanel->height();
  // Overview: the frame gets exactly the height.
  t.PlaceGraphicPanel(true, 60, 500, 300);
  EXPECT_EQ(t.pGrafiShow->geometry(), QRect(60, 96, 500, 300));
  EXPECT_EQ(t.pGrafik->size(), QSize(500, 300));
  EXPECT_EQ(t.pGrafikFunk->height(), 300);
  // Graphic view: room for the readout under the drawing surface.
  t.cbGrafikClick();
  t.PlaceGraphicPanel(true, 60, 500, 300);
  // Worked case: for a requested height of 300, the frame becomes 300 + readout. pGrafik keeps
  // 500×300.
  EXPECT_EQ(t.pGrafiShow->height(), 300 + readout);
  EXPECT_EQ(t.pGrafik->size(), QSize(500, 300));
  EXPECT_EQ(t.pGrafikFunk->height(), 300 + readout);
  EXPECT_FALSE(t.pGrafiShow->isHidden());
  // Hidden: the size still applies and the menu window comes to the front.
  t.pMenueWindow->show();
  // A hidden placement still moves the frame to x 80 and resizes pGrafik to 400×200. Only the
  // visibility differs.
  t.PlaceGraphicPanel(false, 80, 400, 200);
  EXPECT_TRUE(t.pGrafiShow->isHidden());
  EXPECT_EQ(t.pGrafik->size(), QSize(400, 200));
  EXPECT_EQ(t.pGrafiShow->x(), 80);
  const QObjectList& siblings = t.children();
  // children() keeps siblings in stacking order with the topmost last. The menu window's higher
  // index shows it was raised above the graphic frame.
  EXPECT_GT(siblings.indexOf(t.pMenueWindow), siblings.indexOf(t.pGrafiShow));
}

// MenuArea is fixed when the window is built, and later resizing of the menu window leaves it
// alone. MenuWindowPlace reads the menu window's current size, while BesideDialogPlace and
// HiddenPlace derive their values from the recorded area and the menu placement.
TEST_F(TouchViews, TheMenuAreaIsRecordedOnceAndTheRectanglesDeriveFromIt) {
  TFNewQuorvex& t = *touch;
  // Beside the side-panel opener, widened by it, above the position strip.
  EXPECT_EQ(t.MenuArea, QRect(40, 96, 1062, 600 - 60));
  // The positions strip sits at the bottom of the menu window: y 540 = 600 − 60.
  EXPECT_EQ(t.pMenuePositions->geometry(), QRect(0, 540, 1062, 60));
  t.pMenueWindow->resize(700, 400);
  EXPECT_EQ(t.MenuArea, QRect(40, 96, 1062, 540));

  const auto menu = t.MenuWindowPlace();
  EXPECT_TRUE(menu.show);
  // After the resize to 700×400, the menu placement uses the live size: width 700, height 400 − 60
  // = 340, left still 40.
  EXPECT_EQ(std::tuple(menu.left, menu.width, menu.height), std::tuple(40, 700, 400 - 60));
  // Traced: left 40 + 300 = 340, width 1062 − 300 = 762. The height stays at the recorded 540,
  // unaffected by the resize.
  const auto beside = t.BesideDialogPlace(40, 300);
  EXPECT_TRUE(beside.show);
  EXPECT_EQ(std::tuple(beside.left, beside.width, beside.height), std::tuple(340, 1062 - 300, 540));
  const auto hidden = t.HiddenPlace();
  EXPECT_FALSE(hidden.show);
  // The hidden placement copies the menu placement's geometry and differs only in show.
  EXPECT_EQ(std::tuple(hidden.left, hidden.width, hidden.height), std::tuple(menu.left, menu.width, menu.height));
}

TEST_F(TouchViews, TheMenuAreaIsScaledWithTheForm) {
  // The old window is dropped before the monitor size changes, so MakeTouch builds a new form
  // under the 1920×1200 size.
  touch.reset();
  MonitorWidth = 1920;
  MonitorHeight = 1200;
  TFNewQuorvex& t = MakeTouch();
  // At the larger size, the same relations as at design size must hold, only with scaled values.
  // The width must exceed the design width of 1062.
  EXPECT_EQ(t.MenuArea.left(), t.pOpenManuell->width());
  EXPECT_EQ(t.MenuArea.width(), t.pMenueWindow->width());
  EXPECT_EQ(t.MenuArea.height(), t.pMenueWindow->height() - t.pMenuePositions->height());
  EXPECT_GT(t.MenuArea.width(), 1062);
}

TEST_F(TouchViews, ViewButtonsColourThemselvesAndLayOutTheirView) {
  TFNewQuorvex& t = *touch;
  EXPECT_TRUE(Selected("cbMain"));
  EXPECT_TRUE(Silver("cbGrafik"));
  EXPECT_TRUE(Silver("cbMainMenue"));

  t.cbGrafikClick();
  EXPECT_TRUE(Silver("cbMain"));
  EXPECT_TRUE(Selected("cbGrafik"));
  // MainView is 1 for the graphic view and 0 for the overview.
  EXPECT_EQ(t.MainView, 1);
  EXPECT_TRUE(t.GraphicPageShown);
  EXPECT_FALSE(t.pPosPanel->isHidden());
  EXPECT_EQ(t.pGrafiShow->x(), t.pOpenManuell->width());
  // The graphic frame reaches from its top down to the top of pBetriebsarten.
  EXPECT_EQ(t.pGrafiShow->height(), t.Control("pBetriebsarten")->y() - t.pGrafiShow->y());
  // The drawing surface ends where the readout begins. This is why a shown graphic frame is the
  // readout's height taller than pGrafik.
  EXPECT_EQ(t.pGrafik->height(), t.pPosPanel->y());

  // A running job is set before the menu is opened, so leaving the menu afterwards shows the grey
  // state.
  classic->JobRunning = 1;
  t.cbMainMenueClick();
  EXPECT_TRUE(Selected("cbMainMenue"));
  EXPECT_TRUE(Silver("cbMain"));
  EXPECT_TRUE(Silver("cbGrafik"));
  EXPECT_FALSE(t.pMenueWindow->isHidden());
  EXPECT_FALSE(t.MenuePanel->isHidden());
  EXPECT_TRUE(t.pPosPanel->isHidden());
  EXPECT_FALSE(t.GraphicPageShown);
  // In the menu view, the graphic frame takes the menu area: left 40, top 96, the menu window's
  // width and the area height of 540.
  EXPECT_EQ(t.pGrafiShow->geometry(), QRect(40, 96, t.pMenueWindow->width(), 540));

  // While a job runs the menu button is grey when another view is chosen.
  t.cbMainClick();
  EXPECT_TRUE(Selected("cbMain"));
  EXPECT_EQ(But("cbMainMenue")->Color(), kGreyButton);
  EXPECT_EQ(FontColour(But("cbMainMenue")), QColor(Qt::black));
  EXPECT_TRUE(t.pMenueWindow->isHidden());
  EXPECT_EQ(t.MainView, 0);
  // Back in the overview, the frame returns to the stored GraphicPanelLeft, GraphicPanelWidth and
  // GraphicPanelHeight.
  EXPECT_EQ(t.pGrafiShow->geometry(), QRect(t.GraphicPanelLeft, 96, t.GraphicPanelWidth, t.GraphicPanelHeight));
}

TEST_F(TouchViews, GraphicAndMenuRefuseWhileTheSidePanelIsOpenOrLocked) {
  TFNewQuorvex& t = *touch;
  // An open side panel makes both clicks do nothing. The overview stays selected and the menu
  // window stays hidden.
  t.svManuell->SetOpened(true);
  t.cbGrafikClick();
  t.cbMainMenueClick();
  EXPECT_TRUE(Selected("cbMain"));
  EXPECT_TRUE(Silver("cbGrafik"));
  EXPECT_TRUE(Silver("cbMainMenue"));
  EXPECT_TRUE(t.pMenueWindow->isHidden());

  t.svManuell->SetOpened(false);
  // A visible lock picture blocks the menu even while the side panel is closed.
  Im("ImageManuellPanelLocked")->show();
  t.cbMainMenueClick();
  EXPECT_TRUE(Silver("cbMainMenue"));
  EXPECT_TRUE(t.pMenueWindow->isHidden());
}

TEST_F(TouchViews, MenuBarButtonsAreARadioGroupAndTwoAskForTheUserLevel) {
  TFNewQuorvex& t = *touch;
  t.cbMainMenueClick();
  struct Case {
    const char* button;
    const char* page;
    // Each case holds a pointer to its click handler, so one loop can press every menu bar button.
    void (TFNewQuorvex::*click)();
  };
  const Case cases[] = {{"cbDatei", "pDatei", &TFNewQuorvex::cbDateiClick},
                        {"cbFahren", "pFahren", &TFNewQuorvex::cbFahrenClick},
                        {"cbParameter", "pParameter", &TFNewQuorvex::cbParameterClick},
                        {"cbSonderfunktionen", "pSonderfunktionen", &TFNewQuorvex::cbSonderfunktionenClick},
                        {"cbHilfe", "pHilfe", &TFNewQuorvex::cbHilfeClick}};
  for (const Case& c : cases) {
    (t.*c.click)();
    for (const Case& other : cases) {
      // Identity is compared by address within the array. After each click, exactly one button is
      // selected and exactly one page is shown.
      EXPECT_EQ(Selected(other.button), &other == &c) << c.button << " / " << other.button;
      EXPECT_EQ(Shown(other.page), &other == &c) << c.button << " / " << other.page;
    }
    // mapTo turns the button's origin into window coordinates, because the button sits inside the
    // menu bar. The page's left edge must line up with it.
    EXPECT_EQ(t.Control(c.page)->x(), But(c.button)->mapTo(&t, QPoint(0, 0)).x()) << c.button;
  }

  // At operator level with user levels on, Parameter and Sonderfunktionen ask question 37 and
  // change nothing; the others still work.
  QuestionAnswers answers;
  UserLevelsOn = 1;
  // Level 0 with user levels switched on is the operator level named above.
  CurrentUserLevel = 0;
  t.cbHilfeClick();
  t.cbParameterClick();
  t.cbSonderfunktionenClick();
  // Two denied clicks give two entries of 37. The Hilfe click asks nothing.
  EXPECT_EQ(answers.asked, (std::vector<int32_t>{37, 37}));
  EXPECT_TRUE(Selected("cbHilfe"));
  EXPECT_TRUE(Silver("cbParameter"));
  EXPECT_TRUE(Silver("cbSonderfunktionen"));
  EXPECT_TRUE(Shown("pHilfe"));
  EXPECT_FALSE(Shown("pParameter"));
  CurrentUserLevel = 1;
  t.cbParameterClick();
  EXPECT_TRUE(Selected("cbParameter"));
  // At level 1, Parameter opens without asking again, so the count stays at 2.
  EXPECT_EQ(answers.asked.size(), 2u);
}

TEST_F(TouchViews, RefreshMainViewReturnsToTheLastViewAndLaysTheGraphicOutAgain) {
  TFNewQuorvex& t = *touch;
  t.cbGrafikClick();
  // A dialog moved the graphic; the graphic view's layout is laid out again.
  t.PlaceGraphicPanel(t.BesideDialogPlace(t.MenuArea.left(), 400));
  t.cbMainMenueClick();
  t.RefreshMainView();
  EXPECT_TRUE(Selected("cbGrafik"));
  EXPECT_TRUE(t.pMenueWindow->isHidden());
  // After RefreshMainView, the frame and surface match a fresh graphic switch again, not the
  // dialog placement.
  EXPECT_EQ(t.pGrafiShow->x(), t.pOpenManuell->width());
  EXPECT_EQ(t.pGrafik->height(), t.pPosPanel->y());

  t.cbMainClick();
  t.cbMainMenueClick();
  // From the overview, the refresh also closes the menu and reselects the overview.
  t.RefreshMainView();
  EXPECT_TRUE(Selected("cbMain"));
  EXPECT_TRUE(t.pMenueWindow->isHidden());
}

TEST_F(TouchViews, LeavingForTheOverviewOrMenuSwitchesTheMoveGridOff) {
  // Both the overview handler and the menu handler are checked with the same expectations.
  for (void (TFNewQuorvex::*click)() : {&TFNewQuorvex::cbMainClick, &TFNewQuorvex::cbMainMenueClick}) {
    classic->GridMoveMode = 1;
    (touch.get()->*click)();
    EXPECT_EQ(classic->GridMoveMode, 0);
    // Both move-grid pictures are hidden, the on picture as well as the off picture.
    EXPECT_TRUE(Im("imMoveGitterOff")->isHidden());
    EXPECT_TRUE(Im("imMoveGitterOn")->isHidden());
  }
}

TEST_F(TouchViews, TheMovePageEnablesItsStartButtonsByTheJob) {
  TFNewQuorvex& t = *touch;
  t.cbMainMenueClick();
  // The final false checks that the start buttons are disabled again, not merely left enabled from
  // before.
  for (bool loaded : {false, true, false}) {
    classic->JobLoaded = loaded;
    t.cbFahrenClick();
    for (const char* b : {"bStart", "bStartAb", "bStartEinzelSchritt"})
      EXPECT_EQ(t.Control(b)->isEnabled(), loaded) << b;
    // On every opening, the move page's top is aligned with LBNCFile's top.
    EXPECT_EQ(t.Control("pFahren")->y(), t.Control("LBNCFile")->y());
  }
}

TEST_F(TouchViews, TheParameterPageLosesTheBasicSettingsButtonWithBasicSet) {
  TFNewQuorvex& t = *touch;
  t.cbMainMenueClick();
  // The button's height is read before the first click. BASICSET 1 shortens pParameter by exactly
  // this amount.
  const int basic = t.Control("bGrundEinstellungenAnzeigen")->height();
  // Two rounds show the shortening does not pile up. A second pass with BASICSET 1 still gives
  // ParameterPanelHeight − basic, not minus twice that.
  for (int round = 0; round < 2; ++round)
    for (int32_t basicSet : {1, 0}) {
      ParamTable[P::BASICSET].value = basicSet;
      t.pbParameterClick();
      EXPECT_EQ(t.pParameter->height(), t.ParameterPanelHeight - (basicSet ? basic : 0)) << basicSet;
      EXPECT_EQ(Shown("bGrundEinstellungenAnzeigen"), basicSet == 0);
    }
}

TEST_F(TouchViews, PagesCopyTheClassicMenuItemsEachTimeAndNeverWriteThemBack) {
  TFNewQuorvex& t = *touch;
  struct Visible {
    QAction* item;
    const char* button;
  };
  // For these items, the menu item's visibility decides whether the page button is shown.
  const Visible visible[] = {{classic->MaschineSichern, "bProfilSichern"},
                             {classic->MaschineLadenSelektiv, "bProfilSichernSelektiv"},
                             {classic->MaschineLaden, "bProfilLaden"},
                             {classic->ParamSichernals, "bParameterSichernAls"},
                             {classic->Laden1, "bParameterLaden"}};
  // For these items, the menu item's enabled state decides the page button's enabled state.
  const Visible enabled[] = {{classic->Motortest1, "bMotorTest"},      {classic->N2DCAM1, "b2DCAM"},
                             {classic->Laserschneidtest1, "bLaserSchneidTest"},
                             {classic->Lasertest1, "bLaserGraustufenTest"}, {classic->Steuerung1, "bSteuerung"},
                             {classic->rehoming, "bPositionPruefen"},  {classic->paramreset, "bAuslieferungszustand"},
                             {classic->teachin, "bTeachIn"}};
  t.cbMainMenueClick();
  for (bool on : {false, true}) {
    // The classic items are set first. Opening the page afterwards must copy their current state
    // each time.
    for (const Visible& v : visible) v.item->setVisible(on);
    for (const Visible& v : enabled) v.item->setEnabled(on);
    t.pbParameterClick();
    for (const Visible& v : visible) EXPECT_EQ(Shown(v.button), on) << v.button;
    t.pbSonderfunktionenClick();
    // An item without a handler stays disabled in the classic menu; the page follows the item.
    for (const Visible& v : enabled) EXPECT_EQ(t.Control(v.button)->isEnabled(), v.item->isEnabled()) << v.button;
    // bAuslieferungszustand is checked against on directly, because its classic item keeps the
    // state set above.
    EXPECT_EQ(t.Control("bAuslieferungszustand")->isEnabled(), on);
    // The page never writes back.
    const bool reset = classic->paramreset->isEnabled();
    t.Control("bProfilLaden")->setVisible(!on);
    t.Control("bAuslieferungszustand")->setEnabled(!on);
    t.pbParameterClick();
    EXPECT_EQ(classic->MaschineLaden->isVisible(), on);
    EXPECT_EQ(classic->paramreset->isEnabled(), reset);
  }
}

TEST_F(TouchViews, APinnedSidePanelBlocksTheOverviewAndGraphicSwitches) {
  TFNewQuorvex& t = *touch;
  t.cbGrafikClick();
  Im("ImageManuellPanelLocked")->show();
  // With the lock shown, pbMainClick does nothing. The graphic view stays (MainView 1) and
  // LBNCFile stays hidden.
  t.pbMainClick();
  EXPECT_EQ(t.MainView, 1);
  EXPECT_FALSE(Shown("LBNCFile"));
  Im("ImageManuellPanelLocked")->hide();
  t.pbMainClick();
  Im("ImageManuellPanelLocked")->show();
  // The same lock blocks the way back to the graphic view, so MainView stays 0.
  t.pbGrafikClick();
  EXPECT_EQ(t.MainView, 0);
  EXPECT_TRUE(Shown("LBNCFile"));
}

TEST_F(TouchViews, TheGraphicLayoutFillsTheWindowBetweenTheColumnsOnce) {
  TFNewQuorvex& t = *touch;
  const int moveHeight = t.Control("pFahren")->height();
  classic->JobLoaded = 1;
  t.cbGrafikClick();
  EXPECT_TRUE(t.GraphicPageShown);
  // The frame's width is the window width minus the right button column, the side-panel opener and
  // the function column.
  EXPECT_EQ(t.pGrafiShow->width(), t.width() - t.pButtonsRight->width() - t.pOpenManuell->width() - t.pGrafikFunk->width());
  EXPECT_EQ(t.pGrafik->width(), t.pGrafiShow->width());
  EXPECT_EQ(t.pGrafikFunk->height(), t.pGrafiShow->height());
  EXPECT_EQ(t.pGrafiShow->x(), t.Control("LBNCFile")->x());
  // The graphic layout leaves the move page's height as it was before the switch.
  EXPECT_EQ(t.Control("pFahren")->height(), moveHeight);
  EXPECT_FALSE(Shown("pJobFortschritt"));
  EXPECT_TRUE(Shown("pGrafikColorMenue"));
  for (const char* hidden : {"LBNCFile", "pGxxButtons", "pVorschubSpindel", "MenuePanel"}) EXPECT_FALSE(Shown(hidden));
  EXPECT_EQ(t.MainView, 1);
  // A second switch keeps the layout and leaves the legend alone.
  t.pGrafiShow->resize(300, 200);
  t.pGrafikColorMenue->hide();
  t.pGxxButtons->show();
  t.cbGrafikClick();
  EXPECT_EQ(t.pGrafiShow->size(), QSize(300, 200));
  EXPECT_FALSE(Shown("pGrafikColorMenue"));
  // pGxxButtons is hidden again and pPosPanel shown, so the hiding and showing run on every switch
  // even though the layout does not.
  EXPECT_FALSE(Shown("pGxxButtons"));
  EXPECT_TRUE(Shown("pPosPanel"));
}

TEST_F(TouchViews, TheOverviewShowsTheJobLineWhileAJobRunsOrAfterThePause) {
  TFNewQuorvex& t = *touch;
  struct Case {
    bool running, paused, shown;
  };
  // The job line is shown for a running job, or for a pause without a running job. It stays hidden
  // when neither holds.
  for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
    // Hiding the line first makes each case prove that the click itself showed it.
    t.pJobFortschritt->hide();
    classic->JobRunning = c.running;
    t.PausePressed = c.paused;
    t.pbMainClick();
    EXPECT_EQ(Shown("pJobFortschritt"), c.shown) << c.running << c.paused;
    EXPECT_EQ(t.MainView, 0);
    EXPECT_FALSE(t.GraphicPageShown);
    EXPECT_TRUE(Shown("LBNCFile"));
    EXPECT_TRUE(Shown("pGxxButtons"));
  }
  // The menu view does not change the main view.
  t.pbMainMenueClick();
  // The menu handler hides the overview's LBNCFile but keeps MainView at 0.
  EXPECT_EQ(t.MainView, 0);
  EXPECT_FALSE(Shown("LBNCFile"));
}

TEST_F(TouchViews, EachHandlerMarksItsHiddenPanelButton) {
  TFNewQuorvex& t = *touch;
  auto colour = [&](const char* name) { return qobject_cast<TPanelButton*>(t.Control(name))->PanelColor(); };
  t.pbGrafikClick();
  // A handler colours its own panel button green (0, 255, 0) and the others of its group silver
  // (0xC0, 0xC0, 0xC0).
  EXPECT_EQ(colour("pbGrafik"), QColor(0, 255, 0));
  EXPECT_EQ(colour("pbMain"), QColor(0xC0, 0xC0, 0xC0));
  t.pbMainMenueClick();
  t.pbHilfeClick();
  EXPECT_EQ(colour("pbHilfe"), QColor(0, 255, 0));
  EXPECT_EQ(colour("pbDatei"), QColor(0xC0, 0xC0, 0xC0));
  // pbMainMenue stays green after pbHilfeClick, so the menu bar's buttons are coloured apart from
  // the view buttons.
  EXPECT_EQ(colour("pbMainMenue"), QColor(0, 255, 0));
  // All five panel buttons stay hidden. The handlers set their colours without showing them.
  for (const char* b : {"pbMain", "pbGrafik", "pbMainMenue", "pbDatei", "pbHilfe"}) EXPECT_FALSE(Shown(b)) << b;
}

}  // namespace
