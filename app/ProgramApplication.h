#pragma once
#include <QApplication>
#include <functional>

// The program's application object: an exception that escapes an event handler goes to
// the handler the main window installs (which logs and counts it) and is swallowed; no box.
using TExceptionHandler = void (*)(const char* what);
extern TExceptionHandler ExceptionHandler;

class TProgramApplication : public QApplication {
 public:
  TProgramApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Runs one delivery under the exception rule above: false when it threw.
bool DeliverCatching(const std::function<bool()>& deliver);
