#pragma once
#include <QFrame>

#include "components/ComponentEvents.h"

// The touch window's sliding side panels: a panel that is opened to its opened width or
// closed to nothing. Opening and closing fire the events whether the user or code does it.
class TSplitView : public QFrame {
  Q_OBJECT
 public:
  explicit TSplitView(QWidget* parent = nullptr);

  bool Opened() const { return opened_; }
  void SetOpened(bool open);
  // Kept in the "OpenedWidth" property, which the boxes read for their placement.
  int OpenedWidth() const { return property("OpenedWidth").toInt(); }
  void SetOpenedWidth(int width);

  TNotifyEvent OnOpening, OnOpened, OnClosing, OnClosed;

 private:
  bool opened_ = true;
};
