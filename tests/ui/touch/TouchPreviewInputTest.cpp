// The mouse over the touch window's preview: the side panel closed on the way, the menu
// pages hidden by a click in the menu view, and the wheel handed to the classic preview.
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cstring>

#include "core/host/ReceiveState.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/SplitView.h"

namespace {

// Fixture with a homed machine, a touch window at its design size and a manual panel; the panel is
// not opened until a test calls OpenPanel.
class TouchPreviewInput : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    TouchUiActive = true;
    MachineHomed = 1;
    MakeTouchAtDesignSize();
    manual = std::make_unique<TManuellPanel>();
  }
  void TearDown() override {
    manual.reset();
    // TouchUiActive is set back so later tests do not inherit it.
    TouchUiActive = false;
    TouchWindowTest::TearDown();
  }
  void OpenPanel() {
    touch->Panel3Click(touch->Control("pOpenManuell"));
    ASSERT_TRUE(touch->svManuell->Opened());
  }
  void Send(QWidget* to, QEvent::Type type) {
    const QPointF at(40, 40);
    // All mouse events land at (40, 40) in the target; press and move carry the left button as
    // held, the release carries none.
    QMouseEvent e(type, at, to->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(to, &e);
  }
  void Wheel(QWidget* to) {
    // An angle delta of 120 in y is one standard wheel notch upward.
    QWheelEvent e(QPointF(40, 40), to->mapToGlobal(QPointF(40, 40)), QPoint(), QPoint(0, 120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(to, &e);
  }
  std::unique_ptr<TManuellPanel> manual;
};

TEST_F(TouchPreviewInput, EnterAndMoveCloseAnUnpinnedPanelOnly) {
  struct Case {
    const char* name;
    bool pinned, manualMove, closes;
  };
  const Case cases[] = {
      {"unpinned", false, false, true},
      {"pinned", true, false, false},
      {"manual move running", false, true, false},
  };
  // Each event is sent once for every case, so enter and move are each checked pinned, unpinned
  // and during a manual move.
  const std::pair<const char*, std::function<void()>> events[] = {
      {"enter", [this] { QEvent e(QEvent::Enter); QApplication::sendEvent(touch->pGrafik, &e); }},
      {"move", [this] { Send(touch->pGrafik, QEvent::MouseMove); }},
  };
  for (const auto& [event, send] : events)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(event) + ", " + c.name);
      OpenPanel();
      touch->SidePanelPinned = c.pinned;
      touch->ManualMoveActive = c.manualMove;
      classic->PointerLeftPreview = 1;
      send();
      // The panel closes only when it is unpinned and no manual move is running; the open flags of
      // the window and the global must follow.
      EXPECT_EQ(touch->svManuell->Opened(), !c.closes);
      EXPECT_EQ(TouchSidePanelOpen, c.closes ? 0 : 1);
      EXPECT_EQ(touch->SidePanelOpen, c.closes ? 0 : 1);
      if (std::strcmp(event, "enter") == 0) {
        EXPECT_EQ(touch->MouseOverGraphic, 1);
      } else {
        EXPECT_EQ(classic->PointerLeftPreview, 0);
      }
      touch->SidePanelPinned = 0;
      touch->ManualMoveActive = 0;
      // The flags are cleared and an open panel closed, so the next case's OpenPanel starts from a
      // closed panel.
      if (touch->svManuell->Opened()) touch->Panel3Click(touch->Control("ImagePfeilLinks"));
    }
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(touch->pGrafik, &leave);
  // Leaving the graphic clears the hover flag and sets PointerLeftPreview back to 1.
  EXPECT_EQ(touch->MouseOverGraphic, 0);
  EXPECT_EQ(classic->PointerLeftPreview, 1);
}

TEST_F(TouchPreviewInput, AClickInTheMenuViewHidesTheOpenMenuPage) {
  touch->cbMainMenueClick();
  ASSERT_TRUE(touch->MenuViewActive());
  touch->cbDateiClick();
  ASSERT_TRUE(Shown("pDatei"));
  Send(touch->pMenueWindow, QEvent::MouseButtonPress);
  Send(touch->pMenueWindow, QEvent::MouseButtonRelease);
  EXPECT_FALSE(Shown("pDatei"));
  // Outside the menu view a click on the graphic leaves the pages alone.
  touch->cbMainClick();
  ASSERT_FALSE(touch->MenuViewActive());
  // The page is shown by hand because the menu view is no longer active.
  touch->Control("pDatei")->show();
  Send(touch->pGrafik, QEvent::MouseButtonPress);
  Send(touch->pGrafik, QEvent::MouseButtonRelease);
  EXPECT_TRUE(Shown("pDatei"));
}

TEST_F(TouchPreviewInput, TheWheelReachesTheClassicPreviewWhileTheMouseIsOverTheGraphic) {
  classic->JobLoaded = 1;
  classic->PreviewCursorShown = "C_Arrow";
  touch->MouseOverGraphic = 0;
  Wheel(touch->pGrafik);
  // Before the mouse has entered the graphic, the wheel leaves the classic preview's cursor
  // unchanged.
  EXPECT_STREQ(classic->PreviewCursorShown, "C_Arrow");
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(touch->pGrafik, &enter);
  Wheel(touch->pGrafik);
  // After an Enter, the same wheel event reaches the classic preview and changes its cursor.
  EXPECT_STREQ(classic->PreviewCursorShown, "C_Zoom1");
}

}  // namespace
