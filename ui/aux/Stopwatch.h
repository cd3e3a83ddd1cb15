#pragma once
#include <QWidget>
#include <cstdint>

class QPushButton;

// The stopwatch form: start, stop and reset.
class Tuhrform : public QWidget {
  Q_OBJECT
 public:
  explicit Tuhrform(QWidget* owner = nullptr);
  ~Tuhrform() override;

  QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;
};

// The stopwatch while it exists, and the flag that it does.
extern Tuhrform* uhrform;
extern uint8_t StopwatchShown;

// Shows the stopwatch: in the touch interface its panel pUhr on the touch window.
void ShowStopwatch();
