/*
 * Binds handlers to menu actions and clickable images, and keeps unbound actions disabled.
 * BindCommand marks an action with a dynamic property that IsBound reads, and the changed-handler
 * from KeepUnboundDisabled uses it to take back any enable of an unbound action. Refusal gates
 * live in one static map keyed by action and are checked on every trigger.
 */
#include "ui/main/CommandBinding.h"

#include <map>

namespace {
const char* const kBound = "CommandBound";

// The gates of the items that have one.
std::map<const QAction*, std::function<bool()>>& Gates() {
  static std::map<const QAction*, std::function<bool()>> gates;
  return gates;
}

bool Refused(const QAction* item) {
  const auto at = Gates().find(item);
  // An item with no gate is never refused; a gate that returns true blocks the handler.
  return at != Gates().end() && at->second();
}
}  // namespace

void GateCommand(QAction* item, std::function<bool()> refused) {
  if (!item) return;
  // The erase is connected only on the first gate, so replacing a gate adds no second connection.
  if (Gates().count(item) == 0) QObject::connect(item, &QObject::destroyed, [item] { Gates().erase(item); });
  Gates()[item] = std::move(refused);
}

void KeepUnboundDisabled(QAction* item) {
  if (!item) return;
  item->setEnabled(false);
  QObject::connect(item, &QAction::changed, item, [item] {
    // Disabling here emits changed again, but isEnabled is then false, so it does not loop.
    if (!IsBound(item) && item->isEnabled()) item->setEnabled(false);
  });
}

void BindCommand(QAction* item, std::function<void()> handler) {
  if (!item) return;
  item->setProperty(kBound, true);
  item->setEnabled(true);
  QObject::connect(item, &QAction::triggered, item, [item, handler = std::move(handler)] {
    if (Refused(item)) return;
    handler();
  });
}

bool IsBound(const QAction* item) { return item && item->property(kBound).toBool(); }

void BindPictures(std::initializer_list<TImage*> clickable, std::function<void()> handler) {
  for (TImage* image : clickable) {
    if (!image) continue;
    image->setEnabled(true);
    // Assigning OnClick replaces any earlier handler, so the last bind wins.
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
