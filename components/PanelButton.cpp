/*
 * Draws a speed button from a picture prepared off screen. Render paints the face, then the glyph,
 * then the coloured corner panel with its edge lines, then the caption lines, each over the last.
 * paintEvent copies the picture to the widget. Most setters store their value and call Paint,
 * which renders and repaints at once, and resizes and enabled, font or palette changes render
 * again. The panel mode decides whether the panel size follows the height.
 */
#include "components/PanelButton.h"

#include <QEvent>
#include <QPainter>

#include "components/PixelCanvas.h"

namespace {
const QRgb kGray = qRgb(128, 128, 128);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
}  // namespace

TPanelButton::TPanelButton(QWidget* owner) : TSpeedButton(owner) {
  panelHeight_ = height() / 2;
  panelWidth_ = panelHeight_;
  // The base class draws no text of its own; the lines are drawn here.
  setText(QString());
  // The glyph image shown depends on the down state, so pressing and releasing redraw at once.
  connect(this, &QAbstractButton::pressed, this, &TPanelButton::Paint);
  connect(this, &QAbstractButton::released, this, &TPanelButton::Paint);
  Render();
}

void TPanelButton::SetCaption(const QString& text) {
  caption_ = text;
  setText(QString());
  QString s = text;
  // Each kind of break becomes one LF, so "A\r\nB\rC" gives "A\nB\nC"; the two-character pairs go
  // first, or a CR LF would become two breaks.
  s.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  lineCount_ = 1;
  // Splits into at most ten lines; "A\nB\n" gives three lines, the last one empty.
  for (;;) {
    const qsizetype lf = s.indexOf(QChar('\n'));
    if (lf < 0 || lineCount_ == kMaxLines) break;
    captionLines_[lineCount_ - 1] = s.left(lf);
    s = s.mid(lf + 1);
    ++lineCount_;
  }
  // The last line takes the rest; further breaks in it show as spaces.
  s.replace(QChar('\n'), QChar(' '));
  captionLines_[lineCount_ - 1] = s;
  for (int i = lineCount_; i < kMaxLines; ++i) captionLines_[i].clear();
  Paint();
}

void TPanelButton::SetGlyph(const QImage* bitmap) {
  glyph_ = bitmap;
  Paint();
}

void TPanelButton::SetPanelMode(PANELMODE mode) {
  panelMode_ = mode;
  // pmAutoSize sets the panel to half the height, pmAutoWidth makes it square on the current panel
  // height, and pmManual keeps both sizes.
  if (mode == pmAutoSize) {
    panelHeight_ = GetHeight() / 2;
    panelWidth_ = panelHeight_;
  } else if (mode == pmAutoWidth) {
    panelWidth_ = panelHeight_;
  }
  Paint();
}

void TPanelButton::SetPanelHeight(int value) {
  if (panelMode_ == pmAutoWidth) {
    panelHeight_ = value;
    panelWidth_ = value;
  } else if (panelMode_ == pmManual) {
    panelHeight_ = value;
  }
  Paint();
}

void TPanelButton::SetPanelWidth(int value) {
  if (panelMode_ == pmManual) panelWidth_ = value;
  Paint();
}

void TPanelButton::SetHeight(int value) {
  if (panelMode_ == pmAutoSize) {
    panelHeight_ = value / 2;
    panelWidth_ = value / 2;
  }
  resize(width(), value);
  Paint();
}

void TPanelButton::SetPanelColor(const QColor& colour) {
  if (colour == panelColor_) return;
  panelColor_ = colour;
  Paint();
}

void TPanelButton::Paint() {
  Render();
  repaint();
}

void TPanelButton::Render() {
  const int W = width(), H = GetHeight();
  picture_ = QImage(std::max(W, 1), std::max(H, 1), QImage::Format_RGB32);
  PaintFace(picture_);
  const int w = W - 4, h = H - 4;

  int gl = 2, gt = 2, gw = w, gh = h;
  int tl = 2, tt = 2, tw = w, th = h;
  const bool hasGlyph = glyph_ && !glyph_->isNull();
  // The glyph and the text split the inner area: w = 96 with blGlyphLeft puts the glyph at x 2 to
  // 50 and the text from x 50, each 48 wide.
  if (hasGlyph) {
    switch (Layout()) {
      case blGlyphLeft: tl = w / 2 + 2; tw = w / 2; gw = w / 2; break;
      case blGlyphRight: tw = w / 2; gl = w / 2 + 2; gw = w / 2; break;
      case blGlyphTop: tt = h / 2 + 2; th = h / 2; gh = h / 2; break;
      case blGlyphBottom: th = h / 2; gt = h / 2 + 2; gh = h / 2; break;
    }
    DrawGlyph(gl, gt, gw, gh);
  }
  DrawPanel(w, h);

  PixelCanvas c(&picture_);
  const QRgb ink = palette().color(QPalette::Active, QPalette::ButtonText).rgb();
  const int lh = PixelCanvas::TextHeight(font());
  for (int i = 0; i < lineCount_; ++i) {
    const QString& line = captionLines_[i];
    const int x = tl + tw / 2 - PixelCanvas::TextWidth(font(), line) / 2;
    // The lines form one block centred in the text area, and y is each cell's top: tt = 2, th =
    // 56, line height 14 and two lines give y = 16 and 30.
    const int y = tt + th / 2 - (lh * lineCount_) / 2 + lh * i;
    c.TextOut(x, y, line, font(), ink);
  }
}

void TPanelButton::DrawGlyph(int left, int top, int width, int height) {
  const int n = NumGlyphs();
  const int GW = glyph_->width(), GH = glyph_->height();
  // A strip of NumGlyphs images side by side, with index 0 normal, 1 disabled and 3 down; a
  // 64-wide strip of four has iw 16, and a down button copies columns 48 to 63.
  const int iw = GW / n;
  if (iw <= 0) return;
  int index = !isEnabled() ? 1 : (isDown() ? 3 : 0);
  if (index >= n) index = 0;  // a strip without an image for this state shows its first one
  const QImage src = glyph_->convertToFormat(QImage::Format_RGB32);
  // The strip's bottom-left pixel marks the colour left undrawn.
  const QRgb transparent = src.pixel(0, GH - 1);
  const int x0 = left + width / 2 - iw / 2, y0 = top + height / 2 - GH / 2;
  PixelCanvas c(&picture_);
  for (int y = 0; y < GH; ++y)
    for (int x = 0; x < iw; ++x) {
      const QRgb p = src.pixel(index * iw + x, y);
      if (p != transparent) c.Pixel(x0 + x, y0 + y, p);
    }
}

void TPanelButton::DrawPanel(int w, int h) {
  const int PW = panelWidth_, PH = panelHeight_;
  const QPoint A(w, 2);
  QPoint Q1(2, 2), Q2(2, h), Q3(w, h);
  QPoint P1, P2, P3, P4;
  // A panel over twice the inner size both ways fills the whole area. Otherwise it is the triangle
  // from A leftwards along the top and down the right side. A side longer than the area bends at
  // the corner and runs on along the left or bottom edge. w = h = 60 with a 30 by 30 panel gives
  // the corners (60,2), (32,2) and (60,32).
  if (2 * h < PH && 2 * w < PW) {
    P1 = QPoint(2, 2);
    P2 = QPoint(2, 2 + h);
    P3 = P4 = QPoint(2 + w, 2 + h);
  } else {
    if (PW < w) {
      P1 = P2 = QPoint(2 + w - PW, 2);
    } else {
      P1 = QPoint(2, 2);
      P2 = Q1 = QPoint(2, 2 + PW - w);
    }
    if (PH < h) {
      P3 = P4 = QPoint(w, 2 + PH);
    } else {
      P4 = QPoint(w, h);
      P3 = Q3 = QPoint(2 + w + h - PH, h);
    }
  }
  PixelCanvas c(&picture_);
  c.Polygon({A, P1, P2, P3, P4}, panelColor_.rgb());

  // Grey runs along every panel side but the diagonal, one pixel outside it, and black runs just
  // below the diagonal. White runs two pixels outside the rest of the area's outline, round Q1, Q2
  // and Q3.
  const QPoint g[] = {P2 - QPoint(1, 1), P1 - QPoint(1, 1), A + QPoint(1, -1), P4 + QPoint(1, 1),
                      P3 + QPoint(1, 1)};
  c.MoveTo(g[0].x(), g[0].y());
  for (int i = 1; i < 5; ++i) c.LineTo(g[i].x(), g[i].y(), kGray, 2);

  c.Line(P2.x() - 1, P2.y() + 1, P3.x() - 1, P3.y() + 1, kBlack);

  const QPoint wp[] = {P2 - QPoint(2, 2), Q1 - QPoint(2, 2), Q2 + QPoint(-2, 2), Q3 + QPoint(2, 2),
                       P3 + QPoint(2, 2)};
  c.MoveTo(wp[0].x(), wp[0].y());
  for (int i = 1; i < 5; ++i) c.LineTo(wp[i].x(), wp[i].y(), kWhite);
}

void TPanelButton::paintEvent(QPaintEvent*) {
  if (picture_.size() != size()) Render();
  QPainter(this).drawImage(0, 0, picture_);
}

void TPanelButton::resizeEvent(QResizeEvent*) { Render(); }

void TPanelButton::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange ||
      e->type() == QEvent::PaletteChange)
    Paint();
  TSpeedButton::changeEvent(e);
}
