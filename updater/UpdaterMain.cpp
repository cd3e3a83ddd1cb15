/*
 * Starts the updater's GUI: records the program path, points ExitProcess at the Qt event loop,
 * runs the form, and afterwards closes the log and command file, also after an exception.
 */
#include "updater/UpdaterMain.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <memory>

#include "platform/ProgramPaths.h"
#include "updater/TDKUpdateForm.h"
#include "updater/UpdateStepMachine.h"
#include "updater/UpdaterFiles.h"
#include "updater/UpdaterMessages.h"

int UpdaterMain(int argc, char** argv) {
  UpdaterPath = RunningProgramPath();
  QApplication app(argc, argv);
  // Leaving the event loop lets the window be destroyed, which keeps its position.
  ExitProcess = [](int code) { QCoreApplication::exit(code); };
  int rc = 0;
  try {
    auto form = std::make_unique<TDKUpdateForm>();
    DKUpdateForm = form.get();
    form->show();
    rc = QApplication::exec();
    // Cleared while the form still exists, before unique_ptr destroys it.
    DKUpdateForm = nullptr;
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "DKUpdate", QString::fromStdString(e.what()));
    rc = 1;
  }
  CloseUpdateLog();
  if (CommandFile) std::fclose(CommandFile);
  CommandFile = nullptr;
  return rc;
}
