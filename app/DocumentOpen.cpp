/*
 * Opens a path as a local-file URL through the desktop services, unless a replacement opener has
 * been set.
 */
#include "app/DocumentOpen.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace {
DocumentOpener opener;
}

void SetDocumentOpener(DocumentOpener o) { opener = std::move(o); }

void OpenDocument(const std::string& path) {
  if (opener) {
    opener(path);
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
