/*
 * Supplies the default functions behind the two pointers: a detached process start with a separate
 * argument list, and a desktop open of an existing regular file by its absolute path.
 */
#include "ui/main/OutsidePrograms.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {
bool StartDetached(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

bool OpenWithDesktop(const QString& path) {
  const QFileInfo file(path);
  // Directories and missing paths are refused before the desktop service is asked.
  if (!file.isFile()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}
}  // namespace

bool (*StartDetachedProgram)(const QString&, const QStringList&) = StartDetached;
bool (*OpenDocument)(const QString&) = OpenWithDesktop;
