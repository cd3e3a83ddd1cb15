/*
 * Wraps Qt event delivery: an exception from a handler goes with its message to ExceptionHandler
 * and is then dropped, and notify returns false for that event.
 */
#include "app/ProgramApplication.h"

#include <exception>

TExceptionHandler ExceptionHandler = nullptr;

TProgramApplication::TProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TProgramApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  DeliverCatching([&] { return handled = QApplication::notify(receiver, event); });
  return handled;
}

bool DeliverCatching(const std::function<bool()>& deliver) {
  try {
    deliver();
    return true;
  } catch (const std::exception& e) {
    if (ExceptionHandler) ExceptionHandler(e.what());
  } catch (...) {
    // An exception of another type has no message, so the handler gets an empty text.
    if (ExceptionHandler) ExceptionHandler("");
  }
  return false;
}
