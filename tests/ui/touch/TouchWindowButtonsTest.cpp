// Help, the display timers, the pointer's return and minimise of the touch window.
#include <fstream>

#include "app/CursorPosition.h"
#include "app/DocumentOpen.h"
#include "core/host/ReceiveState.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/manual/ManuellPanel.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/touch/SplitView.h"

namespace {

class TouchWindowButtons : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    // The trailing slash lets PdfDir plus a bare file name form a full path.
    PdfDir += "/";
    MakeTouch();
    // Opening a document is replaced by recording its path, so help clicks can be checked without
    // starting a viewer.
    SetDocumentOpener([this](const std::string& path) { opened.push_back(path); });
  }
  void TearDown() override {
    // Both hooks are cleared before the base TearDown, so later tests do not write into this
    // fixture's opened list.
    SetDocumentOpener(nullptr);
    SetCursorMover(nullptr);
    TouchWindowTest::TearDown();
  }
  // Creates a small file starting with the PDF signature, so the help lookup finds a file at that
  // path.
  static void Touch(const std::string& path) { std::ofstream(path) << "%PDF"; }
  std::vector<std::string> opened;
};

TEST_F(TouchWindowButtons, HelpNamesFollowTheSidePanelPage) {
  TFNewQuorvex& t = *touch;
  struct Case {
    bool panelOpen;
    uint8_t TFNewQuorvex::*page;  // nullptr: no page flag
    bool handwheel, zeroGroup;
    const char* picture;
    const char* f1Key;
  };
  const Case cases[] = {
      {false, nullptr, false, true, "10200a.pdf", "10200a.pdf"},
      {true, nullptr, false, false, "10201T.pdf", "10201T.pdf"},
      {true, &TFNewQuorvex::TargetedMovePageShown, false, true, "10201Ta.pdf", "10201Ta.pdf"},
      {true, &TFNewQuorvex::SoftstickPageShown, false, false, "10201Tb.pdf", "10201Tb.pdf"},
      {true, &TFNewQuorvex::EdgeFinderPageShown, false, false, "10201Tc.pdf", "10201Tc.pdf"},
      {true, nullptr, true, true, "10201Td.pdf", "10201Td.pdf"},
      {true, &TFNewQuorvex::ProbePlatePageShown, false, true, "10201Te.pdf", "10201Te.pdf"},
      // Only the key has the zero-point group's page.
      {true, nullptr, false, true, "10201T.pdf", "10200Tf.pdf"},
  };
  // The handwheel case is driven through this TManuellPanel's HandradPanel visibility.
  TManuellPanel manual;
  for (const Case& c : cases) {
    t.svManuell->SetOpened(c.panelOpen);
    // All four page flags are cleared before each case, so at most one flag is set.
    t.TargetedMovePageShown = t.SoftstickPageShown = t.EdgeFinderPageShown = t.ProbePlatePageShown = 0;
    // The pointer to member sets the case's page flag, if the case has one.
    if (c.page) t.*c.page = 1;
    manual.HandradPanel->setVisible(c.handwheel);
    t.Control("gbNullpunktEinstellung")->setVisible(c.zeroGroup);
    EXPECT_EQ(t.HelpFileName(false), PdfDir + c.picture) << c.picture;
    // HelpFileName(true) is the F1 name. The last case shows it can differ from the picture name:
    // 10201T.pdf for the picture, 10200Tf.pdf for the key, when the panel is open and the
    // zero-point group is shown.
    EXPECT_EQ(t.HelpFileName(true), PdfDir + c.f1Key) << c.f1Key;
  }
}

TEST_F(TouchWindowButtons, HelpFallsBackToTheManualAndThenAsks) {
  TFNewQuorvex& t = *touch;
  QuestionAnswers answers;
  // Setting ExeDir to PdfDir puts the manual and the context help file in the same folder.
  ExeDir = PdfDir;
  classic->ManualFileName = "Quorvex_V4 Manual.pdf";
  const std::string context = PdfDir + "10200a.pdf", manual = ExeDir + "Quorvex_V4 Manual.pdf";

  t.ImageHelpClick();  // neither file
  EXPECT_TRUE(opened.empty());
  // With no file present, nothing is opened and question 17 is asked once.
  EXPECT_EQ(answers.asked, std::vector<int32_t>{17});

  Touch(manual);
  t.ImageHelpClick();
  Touch(context);
  t.ImageHelpClick();
  // With only the manual present, the manual opens. Once the context file exists, it is preferred,
  // so the record reads manual first, then context.
  EXPECT_EQ(opened, (std::vector<std::string>{manual, context}));
  EXPECT_EQ(answers.asked.size(), 1u);
}

TEST_F(TouchWindowButtons, TheLanguageChoosesTheHelpFolderAndManual) {
  for (int32_t tx : {0, 2}) {
    touch.reset();
    // Both windows are dropped, so the classic window is constructed again after TX changes.
    classic.reset();
    ParamTable[P::TX].value = tx;
    classic = std::make_unique<TQuorvex>();
    // TX 0 gives the PDFG/ folder and the Handbuch manual, and TX 2 gives PDFE/ and the Manual
    // file.
    EXPECT_EQ(PdfDir, ExeDir + (tx == 0 ? "PDFG/" : "PDFE/"));
    EXPECT_EQ(classic->ManualFileName.toStdString(), tx == 0 ? "Quorvex_V4 Handbuch.pdf" : "Quorvex_V4 Manual.pdf");
  }
}

TEST_F(TouchWindowButtons, ThePointerReturnsOnTheThirdTickOncePerArming) {
  TFNewQuorvex& t = *touch;
  std::vector<QPoint> moves;
  // Pointer moves are recorded instead of performed.
  SetCursorMover([&](int x, int y) { moves.emplace_back(x, y); });
  t.SavedCursorPos = QPoint(321, 123);
  t.CursorRestorePending = 1;
  t.SetSursorBack->SetEnabled(true);
  t.SetSursorBackTimer();
  t.SetSursorBackTimer();
  // Two ticks do nothing yet.
  EXPECT_TRUE(moves.empty());
  t.SetSursorBackTimer();
  // The third tick moves the pointer to the saved 321,123, then stops the timer and clears the
  // pending flag.
  EXPECT_EQ(moves, std::vector<QPoint>{QPoint(321, 123)});
  EXPECT_FALSE(t.SetSursorBack->Enabled());
  EXPECT_FALSE(t.CursorRestorePending);
  // Another run of ticks finds nothing to restore and only stops the timer.
  t.SetSursorBack->SetEnabled(true);
  // Without a pending restore, three ticks move nothing and the timer switches itself off.
  for (int i = 0; i < 3; ++i) t.SetSursorBackTimer();
  EXPECT_EQ(moves.size(), 1u);
  EXPECT_FALSE(t.SetSursorBack->Enabled());
}

TEST_F(TouchWindowButtons, MinimiseActsOnlyFromTheMaximisedWindow) {
  TFNewQuorvex& t = *touch;
  t.show();
  // A window that is shown but not maximised ignores the button.
  t.ImageMinimizedClick();
  EXPECT_FALSE(t.MinimizedByButton);
  EXPECT_FALSE(t.windowState() & Qt::WindowMinimized);
  t.setWindowState(Qt::WindowMaximized);
  t.ImageMinimizedClick();
  EXPECT_TRUE(t.MinimizedByButton);
  EXPECT_TRUE(t.windowState() & Qt::WindowMinimized);
  // From the maximised state, the click minimises both the touch window and the classic window and
  // sets MinimizedByButton.
  EXPECT_TRUE(classic->windowState() & Qt::WindowMinimized);
}

TEST_F(TouchWindowButtons, TheDisplayTimersRunTheClassicStepsOnceShown) {
  TFNewQuorvex& t = *touch;
  EXPECT_FALSE(t.ShowTimerW1->Enabled());
  EXPECT_FALSE(t.ShowTimerW2->Enabled());
  // Both display timers are off until ShowTouch runs.
  ShowTouch();
  EXPECT_TRUE(t.ShowTimerW1->Enabled());
  EXPECT_TRUE(t.ShowTimerW2->Enabled());
  // A pending controller error is shown once, by whichever timer comes first.
  ErrorBoxesClosed boxes;
  // ErrorBoxesClosed counts the error boxes shown. The touch timer and the classic timer run in
  // turn, yet only one box appears and the error number is cleared to 0.
  ControllerErrorNo = 405;
  t.ShowTimerW2Timer();
  classic->ShowTimerW2Timer();
  t.ShowTimerW2Timer();
  EXPECT_EQ(boxes.count, 1);
  EXPECT_EQ(ControllerErrorNo, 0);
  // The first timer starts a pending job once its counter has passed 10 steps.
  // The start it makes runs on a referenced machine inside its limits: no question.
  MachineHomed = 1;
  ParamTable[P::AC].value = ParamTable[P::MBC].value = 0;
  classic->PendingStart = 1;
  classic->PendingStartTicks = 0;
  // After eleven ticks, the counter reads 11 and the pending start is not checked yet. The twelfth
  // tick, with the counter above 10, starts the job and clears PendingStart.
  for (int i = 0; i < 11; ++i) t.ShowTimerW1Timer();
  EXPECT_EQ(classic->PendingStartTicks, 11);
  t.ShowTimerW1Timer();
  EXPECT_EQ(classic->PendingStart, 0);
}

}  // namespace
