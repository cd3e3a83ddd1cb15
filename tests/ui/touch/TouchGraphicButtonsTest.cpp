// The touch window's graphic-function pictures, view buttons and tool-layer colour buttons.
#include "app/CursorPosition.h"
#include "components/ColorBut.h"
#include "core/host/ReceiveState.h"
#include "preview/PreviewFields.h"
#include "settings/ParamKeys.h"
#include "settings/ParamReloadFlagNames.h"
#include "settings/ParamTable.h"
#include "tests/ui/touch/TouchTestSupport.h"

namespace {

// The cursor reader always reports (300, 222), and the mover records moves instead of moving the
// real pointer, so each press can be checked by its recorded moves.
class TouchGraphicButtons : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    MakeTouchAtDesignSize();
    SetCursorReader([](int& x, int& y) { x = 300, y = 222; });
    SetCursorMover([this](int x, int y) { moves.emplace_back(x, y); });
  }
  // Removing the hooks keeps later tests from calling lambdas that capture this fixture.
  void TearDown() override {
    SetCursorReader(nullptr);
    SetCursorMover(nullptr);
    TouchWindowTest::TearDown();
  }
  // A press on the picture, or on its highlighted twin, as the operator makes it.
  void Press(const QString& picture) { Im(picture.toLatin1().constData())->OnClick(Im(picture.toLatin1().constData())); }
  // qobject_cast returns nullptr if the named control is not a TColorBut.
  TColorBut* Button(const QString& name) const { return qobject_cast<TColorBut*>(touch->Control(name)); }
  std::vector<std::pair<int, int>> moves;
};

// gridOff: the press switches grid move mode off, shown by imMoveGitterOff in front and
// imMoveGitterOn hidden. pointerAside: the press moves the pointer beside the graphic. Each
// picture and its "Enabled" twin must act alike.
TEST_F(TouchGraphicButtons, TheMarkedButtonsSwitchTheGridMoveOffFirstAndRotateAndViewMoveThePointerAside) {
  struct Case {
    const char* picture;
    bool gridOff, pointerAside;
  };
  const Case cases[] = {
      {"vollbtn", true, true},   {"sbOrbit", true, false},    {"zoombtn", true, false},   {"cbMove", true, false},
      {"sbDrehenOben", true, true}, {"drehbtn", true, true},  {"ansichtbtn", false, true}, {"sbScale", true, false},
      {"acenterbtn", true, false}, {"a90btn", true, false},   {"a100btn", true, false},   {"movebtn", true, false},
      {"aundobtn", true, false}, {"sbGitter", false, false},  {"sbZAxis", false, false},
  };
  // The aside point is 10 px left of the graphic panel's right edge, shifted by MonitorLeft. y
  // stays at the 222 the reader reports.
  const int asideX = touch->pGrafiShow->x() + touch->pGrafiShow->width() + MonitorLeft - 10;
  for (const Case& c : cases)
    for (const QString& picture : {QString(c.picture), QString(c.picture) + "Enabled"}) {
      SCOPED_TRACE(picture.toStdString());
      // Grid mode, its pictures, the recorded moves and the pending flag are reset on each pass,
      // so every press starts from the same state.
      classic->GridMoveMode = 1;
      Im("imMoveGitterOn")->show();
      Im("imMoveGitterOff")->hide();
      moves.clear();
      touch->CursorRestorePending = 0;
      Press(picture);
      EXPECT_EQ(Shown("imMoveGitterOn"), !c.gridOff);
      EXPECT_EQ(Im("imMoveGitterOff")->InFront(), c.gridOff);
      if (c.pointerAside) {
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0], std::make_pair(asideX, 222));
        // The position read before the move is kept for the later restore.
        EXPECT_EQ(touch->SavedCursorPos, QPoint(300, 222));
      } else {
        EXPECT_TRUE(moves.empty());
      }
      EXPECT_EQ(touch->CursorRestorePending, c.pointerAside ? 1 : 0);
    }
  // The grid and Z-axis buttons leave the classic mode on as well.
  classic->GridMoveMode = 1;
  Press("sbGitter");
  Press("sbZAxis");
  EXPECT_EQ(classic->GridMoveMode, 1);
}

// The classic window's pick rule sets the touch window's twins too, only in the touch interface.
TEST_F(TouchGraphicButtons, ThePickButtonsFollowTheReferenceStateWithTheClassicOnes) {
  // With the touch interface off, an unhomed machine leaves the touch twins enabled. With it on,
  // the twins are disabled. Once homed, both are enabled either way.
  for (const uint8_t touchUi : {0, 1}) {
    SCOPED_TRACE(int(touchUi));
    TouchUiActive = touchUi;
    for (const char* name : {"movebtn", "posbtn"}) touch->Control(name)->setEnabled(true);
    MachineHomed = 0;
    classic->UpdatePickButtons();
    for (const char* name : {"movebtn", "posbtn"}) EXPECT_EQ(touch->Control(name)->isEnabled(), !touchUi) << name;
    MachineHomed = 1;
    classic->UpdatePickButtons();
    for (const char* name : {"movebtn", "posbtn"}) EXPECT_TRUE(touch->Control(name)->isEnabled()) << name;
  }
  // Resets the shared globals for the tests that follow.
  TouchUiActive = 0;
  MachineHomed = 0;
}

// The first mouse move over the graphic after an aside move starts SetSursorBack. Three 5 ms clock
// steps with polls bring the pointer back to (300, 222), clear the pending flag and stop the
// timer.
TEST_F(TouchGraphicButtons, ThePointerComesBackThroughTheRestoreTimerOnTheNextMoveOverTheGraphic) {
  Press("sbDrehenOben");
  ASSERT_EQ(moves.size(), 1u);
  touch->pGrafikMouseMove(Qt::NoButton, 20, 20);
  ASSERT_TRUE(touch->SetSursorBack->Enabled());
  for (int tick = 0; tick < 3; ++tick) {
    qvclock::AdvanceManualClock(5);
    touch->SetSursorBack->Poll();
  }
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[1], std::make_pair(300, 222));
  EXPECT_EQ(touch->CursorRestorePending, 0);
  EXPECT_FALSE(touch->SetSursorBack->Enabled());
  // Without a pending return the move starts no timer.
  touch->pGrafikMouseMove(Qt::NoButton, 21, 20);
  EXPECT_FALSE(touch->SetSursorBack->Enabled());
}

// Button werkN toggles parameter WA1 + ToolGroupOffset + N − 1. For example werk7 at offset 10
// flips WA1 + 16, tool 17. Each toggle must set all three speed reload flags.
TEST_F(TouchGraphicButtons, ToolLayerButtonsToggleTheirLayerOfTheGroupAndForgetTheRestartPoint) {
  ToolCount = 30;
  JobPreviewFields& fields = PreviewFields();
  auto resetFlags = [] {
    for (int flag : {PlungeSpeedsChanged, FeedSpeedsChanged, LiftSpeedsChanged}) ParamReloadFlags[flag] = 0;
  };
  auto flagsSet = [] {
    return ParamReloadFlags[PlungeSpeedsChanged] && ParamReloadFlags[FeedSpeedsChanged] &&
           ParamReloadFlags[LiftSpeedsChanged];
  };
  // No job: nothing at all.
  resetFlags();
  // Without a job loaded a tool button changes no parameter, sets no flag and logs nothing.
  classic->JobLoaded = 0;
  const int32_t before = ParamTable[P::WA1].value;
  emit Button("werk1")->clicked();
  EXPECT_EQ(ParamTable[P::WA1].value, before);
  EXPECT_FALSE(ParamReloadFlags[PlungeSpeedsChanged]);
  EXPECT_FALSE(protocol.Has("Plotten ClearSaved"));

  classic->JobLoaded = 1;
  for (int32_t base : {0, 10, 20}) {
    SCOPED_TRACE(base);
    classic->ToolGroupOffset = base;
    const int32_t tool27 = ParamTable[P::WA1 + base + 6].value;
    resetFlags();
    emit Button("werk7")->clicked();
    EXPECT_NE(ParamTable[P::WA1 + base + 6].value, tool27) << "tool " << base + 7;
    EXPECT_TRUE(flagsSet());
  }
  // At least one toggle must have logged that the saved restart point was cleared.
  EXPECT_TRUE(protocol.Has("Plotten ClearSaved"));

  // "G0" twice shows the rapid moves as before; "1xx" switches its flag and mirror together.
  const uint8_t rapid = fields.ShowEmptyMoves;
  emit Button("CBLeerWege")->clicked();
  EXPECT_NE(fields.ShowEmptyMoves, rapid);
  emit Button("CBLeerWege")->clicked();
  EXPECT_EQ(fields.ShowEmptyMoves, rapid);
  const uint8_t high = fields.ShowHighTools;
  resetFlags();
  // werk0 toggles the high-tools flag, and layer 0 mirrors it.
  emit Button("werk0")->clicked();
  EXPECT_NE(fields.ShowHighTools, high);
  EXPECT_EQ(fields.LayerShown[0], fields.ShowHighTools);
  EXPECT_TRUE(flagsSet());
}

// Texts 60 to 62 of section 7 are the hints. With 10 tools and the classic button disabled, a
// press changes nothing: captions stay 1 to 10 and the offset stays 0.
TEST_F(TouchGraphicButtons, TheGroupButtonCyclesCaptionsAndHintWithThirtyToolsOnly) {
  SetText(7, 60, "Werkzeuge 1-10");
  SetText(7, 61, "Werkzeuge 11-20");
  SetText(7, 62, "Werkzeuge 21-30");
  auto captions = [this] {
    std::vector<QString> out;
    for (int k = 1; k <= 10; ++k) out.push_back(Button(QStringLiteral("werk%1").arg(k))->Caption());
    return out;
  };
  auto numbered = [](int first) {
    std::vector<QString> out;
    for (int k = 0; k < 10; ++k) out.push_back(QString::number(first + k));
    return out;
  };
  ToolCount = 10;
  classic->cbNextWerkzeugGroup->setEnabled(false);
  emit Button("cbNextWerkzeugGroup")->clicked();
  EXPECT_EQ(captions(), numbered(1));
  EXPECT_EQ(classic->ToolGroupOffset, 0);

  ToolCount = 30;
  classic->cbNextWerkzeugGroup->setEnabled(true);
  // With 30 tools presses cycle the captions 11, 21, 1. The hint always names the group that
  // follows, e.g. after 11–20 it reads "Werkzeuge 21-30".
  const struct {
    int first;
    const char* hint;
  } presses[] = {{11, "Werkzeuge 21-30"}, {21, "Werkzeuge 1-10"}, {1, "Werkzeuge 11-20"}};
  for (const auto& p : presses) {
    emit Button("cbNextWerkzeugGroup")->clicked();
    EXPECT_EQ(captions(), numbered(p.first));
    EXPECT_EQ(touch->Control("cbNextWerkzeugGroup")->toolTip().toStdString(), p.hint);
  }
}

}  // namespace
