#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace qvtest {
// Runs the event loop until done() holds or ms have passed; the last answer of done().
inline bool RunUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}
}  // namespace qvtest
