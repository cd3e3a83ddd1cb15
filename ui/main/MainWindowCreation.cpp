// The classic main window's creation and first show.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <cerrno>
#include <cmath>
#include <filesystem>

#include "app/FileNames.h"
#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/HelpDocument.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "app/RecentFiles.h"
#include "app/SpindleOutput.h"
#include "app/ThreadedTimer.h"
#include "app/UnitArithmetic.h"
#include "app/WindowCaption.h"
#include "app/WorkOffsets.h"
#include "components/Softstick.h"
#include "components/ColorBut.h"
#include "components/FormTimer.h"
#include "components/Image.h"
#include "components/Joystick.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "platform/Clock.h"
#include "platform/ProcessPriority.h"
#include "settings/ExternalProgramList.h"
#include "settings/MacroFiles.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "settings/ScreenCheck.h"
#include "settings/ShippedParamFiles.h"
#include "settings/ParamTextStores.h"
#include "settings/StoredCodes.h"
#include "settings/WindowsVersion.h"
#include "manual/HidForm.h"
#include "manual/LeftManuell.h"
#include "ui/main/WorkOffsetButtons.h"
#include "ui/main/ButtonPictures.h"
#include "ui/main/MainWindowRegistry.h"
#include "ui/main/Quorvex.h"
#include "ui/main/CreationRules.h"
#include "ui/main/VisualStyle.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
// ReadInt passes this as the text target, so only the integer is asked for.
std::string* const kNoText = nullptr;

int32_t Param(int n) { return ParamTable[n].value; }

// Callers use the returned flag to tell a stored value from a missing one.
bool ReadInt(RegValueId id, int32_t& value) { return RegReadValue(id, &value, nullptr, kNoText); }

// The priorities of step 14, each reporting success or failure in the protocol.
void RaisePriorities() {
  const bool modern = IsWin10OrLater != 0;
  const int32_t mask = Param(P::RTPROCAFF);
  // Affinity is tried only on Windows 10 or later with a nonzero mask. Because of
  // short-circuiting, SetProcessAffinity is not called otherwise.
  const bool affinity = modern && mask != 0 && SetProcessAffinity(static_cast<uint32_t>(mask));
  ProtocolLine(affinity ? "Mainform : CPU Affinity Set" : "Mainform : CPU Affinity NOT Set");
  ProtocolLine(RaiseProcessPriority() ? "Mainform : Process base Prio Set" : "Mainform : Process base Prio NOT Set");
  ProtocolLine(RaiseThreadPriority() ? "Mainform : GUI Thread Prio Set" : "Mainform : GUI Thread Prio NOT Set");
  // errno is saved before the realtime registration so that only an errno changed by that call is
  // logged.
  const int lastError = errno;
  ProtocolLine("Mainform : Regist GUI Thread in MMCSS");
  if (modern && MmcssDisabled == 0) {
    ProtocolLine(RegisterRealtimeThread() ? "Mainform : MMThread Prio Set" : "Mainform : MMThread Prio NOT Set");
    if (errno != lastError) ProtocolLineFormat("Mainform : Error Occcured : %d", errno);
  } else {
    ProtocolLine("Mainform : MMThread Prio NOT Set, <Win10");
  }
}

// Step 15: the user levels kept in the store; the two codes are stored protected.
void TakeUserLevels() {
  // MP stays 0 unless the store holds PasswortAktiv.
  ParamTable[P::MP].value = 0;
  ProtocolLine("Mainform : Start GetRegistry");
  int32_t active = 0;
  if (ReadInt(RegValueId::PasswortAktiv, active)) {
    UserLevelsOn = active != 0;
    // A nonzero PWAK is kept; only a PWAK of 0 takes the stored activation value.
    if (active != 0 && Param(P::PWAK) == 0) ParamTable[P::PWAK].value = active;
    ParamTable[P::MP].value = active;
  }
  int32_t stored = 0;
  // Each code is taken only when it is stored; RestoreStoredCode turns the stored form back into
  // the parameter value.
  if (ReadInt(RegValueId::PasswortExperte, stored)) ParamTable[P::PW1].value = RestoreStoredCode(stored);
  if (ReadInt(RegValueId::PasswortService, stored)) ParamTable[P::PW2].value = RestoreStoredCode(stored);
}

// Nothing else chooses a level before the user does, and with the button hidden the user could
// not: start at the level the parameters dialog gives when the user-level switch changes.
void TakeStartUserLevel(QPushButton* button) {
  // MATINST 1 starts at level 2 with the button hidden. Otherwise the level is 0, and the button
  // is shown, with its text, only when user levels are on.
  const bool service = Param(P::MATINST) == 1;
  CurrentUserLevel = service ? 2 : 0;
  if (UserLevelsOn && !service) {
    button->setText(QString::fromStdString(GetText(1, 154)));
    button->show();
  }
}

void ShowExactly(QWidget* w, bool shown) {
  if (w) w->setVisible(shown);
}
}  // namespace

int TQuorvex::GetTick() { return static_cast<int32_t>(timeGetTime()); }

void TQuorvex::FormCreate() {
  // 1
  ProtocolLine("Mainform : FormCreate");
  StartMacroDone = 0;
  NcLines.clear();
  HousekeepingHeld = 1;
  RefreshDivider = -1;
  // -1 marks that no level has been chosen yet; TakeStartUserLevel sets the real start level.
  CurrentUserLevel = -1;
  // 2, 3: the window's own cursor stands for the system's arrow.
  SavedCursor = new QCursor(cursor());
  cbUserLevel->hide();
  ProtocolLine("Mainform : vor LoadCursor C_Arrow");
  ArrowCursor = new QCursor(PreviewCursor("C_Arrow"));
  ProtocolLine("Mainform : Cursor loaded");
  setCursor(*ArrowCursor);
  // 4: left-panel defaults.
  SoftstickPageOpen = GoToPageOpen = EdgeFinderPageOpen = 0;
  SoftstickLevel = 0;
  SoftstickLockX = SoftstickLockY = 0;
  for (QLabel* l : {Label30, Label31}) l->setStyleSheet("color: black");
  RadioButton4->setChecked(true);
  TVarEdit* const gotoFields[] = {vGezPosX, vGezPosY, vGezPosZ, vGezPos4};
  // Machine positions are divided by 1000 before unit conversion; for example, 12500 becomes 12.5
  // in the base unit.
  for (int a = 0; a < 4; ++a) gotoFields[a]->SetInitialWert(LengthToDisplayUnit(MachinePosition[a] * 0.001));
  VETastDia->SetInitialWert(Param(P::TASTDIA) * 0.001);
  VETastGes->SetInitialWert(SpeedToDisplayUnit(Param(P::TASTGES) * 0.001));
  // 5
  for (QWidget* w : std::initializer_list<QWidget*>{vGezPos4, Label26, Label27, Panel6, RPos4, bMainNullen4,
                                                   lManuellAchsbezeichnungAchse4, lManuellAchsbezeichnungPlusAchse4,
                                                   lManuellAchsbezeichnungMinusAchse4})
    ShowExactly(w, FourthAxisOn);
  // This can only disable the button: it stays enabled only if a probe input exists and it was
  // already enabled.
  KantenTasterBtn->setEnabled(ProbeInputAvailable != 0 && KantenTasterBtn->isEnabled());
  // 6: with the customer's guard rule, nothing jogs while the guard is open.
  if (Param(P::FIRK) && GuardOpen) {
    SoftstickBtn->setEnabled(false);
    GezFahrBtn->setEnabled(false);
    for (QPushButton* b : FahrPanel->findChildren<QPushButton*>()) b->setEnabled(false);
    FahrPanel->raise();
  }
  // 7: the file dialogs are the later file commands' own; they always size freely here.
  HandwheelAnswerMode = 0;
  // 8: timers.
  SystemTimer = new TThreadedTimer(qApp);
  SystemTimer->SetEnabled(false);
  SystemTimer->SetInterval(5);
  SystemTimer->SetThreadPriority(tpTimeCritical);
  SystemTimer->SetOnTimer([this](QObject*) { SystemTimerTimer(); });
  // The critical-area and NC-list timers stay disabled here, and the NC-list timer gets no handler
  // here.
  CriticalAreaTimer = new TThreadedTimer(this);
  CriticalAreaTimer->SetEnabled(false);
  CriticalAreaTimer->SetInterval(5);
  CriticalAreaTimer->SetOnTimer([this](QObject*) { CriticalAreaTick(); });
  NcListTimer = new TThreadedTimer(this);
  NcListTimer->SetEnabled(false);
  NcListTimer->SetInterval(5);
  ProtocolLine("Mainform : Timers created");
  // The command bindings come after the timers are created. CreateMachineCommands reads JobLoaded
  // at this point to enable the start items.
  CreateJobLoadControls();
  CreateParameterCommand();
  CreateSettingsCommands();
  CreateCameraOptionControls();
  CreateMachineCommands();
  CreateKeyRouting();
  CreateLeftPanelCommands();
  // 9
  sbScale->show();
  ZoomStepAllowed = 0;
  ZoomFactor = 1.0;
  ZoomUsed = 0;
  PanX = PanY = 0;
  // 10, 11
  ScaleFormBusy = 1;
  ScaledToTarget = 0;
  RecentFileCount = 0;
  LoadRecentFiles();
  ProtocolLine("Mainform : Recent files loaded");
  // Every step that touches files, the store of parameters or macros is skipped when there is no
  // program folder.
  const bool installed = !ExePath.empty();  // windows made in tests have no program folder
  if (installed) {
    // Any FIL, LEN and RDY files next to the program are removed before this session starts, as
    // FormDestroy does at its end.
    for (const char* ext : {"FIL", "LEN", "RDY"}) {
      const std::string name = MakeExeFileName(ExePath, ext);
      if (FileReadable(name)) std::remove(name.c_str());
    }
    DeleteCamTmpFile();
  }
  Datei1Click();
  // 12
  ProtocolLine("Mainform : vor Parameter");
  // ParamLoadAtStart stays 1 until FormShow clears it, just before the parameters are clamped.
  ParamLoadAtStart = 1;
  if (installed) {
    InstallShippedParamFiles();
    LoadParamFiles("");
    ProtocolLine("Mainform : Parameters loaded");
    // The parameters are written back right after loading.
    SaveParamFiles("");
    ProtocolLine("Mainform : Parameters written");
  }
  // 13, 14
  IsWin10OrLater = GetWindowsVersionNumber() >= 62 ? 1 : 0;
  // MmcssDisabled must be set before RaisePriorities, which tests it.
  MmcssDisabled = Param(P::RTNOMMPRIO);
  ProtocolLineFormat("Mainform : Windows 10 or greater : %d", IsWin10OrLater);
  RaisePriorities();
  // 15, 16, 17
  TakeUserLevels();
  TakeStartUserLevel(cbUserLevel);
  PdfDir = HelpFolderFor(Param(P::TX));
  ManualFileName = ManualNameFor(Param(P::TX));
  SetKeypadKeyCodes();
  ProtocolLine("Mainform : Numeric keys set");
  // 18: tool buttons.
  const bool thirtyTools = Param(P::WERK30) != 0;
  // WERK30 chooses between 30 and 10 tools. With 10 tools the group button is disabled and drawn
  // gray.
  ToolCount = thirtyTools ? 30 : 10;
  cbNextWerkzeugGroup->setEnabled(thirtyTools);
  cbNextWerkzeugGroup->SetPicture(ToolGroupBitmap(!thirtyTools));
  cbNextWerkzeugGroup->SetColor(thirtyTools ? palette().color(QPalette::Button) : QColor(Qt::gray));
  // 19, 20
  ParamTable[P::POSTOREGISTRY].value = StatusPublicationPeriodOf(Param(P::POSTOREGISTRY));
  if (Param(P::USEMULTIPLE0)) {
    ActiveZeroX = Param(P::UX);
    ActiveZeroY = Param(P::UY);
    ActiveZeroZ = Param(P::UZ);
  }
  // 21: design and left panel.
  TouchUiActive = Param(P::NEU) != 0;
  if (TouchUiActive) {
    pLeft->hide();
  } else {
    LeftPanelShown = Param(P::LEFTP) != 0;
    pLeft->setVisible(LeftPanelShown);
  }
  AbsoluteDisplay = Param(P::MASCHKOATSTART) != 0;
  // The absolute and relative pictures are switched only when the left panel would be visible.
  if (pLeft->isVisibleTo(this)) {
    ShowExactly(ImageAbsolut, AbsoluteDisplay);
    ShowExactly(ImageJobAbsolut, AbsoluteDisplay);
    ShowExactly(ImageRelativ, !AbsoluteDisplay);
    ShowExactly(ImageJobRelativ, !AbsoluteDisplay);
  }
  // 22, 23
  if (!LeftManuellClass) LeftManuellClass = ownLeftManuell_ = new TLeftManuellClass();
  ProtocolLine("Mainform : Leftpanel created");
  ApplyVisualStyle(Param(P::WINST));
  SelectButtonImages(Param(P::WINST));
  ProtocolLine("Mainform : Windows style set");
  // 24: geometry.
  DesignWidth = width();
  DesignHeight = height();
  LoadSavedScreenLayout();
  int32_t storedScreenClass = -1;
  // A stored width or height is applied only if it is positive; a stored position is applied as it
  // is. With no stored screen class, SCREEN is set to 5 and saved when installed, and the class
  // stays -1.
  if (ReadInt(RegValueId::ScreenSize_V4, storedScreenClass)) {
    int32_t v = 0;
    if (ReadInt(RegValueId::MainWidth_V4, v) && v > 0) resize(v, height());
    if (ReadInt(RegValueId::MainLeft_V4, v)) move(v, y());
    if (ReadInt(RegValueId::MainHeight_V4, v) && v > 0) resize(width(), v);
    if (ReadInt(RegValueId::MainTop_V4, v)) move(x(), v);
  } else {
    storedScreenClass = -1;
    ParamTable[P::SCREEN].value = 5;
    if (installed) ParamSichernClick();
  }
  // 25
  ResetRegistryAtMainWindowCreation();
  ProtocolLine("Mainform : GetPositionMainWindow ok");
  // 26
  if (OemPicEnabled && OemPicturePresent) {
    QPixmap oem(QString::fromStdString(OemPictureFileName));
    // The OEM picture is scaled to fit Image1 while keeping its aspect ratio; an unreadable file
    // leaves the picture unset, but the panel is shown anyway.
    if (!oem.isNull()) Image1->SetPicture(oem.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Panel4->show();
  }
  // 27: a help file has no counterpart here. 28: the hint and idle hooks are the window's
  // own (its status tips and the event loop's idle moment).
  // 29
  if (NoQuit) {
    // With NoQuit, the title-bar close button, both Exit pictures and the menu item are disabled.
    // FormCloseQuery then refuses any close because ExitBtn is disabled.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    ExitBtn->setEnabled(false);
    ExitBtnEnabled->setEnabled(false);
    Beenden1->setEnabled(false);
  }
  // 30
  LoadLanguageFiles();
  ProtocolLine("Mainform : GetMessages ok");
  if (installed) LoadMacroFiles("");
  ProtocolLine("Mainform : GetMacro ok");
  // The status panel's text needs the language files just loaded.
  StatusBarPanels[2]->setText(QString::fromStdString(GetText(6, 28)));
  SetOemTitle(Param(P::OEM));
  // 31
  InitCOMPort();
  ProtocolLine("Mainform : InitCOMPort ok");
  SetupJoystick();
  LoadExternalProgramList();
  // 33 before 32: the start-up's last reset of NewFile comes before the heartbeat is
  // announced, so that a job handed over once the window runs is never wiped.
  if (!SecondInstanceAllowed && !RunsAsSecondInstance) RegWriteValue(RegValueId::NewFile, 0, 0, "nul");
  // 32
  const int interval = HeartbeatIntervalOf(UseInternalCore != 0, Param(P::SYSTIMER));
  // The interval depends on whether the internal core is used and on SYSTIMER.
  SystemTimer->SetInterval(static_cast<uint16_t>(interval));
  ProtocolLineFormat("Systemtimer Interval : %d", interval);
  SystemTimer->SetEnabled(true);
  ShowTimerW2->start();
  ShowTimerW1->start();
  // 34
  if (installed && !TemplateDir.empty()) {
    std::error_code ec;
    // The error_code overload reports a failure in ec instead of throwing; the result is not
    // checked.
    std::filesystem::create_directories(TemplateDir, ec);
  }
  // 35
  if (Param(P::KORVANIT))
    for (QAction* a : {Start1, Startab1, JoystickFahren1, Referenz1, Manuell1, Parken1, NullpunktXY1})
      a->setShortcut(QKeySequence());
  // 36: the handwheel form comes with its own work.
  HandwheelFromDialog = 0;
  if (Param(P::HANDRAD)) {
    ProtocolLine("Mainform : Start HidForm");
    // The handwheel form exists only when HANDRAD is nonzero.
    HidForm = new THidForm(this);
  }
  // 37, 38
  SquarePoints = Param(P::QUADRATPOINT) == 0;
  // The monitor is measured after the stored geometry has been applied, so it is the monitor that
  // now holds the window.
  MeasureMonitorArea();
  // Windows made in tests (no program folder) keep their design size, and so do the forms
  // made after them.
  if (installed) {
    FormScalingOn = 1;
    // The touch UI gets FormScalingOn but no scaling of this window.
    if (!TouchUiActive) ScaleToScreenClass(storedScreenClass);
  } else {
    // Windows made in tests keep their design size, with a fixed knob radius of 5.
    ScaleFormBusy = 0;
    SoftstickKnobRadius = 5;
    DrawSoftstickPictures();
  }
  // 39
  if (pLeft->isVisibleTo(this)) ApplyPanelUnitLabels();
  ResetSpindleOutputMap();
  ProtocolLine("Mainform : FormCreate end");
}

void TQuorvex::ScaleToScreenClass(int32_t storedScreenClass) {
  const QSize screen = PrimaryScreenSize();
  BaseMenuFontSize = QApplication::font("QMenu").pointSize();
  // ComputeScreenClassScale derives the target size, whether to scale, full-screen centering and
  // both menu font sizes from the SCREEN parameter, the stored class, the design size and the
  // screen size.
  const ScreenClassScale s = ComputeScreenClassScale(Param(P::SCREEN), storedScreenClass, DesignWidth, DesignHeight,
                                                     screen.width(), screen.height(), BaseMenuFontSize);
  TargetWidth = s.targetWidth;
  TargetHeight = s.targetHeight;
  FirstStart = s.firstStart;
  // ScaleFormBusy is cleared before ScaleForm runs.
  ScaleFormBusy = 0;
  QFont menuFont(QStringLiteral("Sans Serif"));
  // Qt requires a point size above 0, so at least 1 is used.
  menuFont.setPointSize(std::max(1, s.menuFontSize));
  QApplication::setFont(menuFont, "QMenu");
  QApplication::setFont(menuFont, "QMenuBar");
  if (s.scale) {
    ScaleForm(this, true, TargetWidth, TargetHeight, DesignWidth, DesignHeight);
    menuFont.setPointSize(std::max(1, s.scaledMenuFontSize));
    QApplication::setFont(menuFont, "QMenu");
    QApplication::setFont(menuFont, "QMenuBar");
    // For example, a 1600-pixel-wide window on a 1920-pixel screen is placed at x 160.
    if (s.fullScreen) move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
  }
  // The minimum width is the Exit button's x plus 50 design pixels scaled; for example,
  // TargetWidth 1600 over DesignWidth 800 adds 100. max(1) keeps the division from being by zero.
  const int minimumWidth = ExitBtn->x() + TargetWidth * 50 / std::max(1, DesignWidth);
  if (width() < minimumWidth) resize(minimumWidth, height());
  // The NC file list is stretched to 20 pixels past the bottom of the job page.
  LBNCFile->resize(LBNCFile->width(), pLeftJob->height() - LBNCFile->y() + 20);
  // The radius is truncated; for example, a factor of 1.5 gives 7.
  SoftstickKnobRadius = static_cast<int32_t>(std::trunc(5 * s.factor));
  DrawSoftstickPictures();
  AlignPanels();
}

// The softstick pictures; the fourth axis's only with a fourth axis.
void TQuorvex::DrawSoftstickPictures() {
  const QColor background = palette().color(QPalette::Window);
  // Softsticks 0 and 1 are always drawn; index 2 only with a fourth axis.
  for (int i = 0; i < 3; ++i)
    if (i < 2 || FourthAxisOn) Softsticks[i]->Draw(SoftstickKnobRadius, background);
}

void TQuorvex::InitCOMPort() {
  // The static persists across calls, so calling this again closes the previous port before
  // opening the new one.
  static int openPort = -1;
  if (openPort != -1) {
    ControllerChannel.Close();
    openPort = -1;
  }
  // CC value 12 marks the channel as the USB link.
  ControllerPortIsUsbLink = Param(P::CC) == 12;
  const int port = Param(P::CC);
  ControllerChannel.Open(port, BaudRateOf(Param(P::CB)));
  openPort = port;
  StartConnectionCheck();
}

void TQuorvex::SetupJoystick() {
  const int32_t kind = Param(P::JSTCK);
  auto offerJoystick = [this](bool on) {
    joystickbtn->setVisible(on);
    JoystickFahren1->setEnabled(on);
  };
  // With kind 0 there is no game port, calibration is disabled and the joystick is not offered.
  if (kind == 0) {
    Joystick1->SetGamePort(TGamePort::None);
    joycal1->setEnabled(false);
    offerJoystick(false);
    return;
  }
  // Kind 4 is offered without setting up a game port; calibration keeps its earlier enabled state.
  if (kind == 4) {
    offerJoystick(true);
    return;
  }
  // Kinds 1 and 3 use game port One; every other nonzero kind uses port Two.
  Joystick1->SetGamePort(kind == 1 || kind == 3 ? TGamePort::One : TGamePort::Two);
  Joystick1->SetNotifyRange(Param(P::JSNR));
  Joystick1->SetPollRate(Param(P::JSPR));
  Joystick1->Activate();
  const int32_t cx = Param(P::JCX), cy = Param(P::JCY);
  // Calibration values are sent only when a center is stored. A zero deflection is sent as 1,
  // while the log lines show the raw parameters, so a logged 0 was sent as 1.
  if (cx != 0 || cy != 0) {
    auto deflection = [](int32_t v) { return v == 0 ? 1 : v; };
    const int32_t values[6] = {cx, cy, deflection(Param(P::DPX)), deflection(Param(P::DPY)),
                               deflection(Param(P::DNX)), deflection(Param(P::DNY))};
    // Indices 0 to 5 take center x and y, then positive x and y, then negative x and y.
    for (int k = 0; k < 6; ++k) Joystick1->SetValue(k, values[k]);
    ProtocolLine("Set joystick parameters");
    ProtocolLine(QStringLiteral("Center %1 %2").arg(cx).arg(cy).toStdString());
    ProtocolLine(QStringLiteral("DeltaP %1 %2").arg(Param(P::DPX)).arg(Param(P::DPY)).toStdString());
    ProtocolLine(QStringLiteral("DeltaN %1 %2").arg(Param(P::DNX)).arg(Param(P::DNY)).toStdString());
  } else {
    ProtocolLine("No joystick parameters set");
  }
  joycal1->setEnabled(true);
  offerJoystick(true);
}

// The monitor that holds the window, and the bottom of its usable area; no other
// program's window is touched.
void TQuorvex::MeasureMonitorArea() {
  // The window's own screen is preferred, with the primary screen as a fallback. With neither, the
  // globals keep their values.
  const QScreen* monitor = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!monitor) return;
  const QRect area = monitor->geometry();
  MonitorWidth = area.width();
  MonitorHeight = area.height();
  MonitorLeft = area.left();
  UsableScreenBottom = monitor->availableGeometry().bottom();
}

void TQuorvex::ClampAllParameters() {
  // The loop stops at kParamCount or at the first entry with a null key. Each clamp is logged with
  // the old and new value; for example, a minimum of 0, a maximum of 100 and a value of 150 logs
  // 150 to 100.
  for (int n = 0; n < kParamCount && ParamTable[n].key; ++n) {
    ParamEntry& e = ParamTable[n];
    if (e.value < e.minValue) {
      LogParamChange(n, e.value, e.minValue);
      e.value = e.minValue;
    }
    if (e.value > e.maxValue) {
      LogParamChange(n, e.value, e.maxValue);
      e.value = e.maxValue;
    }
  }
}

void TQuorvex::ShowProfileText(const QString& profile) {
  // The eight trailing blanks are the ones ProfileTextForClose strips again.
  const QString text = QString::fromStdString(GetText(1, 132)) + " " + profile + "        ";
  FileStatusBarPanels[1]->setText(text);
  if (FNewQuorvex && FNewQuorvex->lProfil) FNewQuorvex->lProfil->setText(text);
}

void TQuorvex::ApplyStartProfile() {
  auto defaultProfile = [this] {
    ProfileName = "default";
    ShowProfileText(ProfileName);
    SelectAllProfileItems("0");
  };
  std::string stored;
  // A missing, empty or "*" entry starts with the default profile.
  if (!RegReadValue(RegValueId::LastOpenedProfile, nullptr, nullptr, &stored) || stored.empty() || stored == "*") {
    defaultProfile();
    return;
  }
  ProfileName = StartProfileName(QString::fromStdString(stored));
  // Any name containing "default" after StartProfileName is treated as the default profile.
  if (ProfileName.contains("default")) {
    defaultProfile();
    return;
  }
  TemplateName = ProfileName;
  ShowProfileText(ProfileName);
  std::string templatePath;
  // Without a stored template path, the template name is cleared and every profile item is
  // selected with "0", as for the default.
  if (RegReadValue(RegValueId::LastUsedTemplate, nullptr, nullptr, &templatePath) && !templatePath.empty()) {
    SelectAllProfileItems(QString::fromStdString(templatePath));
  } else {
    TemplateName.clear();
    SelectAllProfileItems("0");
  }
}

void TQuorvex::ApplyStartWorkOffset() {
  ActiveWorkOffset = Param(P::NULLC);
  // Several zero points are used only when the dialog exists and its box is checked. The dialog's
  // single-zero fields are then disabled.
  const bool several = PagesDlg && PagesDlg->cbUseMultipleZeroPoints && PagesDlg->cbUseMultipleZeroPoints->isChecked();
  pGXX->setVisible(several);
  bMultipleZero->setVisible(several);
  if (PagesDlg)
    for (QWidget* field : std::initializer_list<QWidget*>{PagesDlg->nullx, PagesDlg->nully, PagesDlg->nullz, PagesDlg->x4null})
      if (field) field->setEnabled(!several);
  if (!several) return;
  ActivateWorkOffset(ActiveWorkOffset);
  UpdatePreviewExtents();
  // Offsets 0 to 5 map to G54 to G59; any other value shows as 6 and is logged as G53. For
  // example, offset 2 is logged as G56.
  const int offset = ActiveWorkOffset >= 0 && ActiveWorkOffset <= 5 ? ActiveWorkOffset : 6;
  ShowWorkOffsetButtons(offset);
  ProtocolLineFormat("Nullpunkt-Button G%d", offset == 6 ? 53 : 54 + offset);
}

void TQuorvex::ApplyStartMeasuringFile() {
  auto levellingOff = [this] {
    SurfaceCorrectionOn = 0;
    SurfaceMapLayers = 0;
    imLevellingOff->hide();
    imLevellingOn->hide();
  };
  const std::string file = AutoMesFileName;
  // Levelling stays off unless USELEVEL and USEAUTOLEVEL are both set and a file name is given.
  if (!Param(P::USELEVEL) || !Param(P::USEAUTOLEVEL) || file.empty()) {
    levellingOff();
    return;
  }
  // An unreadable file asks question 36 and turns levelling off.
  if (!FileReadable(file)) {
    auto* box = new TFrage(this);
    Frage = box;
    box->Ask(36);
    delete box;
    Frage = nullptr;
    levellingOff();
    return;
  }
  // The height map's reader comes with the job data's own work: until then the file is
  // reported as not loaded.
  ProtocolLine("Messdatei - " + file + " - konnte nicht geladen werden");
  // Every path here ends with levelling off and both levelling pictures hidden.
  levellingOff();
}

void TQuorvex::FormShow() {
  // 1, 2
  ShowTextIdHints(this);
  // The step box takes the manual dialog's steps once that dialog has its step box.
  // 3: keys are not previewed (the key map works on the child keys).
  // 4
  RegWriteValue(RegValueId::CurrentNCFile, 0, 0, JobFileName.c_str());
  // The current job's file, progress, time and command are published to the store.
  RegWriteValue(RegValueId::CurrentJobProgress, JobProgress, 0, nullptr);
  RegWriteValue(RegValueId::CurrentJobTimeMin, JobTimeMinutes, 0, nullptr);
  RegWriteValue(RegValueId::CurrentJobTimeSec, JobTimeSeconds, 0, nullptr);
  RegWriteValue(RegValueId::CurrentJobCommandNo, CurrentCommandNo, 0, nullptr);
  RegWriteValue(RegValueId::CurrentJobCommand, 0, 0, CurrentCommandText.toStdString().c_str());
  // 5
  for (QLabel* panel : FileStatusBarPanels) panel->setFixedWidth(std::max(1, FileStatusBar->width() / 2));
  // 6, 7
  ApplyStartProfile();
  // A language index past the last one is clamped before SetLanguage uses it.
  if (Param(P::TX) > LastLanguageIndex) ParamTable[P::TX].value = LastLanguageIndex;
  SetLanguage(Param(P::TX));
  LoadTexte(this);
  // 8
  // Only the program in its own folder has help folders (a window made by a test has none).
  const bool inProgramFolder =
      !ExeDir.empty() && QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + "/" ==
                             QString::fromStdString(ExeDir);
  // The missing-help question is asked only in the classic UI, and only for the program in its own
  // folder.
  if (!TouchUiActive && inProgramFolder && !QDir(QString::fromStdString(PdfDir)).exists()) {
    auto* box = new TFrage(this);
    Frage = box;
    box->Ask(16);
    delete box;
    Frage = nullptr;
  }
  // 9, 10, 11
  ApplyMainTexts();
  ApplyStartWorkOffset();
  // The start-load flag is cleared before clamping, so any change made by ClampAllParameters is
  // logged as a normal change.
  ParamLoadAtStart = 0;
  ClampAllParameters();
  // 12: probe functions.
  const bool probe = ProbeInputAvailable != 0;
  // This can only disable the button. Without a probe input, the block move is hidden and the
  // probe plate is disabled.
  KantenTasterBtn->setEnabled(probe && KantenTasterBtn->isEnabled());
  if (!probe) {
    bFahrenBlk->hide();
    bAbtastPlatte->setEnabled(false);
  }
  // 13: go-to speed.
  const double speed = SpeedToDisplayUnit(Param(P::GM2X) * 0.001);
  if (!TouchUiActive) {
    FahrPanel->show();
    FahrPanel->raise();
    bLeftManuellEnabled->show();
    bLeftManuellEnabled->raise();
    vGezGeschwindigkeit->SetInitialWert(speed);
  }
  // 14, 15
  ApplyStartMeasuringFile();
}

void TQuorvex::showEvent(QShowEvent* event) {
  // FormShow runs on every show event before the base class, so a window shown again repeats the
  // profile, language and text setup.
  FormShow();
  QMainWindow::showEvent(event);
}
