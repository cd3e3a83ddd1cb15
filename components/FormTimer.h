#pragma once
#include <QTimer>

// A form's timer: owned by the form, stopped until started, calling the form's handler.
template <typename Form>
QTimer* NewFormTimer(Form* form, int intervalMs, void (Form::*handler)()) {
  auto* timer = new QTimer(form);
  timer->setInterval(intervalMs);
  QObject::connect(timer, &QTimer::timeout, form, handler);
  return timer;
}
