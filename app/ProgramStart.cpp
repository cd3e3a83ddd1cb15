#include "app/ProgramStart.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QStyleFactory>
#include <QTimer>
#include <csignal>
#include <exception>
#include <memory>
#include <fcntl.h>
#include <unistd.h>

#include "app/CommandLine.h"
#include "app/ProgramApplication.h"
#include "app/ProgramGlobals.h"
#include "app/SideFileNames.h"
#include "core/host/Protocol.h"
#include "platform/InstanceLock.h"
#include "platform/ProgramPaths.h"
#include "settings/BuiltInCodeDefaults.h"
#include "settings/RegistryValues.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

void ApplySwitches(const CommandLine& cl) {
  SecondInstanceAllowed = cl.secondInstanceAllowed;
  if (SecondInstanceAllowed) ProtocolLine("Enable 2nd instance");
  StartMinimized = cl.startMinimized;
  if (StartMinimized) ProtocolLine("CommandStartMinimized");
  ControllerNumber = cl.controllerNumber;
  if (cl.hasControllerNumber) {
    ProtocolLine("Aufrufschalter Steuerungsnummer");
    ProtocolLine(cl.controllerSwitch);
  }
  NoMessageWindow = cl.noMessageWindow;
  if (NoMessageWindow) ProtocolLine("NoMessageWindow");
  TouchUiActive = cl.touchUi;
  if (TouchUiActive) ProtocolLine("CommandTouchInterface");
  NoQuit = cl.noQuit;
  if (NoQuit) ProtocolLine("CommandNoQuit");
  TextIdHintsOn = cl.textIdHints;
  LineSwitch = cl.lineSwitch;
  ScaleSwitch = true;
  PreviewTestSwitch = cl.previewTest;
  NoRegistry = cl.noRegistry;
  if (NoRegistry) ProtocolLine("CommandNoRegistry");
}

// SIGTERM and SIGINT close the program as its main window's close would, so that the
// protocol and the registry are written on the way out.
int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// A signal that comes while the program is still starting (before its main loop runs) must
// not be lost: quit() does nothing outside the main loop.
bool TerminationRequested = false;

// Caught from the program's first step: a signal before the application exists waits in
// the pipe until the notifier below reads it.
void CatchTerminationSignals() {
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction sa {};
  sa.sa_handler = OnTerminationSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

void QuitOnTerminationSignals(QApplication& app) {
  if (signalPipe[0] < 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
    char byte = 0;
    // Drained, or the notifier would fire again at once, for ever.
    [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &byte, 1);
    TerminationRequested = true;
    // A start-up question would otherwise hold the program until someone answers it.
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    QApplication::quit();
  });
}

void TakeScreenMetrics() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return;
  const QRect virt = primary->virtualGeometry();
  const QRect prim = primary->geometry();
  ScreenMetrics[0] = virt.width();
  ScreenMetrics[1] = virt.height();
  ScreenMetrics[2] = prim.width();
  ScreenMetrics[3] = prim.height();
  ScreenMetrics[4] = virt.left();
  ScreenMetrics[5] = virt.top();
}

int RunApplication(int argc, char** argv) {
  ProtocolLine("Application : Initialize");
  TProgramApplication app(argc, argv);
  QuitOnTerminationSignals(app);
  TakeScreenMetrics();
  ProtocolLine("Application : TrySetStyle");
  // The nearest Linux style to the original's flat look.
  if (QStyle* style = QStyleFactory::create("Fusion")) QApplication::setStyle(style);
  QApplication::setApplicationName("Quorvex");
  ProtocolLine("Application : Start CreateForm");
  // Created in this order; the forms hold their own instance pointers.
  auto main = std::make_unique<TQuorvex>();
  auto touch = std::make_unique<TFNewQuorvex>();
  auto pages = std::make_unique<TPagesDlg>();
  auto manual = std::make_unique<TManuellPanel>();
  // The dialog shows the parameter files read at the main window's creation before the
  // first heartbeat runs the connection check.
  pages->FillAllPages();
  if (StartMinimized)
    main->showMinimized();
  else
    main->show();
  if (TerminationRequested) QTimer::singleShot(0, &app, &QApplication::quit);
  QApplication::exec();
  manual.reset();
  pages.reset();
  touch.reset();
  main.reset();
  ProtocolLine("Application Run End");
  return 0;
}
}  // namespace

int QuorvexMain(int argc, char** argv) {
  CatchTerminationSignals();
  UseInternalCore = 1;
  const std::string programFile = RunningProgramPath();
  BuildSideFileNames(programFile);
  LoadBuiltInCodeDefaults(ExeDir + "resources/");

  std::vector<std::string> args(argv + 1, argv + argc);
  const CommandLine cl = ParseCommandLine(args);
  if (cl.protocolLevel != 0) StartProtocolFile(cl.protocolLevel);
  ApplySwitches(cl);

  if (!NoRegistry) {
    // The real path: an upper-cased path would not exist on a case-sensitive file system.
    RegWriteValue(RegValueId::EXEPath, 0, 0, programFile.c_str());
    CreateRegistryDefaults();
    int32_t oemPic = 0;
    if (RegReadValue(RegValueId::OEMPic, &oemPic, nullptr, static_cast<std::string*>(nullptr))) OemPicEnabled = oemPic;
  }
  JobFileName = cl.jobFile;

  InstanceLock instance("Quorvex4");
  if (!instance.TryAcquire()) {
    // Another instance runs: it polls NewFile and loads the job.
    if (!JobFileName.empty()) RegWriteValue(RegValueId::NewFile, 0, 0, JobFileName.c_str());
    if (!SecondInstanceAllowed) return 0;
    RunsAsSecondInstance = true;
  }
  // The switch matters only when another instance really runs: from here on both run normally.
  SecondInstanceAllowed = false;

  try {
    return RunApplication(argc, argv);
  } catch (const std::exception&) {
    ProtocolLine("*** Application Run Catch");
    ++ProtocolStarLines;
  } catch (...) {
    ProtocolLine("*** Application Run Catch2");
    ++ProtocolStarLines;
  }
  return 0;
}
