#pragma once
#include <QWidget>

#include "components/ComponentEvents.h"

// An invisible control that holds the keyboard focus for its window and hands every key press
// and release it receives to OnKeyDown and OnKeyUp (virtual-key numbers). It wants the arrow
// keys and nothing more: Tab, and Return and Escape in a dialog that has a use for them, keep
// their meaning for the window; shortcuts are taken by the window before it sees the key.
class TKeyGrabber : public QWidget {
  Q_OBJECT
 public:
  explicit TKeyGrabber(QWidget* AOwner = nullptr);

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;

 protected:
  void showEvent(QShowEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void keyReleaseEvent(QKeyEvent*) override;
  void paintEvent(QPaintEvent*) override;

 private:
  bool LeftToWindow(const QKeyEvent* e) const;
  void Deliver(QKeyEvent* e, const TKeyEvent& handler);

  bool created_ = false;
};
