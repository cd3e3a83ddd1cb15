#include "app/DocumentOpen.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <filesystem>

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

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}
