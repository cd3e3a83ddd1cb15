#include "ui/touch/SplitView.h"

#include <algorithm>
#include <vector>

TSplitView::TSplitView(QWidget* parent) : QFrame(parent) {
  setProperty("VclClass", QStringLiteral("TSplitView"));
  setProperty("OpenedWidth", 200);
  setFrameShape(QFrame::StyledPanel);
}

void TSplitView::SetOpenedWidth(int width) {
  setProperty("OpenedWidth", width);
  if (opened_) resize(width, height());
}

namespace {
// Views whose opening handler runs, and those of them that a handler asked to close again.
std::vector<const TSplitView*> opening, closeAfterOpening;
bool Contains(const std::vector<const TSplitView*>& views, const TSplitView* v) {
  return std::find(views.begin(), views.end(), v) != views.end();
}
void Remove(std::vector<const TSplitView*>& views, const TSplitView* v) { std::erase(views, v); }
}  // namespace

void TSplitView::SetOpened(bool open) {
  if (open == opened_) {
    // A close asked for by the opening handler (a refused start) follows the opening.
    if (!open && Contains(opening, this) && !Contains(closeAfterOpening, this)) closeAfterOpening.push_back(this);
    return;
  }
  if (open) {
    if (Contains(opening, this)) return;
    opening.push_back(this);
    if (OnOpening) OnOpening(this);
    Remove(opening, this);
    opened_ = true;
    resize(OpenedWidth(), height());
    show();
    raise();
    if (OnOpened) OnOpened(this);
    if (Contains(closeAfterOpening, this)) {
      Remove(closeAfterOpening, this);
      SetOpened(false);
    }
  } else {
    if (OnClosing) OnClosing(this);
    opened_ = false;
    hide();
    if (OnClosed) OnClosed(this);
  }
}
