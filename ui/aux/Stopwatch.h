#pragma once
#include <QWidget>
#include <cstdint>

class QLabel;
class QPushButton;
class TThreadedTimer;

// The stopwatch that times a job in whole seconds: start, stop and reset, by the job run,
// its own buttons or the touch window's stopwatch pictures.
class Tuhrform : public QWidget {
  Q_OBJECT
 public:
  explicit Tuhrform(QWidget* owner = nullptr);
  ~Tuhrform() override;

  QLabel* Panel1 = nullptr;
  QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;
  TThreadedTimer* ThreadedTimer1 = nullptr;

  void BitBtn1Click();  // start
  void BitBtn2Click();  // stop
  void BitBtn3Click();  // reset
  // One counting tick.
  void ThreadedTimer1Timer();

 private:
  void FormCreate();
  void FormDestroy();
  void ShowTime(const QString& text);
  void SetDigitColour(Qt::GlobalColor colour);
};

// The stopwatch while it exists, and the flag that it does.
extern Tuhrform* uhrform;
extern uint8_t StopwatchShown;
// 1 while counting; the count in seconds. Both outlive the form.
extern int32_t StopwatchRunning;
extern int32_t StopwatchSeconds;
// The connection check asks for the stopwatch; the heartbeat of the interface in use shows it.
extern uint8_t StopwatchShowPending;

// (Re)creates the stopwatch; in the touch interface the form stays hidden and the touch
// window's stopwatch panel and pictures stand for it.
void ShowStopwatch();
void CloseStopwatch();
// 0 reset, 1 start, 2 stop, 3 reset then start; any other kind does nothing.
void StopwatchCommand(int32_t kind);
// The display text of a count of seconds: hours, minutes, seconds.
QString StopwatchText(int32_t seconds);
