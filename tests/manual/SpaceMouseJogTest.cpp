// 3D-mouse jogging with a fake in place of the device library: the set-up's failures, the
// events through the dialog's socket watch, the speeds with sensitivity and ramp, the buttons.
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <deque>
#include <QSocketNotifier>
#include <sys/socket.h>
#include <unistd.h>

#include "app/LanguageTexts.h"
#include "components/Image.h"
#include "manual/AxisRampSlope.h"
#include "operations/ConnectionFacts.h"
#include "platform/SpaceMouse.h"
#include "tests/manual/JoystickJogFixture.h"

namespace {

// The library as the test plays it: whether it is installed, its daemon reachable and a
// device there; its events come through a socket pair that stands for the daemon's socket.
struct FakeLibrary {
  static inline bool installed = true, daemon = true, device = true;
  static inline int closes = 0;
  static inline int pipeFds[2] = {-1, -1};
  static inline std::deque<spacemouse::RawEvent> events;

  static bool Load(spacemouse::Functions& t) {
    t = spacemouse::Functions{};
    if (!installed) return false;
    t.open = [] { return daemon ? 0 : -1; };
    t.close = [] { return ++closes, 0; };
    t.fd = [] { return pipeFds[0]; };
    t.pollEvent = Poll;
    t.protocol = [] { return 1; };
    t.deviceName = [](char*, int) { return device ? 5 : -1; };
    return true;
  }
  static int Poll(spacemouse::RawEvent* e) {
    char c;
    if (events.empty()) {
      while (read(pipeFds[0], &c, 1) == 1) {
      }
      return 0;
    }
    *e = events.front();
    events.pop_front();
    return e->type;
  }
};

class SpaceMouseJog : public JoystickJogFixture {
 protected:
  SpaceMouseJog() {
    FakeLibrary::installed = FakeLibrary::daemon = FakeLibrary::device = true;
    FakeLibrary::closes = 0;
    FakeLibrary::events.clear();
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, FakeLibrary::pipeFds), 0);
    spacemouse::UseLoader(FakeLibrary::Load);
    ParamTable[P::JSTCK].value = 4;
    ParamTable[P::JOY3DMAX].value = 512;
    for (int p : {P::JOY3DEMPX, P::JOY3DEMPY, P::JOY3DEMPZ, P::JOY3DEMP4}) ParamTable[p].value = 100;
    for (int p : {P::GMX, P::GMY, P::GMZ, P::X4GM}) ParamTable[p].value = 10000;
    for (int p : {P::RMPX, P::RMPY, P::RMPZ, P::X4RMP}) ParamTable[p].value = 250;
    FourthAxisOn = 1;
    StickJog.AxisBlocked.fill(0);
  }
  ~SpaceMouseJog() override {
    delete ManJoyPanel;
    spacemouse::UseLoader(nullptr);
    for (int fd : FakeLibrary::pipeFds)
      if (fd >= 0) close(fd);
  }

  void Push(const spacemouse::RawEvent& e) {
    FakeLibrary::events.push_back(e);
    ASSERT_EQ(write(FakeLibrary::pipeFds[1], "e", 1), 1);
    for (int i = 0; i < 20 && !FakeLibrary::events.empty(); ++i) QCoreApplication::processEvents();
    ASSERT_TRUE(FakeLibrary::events.empty()) << "the socket watch did not take the event";
  }
  void Motion(int tx, int ty, int tz, int rx, int ry, int rz) {
    spacemouse::RawEvent e{};
    e.type = spacemouse::kRawMotion;
    const int v[6] = {tx, ty, tz, rx, ry, rz};
    std::copy(v, v + 6, e.value);
    Push(e);
  }
  void Button(bool press, int number) {
    spacemouse::RawEvent e{};
    e.type = spacemouse::kRawButton;
    e.value[0] = press;
    e.value[1] = number - 1;
    Push(e);
  }
  // The X speeds sent, in order, and when.
  std::vector<long> XSpeeds(std::vector<int32_t>* at = nullptr) const {
    std::vector<long> out;
    for (size_t i = 0; i < sent.size(); ++i)
      if (sent[i].rfind("!X", 0) == 0) {
        out.push_back(std::strtol(sent[i].c_str() + 2, nullptr, 10));
        if (at) at->push_back(sentAt[i]);
      }
    return out;
  }
};

struct SetUpCase {
  bool installed, daemon, device;
  int32_t error;
  int closes;
};

TEST_F(SpaceMouseJog, WithoutLibraryDaemonOrDeviceTheModeShowsItsErrorAndEnds) {
  const SetUpCase cases[] = {{false, true, true, 69, 0}, {true, false, true, 68, 0}, {true, true, false, 68, 1}};
  for (const SetUpCase& c : cases) {
    FakeLibrary::installed = c.installed, FakeLibrary::daemon = c.daemon, FakeLibrary::device = c.device;
    FakeLibrary::closes = 0;
    errors.clear();
    Enter(false);
    EXPECT_EQ(errors, (std::vector<int32_t>{c.error}));
    EXPECT_EQ(FakeLibrary::closes, c.closes);
    ASSERT_NE(ManJoyPanel, nullptr);
    EXPECT_FALSE(ManJoyPanel->SpaceMouseOpen);
    EXPECT_TRUE(ManJoyPanel->Image1->isHidden());
    // Once shown, the dialog closes itself and the mode leaves through its end sequence.
    ShowDialogWhile([&] { RunUntil([] { return !ManJoyPanel->isVisible(); }); });
    RunUntil([] { return CurrentZustand != ZsJoystickDrive; });
    EXPECT_EQ(ManjoyZustand, 0);
    EXPECT_EQ(ManJoyPanel, nullptr);
    EXPECT_EQ(Count("@M1\r"), 1);
    EXPECT_EQ(errors.size(), 1u) << "no time-out on the way";
    ClearSent();
  }
}

TEST_F(SpaceMouseJog, MotionsMapToTheAxesAndWidenTheFullScale) {
  LoadTexts();
  ParamTable[P::X4PROG].value = 6;  // a letter this dialog does not know
  Enter();
  EXPECT_EQ(ManJoyPanel->BitBtn4->text(), "U");
  ASSERT_TRUE(ManJoyPanel->SpaceMouseOpen);
  EXPECT_FALSE(ManJoyPanel->Image1->isHidden());
  EXPECT_EQ(ParamTable[P::JSNR].value, 512);
  EXPECT_EQ(ParamTable[P::JSMIN].value, 20);
  EXPECT_EQ(ManJoyPanel->PBX->maximum(), 1024);
  // X from Tx, Y from Tz, Z from -Ty, the fourth axis from -Ry; Rx and Rz unused.
  Motion(10, 20, 30, 99, 40, 77);
  EXPECT_EQ((std::vector<int32_t>(SpaceMouseMotion, SpaceMouseMotion + 4)), (std::vector<int32_t>{15, 45, -30, -60}));
  EXPECT_EQ(ManJoyPanel->PBZ->value(), 512 - 30);
  Motion(0, 0, -400, 0, 0, 0);
  EXPECT_EQ(SpaceMouseMotion[1], -600);
  EXPECT_EQ(ParamTable[P::JOY3DMAX].value, 600);
  EXPECT_EQ(ParamTable[P::JOY3DMAX].editValue, 600);
  EXPECT_EQ(ParamTable[P::JSNR].value, 600);
  EXPECT_EQ(ManJoyPanel->PBY->maximum(), 1200);
  EXPECT_EQ(ManJoyPanel->PBY->value(), 0);
  const QString dir = QCoreApplication::applicationDirPath() + "/ui/manual/artifacts";
  QDir().mkpath(dir);
  EXPECT_TRUE(ManJoyPanel->grab().save(dir + "/joystick-dialog-3d-mouse.png"));
  // All zero: the zero event centres the bars.
  Motion(0, 0, 0, 0, 0, 0);
  EXPECT_EQ((std::vector<int32_t>(SpaceMouseMotion, SpaceMouseMotion + 4)), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(ManJoyPanel->PBY->value(), 600);
}

TEST_F(SpaceMouseJog, SpeedsFollowTheSensitivityAndRampOncePerCycle) {
  ParamTable[P::JOY3DEMPX].value = 50;
  Enter();
  ASSERT_EQ(AxisRampSlope[0], 2000);
  SpaceMouseMotion[0] = 512;
  RunBeats(200);
  std::vector<int32_t> at;
  EXPECT_EQ(XSpeeds(&at), (std::vector<long>{2000, 4000, 5000}));
  ASSERT_EQ(at.size(), 3u);
  EXPECT_GT(at[1] - at[0], 50) << "one step per cycle";
  EXPECT_GT(at[2] - at[1], 50);
  EXPECT_TRUE(ManJoyPanel->stopbtn->isEnabled());
  // Blocked, the axis counts as centred and ramps down to rest.
  ClearSent();
  ManJoyPanel->BitBtn1Click(ManJoyPanel->BitBtn1);
  EXPECT_EQ(ManJoyPanel->BitBtn1->font().pointSize(), 6);
  RunBeats(200);
  EXPECT_EQ(XSpeeds(), (std::vector<long>{3000, 1000, 0}));
  EXPECT_EQ(SpaceMouseMotion[0], 0);
  EXPECT_FALSE(ManJoyPanel->stopbtn->isEnabled());
  EXPECT_TRUE(ManJoyPanel->endebtn->isEnabled());
}

TEST_F(SpaceMouseJog, WithoutARampLimitTheSpeedJumpsAtOnce) {
  ParamTable[P::RMPX].value = 0;
  Enter();
  SpaceMouseMotion[0] = -512;
  RunBeats(100);
  EXPECT_EQ(XSpeeds(), (std::vector<long>{-10000}));
}

TEST_F(SpaceMouseJog, TheButtonsMoveTheFocusToggleAxesAndSetAZeroPoint) {
  LoadTexts();
  Enter();
  ManJoyPanel->show();
  ASSERT_EQ(ManJoyPanel->FocusedAxis(), 0);
  Button(true, 2);
  Button(false, 2);
  EXPECT_EQ(ManJoyPanel->FocusedAxis(), 1);
  // Button 1 held inverts the focused axis's block while it is held.
  Button(true, 1);
  EXPECT_EQ(StickJog.AxisBlocked[1], 1);
  Button(false, 1);
  EXPECT_EQ(StickJog.AxisBlocked[1], 0);
  // With button 2 held, button 1 sets the focused axis's zero point; its release toggles.
  MachinePosition[1] = axes[1] = 4321;
  ParamTable[P::UY].value = 0;
  Button(true, 2);
  RunBeats(100);
  EXPECT_EQ(ManJoyPanel->Label1->text().toStdString(), GetText(6, 131));
  Button(true, 1);
  EXPECT_EQ(ParamTable[P::UY].value, 4321);
  EXPECT_TRUE(protocol.Has("SetZeropointY"));
  EXPECT_EQ(StickJog.AxisBlocked[1], 0);
  Button(false, 1);
  EXPECT_EQ(StickJog.AxisBlocked[1], 1);
  Button(false, 2);
  EXPECT_EQ(ManJoyPanel->FocusedAxis(), 2);
  RunBeats(20);
  EXPECT_EQ(ManJoyPanel->Label1->text().toStdString(), GetText(6, 130));
  // Around without a fourth axis: Z goes on to X.
  FourthAxisOn = 0;
  Button(true, 2);
  Button(false, 2);
  EXPECT_EQ(ManJoyPanel->FocusedAxis(), 0);
}

TEST_F(SpaceMouseJog, ASocketClosedByTheDaemonIsNoLongerWatched) {
  Enter();
  ASSERT_NE(ManJoyPanel->SpaceMouseNotifier, nullptr);
  Motion(10, 0, 0, 0, 0, 0);
  EXPECT_TRUE(ManJoyPanel->SpaceMouseNotifier->isEnabled());
  close(FakeLibrary::pipeFds[1]);
  FakeLibrary::pipeFds[1] = -1;
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(ManJoyPanel->SpaceMouseNotifier->isEnabled());
  EXPECT_TRUE(protocol.Has("3D mouse daemon gone"));
}

TEST_F(SpaceMouseJog, ATimeOutBrakesAndAStopReadsBackOnTheJoysticksRoad) {
  Enter();
  SpaceMouseMotion[0] = 300;
  RunBeats(20);
  silent = true;
  RunBeats(150);
  EXPECT_EQ(errors, (std::vector<int32_t>{100}));
  EXPECT_EQ(Count("@B\r"), 1) << "the running axis is braked";
  // Once answered, the brake's read-back ends in the joystick's pass, holding until centred.
  silent = false;
  PutReplyByte(1);
  RunUntil([] { return ManjoyZustand == 5; });
  EXPECT_EQ(ManjoyZustand, 5);
  EXPECT_EQ(StickJog.HoldUntilCentred, 1);
}

}  // namespace
