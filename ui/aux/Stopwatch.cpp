#include "ui/aux/Stopwatch.h"

#include <QPushButton>

#include "app/ProgramGlobals.h"
#include "ui/touch/FNewQuorvex.h"

Tuhrform* uhrform = nullptr;
uint8_t StopwatchShown = 0;

Tuhrform::Tuhrform(QWidget* owner) : QWidget(owner) {
  setObjectName("uhrform");
  auto button = [this](QPushButton*& b, const char* name, const char* caption, int left) {
    b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(name);
    b->setGeometry(left, 40, 75, 25);
  };
  button(BitBtn1, "BitBtn1", "&Start", 8);
  button(BitBtn2, "BitBtn2", "Sto&p", 88);
  button(BitBtn3, "BitBtn3", "&Reset", 168);
  resize(252, 72);
  uhrform = this;
}

Tuhrform::~Tuhrform() {
  if (uhrform == this) uhrform = nullptr;
}

// The classic stopwatch window comes with its own work; the touch panel is there.
void ShowStopwatch() {
  if (!TouchUiActive || !FNewQuorvex) return;
  if (QWidget* panel = FNewQuorvex->Control("pUhr")) {
    panel->show();
    panel->raise();
  }
}
