/*
 * Counts a job's run time in whole seconds, shows it and passes it on to the main window. A
 * one-second threaded timer adds to the shared count only while StopwatchRunning is 1 and writes
 * the time to the form's own panel or, in the touch interface, to the touch window's "pUhr" panel.
 * ShowStopwatch recreates the form and moves it to the position saved in the registry;
 * CloseStopwatch deletes it, and the destructor saves the position. Start, stop and reset arrive
 * by the form's buttons, the touch pictures or StopwatchCommand; the count and the running flag
 * are globals and stay when the form goes.
 */
#include "ui/aux/Stopwatch.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "app/FormTexts.h"
#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "settings/RegistryValues.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchImage.h"

Tuhrform* uhrform = nullptr;
uint8_t StopwatchShown = 0;
int32_t StopwatchRunning = 0;
int32_t StopwatchSeconds = 0;
uint8_t StopwatchShowPending = 0;

namespace {

// The smallest client size the form keeps: the constructor starts at it and FormCreate never
// shrinks below it.
constexpr int kMinWidth = 234, kMinHeight = 119;
// The position used for each coordinate the registry cannot supply.
constexpr int kDefaultLeft = 1, kDefaultTop = 200;

// The touch window's stand-ins: the time panel and the pictures with their highlights.
const char* const kTouchPictures[] = {"UhrStartBtn", "UhrStartBtnEnabled", "UhrStopBtn",
                                      "UhrStopBtnEnabled", "UhrResetBtn", "UhrResetBtnEnabled"};

// The display's font: bold Arial of 53 pixels, smaller where the face fontconfig found for
// it is too wide for the panel.
QFont DigitFont(int width) {
  // Starts at 53 pixels and steps down one pixel at a time until "00:00:00" fits in the width less
  // 8. For Panel1's 226 that is 218 pixels. If nothing fits, the last size tried, 9, stays.
  QFont digits(QStringLiteral("Arial"));
  digits.setBold(true);
  for (int size = 53; size > 8; --size) {
    digits.setPixelSize(size);
    if (QFontMetrics(digits).horizontalAdvance(QStringLiteral("00:00:00")) <= width - 8) break;
  }
  return digits;
}

// Null when there is no touch window or its "pUhr" control is not a label.
QLabel* TouchPanel() {
  return FNewQuorvex ? qobject_cast<QLabel*>(FNewQuorvex->Control(QStringLiteral("pUhr"))) : nullptr;
}

// Showing refits the font to the panel's current width, aligns it top-centre and raises it. Hiding
// also hides all six pictures, highlights included.
void ShowTouchStopwatch(bool show) {
  if (!FNewQuorvex) return;
  if (QLabel* panel = TouchPanel()) {
    if (show) {
      panel->setFont(DigitFont(panel->width()));
      panel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      panel->raise();
    }
    panel->setVisible(show);
  }
  // The highlights come and go with the hover; only the resting pictures are shown here.
  for (const char* name : {"UhrStartBtn", "UhrStopBtn", "UhrResetBtn"})
    if (QWidget* w = FNewQuorvex->Control(QString::fromLatin1(name))) w->setVisible(show);
  if (!show)
    for (const char* name : kTouchPictures)
      if (QWidget* w = FNewQuorvex->Control(QString::fromLatin1(name))) w->hide();
}

// The touch pictures act on whichever form exists when they are clicked.
void BindTouchPictures() {
  // Pictures 0 and 1 start, 2 and 3 stop, 4 and 5 reset: handlers[i / 2] relies on the pairs'
  // order in kTouchPictures. Each click reads uhrform when it happens, not when it was bound. A
  // form made later is therefore served, and a click with no form does nothing.
  if (!FNewQuorvex) return;
  using Handler = void (Tuhrform::*)();
  const Handler handlers[3] = {&Tuhrform::BitBtn1Click, &Tuhrform::BitBtn2Click, &Tuhrform::BitBtn3Click};
  for (int i = 0; i < 6; ++i)
    if (TTouchImage* picture = FNewQuorvex->Image(QString::fromLatin1(kTouchPictures[i]))) {
      const Handler handler = handlers[i / 2];
      picture->OnClick = [handler](QObject*) {
        if (uhrform) (uhrform->*handler)();
      };
    }
}

}  // namespace

// Worked example: 3725 seconds gives 3725 / 3600 = 1, 125 / 60 = 2 and 5, so "01:02:05". Hours
// past 99 simply take more digits.
QString StopwatchText(int32_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
  return QString::fromLatin1(text);
}

// Builds the panel and its three buttons, then starts the timer enabled. The timer ticks even
// while the form stays hidden in the touch interface.
Tuhrform::Tuhrform(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("uhrform");
  setProperty("Tag", 50024);
  setWindowTitle(QStringLiteral("Stopuhr"));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  Panel1 = new QLabel(QStringLiteral("00:00:00"), this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setAlignment(Qt::AlignCenter);
  Panel1->setAutoFillBackground(true);
  Panel1->setGeometry(4, 4, 226, 72);
  Panel1->setFont(DigitFont(Panel1->width()));
  SetDigitColour(Qt::black);

  // Each button sits in the row at y 84, 72 by 28, with its Tag and its click handler.
  auto button = [this](QPushButton*& b, const char* name, const char* caption, int tag, int left,
                       void (Tuhrform::*handler)()) {
    b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(name);
    b->setProperty("Tag", tag);
    b->setGeometry(left, 84, 72, 28);
    connect(b, &QPushButton::clicked, this, handler);
  };
  button(BitBtn1, "BitBtn1", "&Start", 30040, 4, &Tuhrform::BitBtn1Click);
  button(BitBtn2, "BitBtn2", "Sto&p", 30041, 81, &Tuhrform::BitBtn2Click);
  button(BitBtn3, "BitBtn3", "&Reset", 30042, 158, &Tuhrform::BitBtn3Click);
  resize(kMinWidth, kMinHeight);

  ThreadedTimer1 = new TThreadedTimer(this);
  ThreadedTimer1->SetInterval(1000);
  ThreadedTimer1->SetOnTimer([this](QObject*) { ThreadedTimer1Timer(); });
  ThreadedTimer1->SetEnabled(true);
  // uhrform is set before FormCreate, so ShowStopwatch can use it as soon as the constructor
  // returns.
  uhrform = this;
  FormCreate();
}

// FormDestroy writes the position to the registry. uhrform is cleared only while it still points
// at this form.
Tuhrform::~Tuhrform() {
  // The worker stops before the form's parts go.
  ThreadedTimer1->SetEnabled(false);
  FormDestroy();
  if (uhrform == this) uhrform = nullptr;
}

// Keeps at least the minimum size, then loads the form's texts.
void Tuhrform::FormCreate() {
  resize(std::max(width(), kMinWidth), std::max(height(), kMinHeight));
  LoadTexte(this);
}

void Tuhrform::FormDestroy() {
  RegWriteValue(RegValueId::StopWatchLeft, x(), 0, nullptr);
  RegWriteValue(RegValueId::StopWatchTop, y(), 0, nullptr);
}

// The background stays white and only the digits change: red while counting, black otherwise, as
// the click handlers choose.
void Tuhrform::SetDigitColour(Qt::GlobalColor colour) {
  QPalette pal = Panel1->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, colour);
  Panel1->setPalette(pal);
}

// In the touch interface the time goes only to the touch panel, and nowhere when there is none.
// Otherwise it goes to Panel1.
void Tuhrform::ShowTime(const QString& text) {
  if (TouchUiActive) {
    if (QLabel* panel = TouchPanel()) panel->setText(text);
  } else {
    Panel1->setText(text);
  }
}

// Start keeps the current count, so a stop and a start resume it.
void Tuhrform::BitBtn1Click() {
  StopwatchRunning = 1;
  if (!TouchUiActive) SetDigitColour(Qt::red);
}

void Tuhrform::BitBtn2Click() {
  StopwatchRunning = 0;
  if (!TouchUiActive) SetDigitColour(Qt::black);
}

// The time is redrawn here because ticks show nothing while the watch is stopped.
void Tuhrform::BitBtn3Click() {
  StopwatchRunning = 0;
  StopwatchSeconds = 0;
  ShowTime(StopwatchText(0));
  if (!TouchUiActive) SetDigitColour(Qt::black);
}

// Worked example: at a count of 125 the job time becomes 125 seconds and 2 whole minutes.
void Tuhrform::ThreadedTimer1Timer() {
  if (StopwatchRunning != 1) return;
  const int32_t s = ++StopwatchSeconds;
  ShowTime(StopwatchText(s));
  if (Quorvex) {
    Quorvex->JobTimeSeconds = s;
    Quorvex->JobTimeMinutes = s / 60;
  }
}

// An existing form is deleted first, which saves its position, and then a new one is built. In the
// touch interface the form is owned by the touch window and kept hidden, and the touch pictures
// are bound to it. Otherwise it is a free window. The static initialiser connects the close to
// program quit only once per run. Each coordinate read from the registry falls back to its default
// on its own.
void ShowStopwatch() {
  if (StopwatchShown) {
    delete uhrform;
    uhrform = nullptr;
  }
  if (TouchUiActive && FNewQuorvex) {
    (new Tuhrform(FNewQuorvex))->hide();
    BindTouchPictures();
    ShowTouchStopwatch(true);
  } else {
    static const bool closedAtQuit = [] {
      QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { CloseStopwatch(); });
      return true;
    }();
    (void)closedAtQuit;
    (new Tuhrform(nullptr))->show();
  }
  int32_t left = kDefaultLeft, top = kDefaultTop;
  if (!RegReadValue(RegValueId::StopWatchLeft, &left, nullptr, static_cast<char*>(nullptr), 0)) left = kDefaultLeft;
  if (!RegReadValue(RegValueId::StopWatchTop, &top, nullptr, static_cast<char*>(nullptr), 0)) top = kDefaultTop;
  uhrform->move(left, top);
  StopwatchShown = 1;
}

// Acts only when the shown flag is set, but clears the flag either way. Deleting the form saves
// its position through the destructor.
void CloseStopwatch() {
  if (StopwatchShown) {
    if (TouchUiActive) ShowTouchStopwatch(false);
    delete uhrform;
    uhrform = nullptr;
  }
  StopwatchShown = 0;
}

// Does nothing without a form. Kind 3 resets before starting, so counting begins at zero.
void StopwatchCommand(int32_t kind) {
  if (!uhrform) return;
  switch (kind) {
    case 0: uhrform->BitBtn3Click(); break;
    case 1: uhrform->BitBtn1Click(); break;
    case 2: uhrform->BitBtn2Click(); break;
    case 3:
      uhrform->BitBtn3Click();
      uhrform->BitBtn1Click();
      break;
    default: break;
  }
}
