#include "ui/main/CommandBinding.h"

namespace {
const char* const kBound = "CommandBound";
}

void KeepUnboundDisabled(QAction* item) {
  if (!item) return;
  item->setEnabled(false);
  QObject::connect(item, &QAction::changed, item, [item] {
    if (!IsBound(item) && item->isEnabled()) item->setEnabled(false);
  });
}

void BindCommand(QAction* item, std::function<void()> handler) {
  if (!item) return;
  item->setProperty(kBound, true);
  item->setEnabled(true);
  QObject::connect(item, &QAction::triggered, item, [handler = std::move(handler)] { handler(); });
}

bool IsBound(const QAction* item) { return item && item->property(kBound).toBool(); }

void BindPictures(std::initializer_list<TImage*> clickable, std::function<void()> handler) {
  for (TImage* image : clickable) {
    if (!image) continue;
    image->setEnabled(true);
    image->OnClick = [handler](QObject*) { handler(); };
  }
}

void ShowUnbound(std::initializer_list<TImage*> clickable, TImage* disabled) {
  for (TImage* image : clickable)
    if (image) image->setEnabled(false);
  if (disabled) {
    disabled->show();
    disabled->raise();
  }
}
