/*
 * Draws a flat button entirely by itself. paintEvent fills an off-screen image with PaintFace's
 * face and two-pixel frame, adds the caption, then copies the image onto the widget. Pressing and
 * releasing repaint it, and each click reaches OnClick with the button as sender.
 */
#include "components/SpeedButton.h"

#include <QPainter>

#include <algorithm>

#include "components/PixelCanvas.h"

TSpeedButton::TSpeedButton(QWidget* owner) : QAbstractButton(owner) {
  setFocusPolicy(Qt::NoFocus);
  // Default size 23×22; sizeHint returns the current size, so layouts keep whatever size the
  // button is given.
  resize(23, 22);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (OnClick) OnClick(this);
  });
  // The face follows the pressed state.
  connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
  connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
}

QRgb TSpeedButton::BtnFace() { return qRgb(240, 240, 240); }
QRgb TSpeedButton::BtnHighlight() { return qRgb(255, 255, 255); }
QRgb TSpeedButton::BtnShadow() { return qRgb(160, 160, 160); }
QRgb TSpeedButton::DkShadow() { return qRgb(105, 105, 105); }

void TSpeedButton::SetCaption(const QString& text) {
  setText(text);
  update();
}

void TSpeedButton::SetLayout(TButtonLayout layout) {
  if (layout == layout_) return;
  layout_ = layout;
  update();
}

void TSpeedButton::SetNumGlyphs(int n) {
  // Counts outside 1..4 are clamped, e.g. 7 becomes 4; an unchanged count skips the repaint.
  n = std::clamp(n, 1, 4);
  if (n == numGlyphs_) return;
  numGlyphs_ = n;
  update();
}

QSize TSpeedButton::sizeHint() const { return size(); }

void TSpeedButton::PaintFace(QImage& picture) const {
  const int w = picture.width(), h = picture.height();
  PixelCanvas c(&picture);
  c.FillRect(0, 0, w, h, BtnFace());
  const bool down = isDown();
  // Two nested frames: light on top and left, dark on the right and bottom; swapped while down.
  const QRgb outerTl = down ? DkShadow() : BtnHighlight();
  const QRgb outerBr = down ? BtnHighlight() : DkShadow();
  const QRgb innerTl = down ? BtnShadow() : BtnFace();
  const QRgb innerBr = down ? BtnFace() : BtnShadow();
  // i = 0 draws the outer frame on the edge pixels and i = 1 the inner frame one pixel in. Each
  // runs up the left edge, right along the top, down the right edge and back left along the
  // bottom.
  for (int i = 0; i < 2; ++i) {
    const QRgb tl = i == 0 ? outerTl : innerTl, br = i == 0 ? outerBr : innerBr;
    c.Line(i, h - 1 - i, i, i, tl);
    c.LineTo(w - 1 - i, i, tl);
    c.Line(w - 1 - i, i, w - 1 - i, h - 1 - i, br);
    c.LineTo(i - 1, h - 1 - i, br);
  }
}

void TSpeedButton::paintEvent(QPaintEvent*) {
  QImage picture(size(), QImage::Format_RGB32);
  PaintFace(picture);
  if (!text().isEmpty()) {
    PixelCanvas c(&picture);
    const QRgb colour = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText).rgb();
    // While the button is down the caption shifts one pixel right and down, matching the sunken
    // frame; y centres the font's text height.
    const int off = isDown() ? 1 : 0;
    c.TextOut(width() / 2 + off, (height() - PixelCanvas::TextHeight(font())) / 2 + off, text(), font(), colour, 0, -1);
  }
  QPainter(this).drawImage(0, 0, picture);
}
