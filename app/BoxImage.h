#pragma once
#include <QLabel>
#include <QStyle>

// A picture of the boxes that answers a click and reports the mouse entering and leaving it,
// as the boxes' answer and stop pictures do. Scaled as a picture ("VclClass" TImage).
class TBoxImage : public QLabel {
  Q_OBJECT
 public:
  TBoxImage(QWidget* parent, const char* name, int left, int top, int size, QStyle::StandardPixmap picture);

  // Takes the keyboard focus by Tab (the keypads' answer selection).
  void SetTakesFocus(bool on);

 signals:
  void clicked();
  void entered();
  void left();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
};

// The mouse over the picture shows its lit twin in its place; leaving the twin shows the
// picture again.
void PairWithLitTwin(TBoxImage* picture, TBoxImage* twin);
