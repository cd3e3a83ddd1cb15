/*
 * Draws a fixed-width, sunken status-bar text panel, letting an optional draw handler paint it
 * instead.
 */
#include "ui/main/StatusPanel.h"

#include <QPainter>

TStatusPanel::TStatusPanel(QWidget* bar, int width, Qt::Alignment alignment, const QString& text) : QLabel(bar) {
  setFixedWidth(width);
  setAlignment(alignment | Qt::AlignVCenter);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setText(text);
}

void TStatusPanel::paintEvent(QPaintEvent* event) {
  if (OnDrawPanel) {
    QPainter canvas(this);
    if (OnDrawPanel(this, canvas)) return;
    // The painter is ended before QLabel::paintEvent opens its own on the same widget.
    canvas.end();
  }
  QLabel::paintEvent(event);
}
