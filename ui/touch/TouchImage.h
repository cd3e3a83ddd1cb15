#pragma once
#include <QLabel>
#include <QPixmap>

#include "components/ComponentEvents.h"

// One picture of a touch button's stack: a label that shows its picture and reports clicks,
// presses and the mouse entering and leaving. A disabled picture reports nothing.
class TTouchImage : public QLabel {
  Q_OBJECT
 public:
  explicit TTouchImage(QWidget* parent = nullptr);

  void SetPicture(const QPixmap& picture);
  // Visible and the front picture of its place: no later visible sibling covers it.
  bool InFront() const;

  TNotifyEvent OnClick;
  TMouseEvent OnMouseDown, OnMouseUp;
  TNotifyEvent OnMouseEnter, OnMouseLeave;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  bool pressed_ = false;
};

// Makes the picture visible and brings it to the front of its parent.
void ShowInFront(QWidget* w);
