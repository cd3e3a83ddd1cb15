#pragma once
#include <QLabel>
#include <functional>

// One panel of a status bar: a fixed-width text, or, while it is owner-drawn, whatever its
// draw handler paints.
class TStatusPanel : public QLabel {
 public:
  using DrawHandler = std::function<bool(TStatusPanel* panel, QPainter& canvas)>;

  TStatusPanel(QWidget* bar, int width, Qt::Alignment alignment, const QString& text);

  // Called on every paint; returns true when it painted the panel itself.
  DrawHandler OnDrawPanel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
