/*
 * Defines the program-wide settings the window shares, and the main window's life. The constructor
 * builds the form, timers and joystick, hooks the exception handler and the event loop's idle
 * moment, then runs FormCreate. StopHeartbeat halts the timers and the controller channel. The
 * destructor releases what the window made and clears globals only while they still point at this
 * window.
 */
#include "ui/main/Quorvex.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QStatusTipEvent>
#include <QTimer>

#include "app/ColletButtons.h"
#include "app/ProgramApplication.h"
#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "components/FormTimer.h"
#include "components/Joystick.h"
#include "core/host/Protocol.h"
#include "manual/LeftManuell.h"
#include "ui/main/MainWindowRegistry.h"

TQuorvex* Quorvex = nullptr;
Serial TQuorvex::ControllerChannel;
uint8_t ScaledToTarget = 0;
int32_t BaseMenuFontSize = 0;
int32_t UsableScreenBottom = 0;
uint8_t ParamLoadAtStart = 0;
uint8_t LeftPanelShown = 0;
int32_t ActiveWorkOffset = 0;
int32_t ActiveZeroX = 0, ActiveZeroY = 0, ActiveZeroZ = 0;
int32_t ViewMode = 0;
int32_t TwoPointScaleX = 1000, TwoPointScaleY = 1000;
uint8_t ControllerPortIsUsbLink = 0;
int32_t SurfaceMapLayers = 0;

TQuorvex::TQuorvex(QWidget* parent) : QMainWindow(parent) {
  // Set first, so anything that reaches the window through the global during creation finds it.
  Quorvex = this;
  CreateForm();
  ShowTimerW1 = NewFormTimer(this, 100, &TQuorvex::ShowTimerW1Timer);
  ShowTimerW1->setObjectName("ShowTimerW1");
  ShowTimerW2 = NewFormTimer(this, 100, &TQuorvex::ShowTimerW2Timer);
  ShowTimerW2->setObjectName("ShowTimerW2");
  KeyTimerW = NewFormTimer(this, 50, &TQuorvex::KeyTimerTimer);
  KeyTimerW->setObjectName("KeyTimerW");
  // Only the key timer starts here; the show and beep timers stay stopped until something else
  // starts them.
  KeyTimerW->start();
  BeepTimer = NewFormTimer(this, 50, &TQuorvex::BeepTimerTimer);
  BeepTimer->setObjectName("BeepTimer");
  Joystick1 = new TJoystick(this);
  Joystick1->setObjectName("Joystick1");
  ProtocolLine("Mainform : Constructor");
  ExceptionHandler = &TQuorvex::AppException;
  // The application's idle moment: the event loop is about to wait.
  if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
    connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &TQuorvex::IdleUpdate);
  // Runs last, once the timers, joystick, handler and idle hook exist.
  FormCreate();
}

void TQuorvex::AppException(const char*) {
  ProtocolLine("*** TQuorvex::AppException");
  ++ProtocolStarLines;
}

void TQuorvex::ShowHintInStatusBar(const QString& hint) {
  // The panels start as null, so a hint that comes before the status bar exists is dropped.
  if (StatusBarPanels[6]) StatusBarPanels[6]->setText(hint);
}

void TQuorvex::IdleUpdate() { UpdateColletButtons(); }

// A control's status tip (its hint) goes into panel 6 and leaves the other panels shown.
bool TQuorvex::event(QEvent* e) {
  if (e->type() == QEvent::StatusTip) {
    ShowHintInStatusBar(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  return QMainWindow::event(e);
}

void TQuorvex::StopHeartbeat() {
  // A timer that was never created is skipped.
  for (QTimer* t : {ShowTimerW1, ShowTimerW2, KeyTimerW, BeepTimer})
    if (t) t->stop();
  delete SystemTimer;
  SystemTimer = nullptr;
  delete GraphicTimer;
  GraphicTimer = nullptr;
  ControllerChannel.Close();
}

TQuorvex::~TQuorvex() {
  FormDestroy();
  // A window that goes without its close (a test, a failed start) still frees its preview.
  delete Preview;
  Preview = nullptr;
  // Cleared only while it is still this window's handler, so a handler installed later stays in
  // place.
  if (ExceptionHandler == &TQuorvex::AppException) ExceptionHandler = nullptr;
  delete ArrowCursor;
  delete SavedCursor;
  // The global is cleared before the object is deleted, so it never points at freed memory.
  if (LeftManuellClass == ownLeftManuell_) LeftManuellClass = nullptr;
  delete ownLeftManuell_;
  // The left panel's event routing goes before the controls, whose removal it would see.
  delete LeftPanelEventFilter;
  LeftPanelEventFilter = nullptr;
  if (Quorvex == this) Quorvex = nullptr;
}
