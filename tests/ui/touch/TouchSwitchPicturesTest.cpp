// The touch window's switch pictures: critical area, pilot laser, move grid and levelling.
#include <QCheckBox>

#include "app/LanguageTexts.h"
#include "components/Image.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/ui/touch/TouchTestSupport.h"

namespace {

// Each test gets the touch interface on, the internal core off, parameter TOP at 500, the tick at
// 1000 and a touch window laid out at its design size.
class TouchSwitches : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    TouchUiActive = true;
    UseInternalCore = 0;
    ParamTable[P::TOP].value = 500;
    Tick = 1000;
    MakeTouchAtDesignSize();
  }
  void TearDown() override {
    // The touch sender's timer is stopped before the base destroys the windows, so no test ends
    // with it still armed.
    touch->CriticalAreaTimer->SetEnabled(false);
    TouchWindowTest::TearDown();
  }
  // Collects only the protocol lines starting with "@D", cut to their first four characters, so a
  // line such as "@D20…" compares as "@D20" whatever follows.
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const std::string& l : protocol.Texts())
      if (l.rfind("@D", 0) == 0) out.push_back(l.substr(0, 4));
    return out;
  }
  // Both windows' critical-area pictures: classic off, on, not available; touch off, on.
  std::vector<bool> Pictures() const {
    return {classic->imKritischerBereichAus->isVisibleTo(classic.get()),
            classic->imKritischerBereichAn->isVisibleTo(classic.get()),
            classic->imKritischerBereichDeaktiviert->isVisibleTo(classic.get()), Shown("imKritischerBereichAus"),
            Shown("imKritischerBereichAn")};
  }
  // Every picture is shown first, so a picture that the click does not touch stays visible; the
  // row with state 7 relies on this to show that nothing changed.
  void ShowAllPictures() {
    for (QWidget* w : std::initializer_list<QWidget*>{classic->imKritischerBereichAus, classic->imKritischerBereichAn,
                                                      classic->imKritischerBereichDeaktiviert,
                                                      touch->Control("imKritischerBereichAus"),
                                                      touch->Control("imKritischerBereichAn")})
      w->show();
  }
};

// One click on the touch window's on picture per row. State 2 goes to 1 with an off command and
// the off pictures. State 1 goes to 2 with an on command and the on pictures. State 0 stays 0 and
// hides every picture. An unknown state, 7, is left as it is, with no command and no picture
// changed.
TEST_F(TouchSwitches, CriticalAreaTableForBothWindows) {
  struct Row {
    bool touchUi;
    int32_t before, after, command;
    std::vector<bool> pictures;
  };
  // Names the sender's empty command for the row in which no line is queued.
  const int32_t kUnchanged = CriticalAreaSender::kNone;
  const Row rows[] = {
      {true, 2, 1, CriticalAreaSender::kOff, {true, false, false, true, false}},
      {true, 1, 2, CriticalAreaSender::kOn, {false, true, false, false, true}},
      {true, 0, 0, CriticalAreaSender::kOff, {false, false, false, false, false}},
      {true, 7, 7, kUnchanged, {true, true, true, true, true}},
      // Without the touch interface only the classic pictures follow.
      {false, 2, 1, CriticalAreaSender::kOff, {true, false, false, true, true}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.before << (r.touchUi ? " touch" : " classic"));
    TouchUiActive = r.touchUi;
    ShowAllPictures();
    // The sender and its timer are reset for each row, so a command or an armed timer left by the
    // previous row cannot satisfy this row's checks.
    touch->CriticalArea = CriticalAreaSender{};
    touch->CriticalAreaTimer->SetEnabled(false);
    classic->CriticalAreaState = r.before;
    touch->imKritischerBereichAnClick();
    EXPECT_EQ(classic->CriticalAreaState, r.after);
    EXPECT_EQ(touch->CriticalArea.Command, r.command);
    EXPECT_EQ(Pictures(), r.pictures);
    EXPECT_TRUE(touch->CriticalAreaTimer->Enabled()) << "the sender is woken in every row";
    EXPECT_FALSE(classic->CriticalAreaTimer->Enabled()) << "the touch click uses its own sender";
  }
}

// State 2 queues "@D20", but while another reply is awaited nothing goes out and no time limit
// applies. Once the channel is free, the line is sent exactly once and the flag is cleared to wait
// for its own confirmation. The confirmation stops the timer and leaves state 1.
TEST_F(TouchSwitches, CriticalAreaLineWaitsForTheOutstandingReplyAndGoesOnce) {
  classic->CriticalAreaState = 2;
  ReplyReceived = 0;  // another machine's line is outstanding
  touch->imKritischerBereichAnClick();
  EXPECT_EQ(ReplyReceived, 0) << "the click answers nobody's wait";
  // 300 polls of 5 ticks each let 1500 ticks pass while the channel is busy.
  for (int i = 0; i < 300; ++i, Tick += 5) touch->CriticalAreaTimerTimer();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(touch->CriticalAreaTimer->Enabled()) << "no time limit while the channel is busy";
  ReplyReceived = 1;  // that machine's own reply
  touch->CriticalAreaTimerTimer();
  EXPECT_EQ(Sent(), std::vector<std::string>{"@D20"});
  // The sender clears the flag when it sends, so only the next 1 counts as the reply to its own
  // line.
  EXPECT_EQ(ReplyReceived, 0);
  for (int i = 0; i < 10; ++i, Tick += 5) touch->CriticalAreaTimerTimer();
  ReplyReceived = 1;  // the controller confirms
  touch->CriticalAreaTimerTimer();
  EXPECT_FALSE(touch->CriticalAreaTimer->Enabled());
  EXPECT_EQ(Sent(), std::vector<std::string>{"@D20"}) << "never twice";
  EXPECT_EQ(classic->CriticalAreaState, 1);
}

// State 1 with a free channel sends "@D10". No confirmation arrives, so the loop polls, up to 5000
// ticks, until the timer stops by itself. The state is then back at 1 and both windows show the
// off pictures again.
TEST_F(TouchSwitches, CriticalAreaUnconfirmedGoesBackInBothWindows) {
  classic->CriticalAreaState = 1;
  ReplyReceived = 1;
  touch->imKritischerBereichAnClick();
  for (int i = 0; i < 1000 && touch->CriticalAreaTimer->Enabled(); ++i, Tick += 5) touch->CriticalAreaTimerTimer();
  EXPECT_FALSE(touch->CriticalAreaTimer->Enabled());
  EXPECT_EQ(Sent(), std::vector<std::string>{"@D10"});
  EXPECT_EQ(classic->CriticalAreaState, 1);
  EXPECT_EQ(Pictures(), (std::vector<bool>{true, false, false, true, false}));
}

// The pilot laser tests start with the controller online, manual state 0 and the laser off.
class TouchPilotLaser : public TouchSwitches {
 protected:
  void SetUp() override {
    TouchSwitches::SetUp();
    ControllerOffline = 0;
    ManuellZustand = 0;
    PilotLaserOn = 0;
  }
  QCheckBox* Box() const { return touch->cbUsePilotLaser; }
  // Which of Aus, Ein, AusEnabled, EinEnabled show.
  std::vector<bool> Pictures() const {
    return {Shown("ImagePilotLaserAus"), Shown("ImagePilotLaserEin"), Shown("ImagePilotLaserAusEnabled"),
            Shown("ImagePilotLaserEinEnabled")};
  }
};

// The plain off picture is clicked first, ticking the box, and the highlighted on picture second,
// unticking it. Each click flips the laser flag once and pushes the command state. The loop then
// empties the state stack so the next picture starts idle.
TEST_F(TouchPilotLaser, APictureClickInvertsTheBoxAndSwitchesOnce) {
  for (const char* picture : {"ImagePilotLaserAus", "ImagePilotLaserEinEnabled"}) {
    SCOPED_TRACE(picture);
    const bool before = Box()->isChecked();
    const uint8_t laser = PilotLaserOn;
    Im(picture)->OnClick(Im(picture));
    EXPECT_NE(Box()->isChecked(), before);
    EXPECT_NE(PilotLaserOn, laser) << "the third output pair toggled once";
    EXPECT_EQ(ZustandOp(REQUEST, 0), ZsCommand) << "and is sent";
    while (ZustandDepth > 0) ZustandOp(POP, 0);
    // As on a mouse entry: the highlight of the new state.
    EXPECT_EQ(Pictures(), (std::vector<bool>{false, false, before, !before}));
    // The guard that the click raises around its own change of the box is back to zero afterwards.
    EXPECT_EQ(touch->CheckBoxSyncGuard, 0);
  }
}

// With the guard raised, a change of the box made by the program neither toggles the laser nor
// pushes a state.
TEST_F(TouchPilotLaser, TheProgramSettingTheBoxSwitchesNothing) {
  touch->CheckBoxSyncGuard = 1;
  Box()->setChecked(true);
  touch->CheckBoxSyncGuard = 0;
  EXPECT_EQ(PilotLaserOn, 0);
  EXPECT_EQ(ZustandDepth, 0);
}

// Entering shows the highlighted picture that matches the box, and leaving shows the plain one.
// The same enter and leave handlers serve both states, so the box alone decides which picture
// appears.
TEST_F(TouchPilotLaser, PicturesFollowTheBoxOnEnterAndLeave) {
  for (bool ticked : {false, true}) {
    SCOPED_TRACE(ticked);
    touch->CheckBoxSyncGuard = 1;
    Box()->setChecked(ticked);
    touch->CheckBoxSyncGuard = 0;
    touch->ImagePilotLaserAusMouseEnter();
    EXPECT_EQ(Pictures(), (std::vector<bool>{false, false, !ticked, ticked}));
    touch->ImagePilotLaserAusEnabledMouseLeave();
    EXPECT_EQ(Pictures(), (std::vector<bool>{!ticked, ticked, false, false}));
  }
}

TEST_F(TouchSwitches, MoveGridEndsBeforeAViewButtonAndLeavesByTheMode) {
  // Texts 70 and 71 of group 7 are the tooltips for the mode off and the mode on.
  SetText(7, 70, "Gitter verschieben");
  SetText(7, 71, "Gitter verschieben beenden");
  touch->imMoveGitterOffMouseEnter();
  EXPECT_TRUE(Im("imMoveGitterOn")->InFront());
  EXPECT_FALSE(Shown("imMoveGitterOff"));
  EXPECT_EQ(Im("imMoveGitterOn")->toolTip(), "Gitter verschieben");
  touch->imMoveGitterOffClick();
  ASSERT_EQ(classic->GridMoveMode, 1) << "the click turns the classic mode on";
  EXPECT_EQ(Im("imMoveGitterOn")->toolTip(), "Gitter verschieben beenden");
  // While the mode is on, leaving keeps the on picture.
  ShowInFront(Im("imMoveGitterOn"));
  touch->imMoveGitterOnMouseLeave();
  EXPECT_TRUE(Shown("imMoveGitterOn"));
  // A view button ends the mode before its own action.
  touch->cbMainClick();
  EXPECT_EQ(classic->GridMoveMode, 0);
  // With the mode off, leaving goes back to the off picture.
  ShowInFront(Im("imMoveGitterOn"));
  // The off picture is hidden first, so finding it in front afterwards shows that the leave
  // brought it back.
  Im("imMoveGitterOff")->hide();
  touch->imMoveGitterOnMouseLeave();
  EXPECT_FALSE(Shown("imMoveGitterOn"));
  EXPECT_TRUE(Im("imMoveGitterOff")->InFront());
}

// Each click goes to the picture that is currently shown. AUTOMESSST steps 0 → 1 → 2 → 0, and
// after each step the picture for the new value is the one shown.
TEST_F(TouchSwitches, LevellingPicturesAdvanceTheClassicMode) {
  ParamTable[P::AUTOMESSST].value = 0;
  Im("imLevellingOff")->OnClick(Im("imLevellingOff"));
  EXPECT_EQ(ParamTable[P::AUTOMESSST].value, 1);
  EXPECT_TRUE(Shown("imLevellingOn"));
  Im("imLevellingOn")->OnClick(Im("imLevellingOn"));
  EXPECT_EQ(ParamTable[P::AUTOMESSST].value, 2);
  EXPECT_TRUE(Shown("imLevellingOnGitterOff"));
  Im("imLevellingOnGitterOff")->OnClick(Im("imLevellingOnGitterOff"));
  EXPECT_EQ(ParamTable[P::AUTOMESSST].value, 0);
  EXPECT_TRUE(Shown("imLevellingOff"));
}

}  // namespace
