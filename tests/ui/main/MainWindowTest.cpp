// The classic main window's form, creation rules, hover, style and status bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/ThreadedTimer.h"
#include "platform/Clock.h"
#include "components/Image.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "platform/SettingsStore.h"
#include "settings/StoredCodes.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/TestEnv.h"
#include "ui/main/CreationRules.h"
#include "ui/main/ProtocolRotation.h"
#include "ui/main/CommandBinding.h"
#include "ui/main/Quorvex.h"
#include "ui/main/VisualStyle.h"

namespace {

// MachineReady and the positions are published for other programs only: read them as they do.
int32_t Published(const char* name) {
  // A value that cannot be read comes back as -12345, so a test expecting 0 or 7 fails on a
  // missing entry instead of passing by chance.
  return store::ReadDword("Software\\Talvio\\Quorvex", name).value_or(-12345);
}

// Each test gets its own ProtocolCapture. Its Texts() returns the protocol lines written while it
// lives, so the window is always built after the fixture to get its creation lines into the
// capture.
class MainWindow : public testing::Test {
 protected:
  ProtocolCapture protocol;
};

TEST_F(MainWindow, TheCreationWritesItsProtocolLinesInOrder) {
  TQuorvex classic;
  // These lines must appear in this order, but other protocol lines may lie between them.
  const char* const expected[] = {"Mainform : Constructor", "Mainform : FormCreate", "Mainform : vor LoadCursor C_Arrow",
                                  "Mainform : Cursor loaded", "Mainform : Timers created",
                                  "Mainform : Recent files loaded", "Mainform : vor Parameter",
                                  "Mainform : Windows 10 or greater : 1", "Mainform : Regist GUI Thread in MMCSS",
                                  "Mainform : Start GetRegistry", "Mainform : Numeric keys set",
                                  "Mainform : Leftpanel created", "Mainform : Windows style set",
                                  "Mainform : GetPositionMainWindow ok", "Mainform : GetMessages ok",
                                  "Mainform : GetMacro ok", "Mainform : InitCOMPort ok", "Systemtimer Interval : 5",
                                  "Mainform : FormCreate end"};
  const std::vector<std::string> lines = protocol.Texts();
  size_t at = 0;
  // The search for each expected line starts where the previous match was found. If a line is
  // missing, at reaches lines.size(), and that line and every later one are reported.
  for (const char* line : expected) {
    while (at < lines.size() && lines[at] != line) ++at;
    EXPECT_LT(at, lines.size()) << "missing or out of order: " << line;
  }
  // Just after creation, housekeeping is still held, RefreshDivider is -1 and MachineReady is
  // published as 0. The key timer runs, and the beep timer waits for a request.
  EXPECT_EQ(HousekeepingHeld, 1);
  EXPECT_EQ(classic.RefreshDivider, -1);
  EXPECT_EQ(Published("MachineReady"), 0);
  EXPECT_TRUE(classic.KeyTimerW->isActive());
  EXPECT_FALSE(classic.BeepTimer->isActive());
}

TEST(CreationRules, BaudRatesIntervalsAndPublicationPeriods) {
  // Indices 0 to 5 pick 4800, 9600, 19200, 38400, 57600 and 115200 baud. Any other index, such as
  // 7 or -1, falls back to 115200.
  for (auto [cb, baud] : std::vector<std::pair<int, int>>{{0, 4800}, {1, 9600}, {2, 19200}, {3, 38400}, {4, 57600}, {5, 115200}, {7, 115200}, {-1, 115200}})
    EXPECT_EQ(BaudRateOf(cb), baud) << cb;
  // With a second argument of 0, the interval depends on the flag: 1 when true, 5 when false. A
  // nonzero second argument, here 12, is used unchanged.
  EXPECT_EQ(HeartbeatIntervalOf(true, 0), 1);
  EXPECT_EQ(HeartbeatIntervalOf(false, 0), 5);
  EXPECT_EQ(HeartbeatIntervalOf(true, 12), 12);
  // A period of 0 stays 0. Periods from 1 to 49 are raised to 50, and 50 or more are kept: 1 gives
  // 50, 60 gives 60.
  for (auto [in, out] : std::vector<std::pair<int, int>>{{0, 0}, {1, 50}, {30, 50}, {49, 50}, {50, 50}, {60, 60}})
    EXPECT_EQ(StatusPublicationPeriodOf(in), out) << in;
}

TEST(CreationRules, ScreenClassScaling) {
  struct Case {
    int screen, stored, designW, designH, font;
    int targetW, targetH, firstStart, menuFont;
  } cases[] = {
      {1, 1, 1000, 800, 9, 1250, 1000, 0, 11},    // (9 - 0) × 1.25
      {2, 1, 1000, 800, 9, 1500, 1200, 0, 12},    // another class: by the height ratio
      {0, 0, 1110, 860, 9, 1110, 860, 0, 9},
      {3, -1, 1110, 860, 9, 1920, 1080, 1, 10},   // first start: the screen size, (9 - 1) × 1080 / 860
      {5, 5, 1110, 860, 10, 1920, 1080, 0, 10},   // full screen: (10 - 2) × 1080 / 860, not × 999
      {6, 6, 1110, 860, 10, 1920, 1080, 0, 10},
  };
  for (const Case& c : cases) {
    // Every case uses a 1920 x 1080 screen. With stored -1 the target is the whole screen and
    // firstStart is 1. Example: (9 - 1) x 1080 / 860 is about 10.05, giving menu font 10. The
    // first case uses 1000 x 800 x 1.25, which gives 1250 x 1000 and a menu font of 9 x 1.25 =
    // 11.25, so 11.
    const ScreenClassScale s = ComputeScreenClassScale(c.screen, c.stored, c.designW, c.designH, 1920, 1080, c.font);
    EXPECT_EQ(s.targetWidth, c.targetW) << c.screen;
    EXPECT_EQ(s.targetHeight, c.targetH) << c.screen;
    EXPECT_EQ(s.firstStart, c.firstStart) << c.screen;
    EXPECT_EQ(s.menuFontSize, c.menuFont) << c.screen;
  }
}

TEST(CreationRules, StartProfileNames) {
  // Trailing spaces and tabs are trimmed, and a plain name comes back unchanged. "router**old"
  // gives "router*".
  EXPECT_EQ(StartProfileName("router**old"), "router*");
  EXPECT_EQ(StartProfileName("mill   \t"), "mill");
  EXPECT_EQ(StartProfileName("plain"), "plain");
}

TEST(StoredCodes, RestoreUndoesProtectAndTheStoredFormIsNotTheCode) {
  // The values cover zero, a negative value and INT32_MAX. For each one the protected form must
  // differ from the code, and restoring it must give the code back.
  for (int32_t code : {0, 1, 4711, 123456, -5, INT32_MAX}) {
    EXPECT_NE(ProtectStoredCode(code), code);
    EXPECT_EQ(RestoreStoredCode(ProtectStoredCode(code)), code);
  }
}

TEST_F(MainWindow, TheStoredUserLevelCodesAreTakenBackFromTheirProtectedForm) {
  // A stored switch value of 3 still turns user levels on. The two codes are stored only in their
  // protected form.
  SetRegInt(RegValueId::PasswortAktiv, 3);
  SetRegInt(RegValueId::PasswortExperte, ProtectStoredCode(4711));
  SetRegInt(RegValueId::PasswortService, ProtectStoredCode(815));
  TQuorvex classic;
  EXPECT_EQ(UserLevelsOn, 1);
  EXPECT_EQ(ParamTable[P::PW1].value, 4711);
  EXPECT_EQ(ParamTable[P::PW2].value, 815);
  // Neither the plain code 4711 nor its protected number may appear in any protocol line.
  for (const std::string& line : protocol.Texts()) {
    EXPECT_EQ(line.find("4711"), std::string::npos) << line;
    EXPECT_EQ(line.find(std::to_string(ProtectStoredCode(4711))), std::string::npos) << line;
  }
}

// The level in force from the start, as the parameters dialog gives it when the user-level
// switch changes: without it the left panel's machine would wait for a level no one can choose.
TEST_F(MainWindow, TheStartLevelFollowsTheUserLevelSwitchAndTheServiceInstallation) {
  struct Case {
    int32_t levelsStored, matinst, level;
    bool button;
  } const cases[] = {{0, 0, 0, false}, {1, 0, 0, true}, {0, 1, 2, false}, {1, 1, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "levels " << c.levelsStored << " MATINST " << c.matinst);
    SetRegInt(RegValueId::PasswortAktiv, c.levelsStored);
    ParamTable[P::MATINST].value = c.matinst;
    TQuorvex classic;
    EXPECT_EQ(CurrentUserLevel, c.level);
    EXPECT_EQ(classic.cbUserLevel->isVisibleTo(&classic), c.button);
    // The shown button carries text 154 of group 1.
    if (c.button) EXPECT_EQ(classic.cbUserLevel->text().toStdString(), GetText(1, 154));
  }
}

// Every picture of both toolbars and the left panel has a drawn picture of its size.
TEST_F(MainWindow, EveryPictureIsDrawnAtItsSize) {
  TQuorvex classic;
  const QList<TImage*> pictures = classic.findChildren<TImage*>();
  // More than 150 pictures are expected. Finding far fewer means the toolbars or the left panel
  // were not built.
  ASSERT_GT(pictures.size(), 150);
  for (TImage* p : pictures) {
    if (p == classic.Image4) continue;  // the fourth axis's slider is drawn only with that axis
    ASSERT_TRUE(p->HasPicture()) << p->objectName().toStdString();
    // Each drawn picture has exactly the size of its widget.
    EXPECT_EQ(p->Picture().size(), p->size()) << p->objectName().toStdString();
  }
  for (TImage* p : classic.Panel1->findChildren<TImage*>())
    if (p->objectName().startsWith("im") == false) EXPECT_EQ(p->size(), QSize(35, 35)) << p->objectName().toStdString();
  for (TImage* p : classic.Panel2->findChildren<TImage*>()) EXPECT_EQ(p->size(), QSize(30, 30)) << p->objectName().toStdString();
  // The three looks differ.
  const QImage resting = classic.RefBtn->Picture().toImage(), lit = classic.RefBtnEnabled->Picture().toImage(),
               grey = classic.RefBtnDisabled->Picture().toImage();
  // The resting, lit and grey reference pictures must each be drawn differently.
  EXPECT_NE(resting, lit);
  EXPECT_NE(resting, grey);
  // A scaled form repaints its pictures at the new size.
  classic.show();
  // Once the form is shown, resizing a picture redraws it at 70 x 70.
  classic.RefBtn->resize(70, 70);
  EXPECT_EQ(classic.RefBtn->Picture().size(), QSize(70, 70));
}

TEST_F(MainWindow, MenusHoldTheirItemsShortcutsAndUnboundItemsStayDisabled) {
  TQuorvex classic;
  const struct {
    QAction* item;
    QKeySequence key;
  } shortcuts[] = {{classic.Oeffnen1, Qt::Key_F2}, {classic.Laden1, Qt::SHIFT | Qt::Key_F2},
                   {classic.Start1, Qt::Key_F3}, {classic.Startab1, Qt::CTRL | Qt::Key_F3},
                   {classic.NullpunktXY1, Qt::Key_F4}, {classic.Manuell1, Qt::Key_F5},
                   {classic.JoystickFahren1, Qt::Key_F6}, {classic.Editor1, Qt::Key_F7},
                   {classic.Referenz1, Qt::Key_F8}, {classic.Parken1, Qt::Key_F9}};
  // Function keys F2 to F9 are bound; Shift and Ctrl pick the load and start-from variants.
  for (const auto& s : shortcuts) EXPECT_EQ(s.item->shortcut(), s.key) << s.item->objectName().toStdString();
  // The exit item is the last entry of the file menu. It is usable at once, while Start1 stays
  // disabled until the program goes online.
  EXPECT_EQ(classic.Datei1->actions().last(), classic.Beenden1);
  EXPECT_TRUE(classic.Beenden1->isEnabled());
  EXPECT_FALSE(classic.Start1->isEnabled());
  // Every item has its command now; an item without one would stay disabled.
  QAction spare(QStringLiteral("spare"), &classic);
  // KeepUnboundDisabled makes an action with no command refuse to be enabled, as setEnabled(true)
  // on the spare action shows.
  KeepUnboundDisabled(&spare);
  spare.setEnabled(true);  // going online enables what is bound only
  EXPECT_FALSE(spare.isEnabled());
  // UeberQuorvex1 is bound, so enabling it takes effect.
  classic.UeberQuorvex1->setEnabled(true);
  EXPECT_TRUE(classic.UeberQuorvex1->isEnabled());
  EXPECT_FALSE(classic.ProfilBtnDisabled->isVisibleTo(&classic));
  EXPECT_TRUE(classic.ProfilBtn->isEnabled());
}

TEST_F(MainWindow, HoverSequencesOfBothToolbars) {
  TQuorvex classic;
  classic.Panel2->show();  // shown once a job is
  auto front = [&](TImage* a, TImage* b) {  // which of two stacked pictures lies on top and shows
    // indexOf returns -1 for the panel that does not hold the picture. The sum is therefore the
    // real index minus one, which still orders two pictures on the same panel; the later child is
    // drawn on top.
    const int ia = classic.Panel1->children().indexOf(a) + classic.Panel2->children().indexOf(a);
    const int ib = classic.Panel1->children().indexOf(b) + classic.Panel2->children().indexOf(b);
    // A hidden picture never counts as the front one, whatever its place.
    if (!b->isVisibleTo(&classic)) return a;
    if (!a->isVisibleTo(&classic)) return b;
    return ia > ib ? a : b;
  };
  // Main toolbar: one picture straight onto the next lights only the second.
  classic.MainToolbarMouseEnter(classic.sbNullFahren);
  // Entering the resting picture raises its lit copy above it.
  EXPECT_EQ(front(classic.sbNullFahren, classic.sbNullFahrenEnabled), classic.sbNullFahrenEnabled);
  classic.MainToolbarMouseEnter(classic.sbParkPosition);
  // Moving straight to the next picture puts out the lit copy of the one before.
  EXPECT_FALSE(classic.sbNullFahrenEnabled->isVisibleTo(&classic));
  EXPECT_EQ(front(classic.sbParkPosition, classic.sbParkPositionEnabled), classic.sbParkPositionEnabled);
  // Leaving is reported by the lit copy, which is the widget under the mouse once it is raised.
  classic.MainToolbarMouseLeave(classic.sbParkPositionEnabled);
  EXPECT_EQ(front(classic.sbParkPosition, classic.sbParkPositionEnabled), classic.sbParkPosition);
  // During a job run the start picture stays lit.
  classic.JobRunning = 1;
  classic.MainToolbarMouseEnter(classic.StartBtn);
  classic.MainToolbarMouseLeave(classic.StartBtnEnabled);
  EXPECT_EQ(front(classic.StartBtn, classic.StartBtnEnabled), classic.StartBtnEnabled);
  classic.MainToolbarMouseEnter(classic.ExitBtn);
  EXPECT_FALSE(classic.StartBtnEnabled->isVisibleTo(&classic));

  // Graphic toolbar: a mode keeps its highlight.
  const struct {
    uint8_t* mode;
    TImage *normal, *lit;
  } modes[] = {{&classic.ZoomMode, classic.zoombtnNormal, classic.zoombtn},
               {&classic.PanMode, classic.cbMoveNormal, classic.cbMove},
               {&classic.GridOn, classic.sbGitterNormal, classic.sbGitter},
               {&classic.MeasureMode, classic.sbScaleNormal, classic.sbScale}};
  // Each mode flag in turn must keep its own picture lit. A pass over the full-view picture must
  // leave that picture neither visible nor on top.
  for (const auto& m : modes) {
    *m.mode = 1;
    classic.GraphicToolbarMouseEnter(m.normal);
    classic.GraphicToolbarMouseLeave(m.lit);
    classic.GraphicToolbarMouseEnter(classic.vollbtnNormal);
    classic.GraphicToolbarMouseLeave(classic.vollbtn);
    EXPECT_TRUE(m.lit->isVisibleTo(&classic)) << m.lit->objectName().toStdString();
    EXPECT_FALSE(classic.vollbtn->isVisibleTo(&classic) && front(classic.vollbtnNormal, classic.vollbtn) == classic.vollbtn);
    *m.mode = 0;
    // Once the flag is cleared, resetting the hover puts the highlight out.
    classic.ResetGraphicToolbarHover();
    EXPECT_FALSE(m.lit->isVisibleTo(&classic)) << m.lit->objectName().toStdString();
  }
  // View mode 2 keeps the view picture lit through a reset. ViewMode is global, so it is set back
  // to 0 for later tests.
  ViewMode = 2;
  classic.GraphicToolbarMouseEnter(classic.ansichtbtnNormal);
  classic.ResetGraphicToolbarHover();
  EXPECT_TRUE(classic.ansichtbtn->isVisibleTo(&classic));
  ViewMode = 0;
}

TEST(VisualStyle, IndexToStyle) {
  const struct {
    int index;
    bool touch;
    const char* style;
  } cases[] = {{0, false, "Windows"}, {1, false, "Windows10"}, {2, false, "Windows10 Dark"}, {7, false, "Onyx Blue"},
               {16, false, "Copper"}, {17, false, "Windows"},  {-1, false, "Windows"},       {3, true, "Onyx Blue"},
               {17, true, "Onyx Blue"}};
  for (const auto& c : cases) {
    TouchUiActive = c.touch;
    ApplyVisualStyle(c.index);
    EXPECT_EQ(CurrentVisualStyle(), c.style) << c.index << " " << c.touch;
  }
  // TouchUiActive is global and is set back for later tests.
  TouchUiActive = false;
}

TEST_F(MainWindow, TheMotionPanelTurnsRedDuringTheEmergencyStopAndBackAfter) {
  TQuorvex classic;
  classic.resize(1110, 860);
  classic.show();
  // Status bar panel 2 is the motion panel.
  QLabel* panel = classic.StatusBarPanels[2];
  MachineLocked = 1;
  ShowMotionState(0);
  QImage picture = panel->grab().toImage();
  // The colour is sampled 2 pixels from the left edge at half height, where the red fill of the
  // locked state lies.
  const QColor centre = picture.pixelColor(2, picture.height() / 2);
  EXPECT_EQ(centre, QColor(Qt::red));
  // A repaint alone must notice the cleared lock: the owner-drawn flag drops and the panel shows
  // text 28 of group 6.
  MachineLocked = 0;  // cleared by a routine that does not update the motion display
  panel->grab();
  EXPECT_EQ(classic.MotionPanelOwnerDrawn, 0);
  EXPECT_EQ(panel->text().toStdString(), GetText(6, 28));
  picture = panel->grab().toImage();
  EXPECT_NE(picture.pixelColor(2, picture.height() / 2), QColor(Qt::red));
}

TEST_F(MainWindow, HeartbeatGuardsStartMacroAndBeeps) {
  // The clock is manual, starting at 50000 ms. Beats run only through the direct SystemTimerTimer
  // calls, because the system timer is disabled.
  qvclock::UseManualClock(50000);
  TQuorvex classic;
  classic.SystemTimer->SetEnabled(false);
  classic.DialogGuard = classic.StopGuard = 1;
  GuardTick = 50000;
  // 150 ms after GuardTick the dialog and stop guards are both still set.
  qvclock::AdvanceManualClock(150);
  classic.SystemTimerTimer();
  EXPECT_EQ(classic.DialogGuard + classic.StopGuard, 2);
  classic.KeyGuard = 1;
  // At 201 ms all three guards are cleared, including KeyGuard, which was set only 51 ms earlier.
  // So the time is counted from GuardTick.
  qvclock::AdvanceManualClock(51);
  classic.SystemTimerTimer();
  EXPECT_EQ(classic.DialogGuard + classic.StopGuard + classic.KeyGuard, 0);

  // POSSPEICH off: the positions count as restored at once.
  ParamTable[P::POSSPEICH].value = 0;
  classic.SystemTimerTimer();
  EXPECT_EQ(classic.PositionsRestored, 1);

  // A beat after Destroying runs only its first steps.
  classic.Destroying = 1;
  classic.StartupJobPending = 1;
  classic.SystemTimerTimer();
  EXPECT_EQ(classic.StartupJobPending, 1);
  classic.Destroying = 0;

  // With PLAYBEEP 0 a request does not start the timer.
  ParamTable[P::PLAYBEEP].value = 0;
  classic.RequestBeep(1);
  EXPECT_FALSE(classic.BeepTimer->isActive());
  ParamTable[P::PLAYBEEP].value = 1;
  // Request 1 sets 2000 Hz for 500 ms. The timer's tick plays it and clears both values.
  classic.RequestBeep(1);
  EXPECT_EQ(classic.BeepFrequency, 2000);
  EXPECT_EQ(classic.BeepDuration, 500);
  classic.BeepTimerTimer();
  EXPECT_EQ(classic.BeepFrequency + classic.BeepDuration, 0);
  // Request 3 leaves no frequency pending, although the timer starts.
  classic.RequestBeep(3);  // nothing pending: the timer runs and plays nothing
  EXPECT_TRUE(classic.BeepTimer->isActive());
  EXPECT_EQ(classic.BeepFrequency, 0);
}

TEST_F(MainWindow, HousekeepingWaitsForTheCheckAndThenPublishesOnItsPeriods) {
  qvclock::UseManualClock(1000);
  TQuorvex classic;
  classic.SystemTimer->SetEnabled(false);
  // MachineReady is set to 7 by hand, so any write by the window shows as a change.
  store::WriteDword("Software\\Talvio\\Quorvex", "MachineReady", 7);
  MachineLocked = 0;
  qvclock::AdvanceManualClock(500);
  // Housekeeping is still held from creation, so nothing is published.
  classic.PeriodicHousekeeping();
  EXPECT_EQ(Published("MachineReady"), 7) << "held until the connection check ends";
  HousekeepingHeld = 0;
  // Tick is the slot time housekeeping compares against, and it is moved by hand. A slot 50 ms on
  // is too early, and 101 ms passes the 100 ms slot.
  Tick = classic.GetTick();
  classic.PeriodicHousekeeping();
  EXPECT_EQ(Published("MachineReady"), 7) << "written only on a change";
  MachineLocked = 1;
  Tick += 50;
  classic.PeriodicHousekeeping();
  EXPECT_EQ(Published("MachineReady"), 7) << "the 100 ms slot has not come round";
  Tick += 51;
  classic.PeriodicHousekeeping();
  // A locked machine is published as MachineReady 0.
  EXPECT_EQ(Published("MachineReady"), 0);
  MachineLocked = 0;

  // Status publication: at most every POSTOREGISTRY + 1 ms.
  ParamTable[P::POSTOREGISTRY].value = 50;
  ReportedPosition[0] = 1234;
  qvclock::AdvanceManualClock(100000);
  classic.SystemTimerTimer();
  EXPECT_EQ(Published("Pos_X"), 1234);
  ReportedPosition[0] = 99;
  qvclock::AdvanceManualClock(50);
  classic.SystemTimerTimer();
  EXPECT_EQ(Published("Pos_X"), 1234);
  qvclock::AdvanceManualClock(1);
  classic.SystemTimerTimer();
  EXPECT_EQ(Published("Pos_X"), 99);
}

TEST_F(MainWindow, ADeferredStartWaitsElevenTicksAndTheManualDialog) {
  TQuorvex classic;
  classic.SystemTimer->SetEnabled(false);
  while (ZustandDepth > 0) ZustandOp(POP, 0);
  // The start it makes then runs on a referenced machine; any question is answered OK.
  MachineHomed = 1;
  // Every modal question form is answered by its first button, and other dialogs keep their own
  // result.
  ModalAnswers answers([](QDialog* d) {
    if (auto* q = qobject_cast<TFrage*>(d)) q->B1FrageClick();
    return d->result();
  });
  classic.PendingStart = 1;
  classic.PendingStartTicks = 0;
  // Eleven ticks only count: PendingStartTicks reaches 11 and the start stays pending. The twelfth
  // tick runs it and clears PendingStart.
  for (int i = 0; i < 11; ++i) classic.ShowTimerW1Timer();
  EXPECT_EQ(classic.PendingStartTicks, 11);
  EXPECT_EQ(classic.PendingStart, 1);
  classic.ShowTimerW1Timer();
  EXPECT_EQ(classic.PendingStart, 0);
}

TEST(ProtocolRotation, AtTheSizeLimitTheGenerationsShiftAndABannerStarts) {
  const std::string pro = qvtest::ScratchDir() + "QUORVEX.PRO";
  ProtocolFileName = pro;
  // Each file is written with one byte and then extended with truncate, so the size limit can be
  // reached without writing 100 MB.
  auto sparse = [](const std::string& path, off_t size) {
    std::ofstream(path).put('x');
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
  };
  sparse(pro, 99999999);
  RotateProtocolFile();
  struct stat st {};
  ASSERT_EQ(::stat(pro.c_str(), &st), 0);
  // At 99,999,999 bytes the file is left in place.
  EXPECT_EQ(st.st_size, 99999999) << "below the limit nothing moves";
  sparse(pro, 100000000);
  std::ofstream(pro + "9") << "oldest";
  std::ofstream(pro + "1") << "newest";
  // At 100,000,000 bytes every generation moves up one place: the current file becomes "1" and the
  // old "1" becomes "2". The old content of "9" is replaced.
  RotateProtocolFile();
  EXPECT_EQ(qvtest::ReadFile(pro + "2"), "newest");
  ASSERT_EQ(::stat((pro + "1").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 100000000);
  EXPECT_NE(qvtest::ReadFile(pro + "9"), "oldest");
  const std::string banner = qvtest::ReadFile(pro);
  // The new file starts with a banner holding the version text and a CONTINUE mark.
  EXPECT_EQ(banner.rfind("--- " + VersionText() + " --- ", 0), 0u) << banner;
  EXPECT_NE(banner.find(" --- CONTINUE ---\n"), std::string::npos) << banner;
  // ProtocolFileName is global, so it is cleared for later tests.
  ProtocolFileName.clear();
}

}  // namespace
