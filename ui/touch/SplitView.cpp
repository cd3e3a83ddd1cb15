#include "ui/touch/SplitView.h"

TSplitView::TSplitView(QWidget* parent) : QFrame(parent) {
  setProperty("VclClass", QStringLiteral("TSplitView"));
  setProperty("OpenedWidth", 200);
  setFrameShape(QFrame::StyledPanel);
}

void TSplitView::SetOpenedWidth(int width) {
  setProperty("OpenedWidth", width);
  if (opened_) resize(width, height());
}

void TSplitView::SetOpened(bool open) {
  if (open == opened_) return;
  if (open) {
    if (OnOpening) OnOpening(this);
    opened_ = true;
    resize(OpenedWidth(), height());
    show();
    raise();
    if (OnOpened) OnOpened(this);
  } else {
    if (OnClosing) OnClosing(this);
    opened_ = false;
    hide();
    if (OnClosed) OnClosed(this);
  }
}
